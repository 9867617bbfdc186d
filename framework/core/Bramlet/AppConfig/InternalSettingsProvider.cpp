/*
 * Keeps the settings wrapper given at construction, which may be null.
 */
#include "InternalSettingsProvider.h"

#include <Bramlet/AppConfig/utils/RepositoryProvider.h>

namespace Bramlet::AppConfig {

InternalSettingsProvider::InternalSettingsProvider(
    const std::shared_ptr<Shared::SettingsWrapper::SettingsWrapper> &settings)
    : m_settings(settings)
{}

InternalSettingsProvider::~InternalSettingsProvider() = default;

std::shared_ptr<Shared::SettingsWrapper::SettingsWrapper>
InternalSettingsProvider::getInternalSettings() const
{
    // The fallback is asked for on each call and not stored, so an object built with null follows
    // the provider's current wrapper.
    return m_settings ? m_settings
                      : utils::RepositoryProvider::getInstance()->getInternalSettings();
}

} // namespace Bramlet::AppConfig
