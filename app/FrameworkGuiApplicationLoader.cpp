#include "FrameworkGuiApplicationLoader.h"

#include "ApplicationPaths.h"
#include "GetApplications.h"
#include "GetSettingsListElements.h"
#include "LibraryExport.h"
#include <Utilities/AttributeLists.h>

#include <Shared/Logging/Log.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QLibrary>

const QMap<int, QString> ApplicationTypeNames{
    {1, DefaultApplicationList()}, {2, ServiceApplicationList()}, {3, BackgroundApplicationList()}};

const QMap<int, bool> ApplicationTypeActiveDefaults{{1, true}, {2, false}, {3, true}};

QStringList GetIgnoredLibrarySuffixes()
{
    return {QStringLiteral("debug"), QStringLiteral("pdb"), QStringLiteral("a"),
            QStringLiteral("lib")};
}

namespace {

using ApplicationLoaderStringList = FrameworkGuiApplicationLoader::FrameworkStringList;

// The export of the module file; the library stays loaded. The caller names itself in the
// message of a file that does not load.
template<typename Function>
Function ApplicationLoaderResolve(const QFileInfo &moduleFile, const char *name, const char *caller)
{
    QLibrary library(moduleFile.absoluteFilePath());
    if (!LoadLibraryFile(library, caller))
        return nullptr;
    return ResolveLibraryExport<Function>(library, name);
}

const char *const ApplicationLoaderLoadCaller =
    "FrameworkGuiApplicationLoader::loadApplications() application module=";

} // namespace

FrameworkGuiApplicationLoader::FrameworkGuiApplicationLoader(const MessageCallback &messageCallback)
    : m_repository(Utilities::GetAppConfigRepositoryInterface())
    , m_applicationBindings(std::make_shared<Utilities::BindingNotificationWrapper>())
    , m_messageCallback(messageCallback)
{
    qRegisterMetaType<Utilities::ApplicationPlugins::ApplicationPluginInterfaceWeakPtr>();
    qRegisterMetaType<ApplicationLoaderStringList>();
    if (!QMetaType::hasRegisteredConverterFunction<QString, ApplicationLoaderStringList>()) {
        QMetaType::registerConverter<QString, ApplicationLoaderStringList>([](const QString &text) {
            return ApplicationLoaderStringList(
                text.split(Utilities::GetApplicationConfigListSeparator(QStringLiteral(";")),
                           Qt::KeepEmptyParts, Qt::CaseSensitive));
        });
    }
    if (!QMetaType::hasRegisteredConverterFunction<ApplicationLoaderStringList, QString>()) {
        QMetaType::registerConverter<ApplicationLoaderStringList, QString>(
            [](const ApplicationLoaderStringList &list) {
                return list.join(Utilities::GetApplicationConfigListSeparator(QStringLiteral(";")));
            });
    }
}

FrameworkGuiApplicationLoader::~FrameworkGuiApplicationLoader() = default;

void FrameworkGuiApplicationLoader::searchApplicationsByDirectoryId(const QString &directoryListId)
{
    for (const QString &entry : GetSettingsListElements(*this, directoryListId)) {
        const QDir directory(entry);
        if (!directory.exists()) {
            MODULE_LOG().warning()
                << "FrameworkGuiApplicationLoader::searchApplicationsByDirectoryId() ignoring "
                   "non-existent "
                << "plugin directory=" << directory.absolutePath();
            continue;
        }
        registerApplicationIdentifications(
            loadApplications(collectApplicationIdentifications(directory)));
    }
}

FrameworkGuiApplicationLoader::ApplicationRecords
FrameworkGuiApplicationLoader::collectApplicationIdentifications(const QDir &directory)
{
    ApplicationRecords records;
    const QStringList ignoredSuffixes = GetIgnoredLibrarySuffixes();
    const QFileInfoList entries =
        directory.entryInfoList({QStringLiteral("*.*")}, QDir::Files, QDir::NoSort);
    for (const QFileInfo &moduleFile : entries) {
        if (ignoredSuffixes.contains(moduleFile.suffix(), Qt::CaseSensitive) ||
            !QLibrary::isLibrary(moduleFile.absoluteFilePath()))
            continue;
        const auto loadIdentifier = ApplicationLoaderResolve<LoadApplicationIdentifierFunction>(
            moduleFile, "loadApplicationIdentifier",
            "FrameworkGuiApplicationLoader::collectApplicationIdentifications() application "
            "module=");
        if (!loadIdentifier)
            continue;
        QStringList identifications;
        loadIdentifier(getContext(), &identifications);
        for (const QString &identification : qAsConst(identifications))
            records.append({identification, moduleFile, nullptr});
    }
    return records;
}

FrameworkGuiApplicationLoader::ApplicationRecords
FrameworkGuiApplicationLoader::loadApplications(const ApplicationRecords &records)
{
    ApplicationRecords installed;
    for (ApplicationRecord record : records) {
        const QString &identification = record.identification;
        const auto query = m_repository ? m_repository->getAttributesQueryInterface() : nullptr;
        if (query && query->getAttribute(ApplicationInstancePath(*this, identification))) {
            sendMessage(tr("Application %1 skipped").arg(identification));
            MODULE_LOG().warning()
                << "FrameworkGuiApplicationLoader::loadApplications() skipped id=" << identification
                << " another application with the given id is already loaded";
            continue;
        }

        sendMessage(tr("Loading application %1").arg(record.moduleFile.fileName()));
        if (const auto loadApplicationFunction =
                ApplicationLoaderResolve<LoadApplicationByIdentificationFunction>(
                    record.moduleFile, "loadApplicationByIdentification",
                    ApplicationLoaderLoadCaller))
            loadApplicationFunction(getContext(), identification, &record.application);
        if (!record.application ||
            record.application->getApplicationIdentification() != identification) {
            sendMessage(tr("Application %1 not loaded").arg(identification));
            MODULE_LOG().warning()
                << "FrameworkGuiApplicationLoader::loadApplications() "
                << record.moduleFile.absoluteFilePath() << " could not get application handle";
            continue;
        }

        if (loadApplication(record)) {
            sendMessage(tr("Application %1 loaded").arg(identification));
            installed.append(record);
            continue;
        }
        sendMessage(tr("Application %1 not loaded").arg(identification));
        if (const auto unloadApplication =
                ApplicationLoaderResolve<UnloadApplicationByIdentificationFunction>(
                    record.moduleFile, "unloadApplicationByIdentification",
                    ApplicationLoaderLoadCaller))
            unloadApplication(getContext(), identification);
        MODULE_LOG().warning() << "FrameworkGuiLauncher::loadApplications() application id="
                               << identification << " not loaded";
    }
    return installed;
}

bool FrameworkGuiApplicationLoader::loadApplication(const ApplicationRecord &record)
{
    if (!record.application) {
        MODULE_LOG().warning()
            << "FrameworkGuiApplicationLoader::loadApplication() invalid application handle "
               "provided";
        return false;
    }
    if (!m_repository)
        return false;
    const QString identification = record.application->getApplicationIdentification();
    const int kind = record.application->getApplicationType();
    const auto manipulation = m_repository->getAttributesManipulationInterface();
    const QString activePath =
        ApplicationInstancePath(*this, identification, ApplicationActiveEntry());

    // Bound before the attribute exists, so the bindings see it from its creation on.
    if (!m_applicationBindings->addBinding(
            QVariant::fromValue(Utilities::ApplicationPlugins::ApplicationPluginInterfaceWeakPtr(
                record.application)),
            activePath))
        return false;
    if (!manipulation->createAttribute(
            ApplicationInstancePath(*this, identification, ApplicationObjectEntry()),
            QVariant::fromValue(ReleasedInGuiThread(record.application)),
            Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess))
        return false;
    if (!manipulation->createAttribute(activePath, ApplicationTypeActiveDefaults.value(kind, false),
                                       Bramlet::Notification::PostCreate,
                                       Bramlet::AppConfig::ReadWriteAccess))
        return false;
    Bramlet::AppConfig::Backends::BackendCreateDataDetails version;
    version.data = QVariant::fromValue(record.application->getVersionInformation());
    version.description = record.moduleFile.absoluteFilePath();
    version.accessFlags = Bramlet::AppConfig::ReadWriteAccess;
    if (!m_repository->getBackendInterface()->createBackend(
            QStringLiteral("version"),
            getAttributePath(Shared::GuiContexts::Versions, identification, "version"), version,
            Bramlet::Notification::AnyCreatePoint))
        return false;
    return Utilities::AppendUniqueElementsToAttributeList(
        ApplicationInstancesPath(*this), {identification}, Bramlet::Notification::PostUpdate);
}

FrameworkGuiApplicationLoader::ApplicationRecords
FrameworkGuiApplicationLoader::registerApplicationIdentifications(const ApplicationRecords &records)
{
    ApplicationRecords registered;
    if (!m_repository)
        return registered;
    const QString identificationsPath =
        getAttributePath(Shared::GuiContexts::Applications, "identifications");
    QStringList known;
    Utilities::GetElementsFromAttributeList(identificationsPath, known);

    QMap<QString, QStringList> groups;
    QStringList identifications;
    const auto manipulation = m_repository->getAttributesManipulationInterface();
    for (const ApplicationRecord &record : records) {
        if (known.contains(record.identification, Qt::CaseSensitive) || !record.application)
            continue;
        manipulation->writeAttributeValue(
            getAttributePath(Shared::GuiContexts::Applications, "identifications",
                             record.identification),
            record.moduleFile.fileName(), Bramlet::Notification::PostUpdate);
        groups[ApplicationTypeNames.value(record.application->getApplicationType())].append(
            record.identification);
        identifications.append(record.identification);
        registered.append(record);
    }
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        if (group.key().isEmpty())
            continue;
        Utilities::AppendUniqueElementsToAttributeList(ApplicationListPath(*this, group.key()),
                                                       group.value(),
                                                       Bramlet::Notification::PostUpdate);
    }
    // Waited for: the next directory's call reads the list again, and an append that has not
    // landed yet would be lost.
    Utilities::AppendUniqueElementsToAttributeList(identificationsPath, identifications,
                                                   Bramlet::Notification::PostUpdate);
    return registered;
}

std::shared_ptr<Utilities::BindingNotificationWrapper>
FrameworkGuiApplicationLoader::getApplicationBindings()
{
    return m_applicationBindings;
}

void FrameworkGuiApplicationLoader::resetApplicationBindings()
{
    m_applicationBindings = std::make_shared<Utilities::BindingNotificationWrapper>();
}

void FrameworkGuiApplicationLoader::sendMessage(const QString &message) const
{
    if (m_messageCallback)
        m_messageCallback(message, QString());
}
