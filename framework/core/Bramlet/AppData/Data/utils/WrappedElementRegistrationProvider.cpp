#include "WrappedElementRegistrationProvider.h"

#include <Shared/Synchronization/RecursiveReadWriteLock.h>

namespace Bramlet::AppData::Data::utils {

WrappedElementRegistrationProvider::WrappedElementRegistrationProvider(
    const std::shared_ptr<Interfaces::DataElementRegistrationInterface> &target,
    Shared::Synchronization::RecursiveReadWriteLock *lock)
    : m_target(target), m_lock(lock)
{}

WrappedElementRegistrationProvider::~WrappedElementRegistrationProvider() = default;

bool WrappedElementRegistrationProvider::registerDataElementType(const CategoryType &type,
                                                                 const QString &detail,
                                                                 const ParserCreator &creator)
{
    Shared::Synchronization::RecursiveWriteLocker locker(m_lock);
    return m_target && m_target->registerDataElementType(type, detail, creator);
}

} // namespace Bramlet::AppData::Data::utils
