#include "WrappedElementRegistrationProvider.h"

#include <QReadWriteLock>

namespace Bramlet::AppData::Data::utils {

WrappedElementRegistrationProvider::WrappedElementRegistrationProvider(
    const std::shared_ptr<Interfaces::DataElementRegistrationInterface> &target,
    QReadWriteLock *lock)
    : m_target(target), m_lock(lock)
{}

WrappedElementRegistrationProvider::~WrappedElementRegistrationProvider() = default;

bool WrappedElementRegistrationProvider::registerDataElementType(const CategoryType &type,
                                                                 const QString &detail,
                                                                 const ParserCreator &creator)
{
    QWriteLocker locker(m_lock);
    return m_target && m_target->registerDataElementType(type, detail, creator);
}

} // namespace Bramlet::AppData::Data::utils
