#include "ConfigurationAttributes.h"

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace CommonDRELM::ConfigurationAttributes {

AppConfigPtr AppConfigOf(const Utilities::FrameworkVisitor &visitor)
{
    return std::const_pointer_cast<Bramlet::AppConfig::Interfaces::RepositoryInterface>(
        visitor.getAppConfig());
}

QString JoinPath(const AppConfigPtr &appConfig, const QStringList &elements)
{
    return appConfig ? appConfig->getPathFromPathElements(elements) : QString();
}

QStringList SplitPath(const AppConfigPtr &appConfig, const QString &path)
{
    return appConfig ? appConfig->getPathElementsFromPath(path) : QStringList();
}

bool AttributeExists(const AppConfigPtr &appConfig, const QString &path)
{
    return appConfig && appConfig->getAttributesQueryInterface()->getAttribute(path) != nullptr;
}

void WriteOrCreate(const AppConfigPtr &appConfig, const QString &path, const QVariant &value)
{
    if (!appConfig)
        return;
    const auto manipulation = appConfig->getAttributesManipulationInterface();
    if (AttributeExists(appConfig, path))
        manipulation->writeAttributeValue(path, value, Bramlet::Notification::PostUpdate);
    else
        manipulation->createAttribute(path, value, Bramlet::Notification::PostCreate,
                                      Bramlet::AppConfig::ReadWriteAccess);
}

QString ReadText(const AppConfigPtr &appConfig, const QString &path, const QString &defaultValue)
{
    if (!appConfig)
        return defaultValue;
    const auto attribute = appConfig->getAttributesQueryInterface()->getAttribute(path);
    return attribute ? attribute->getValue<QString>(defaultValue) : defaultValue;
}

QVariant ReadValue(const AppConfigPtr &appConfig, const QString &path)
{
    QVariant value;
    if (appConfig)
        appConfig->getAttributesQueryInterface()->readAttributeValue(path, value, 0);
    return value;
}

} // namespace CommonDRELM::ConfigurationAttributes
