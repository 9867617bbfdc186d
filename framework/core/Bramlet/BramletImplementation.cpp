/*
 * Creates, hands out and releases the two repositories. Each is created and dropped under its own
 * write lock, and the two locks are not held together here: the first is released before the
 * second is taken. The localization survives a release, so the repositories can be created again
 * afterwards.
 */
#include "BramletImplementation.h"

#include <Bramlet/AppConfig/ManagedRepository.h>
#include <Bramlet/AppData/ManagedRepository.h>
#include <Bramlet/AppData/utils/RepositoryProvider.h>
#include <Bramlet/AppData/utils/RepositoryStorageProvider.h>
#include <Bramlet/Core/LibraryState.h>

namespace Bramlet {

BramletImplementation::BramletImplementation(
    const std::shared_ptr<Shared::Localization::LocalizationInterface> &localization)
    : m_localization(localization)
{}

BramletImplementation::~BramletImplementation()
{
    // The configuration repository was built with the localization, so the localization goes last.
    // Each reset drops this object's reference only; a repository still held elsewhere lives on.
    m_appDataRepository.reset();
    m_appConfigRepository.reset();
    m_localization.reset();
}

std::shared_ptr<AppConfig::Interfaces::RepositoryInterface>
BramletImplementation::getAppConfigRepository()
{
    // Null before createRepositories() and after releaseRepositories().
    return m_appConfigRepository;
}

std::shared_ptr<AppData::Interfaces::RepositoryInterface>
BramletImplementation::getAppDataRepository()
{
    return m_appDataRepository;
}

bool BramletImplementation::createRepositories()
{
    if (!m_localization)
        return false;
    {
        QWriteLocker locker(Core::GetAppConfigRepositoryLock());
        // The check is made under the lock, so two threads calling at once cannot both create a
        // repository.
        if (!m_appConfigRepository) {
            m_appConfigRepository = std::make_shared<AppConfig::ManagedRepository>(
                m_localization, Core::GetAppConfigRepositoryLock());
        }
    }
    {
        QWriteLocker locker(Core::GetAppDataRepositoryLock());
        if (!m_appDataRepository) {
            m_appDataRepository =
                std::make_shared<AppData::ManagedRepository>(Core::GetAppDataRepositoryLock());
        }
    }
    return true;
}

bool BramletImplementation::releaseRepositories()
{
    // The files of storages still open are closed whole while the repositories are there.
    if (const auto storages =
            AppData::utils::RepositoryProvider::getInstance()->getRepositoryStorageProvider())
        storages->removeAllStorages();
    {
        QWriteLocker locker(Core::GetAppConfigRepositoryLock());
        m_appConfigRepository.reset();
    }
    QWriteLocker locker(Core::GetAppDataRepositoryLock());
    m_appDataRepository.reset();
    return true;
}

} // namespace Bramlet
