#pragma once

// What the device-side cases share: a modules context of their own in the framework core's real
// configuration repository, and reads and writes of its attributes.
#include <Devices/Device.h>
#include <Devices/utils/DeviceHardwareParameter.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/CoreLibrary.h>

#include <Testing/Attributes.h>
#include <Testing/Helpers.h>
#include <Testing/Repositories.h>

#include <gtest/gtest.h>

namespace PellwickDeviceTests {

using Testing::AppConfig;

// Puts back the hardware-parameter lookup that the first device of the process installs (through
// the devices), for the cases that install one of their own.
inline void RestoreDeviceHardwareParameterLookup()
{
    Devices::utils::SetHardwareParameterLookup([](const QString &devicePath) {
        const auto device = Devices::utils::GetDevice(devicePath);
        return device ? device->getHardwareParameter() : nullptr;
    });
}

// A modules context new on every call, with the repository loaded.
class ModulesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AppConfig()) << "the framework core (Bramlet) is not loaded";
        context = std::make_shared<Shared::GuiContexts::GuiContexts>();
        context->setGuiContextByType(
            Shared::GuiContexts::Modules,
            {QStringLiteral("pellwick_tests"), Testing::UniqueName(QStringLiteral("modules"))});
    }

    QString modulesPath(const QStringList &elements) const
    {
        return AppConfig()->getPathFromPathElements(
            context->getGuiContextByType(Shared::GuiContexts::Modules) + elements);
    }
    QString devicePath(const QString &device, const QStringList &elements = {}) const
    {
        return modulesPath(QStringList{"dac", "devices", device} + elements);
    }
    static QVariant read(const QString &path) { return Testing::ReadAttribute(AppConfig(), path); }
    // Creates the attribute when it is missing.
    static bool write(const QString &path, const QVariant &value)
    {
        if (!AppConfig()->getAttributesQueryInterface()->getAttribute(path))
            return Testing::CreateAttribute(AppConfig(), path, value);
        return Testing::WriteAttribute(AppConfig(), path, value);
    }

    std::shared_ptr<Shared::GuiContexts::GuiContexts> context;
};

} // namespace PellwickDeviceTests
