#include "DeviceUpdateManifest.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/Devices/DeviceUpdateConstants.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <Utilities/GuiContextVisitor.h>

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace CommonDRELM::Devices {

namespace {

QVector<QString> ManifestTexts(const QJsonArray &array)
{
    QVector<QString> texts;
    texts.reserve(array.size());
    for (const QJsonValue &value : array)
        texts.append(value.toString());
    return texts;
}

bool ManifestConditionHolds(const int &comparison, const QVersionNumber &installed,
                            const QVersionNumber &version)
{
    const int order = QVersionNumber::compare(installed, version);
    switch (comparison) {
    case 1:
        return order < 0;
    case 2:
        return order <= 0;
    case 3:
        return order == 0;
    case 4:
        return order >= 0;
    case 5:
        return order > 0;
    case 6:
        return order != 0;
    default:
        return false;
    }
}

// The installed version in the string attribute below the context's modules path.
QVersionNumber ManifestInstalledVersion(const Utilities::GuiContextVisitor &visitor,
                                        const QString &path)
{
    const auto appConfig = ConfigurationAttributes::AppConfigOf(visitor);
    return QVersionNumber::fromString(ConfigurationAttributes::ReadText(
        appConfig, visitor.getAttributePath(Shared::GuiContexts::Modules, QStringList{path})));
}

} // namespace

DeviceUpdateManifest::DeviceUpdateManifest() = default;

DeviceUpdateManifest DeviceUpdateManifest::ParseFromJson(const QVariant &source, bool *ok)
{
    QString sourceText;
    QDebug(&sourceText) << source;
    MODULE_LOG().debug() << "DeviceUpdateManifest::ParseFromJson source=" << sourceText;
    if (ok)
        *ok = false;

    QJsonParseError error{};
    const QJsonDocument document = Shared::ConvertVariantToJsonDocument(source, &error);
    if (error.error != QJsonParseError::NoError) {
        MODULE_LOG().warning() << "DeviceUpdateManifest::ParseFromJson() Could not parse manifest "
                                  "JSON format. Error: "
                               << error.errorString() << " at " << error.offset;
        return DeviceUpdateManifest();
    }

    const QJsonObject root = document.object();
    DeviceUpdateManifest manifest;
    manifest.m_deviceClass = root.value(QStringLiteral("deviceClass")).toString();

    const QJsonObject conditions = root.value(QStringLiteral("conditions")).toObject();
    QStringList names = conditions.keys();
    std::sort(names.begin(), names.end());
    for (const QString &name : qAsConst(names)) {
        const QJsonObject member = conditions.value(name).toObject();
        if (member.isEmpty())
            continue;
        VersionCondition condition;
        condition.path = member.value(QStringLiteral("path")).toString();
        const QString versionText = member.value(QStringLiteral("version")).toString();
        condition.version = QVersionNumber::fromString(versionText);
        const QString comparisonText = member.value(QStringLiteral("comparison")).toString();
        condition.comparison = DeviceUpdate::ComparisonOperatorFromText(comparisonText);
        condition.primary =
            member.value(QStringLiteral("primary")).toString().toLower() == QLatin1String("true");
        MODULE_LOG().debug() << "DeviceUpdateManifest::ParseFromJson() found version condition="
                             << name << " path=" << condition.path << " number=" << versionText
                             << " comparison=" << comparisonText
                             << " primary=" << int(condition.primary);
        if (condition.primary) {
            manifest.m_primaryVersionPath = condition.path;
            manifest.m_primaryVersionNumber = condition.version;
            if (member.contains(QStringLiteral("target_version")))
                manifest.m_primaryVersionNumber = QVersionNumber::fromString(
                    member.value(QStringLiteral("target_version")).toString());
        }
        manifest.m_versionConditions.append(condition);
    }
    if (manifest.m_primaryVersionNumber.isNull() && !manifest.m_versionConditions.isEmpty()) {
        const VersionCondition &first = manifest.m_versionConditions.first();
        manifest.m_primaryVersionPath = first.path;
        manifest.m_primaryVersionNumber = first.version;
        MODULE_LOG().warning() << "DeviceUpdateManifest::ParseFromJson() no primary condition "
                                  "defined, using fallback path="
                               << first.path << " and version=" << first.version.toString();
    }

    manifest.m_dummy = root.value(QStringLiteral("dummy")).toBool(false);
    manifest.m_priority = unsigned(root.value(QStringLiteral("priority")).toInt(0));
    manifest.m_preCommands = ManifestTexts(root.value(QStringLiteral("preCommands")).toArray());

    const QJsonArray copyFiles = root.value(QStringLiteral("copyFileDescriptions")).toArray();
    for (const QJsonValue &value : copyFiles) {
        const QJsonObject description = value.toObject();
        if (description.isEmpty())
            continue;
        const bool prepare = description.value(QStringLiteral("prepare")).toBool(false);
        const QString sourcePath = description.value(QStringLiteral("source")).toString();
        if (sourcePath.isEmpty()) {
            MODULE_LOG().warning() << "DeviceUpdateManifest::ParseFromJson() Skipping copy file "
                                      "description with empty source.";
            continue;
        }
        const QString destination = description.value(QStringLiteral("destination")).toString();
        if (destination.isEmpty()) {
            MODULE_LOG().warning() << "DeviceUpdateManifest::ParseFromJson() Skipping copy file "
                                      "description with empty destination.";
            continue;
        }
        (prepare ? manifest.m_prepareCopyFileDescriptions : manifest.m_copyFileDescriptions)
            .append({sourcePath, destination});
    }
    manifest.m_postCommands = ManifestTexts(root.value(QStringLiteral("postCommands")).toArray());

    if (ok)
        *ok = manifest.isValid();
    return manifest;
}

bool DeviceUpdateManifest::checkForUpdateWithContext(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const bool &acceptDummy,
    QVersionNumber &currentVersion, QVersionNumber &updateVersion) const
{
    const Utilities::GuiContextVisitor visitor(context);
    bool result = false;
    for (const VersionCondition &condition : m_versionConditions) {
        const QVersionNumber installed = ManifestInstalledVersion(visitor, condition.path);
        if (m_dummy)
            result = acceptDummy;
        else
            result = !installed.isNull() &&
                     ManifestConditionHolds(condition.comparison, installed, condition.version);
        if (!result) {
            MODULE_LOG().debug()
                << "DeviceUpdateManifest::checkForUpdateWithContext() update version is not '"
                << DeviceUpdate::ComparisonOperatorText(condition.comparison) << "' than "
                << "current version for '" << condition.path
                << "' (current version=" << installed.toString()
                << ", update version=" << condition.version.toString() << ")";
            break;
        }
    }
    currentVersion = ManifestInstalledVersion(visitor, m_primaryVersionPath);
    updateVersion = m_primaryVersionNumber;
    return result;
}

bool DeviceUpdateManifest::isValid() const
{
    if (m_deviceClass.isEmpty() || m_priority == 0)
        return false;
    if (m_dummy)
        return true;
    return std::all_of(m_versionConditions.cbegin(), m_versionConditions.cend(),
                       [](const VersionCondition &condition) {
                           return !condition.version.isNull() && !condition.path.isEmpty() &&
                                  condition.comparison != 0;
                       });
}

QString DeviceUpdateManifest::getDeviceClass() const
{
    return m_deviceClass;
}

QList<DeviceUpdateManifest::VersionCondition> DeviceUpdateManifest::getVersionConditions() const
{
    return m_versionConditions;
}

QString DeviceUpdateManifest::getPrimaryVersionPath() const
{
    return m_primaryVersionPath;
}

QVersionNumber DeviceUpdateManifest::getPrimaryVersionNumber() const
{
    return m_primaryVersionNumber;
}

bool DeviceUpdateManifest::isDummy() const
{
    return m_dummy;
}

unsigned DeviceUpdateManifest::getPriority() const
{
    return m_priority;
}

const QVector<QString> &DeviceUpdateManifest::getPreCommands() const
{
    return m_preCommands;
}

const QVector<QString> &DeviceUpdateManifest::getPostCommands() const
{
    return m_postCommands;
}

const QVector<Connections::FileCopyDescription> &
DeviceUpdateManifest::getCopyFileDescriptions() const
{
    return m_copyFileDescriptions;
}

const QVector<Connections::FileCopyDescription> &
DeviceUpdateManifest::getPrepareCopyFileDescriptions() const
{
    return m_prepareCopyFileDescriptions;
}

unsigned DeviceUpdateManifest::getInstructionCount() const
{
    return unsigned(m_preCommands.size() + m_copyFileDescriptions.size() + m_postCommands.size());
}

} // namespace CommonDRELM::Devices
