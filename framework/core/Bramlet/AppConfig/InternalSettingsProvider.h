#pragma once

#include <memory>

namespace Shared::SettingsWrapper {
class SettingsWrapper;
}

namespace Bramlet::AppConfig {

// Base of the classes that read the repository's internal settings: they use the wrapper they
// were given, or else the repository provider's.
class InternalSettingsProvider
{
public:
    explicit InternalSettingsProvider(
        const std::shared_ptr<Shared::SettingsWrapper::SettingsWrapper> &settings);
    virtual ~InternalSettingsProvider();

    std::shared_ptr<Shared::SettingsWrapper::SettingsWrapper> getInternalSettings() const;

private:
    const std::shared_ptr<Shared::SettingsWrapper::SettingsWrapper> m_settings;
};

} // namespace Bramlet::AppConfig
