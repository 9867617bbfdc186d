// The launch sequence of FrameworkGuiLauncher and its counterpart, cleanup().
#include "FrameworkGuiLauncher.h"

#include "ApplicationPaths.h"
#include "FrameworkGuiApplicationLoader.h"
#include "GetApplications.h"
#include "LibraryExport.h"
#include "ProjectInformationProxy.h"
#include <Utilities/AttributeLists.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/Conversion/NamedConverter.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLibrary>
#include <QResource>
#include <QThread>

namespace {

// How long the unload waits for the repository to let go of the applications.
constexpr int LauncherReleaseMs = 5000;

using LauncherRegisterLayoutElements = int (*)(const Shared::Layout::LayoutElementsFactoryPtr &);
using LauncherLoadProjectInformation =
    int (*)(std::shared_ptr<Shared::ProjectInformation::ProjectInformationInterface> *);
using LauncherUnloadApplication =
    int (*)(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &, const QString &);

// The export of the application module's file; the library stays loaded for the life of the
// process.
template<typename Function> Function LauncherResolve(const QString &file, const char *name)
{
    QLibrary library(file);
    if (!LoadLibraryFile(library, "FrameworkGuiLauncher::cleanup() application module="))
        return nullptr;
    return ResolveLibraryExport<Function>(library, name);
}

// The files of the directory that the name filter selects; a missing directory is logged.
QFileInfoList LauncherListFiles(const QString &path, const QString &filter, const char *warning)
{
    const QDir directory(path);
    if (!directory.exists()) {
        MODULE_LOG().warning() << warning << directory.absolutePath();
        return {};
    }
    return directory.entryInfoList({filter}, QDir::Files, QDir::Unsorted);
}

QStringList LauncherSettingsList(const FrameworkGuiLauncher &launcher, const QString &name)
{
    QStringList elements;
    Utilities::GetElementsFromAttributeList(
        launcher.getAttributePath(Shared::GuiContexts::Settings, name), elements);
    return elements;
}

} // namespace

void FrameworkGuiLauncher::launch()
{
    // 1. Status "launched"; 2. the attributes the navigation and the modules read.
    showSplashMessage(tr("Launching application"), QStringLiteral("launched"));
    createLaunchAttributes();
    // 3. Layout plug-ins with their elements and project information.
    loadLayoutPlugins();
    // 4.-6. Resource files below the size limit are registered, the others listed as available.
    loadResourceFiles();
    // 7. The project information the window title and the about page read.
    createProjectInformationAttributes();
    // 8. The application modules of the configuration directories.
    if (m_applicationLoader)
        m_applicationLoader->searchApplicationsByDirectoryId(QStringLiteral("config-directories"));
    // 9. Temporary files that earlier runs left behind.
    showSplashMessage(tr("Checking for stalled temporary files"), QString());
    Shared::CleanTemporaryFiles().waitForFinished();
}

void FrameworkGuiLauncher::createLaunchAttributes()
{
    if (!m_repository)
        return;
    const auto manipulation = m_repository->getAttributesManipulationInterface();
    const auto create = [&manipulation](const QString &path, const QVariant &value) {
        manipulation->createAttribute(path, value, Bramlet::Notification::PostCreate,
                                      Bramlet::AppConfig::ReadWriteAccess);
    };
    create(NavigationModePath(*this), QStringLiteral("complete"));
    create(NavigationStylePath(*this), QStringLiteral("normal"));
    create(NavigationActivePath(*this), QString());
    create(getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("layouts"), "factory"),
           QVariant::fromValue(m_factory));
    create(getContext(Shared::GuiContexts::Applications), QString());
}

void FrameworkGuiLauncher::loadLayoutPlugins()
{
    const QStringList ignored = GetIgnoredLibrarySuffixes();
    for (const QString &directory : LauncherSettingsList(*this, "config-directories")) {
        const QFileInfoList files = LauncherListFiles(
            directory, QStringLiteral("*.*"),
            "FrameworkGuiLauncher::launch() ignoring non-existent plugin directory=");
        for (const QFileInfo &file : files) {
            const QString path = file.absoluteFilePath();
            if (ignored.contains(file.suffix(), Qt::CaseSensitive) || !QLibrary::isLibrary(path))
                continue;
            showSplashMessage(tr("Loading layout plugin %1").arg(file.fileName()), QString());
            // Never unloaded: the library stays loaded for the life of the process.
            QLibrary library(path);
            if (!LoadLibraryFile(library, "FrameworkGuiLauncher::launch() layout plugin="))
                continue;
            if (const auto registerElements = ResolveLibraryExport<LauncherRegisterLayoutElements>(
                    library, "registerLayoutElements")) {
                const int registered = registerElements(m_factory);
                MODULE_LOG().log() << "FrameworkGuiLauncher::launch() layout plugin=" << path
                                   << " registered " << registered << " layout elements";
            }
            const auto loadInformation = ResolveLibraryExport<LauncherLoadProjectInformation>(
                library, "loadProjectInformation");
            if (!loadInformation)
                continue;
            ProjectInformationPtr information;
            loadInformation(&information);
            if (information &&
                (!m_customProjectInformation ||
                 information->getPriority() > m_customProjectInformation->getPriority()))
                m_customProjectInformation = information;
        }
    }
}

void FrameworkGuiLauncher::loadResourceFiles()
{
    Utilities::Conversion::NamedConverter converter(
        getContext(), QStringLiteral("DrelmFileSizeConversion"),
        [] { return qApp->property("current_language").value<QLocale>(); },
        {QStringLiteral("bestFit"), QVariant()}, nullptr);
    converter.setOption(QStringLiteral("allowNegativeValue"), QVariant());
    converter.setParsingOption(QStringLiteral("allowValueOnly"));
    converter.setParsingOption(QStringLiteral("allowValueAndPrefixOnly"));
    const double limit = converter.parseString(QStringLiteral("100MB"), 0, nullptr);

    QStringList loaded;
    QStringList available;
    for (const QString &directory : LauncherSettingsList(*this, "resource-files-directories")) {
        const QFileInfoList files = LauncherListFiles(
            directory, QStringLiteral("*.%1").arg(QStringLiteral("frf")),
            "FrameworkGuiLauncher::launch() ignoring non-existent resource file directory=");
        for (const QFileInfo &file : files) {
            if (!file.exists())
                continue;
            const QString path = file.absoluteFilePath();
            if (file.size() > 0 && double(file.size()) < limit &&
                QResource::registerResource(path, QString())) {
                loaded.append(path);
                continue;
            }
            available.append(path);
        }
    }
    Utilities::AppendUniqueElementsToAttributeList(
        getAttributePath(Shared::GuiContexts::Resources, QStringLiteral("loaded")), loaded,
        Bramlet::Notification::AnyUpdatePoint);
    Utilities::AppendUniqueElementsToAttributeList(
        getAttributePath(Shared::GuiContexts::Resources, QStringLiteral("available")), available,
        Bramlet::Notification::AnyUpdatePoint);
}

void FrameworkGuiLauncher::createProjectInformationAttributes()
{
    if (!m_repository)
        return;
    using Shared::ProjectInformation::ProjectInformationInterfaceConstPtr;
    const auto manipulation = m_repository->getAttributesManipulationInterface();
    const QList<QPair<QString, ProjectInformationInterfaceConstPtr>> attributes = {
        {QStringLiteral("default_project_information"), m_defaultProjectInformation},
        {QStringLiteral("custom_project_information"), m_customProjectInformation},
        {QStringLiteral("project_information"), getProjectInformation()}};
    for (const auto &attribute : attributes) {
        manipulation->createAttribute(
            getAttributePath(Shared::GuiContexts::Type(0), attribute.first),
            QVariant::fromValue(attribute.second), Bramlet::Notification::PostCreate,
            Bramlet::AppConfig::ReadWriteAccess);
    }
}

void FrameworkGuiLauncher::cleanup()
{
    if (m_applicationLoader)
        m_applicationLoader->resetApplicationBindings();
    m_applicationLoader.reset();
    if (!m_repository)
        return;
    // The element list keeps the names of the elements unregistered below.
    disconnect(m_factory.get(),
               &Shared::Layout::LayoutElementsFactory::existingLayoutElementUnRegistered, this,
               nullptr);
    const auto applications = GetApplications(*this, m_repository, false);
    for (const auto &application : applications) {
        if (!application)
            continue;
        const QString identification = application->getApplicationIdentification();
        m_repository->getAttributesManipulationInterface()->deleteAttribute(
            ApplicationInstancePath(*this, identification, ApplicationObjectEntry()),
            Bramlet::Notification::PostDelete);
        const QString module =
            QFileInfo(application->getVersionInformation().getModuleFilePath()).absoluteFilePath();
        if (const auto unload = LauncherResolve<LauncherUnloadApplication>(
                module, "unloadApplicationByIdentification"))
            unload(getContext(), identification);
        if (const auto unregisterElements =
                LauncherResolve<LauncherRegisterLayoutElements>(module, "unregisterLayoutElements"))
            unregisterElements(m_factory);
    }
    // The applications end here, in the GUI thread, while the framework they use is there: the
    // repository lets go of a deleted entry's value on its own threads, and had it the last
    // reference, the application would end later, after the framework has been unloaded.
    QDeadlineTimer released(LauncherReleaseMs);
    for (const auto &application : applications) {
        while (application.use_count() > 1 && !released.hasExpired())
            QThread::msleep(1);
    }
    if (released.hasExpired())
        MODULE_LOG().warning() << "FrameworkGuiLauncher::cleanup() an application is still held "
                                  "elsewhere after "
                               << LauncherReleaseMs << " ms; it ends when that is let go of";
}
