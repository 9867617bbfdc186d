#include "FrameworkApplicationRunner.h"

#include "DefaultDirectories.h"
#include "FrameworkGui.h"
#include "FrameworkGuiLauncher.h"
#include "FrameworkGuiSettingsLoader.h"
#include "ProgramInformation.h"
#include "SingleInstanceGuard.h"
#include "TerminationSignals.h"
#include <Utilities/AttributeLists.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>
#include <Shared/Logging/LogHandler.h>
#include <Shared/Synchronization/SystemScopeLock.h>

#include <Utilities/AwaitedExecutionEnds.h>
#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTextStream>

// Resources of a static library are registered explicitly; at global scope, as the macro needs.
static void FrameworkApplicationRunnerInitResources()
{
    Q_INIT_RESOURCE(Preferences);
    Q_INIT_RESOURCE(FrameworkGuiTranslations);
}

namespace {

// A directory list, the option that completes it and the texts of its log lines.
struct RunnerDirectoryList
{
    QStringList *list;
    const char *option;
    const char *usedPrefix;
    const char *usedSuffix;
    const char *ignored;
};

// Appends the existing directories of the option's value (split at ";", empty parts kept: an
// empty one names the current directory) behind the defaults.
void RunnerCompleteDirectoryList(const FrameworkGuiCommandLineParser &parser,
                                 const RunnerDirectoryList &directories)
{
    const QString option = QString::fromLatin1(directories.option);
    if (!parser.isSet(option))
        return;
    for (const QString &element :
         parser.value(option).split(QLatin1Char(';'), Qt::KeepEmptyParts)) {
        if (QDir(element).exists()) {
            MODULE_LOG().log() << directories.usedPrefix << element << directories.usedSuffix;
            directories.list->append(element);
        } else {
            MODULE_LOG().warning() << directories.ignored << element;
        }
    }
}

QString RunnerText(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

} // namespace

FrameworkApplicationRunner::FrameworkApplicationRunner(int &argc, char **argv)
    : m_application(argc, argv)
    , m_commandLineParser(ProgramInformation::Version().productName,
                          ProgramInformation::Version().companyName)
{
    FrameworkApplicationRunnerInitResources();
    m_startupMutex.lock();
    m_startupHeld = true;
    const auto &version = ProgramInformation::Version();
    QCoreApplication::setApplicationName(version.productName);
    QCoreApplication::setApplicationVersion(version.fileVersion);
    QCoreApplication::setOrganizationName(version.companyName);
    m_commandLineParser.process(QCoreApplication::arguments());
}

// Shut-down, last part; after the event loop has ended (or run() returned early).
FrameworkApplicationRunner::~FrameworkApplicationRunner()
{
    // Signals from here on act as they did before the program took them.
    m_terminationSignals.reset();
    // 1. The start-up mutex is still held after an early return of run().
    if (m_startupHeld)
        m_startupMutex.unlock();
    // 2. A watcher still waiting (the loop ended another way) stops at once.
    progress([this] { m_stopRequested = true; });
    if (m_shutdownWatcher.joinable())
        m_shutdownWatcher.join();
    // 3. The log filter of "--log-filter".
    if (!m_logFilterId.isEmpty())
        Shared::Logging::LogHandler::UnregisterMessageFilter(m_logFilterId);
    // 4. The launcher; 5. the single-instance lock, cleared when it still names this process.
    m_launcher.reset();
    delete SingleInstanceLock;
    SingleInstanceLock = nullptr;
    // 6. Empty after an ordered shut-down.
    m_mainWindow.reset();
    m_settingsLoader.reset();
}

// The start-up, in this order; returns 0 (enter the event loop), LockTaken or AboutAnswered.
int FrameworkApplicationRunner::run()
{
    // 1. Closing the main window starts the shut-down; it does not end the event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    // 2.-4. Working directory, configuration and data directories.
    if (m_commandLineParser.isSet(QStringLiteral("working-directory")))
        QDir::setCurrent(m_commandLineParser.value(QStringLiteral("working-directory")));
    MODULE_LOG().log() << "Application started with working directory: "
                       << QDir::current().absolutePath();
    QDir().mkpath(Shared::GetConfigurationDirectory().absolutePath());
    QDir().mkpath(Shared::GetDataDirectory().absolutePath());
    // 5. One instance per user.
    if (!acquireSingleInstanceLock())
        return LockTaken;
    // 6.-8. Logging.
    Shared::Logging::LogHandler::SetLogIdentification(QStringLiteral(MODULE_NAME));
    if (m_commandLineParser.isSet(QStringLiteral("debug-level"))) {
        Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LogLevel::ConvertStringToLogLevel(
            m_commandLineParser.value(QStringLiteral("debug-level"))));
    }
    if (m_commandLineParser.isSet(QStringLiteral("log-filter"))) {
        const QString filter = m_commandLineParser.value(QStringLiteral("log-filter"));
        const QRegularExpression expression(filter);
        if (expression.isValid()) {
            MODULE_LOG().log() << "Using custom log filter regular expression=" << filter;
            m_logFilterId = Shared::Logging::LogHandler::RegisterMessageFilter(
                [expression](const Shared::Logging::LogMessageContext &,
                             const Shared::Logging::LogLevel &, const QString &,
                             const QString &line) { return expression.match(line).hasMatch(); });
        } else {
            MODULE_LOG().warning()
                << "Ignoring invalid custom log filter regular expression=" << filter;
        }
    }
    // 9. "--about" is answered after the lock, so a running instance is dealt with first.
    if (m_commandLineParser.isSet(QStringLiteral("about"))) {
        QTextStream out(stdout);
        out << QLatin1Char('\n') << ProgramInformation::VersionText()
            << ProgramInformation::ContactText();
        out.flush();
        return AboutAnswered;
    }
    // 10.-11. The library defaults are taken against the program's folder, the others against
    // the working directory; then the splash screen.
    ResolveDefaultConfigDirectories();
    RunnerCompleteDirectoryList(m_commandLineParser,
                                {&DefaultTranslationDirectories, "translation-directories",
                                 "Using translation directory=", " as translation file search path",
                                 "Ignoring non-existent translation directory="});
    m_launcher.set(new FrameworkGuiLauncher(
        QPixmap(QStringLiteral(":/FrameworkGui/Icons/splash.png")),
        Qt::AlignHCenter | Qt::AlignBottom, Qt::white, DefaultTranslationDirectories));
    // 12. Directory lists, plug-ins, configuration.
    completeDirectoryLists();
    loadPluginsAndWriteConfiguration();
    QFont font = QApplication::font();
    font.setPointSize(10);
    QApplication::setFont(font);
    // 13. The splash screen.
    m_launcher.get()->show();
    QCoreApplication::processEvents();
    // 14.-16. Main window and preferences.
    const bool canClose = !m_commandLineParser.isSet(QStringLiteral("prevent-close"));
    m_mainWindow.set(
        new FrameworkGui([this] { progress([this] { m_closeAccepted = true; }); }, &m_shutdownMutex,
                         [this] { progress([this] { m_mainWindowDestroyed = true; }); },
                         m_launcher.get()->getApplicationBindings(), canClose));
    FrameworkGuiLauncher *launcher = m_launcher.get();
    m_settingsLoader.set(new FrameworkGuiSettingsLoader(
        QStringLiteral(":/FrameworkGui/Settings/DefaultSettings.txt"), QStringLiteral("gui"),
        [launcher](const QString &message, const QString &status) {
            launcher->showSplashMessage(message, status);
        }));
    // 17.-18. The stored language, else the system's.
    restoreLanguage();
    // 19.-21. The launch sequence.
    launcher->launch();
    launcher->installColorWidgetsTranslations();
    launcher->showSplashMessage(RunnerText("Prepare user interface"), QString());
    // 22.-23. Title and style sheets.
    if (const auto information =
            std::const_pointer_cast<Shared::ProjectInformation::ProjectInformationInterface>(
                launcher->getProjectInformation())) {
        const QString title = information->getMainWindowTitle();
        if (!title.isEmpty())
            m_mainWindow.get()->setWindowTitle(title);
    }
    applyStyleSheets();
    // 24.-26. Ready: the window replaces the splash screen.
    launcher->showSplashMessage(RunnerText("Finished"), QStringLiteral("ready"));
    showMainWindow();
    launcher->finish(m_mainWindow.get());
    // From now on a termination signal closes the window as its Close does.
    closeOnTerminationSignals();
    // 27.-28. The watcher waits for this mutex, so it starts its work only now.
    m_shutdownWatcher = std::thread([this] { watchShutdown(); });
    m_startupHeld = false;
    m_startupMutex.unlock();
    return 0;
}

void FrameworkApplicationRunner::completeDirectoryLists()
{
    const QList<RunnerDirectoryList> lists = {
        {&DefaultUnitConversionDirectories, "unit-conversion-directories",
         "Using directory=", " as unit conversion specification search path",
         "Ignoring non-existent unit conversion specification directory="},
        {&DefaultLayoutDirectories, "layout-directories", "Using layout directory=",
         " as layout search path", "Ignoring non-existent layout directory="},
        {&DefaultDiagramSpecificationDirectories, "diagram-specification-directories",
         "Using directory=", " as diagram specification search path",
         "Ignoring non-existent diagram specification directory="},
        {&DefaultResourceFilesDirectories, "resource-files-directories", "Using directory=",
         " as resource search path", "Ignoring non-existent resource directory="},
        {&DefaultConfigDirectories, "config-directories",
         "Using configuration directory=", " as plugin and application search path",
         "Ignoring non-existent configuration directory="}};
    for (const RunnerDirectoryList &list : lists) {
        RunnerCompleteDirectoryList(m_commandLineParser, list);
        // The specifications are loaded as soon as their list is complete.
        if (list.list == &DefaultUnitConversionDirectories) {
            Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
                m_launcher.get()->getContext(), DefaultUnitConversionDirectories);
        }
    }
}

void FrameworkApplicationRunner::loadPluginsAndWriteConfiguration()
{
    FrameworkGuiLauncher *launcher = m_launcher.get();
    for (const QString &directory : qAsConst(DefaultConfigDirectories)) {
        launcher->showSplashMessage(
            RunnerText("Loading plugins from %1").arg(QDir(directory).dirName()), QString());
        Utilities::AddPluginSearchPath(directory);
        Utilities::MeasurementLogic::AddPluginSearchPath(directory);
    }
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    m_commandLineParser.writeCommandLine(launcher->getContext(), repository);
    const QList<QPair<QString, const QStringList *>> lists = {
        {QStringLiteral("config-directories"), &DefaultConfigDirectories},
        {QStringLiteral("translation-directories"), &DefaultTranslationDirectories},
        {QStringLiteral("layout-directories"), &DefaultLayoutDirectories},
        {QStringLiteral("unit-conversion-directories"), &DefaultUnitConversionDirectories},
        {QStringLiteral("diagram-specification-directories"),
         &DefaultDiagramSpecificationDirectories},
        {QStringLiteral("resource-files-directories"), &DefaultResourceFilesDirectories}};
    for (const auto &list : lists) {
        Utilities::AppendUniqueElementsToAttributeList(
            launcher->getAttributePath(Shared::GuiContexts::Settings, list.first), *list.second,
            Bramlet::Notification::PostUpdate);
    }
    if (!repository)
        return;

    const auto manipulation = repository->getAttributesManipulationInterface();
    const auto create = [&manipulation, launcher](const QStringList &elements,
                                                  const QVariant &value) {
        manipulation->createAttribute(
            launcher->getAttributePath(Shared::GuiContexts::Type(0), elements), value,
            Bramlet::Notification::AnyCreatePoint, Bramlet::AppConfig::ReadWriteAccess);
    };
    create({QStringLiteral("module_name")}, QStringLiteral(MODULE_NAME));
    const auto &version = ProgramInformation::Version();
    if (version.information.getVersionIdentifier().isEmpty())
        return;
    const QString about = QStringLiteral("about");
    create({about, QStringLiteral("address1")}, ProgramInformation::CompanyName());
    for (int line = 2; line <= 4; ++line)
        create({about, QStringLiteral("address%1").arg(line)},
               ProgramInformation::AddressLine(line));
    create({about, QStringLiteral("phone")}, ProgramInformation::Phone());
    create({about, QStringLiteral("email")}, ProgramInformation::Email());
    create({about, QStringLiteral("web")}, ProgramInformation::Web());
    create({about, QStringLiteral("instance_identification")},
           ProgramInformation::InstanceIdentification());
    Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
    details.data = QVariant::fromValue(version.information);
    details.accessFlags = Bramlet::AppConfig::ReadWriteAccess;
    repository->getBackendInterface()->createBackend(
        QStringLiteral("version"),
        launcher->getAttributePath(Shared::GuiContexts::Versions, QStringLiteral(MODULE_NAME)),
        details, Bramlet::Notification::AnyCreatePoint);
}

void FrameworkApplicationRunner::restoreLanguage()
{
    FrameworkGuiLauncher *launcher = m_launcher.get();
    FrameworkGuiSettingsLoader *loader = m_settingsLoader.get();
    QString language = QLocale::system().bcp47Name();
    loader->loadSettings();
    bool found = false;
    bool valid = false;
    const QVariant stored =
        loader->getSettingsValue(launcher->getCurrentLanguageKey(), &found, &valid);
    if (found && valid) {
        language = stored.toString();
    } else {
        language = QLocale::system().bcp47Name();
        m_application.setProperty("current_language", QVariant::fromValue(QLocale::system()));
    }
    loader->addSettingsPath(launcher->getCurrentLanguagePath());
    launcher->setCurrentLanguage(language);
}

void FrameworkApplicationRunner::applyStyleSheets()
{
    FrameworkGui *window = m_mainWindow.get();
    QString styleSheet = window->styleSheet();
    QDirIterator entries(QStringLiteral(":/FrameworkGui/StyleSheets"),
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        QFile file(entries.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        styleSheet += QString::fromLatin1(
            bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0')));
    }
    window->setStyleSheet(styleSheet);
    window->ensurePolished();
}

void FrameworkApplicationRunner::showMainWindow()
{
    FrameworkGui *window = m_mainWindow.get();
    window->restoreStoredGeometry();
    if (m_commandLineParser.isSet(QStringLiteral("full-screen")))
        window->showFullScreen();
    else if (m_commandLineParser.isSet(QStringLiteral("maximized")))
        window->showMaximized();
    else
        window->show();
}

void FrameworkApplicationRunner::closeOnTerminationSignals()
{
    m_terminationSignals = std::make_unique<TerminationSignals>();
    QObject::connect(m_terminationSignals.get(), &TerminationSignals::terminationRequested,
                     &m_application,
                     [this, window = QPointer<FrameworkGui>(m_mainWindow.get())](int signal) {
                         {
                             const QMutexLocker locker(&m_shutdownMutex);
                             if (m_closeAccepted)
                                 return;
                         }
                         MODULE_LOG().warning() << "FrameworkApplicationRunner: signal " << signal
                                                << " received, the main window closes";
                         TerminationSignals::AnswerQuestionsToClose();
                         if (window)
                             window->close();
                     });
}

// The ordered shut-down, on the watcher thread. Objects of the GUI thread (preferences timer,
// application modules, main window) are finished and destroyed there; every wait after the
// close has a bound, and the runner's destructor can stop every wait but the executions' end
// (bounded by the executions' own time-outs).
void FrameworkApplicationRunner::watchShutdown()
{
    // 1. Only after the start-up: run() unlocks this mutex last.
    while (!m_startupMutex.tryLock(100)) {
        if (stopping())
            return;
    }
    m_startupMutex.unlock();
    // 2. The close accepted by the main window, also one accepted before this wait began.
    if (!waitFor([this] { return m_closeAccepted; }, -1))
        return;
    // 3. A new instance ends this one from now on without asking.
    if (SingleInstanceLock)
        SingleInstanceLock->appendData(QStringLiteral("closingdown"));
    // 4.-5. Last save of the preferences, then the application modules are unloaded.
    FrameworkGuiSettingsLoader *loader = m_settingsLoader.get();
    FrameworkGuiLauncher *launcher = m_launcher.get();
    runInGuiThread("saving the preferences", [loader] { loader->finishSettings(); });
    runInGuiThread("unloading the application modules", [launcher] { launcher->cleanup(); });
    if (stopping())
        return;
    // 6.-7. Main window and preferences loader go through the GUI thread's deferred deletion.
    m_mainWindow.reset();
    m_settingsLoader.reset();
    // 8. The shut-down splash screen cycles until the process ends.
    QStringList messages;
    for (int points = 0; points < 5; ++points) {
        messages.append(
            RunnerText("Application shutting down %1")
                .arg(QString(points, QLatin1Char('.')) + QString(5 - points, QLatin1Char(' '))));
    }
    launcher->showSplashMessage(messages.first(), QString());
    launcher->startPeriodicSplashMessages(messages, 500);
    QMetaObject::invokeMethod(launcher, &QWidget::show, Qt::QueuedConnection);
    // 9. The main window is gone.
    if (!waitFor([this] { return m_mainWindowDestroyed; }, ShutdownStepTimeoutMs)) {
        MODULE_LOG().warning() << "FrameworkApplicationRunner: main window not destroyed within "
                               << ShutdownStepTimeoutMs << " ms";
    }
    if (stopping())
        return;
    // 10. The executions that the unloaded modules still end (a released device's sequences)
    // report their ends through the GUI thread's event loop.
    QMetaObject::invokeMethod(
        &m_application,
        [this] {
            Utilities::WhenAwaitedExecutionEndsDone(
                [this] { progress([this] { m_executionsEnded = true; }); });
        },
        Qt::QueuedConnection);
    if (!waitFor([this] { return m_executionsEnded; }, ShutdownStepTimeoutMs)) {
        MODULE_LOG().warning() << "FrameworkApplicationRunner: executions not ended within "
                               << ShutdownStepTimeoutMs << " ms";
    }
    if (stopping())
        return;
    // 11. Every execution still running ends here, its threads joined, while the GUI thread serves
    // their end reports and the splash screen: a step slow to stop holds this thread, not that one.
    Utilities::MeasurementLogic::EndMeasurementLogicExecutions();
    if (stopping())
        return;
    // 12. The GUI thread unloads the measurement logic, which finds every execution ended, and
    // then the framework core. An application released after this (its release event dropped at
    // the end) waits for nothing.
    QCoreApplication::postEvent(
        &m_application,
        new FrameworkCleanupEvent(&m_shutdownMutex, &m_shutdownProgress, &m_librariesUnloaded));
    if (!waitFor([this] { return m_librariesUnloaded; }, ShutdownStepTimeoutMs)) {
        MODULE_LOG().warning() << "FrameworkApplicationRunner: libraries not unloaded within "
                               << ShutdownStepTimeoutMs << " ms";
    }
    // 13. The event loop ends with the exit code.
    const int exitCode = m_exitCode;
    QMetaObject::invokeMethod(
        &m_application, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

bool FrameworkApplicationRunner::stopping()
{
    const QMutexLocker locker(&m_shutdownMutex);
    return m_stopRequested;
}

bool FrameworkApplicationRunner::waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(timeoutMs));
    const QMutexLocker locker(&m_shutdownMutex);
    while (!done() && !m_stopRequested) {
        if (!m_shutdownProgress.wait(&m_shutdownMutex, deadline))
            break;
    }
    return done();
}

void FrameworkApplicationRunner::progress(const std::function<void()> &change)
{
    const QMutexLocker locker(&m_shutdownMutex);
    change();
    m_shutdownProgress.wakeAll();
}

bool FrameworkApplicationRunner::runInGuiThread(const char *step,
                                                const std::function<void()> &function)
{
    int ticket = 0;
    progress([this, &ticket] { ticket = ++m_guiStepsStarted; });
    // The call runs while the runner exists: a call not run when the event loop ends is
    // dropped with the application object.
    QMetaObject::invokeMethod(
        &m_application,
        [this, function, ticket] {
            function();
            progress([this, ticket] { m_guiStepsDone = ticket; });
        },
        Qt::QueuedConnection);
    if (waitFor([this, ticket] { return m_guiStepsDone >= ticket; }, ShutdownStepTimeoutMs))
        return true;
    MODULE_LOG().warning() << "FrameworkApplicationRunner: " << step << " did not finish within "
                           << ShutdownStepTimeoutMs << " ms";
    return false;
}
