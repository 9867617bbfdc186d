#include "CommonDrelmDeviceContextVisitor.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/Connections/ConnectionInfo.h>
#include <CommonDRELM/Devices/utils/DeviceUtils.h>
#include <CommonDRELM/Hardware/Hardware.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace CommonDRELM::Devices {

namespace {

Shared::GuiContexts::ReaderInterface::ConstPtr
DeviceContextOf(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                const QString &classIdentification, const QString &deviceIdentification)
{
    return std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
        context, QMap<Shared::GuiContexts::Type, QStringList>{
                     {Shared::GuiContexts::Modules,
                      {classIdentification, QStringLiteral("devices"), deviceIdentification}}});
}

QString JoinedClassPath(const QStringList &elements)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    return appConfig ? appConfig->getPathFromPathElements(elements) : QString();
}

} // namespace

CommonDrelmDeviceContextVisitor::CommonDrelmDeviceContextVisitor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &classIdentification, const QString &deviceIdentification)
    : Utilities::GuiContextVisitor(context)
    , m_deviceIdentification(deviceIdentification)
    , m_classIdentification(classIdentification)
    , m_deviceContext(DeviceContextOf(context, classIdentification, deviceIdentification))
{}

CommonDrelmDeviceContextVisitor::CommonDrelmDeviceContextVisitor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &classIdentification, const Shared::Layout::Orientation &orientation,
    const QString &optionName)
    : CommonDrelmDeviceContextVisitor(
          context, classIdentification,
          utils::GetDeviceIdentificationFromOrientation(orientation, optionName))
{}

CommonDrelmDeviceContextVisitor::CommonDrelmDeviceContextVisitor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QStringList &classPathElements, const QString &deviceIdentification)
    : CommonDrelmDeviceContextVisitor(context, JoinedClassPath(classPathElements),
                                      deviceIdentification)
{}

CommonDrelmDeviceContextVisitor::~CommonDrelmDeviceContextVisitor() = default;

QString CommonDrelmDeviceContextVisitor::getClassIdentification() const
{
    return m_classIdentification;
}

QString CommonDrelmDeviceContextVisitor::getDeviceIdentification() const
{
    return m_deviceIdentification;
}

QString CommonDrelmDeviceContextVisitor::getSerialNumber() const
{
    return m_deviceIdentification;
}

Shared::GuiContexts::ReaderInterface::ConstPtr
CommonDrelmDeviceContextVisitor::getDeviceContext() const
{
    return m_deviceContext;
}

QString
CommonDrelmDeviceContextVisitor::getDeviceContext(const Shared::GuiContexts::Type &type) const
{
    return joinedContext(m_deviceContext, type);
}

QString CommonDrelmDeviceContextVisitor::getDeviceContextPath(const Shared::GuiContexts::Type &type,
                                                              const QString &element) const
{
    return joinedContext(m_deviceContext, type, {element});
}

QString CommonDrelmDeviceContextVisitor::getDeviceContextPath(const Shared::GuiContexts::Type &type,
                                                              const QString &element,
                                                              const QString &secondElement) const
{
    return joinedContext(m_deviceContext, type, {element, secondElement});
}

QString CommonDrelmDeviceContextVisitor::getConnectionIdentification() const
{
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    const QStringList elements = ConfigurationAttributes::SplitPath(
        appConfig, ConfigurationAttributes::ReadText(
                       appConfig, getDeviceContextPath(Shared::GuiContexts::Modules,
                                                       QStringLiteral("connection"))));
    return elements.isEmpty() ? QString() : elements.last();
}

QString CommonDrelmDeviceContextVisitor::getSeriesIdentification() const
{
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    const QString connectionPath = ConfigurationAttributes::ReadText(
        appConfig,
        getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("connection")));
    return ConfigurationAttributes::ReadText(
        appConfig, ConfigurationAttributes::JoinPath(
                       appConfig, {connectionPath, Connections::ConnectionInfo::SeriesName}));
}

QString CommonDrelmDeviceContextVisitor::getProductClass() const
{
    return hardwareOption(Hardware::ProductClass);
}

QString CommonDrelmDeviceContextVisitor::getProductName() const
{
    return hardwareOption(Hardware::ProductName);
}

bool CommonDrelmDeviceContextVisitor::isReplayDevice() const
{
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    if (!appConfig)
        return false;
    const auto attribute = appConfig->getAttributesQueryInterface()->getAttribute(
        getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("is_replay_device")));
    return attribute && attribute->getValue<bool>(false);
}

QString CommonDrelmDeviceContextVisitor::hardwareOption(const int &option) const
{
    return ConfigurationAttributes::ReadText(
        ConfigurationAttributes::AppConfigOf(*this),
        getDeviceContextPath(
            Shared::GuiContexts::Modules, QStringLiteral("hardware"),
            Hardware::utils::ConvertHardwareOptionToString(Hardware::HardwareOption(option))));
}

QString CommonDrelmDeviceContextVisitor::joinedContext(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::GuiContexts::Type &type, const QStringList &elements) const
{
    const QStringList contextElements =
        context ? context->getGuiContextByType(type) : QStringList();
    return ConfigurationAttributes::JoinPath(ConfigurationAttributes::AppConfigOf(*this),
                                             contextElements + elements);
}

} // namespace CommonDRELM::Devices
