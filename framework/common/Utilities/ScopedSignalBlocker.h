#pragma once

#include <Shared/Export.h>

#include <QObject>
#include <QPointer>

namespace Utilities {

// Blocks the object's signals for its own lifetime and then restores the state it found, so
// nested blockers unwind in order. An object destroyed meanwhile is left alone.
class QUENBY_EXPORT ScopedSignalBlocker
{
public:
    explicit ScopedSignalBlocker(const QPointer<QObject> &object);
    ScopedSignalBlocker(const ScopedSignalBlocker &other) = default;
    ScopedSignalBlocker &operator=(const ScopedSignalBlocker &other) = default;
    ~ScopedSignalBlocker();

private:
    QPointer<QObject> m_object;
    bool m_wasBlocked;
};

} // namespace Utilities
