#include "ScopedSignalBlocker.h"

namespace Utilities {

ScopedSignalBlocker::ScopedSignalBlocker(const QPointer<QObject> &object)
    : m_object(object), m_wasBlocked(object ? object->blockSignals(true) : false)
{}

ScopedSignalBlocker::~ScopedSignalBlocker()
{
    if (m_object)
        m_object->blockSignals(m_wasBlocked);
}

} // namespace Utilities
