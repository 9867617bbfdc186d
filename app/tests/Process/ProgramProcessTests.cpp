// The built program as a user starts it: each case runs bin/Ostrel in a home, configuration and
// temporary folder of its own, with the probe preloaded to see the window and answer boxes.
#include "Testing/ChildProcess.h"
#include "Testing/Helpers.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <signal.h>
#include <sys/types.h>

namespace ProgramProcessTests {
namespace {

const int StartTimeoutMs = 60000;

class ProgramRun
{
public:
    // The program in the given home; with the probe unless asked not to. Under xvfb-run when
    // the command is given, else offscreen. The program and its probe from the build tree, or
    // from the installation at root.
    ProgramRun(const QString &home, const QStringList &arguments, bool probe = true,
               const QString &boxAnswer = "ok", bool virtualDisplay = false,
               const QString &workingDirectory = QString(),
               const QString &root = QDir::cleanPath(Testing::BuildPath(".")))
    {
        if (!workingDirectory.isEmpty())
            m_process.setWorkingDirectory(workingDirectory);
        auto environment = QProcessEnvironment::systemEnvironment();
        for (const char *folder : {"config", "data", "cache", "runtime", "tmp"})
            QDir(home).mkpath(folder);
        // The single-instance lock lives in the runtime folder: each case's program has its own.
        QFile::setPermissions(home + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner);
        environment.insert("HOME", home);
        environment.insert("XDG_RUNTIME_DIR", home + "/runtime");
        environment.insert("XDG_CONFIG_HOME", home + "/config");
        environment.insert("XDG_DATA_HOME", home + "/data");
        environment.insert("XDG_CACHE_HOME", home + "/cache");
        environment.insert("TMPDIR", home + "/tmp");
        environment.insert("OSTREL_PROBE_BOX", boxAnswer);
        const QString program = root + "/bin/Ostrel";
        QStringList command;
        if (probe)
            command << "env"
                    << "LD_PRELOAD=" + Testing::ChildPreloads(root + "/lib/test/libOstrelProbe.so");
        if (virtualDisplay) {
            environment.remove("QT_QPA_PLATFORM");
            // Under AddressSanitizer: the system's GL driver, which the X11 platform loads for
            // every window, keeps an allocation made once to the end and has no frame pointers.
            // Slow unwinding lets the leak check see the driver on the stack, so that its
            // suppression applies; elsewhere the setting is ignored.
            const QString sanitizer = environment.value("ASAN_OPTIONS");
            environment.insert("ASAN_OPTIONS", (sanitizer.isEmpty() ? "" : sanitizer + ":") +
                                                   "fast_unwind_on_malloc=0");
            // The screen of the laptops the program is used on.
            command.prepend("-screen 0 1280x800x24");
            command.prepend("-s");
            command.prepend("-a");
            command.prepend("xvfb-run");
        } else {
            environment.insert("QT_QPA_PLATFORM", "offscreen");
        }
        command << program << arguments;
        m_process.setProcessEnvironment(environment);
        // A process group of its own, so that a case that fails half-way ends all of it.
        m_process.start("setsid", command);
    }
    ~ProgramRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(-pid_t(m_process.processId()), SIGKILL);
            m_process.waitForFinished(10000);
        }
    }

    // Whether a line from the probe starts with the prefix; rest takes what follows it.
    bool waitForLine(const QString &prefix, QString *rest = nullptr, int timeoutMs = StartTimeoutMs)
    {
        bool found = false;
        Testing::WaitUntil(
            [&] {
                while (!found && m_process.canReadLine()) {
                    const QString line = QString::fromLocal8Bit(m_process.readLine()).trimmed();
                    m_lines << line;
                    if (line.startsWith(prefix)) {
                        found = true;
                        if (rest)
                            *rest = line.mid(prefix.size()).trimmed();
                    }
                }
                return found || m_process.state() == QProcess::NotRunning;
            },
            timeoutMs);
        return found;
    }
    void send(const QString &command) { m_process.write((command + "\n").toLocal8Bit()); }
    // Sends the command again and again until the program's answer line (by its prefix) holds
    // the expected text; the last answer.
    QString askUntil(const QString &command, const QString &prefix, const QString &expected)
    {
        QString answer;
        Testing::WaitUntil(
            [&] {
                send(command);
                waitForLine(prefix, &answer, 2000);
                return answer == expected;
            },
            20000);
        return answer;
    }
    int finish(int timeoutMs = StartTimeoutMs)
    {
        EXPECT_TRUE(Testing::WaitUntil([&] { return m_process.state() == QProcess::NotRunning; },
                                       timeoutMs))
            << "still running";
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    QString output()
    {
        m_errors += QString::fromLocal8Bit(m_process.readAllStandardError());
        return m_lines.join('\n') + "\n" + m_errors;
    }

    QProcess m_process;
    QStringList m_lines;
    QString m_errors;
};

class ProgramProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(QFile::exists(Testing::BuildPath("bin/Ostrel")));
    }
    QTemporaryDir m_home;
};

// A value of the program's version text, which this executable carries too.
QString VersionValue(const char *key)
{
    QSettings version(":/FrameworkGui.vft", QSettings::IniFormat);
    return version.value(QString("Version/") + key).toString();
}

TEST_F(ProgramProcess, AboutPrintsTheVersionAndContactTextsAndEndsWithZero)
{
    ASSERT_FALSE(VersionValue("ProductName").isEmpty()) << "no version text";
    ProgramRun run(m_home.path(), {"--about"}, false);
    ASSERT_EQ(run.finish(), 0) << run.output().toStdString();
    QString expected = "\nVersion Information:\n\n";
    for (const char *key : {"CompanyName", "FileDescription", "FileVersion", "InternalName",
                            "LegalCopyright", "LegalTrademarks", "OriginalFilename", "ProductName",
                            "ProductVersion", "Comments", "VersionHash"})
        expected += QString("  %1: %2\n").arg(key, VersionValue(key));
    expected += "\nContact Information:\n\n"
                "  Ulvo\n"
                "  \n  \n  \n"
                "  Phone: \n"
                "  E-Mail: \n"
                "  Web: \n"
                "\n";
    EXPECT_EQ(QString::fromLocal8Bit(run.m_process.readAllStandardOutput()).toStdString(),
              expected.toStdString());
}

TEST_F(ProgramProcess, SecondInstanceAsksAndEndsWith16LeavingTheFirstRunning)
{
    ProgramRun first(m_home.path(), {});
    ASSERT_TRUE(first.waitForLine("ready")) << first.output().toStdString();

    ProgramRun second(m_home.path(), {}, true, "ok");
    QString box;
    EXPECT_TRUE(second.waitForLine("box", &box)) << second.output().toStdString();
    EXPECT_TRUE(box.contains(
        QString("Please close Ostrel (PID: %1) first!").arg(first.m_process.processId())))
        << box.toStdString();
    EXPECT_EQ(second.finish(), 16) << second.output().toStdString();
    EXPECT_EQ(first.m_process.state(), QProcess::Running);

    first.send("close");
    EXPECT_EQ(first.finish(), 0) << first.output().toStdString();
}

TEST_F(ProgramProcess, ClosingTheWindowEndsWithZeroAndThePreferencesSurviveARestart)
{
    {
        ProgramRun run(m_home.path(), {});
        ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
        run.send("style collapsed");
        ASSERT_TRUE(run.waitForLine("styled"));
        run.send("close");
        ASSERT_EQ(run.finish(), 0) << run.output().toStdString();
    }
    EXPECT_TRUE(QFile::exists(m_home.filePath("config/Ostrel.preferences")));

    ProgramRun restarted(m_home.path(), {});
    ASSERT_TRUE(restarted.waitForLine("ready")) << restarted.output().toStdString();
    const QString style = restarted.askUntil("get-style", "style", "collapsed");
    EXPECT_EQ(style, "collapsed") << restarted.output().toStdString();
    restarted.send("close");
    EXPECT_EQ(restarted.finish(), 0) << restarted.output().toStdString();
}

// Whether the process has a handler of its own for the signal (its caught-signals mask).
bool ProgramCatchesSignal(qint64 pid, int signal)
{
    const QByteArray caught = Testing::ProcessStatusField(pid, "SigCgt");
    return !caught.isNull() && (caught.toULongLong(nullptr, 16) >> (signal - 1)) & 1;
}

// A termination signal (log-out, shut-down) while a dialog is open: the dialog is rejected, so
// that nothing it would change is applied, and the close goes on to its end.
TEST_F(ProgramProcess, TerminationSignalRejectsAnOpenDialogAndEndsWithZero)
{
    ProgramRun run(m_home.path(), {});
    ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
    // The window shows before the program takes the signal over: wait until it catches it.
    const qint64 pid = run.m_process.processId();
    ASSERT_TRUE(Testing::WaitUntil([pid] { return ProgramCatchesSignal(pid, SIGTERM); }, 20000));
    run.send("dialog");
    ASSERT_TRUE(run.waitForLine("dialog shown")) << run.output().toStdString();
    ASSERT_EQ(::kill(pid_t(pid), SIGTERM), 0);
    QString result;
    EXPECT_TRUE(run.waitForLine("dialog result", &result, 20000)) << run.output().toStdString();
    EXPECT_EQ(result, QString::number(QDialog::Rejected));
    EXPECT_EQ(run.finish(), 0) << run.output().toStdString();
}

// The shut-down shows "Application shutting down" followed by none to four points in turn, the
// first at once and the cycle every half second from then on, until the program ends.
TEST_F(ProgramProcess, ShutDownCyclesItsFiveMessagesUntilTheProgramEnds)
{
    QStringList messages;
    for (int points = 0; points < 5; ++points)
        messages << "Application shutting down " + QString(points, '.') + QString(5 - points, ' ');
    ProgramRun run(m_home.path(), {});
    ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
    // The main window goes four seconds after the close: time for a whole cycle.
    run.send("close-slowly 4000");
    QStringList shown;
    QString hex;
    while (run.waitForLine("splash", &hex, 10000)) {
        const QString text = QString::fromUtf8(QByteArray::fromHex(hex.toLatin1()));
        // A start-up text the splash still showed when the close came is not the cycle's.
        if (!shown.isEmpty() || messages.contains(text))
            shown << text;
    }
    EXPECT_EQ(run.finish(), 0) << run.output().toStdString();
    ASSERT_GE(shown.size(), 6) << shown.join('|').toStdString();
    EXPECT_EQ(shown.at(0), messages.first());
    EXPECT_EQ(shown.at(1), messages.first()) << "the cycle begins at the first message";
    for (int index = 2; index < shown.size(); ++index)
        EXPECT_EQ(shown.at(index), messages.value((messages.indexOf(shown.at(index - 1)) + 1) % 5))
            << index;
    EXPECT_EQ(shown.mid(1, 5), messages);
}

// An execution still waiting when the window closes (held, as a device holds its executions,
// until the program's static objects go) ends in the shut-down before the framework goes: the
// program ends with zero, well within the bound, with no step loop left at its very end.
TEST_F(ProgramProcess, ExecutionRunningAtTheCloseEndsBeforeTheProgramWithNoStepLoopLeft)
{
    ProgramRun run(m_home.path(), {"--config-directories", Testing::BuildPath("lib/steptypes")});
    ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
    run.send("execute");
    QString executing;
    ASSERT_TRUE(run.waitForLine("executing", &executing));
    ASSERT_EQ(executing, "yes") << run.output().toStdString();
    const QString waiting = run.askUntil("execution-waiting", "execution-waiting", "yes");
    ASSERT_EQ(waiting, "yes") << run.output().toStdString();
    run.send("close");
    EXPECT_EQ(run.finish(), 0) << run.output().toStdString();
    QString left;
    EXPECT_TRUE(run.waitForLine("step-loops-at-exit", &left, 5000)) << run.output().toStdString();
    EXPECT_EQ(left.toStdString(), "0") << run.output().toStdString();
}

// The segment of the single-instance lock in the program's temporary folder.
QString ProgramLockSegment(const QString &home)
{
    const QByteArray key = "{6D9CDD31-A9A3-412C-811F-DA05EEA1E07F}";
    return home + "/runtime/suite-scope-lock-" +
           QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex();
}

// The lock names this program with the id of a process that runs something else: a stale lock,
// taken over without a box, and the process is left alone although the lock says "closingdown".
TEST_F(ProgramProcess, StaleLockOfAnotherProgramIsTakenOverWithoutEndingIt)
{
    QProcess other;
    other.start("sleep", {"60"});
    ASSERT_TRUE(other.waitForStarted(10000));
    QFile segment(ProgramLockSegment(m_home.path()));
    QDir(m_home.path()).mkpath("runtime");
    ASSERT_TRUE(segment.open(QIODevice::WriteOnly));
    segment.write(QString("%1|%2|closingdown")
                      .arg(other.processId())
                      .arg(QFileInfo(Testing::BuildPath("bin/Ostrel")).canonicalFilePath())
                      .toLocal8Bit() +
                  '\0');
    segment.close();

    ProgramRun run(m_home.path(), {});
    ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
    EXPECT_FALSE(run.output().contains("box ")) << run.output().toStdString();
    EXPECT_EQ(other.state(), QProcess::Running);
    run.send("close");
    EXPECT_EQ(run.finish(), 0);
    other.kill();
    other.waitForFinished(10000);
}

// The lock is held by a running process of another program: "Close" does not end it, and a
// second box says why before the start ends with 16.
TEST_F(ProgramProcess, CloseThatCannotFreeTheLockSaysWhy)
{
    QProcess other;
    other.start("sleep", {"60"});
    ASSERT_TRUE(other.waitForStarted(10000));
    const QString sleep = QFileInfo(QStandardPaths::findExecutable("sleep")).canonicalFilePath();
    QFile segment(ProgramLockSegment(m_home.path()));
    QDir(m_home.path()).mkpath("runtime");
    ASSERT_TRUE(segment.open(QIODevice::WriteOnly));
    segment.write(QString("%1|%2").arg(other.processId()).arg(sleep).toLocal8Bit() + '\0');
    segment.close();

    ProgramRun run(m_home.path(), {}, true, "close");
    EXPECT_TRUE(run.waitForLine("box Cannot start application.||Another instance"))
        << run.output().toStdString();
    QString why;
    EXPECT_TRUE(run.waitForLine("box Cannot start application.||The running instance", &why))
        << run.output().toStdString();
    EXPECT_EQ(why.toStdString(),
              QString("(PID: %1) is another program (%2) and was not terminated.")
                  .arg(other.processId())
                  .arg(sleep)
                  .toStdString());
    EXPECT_EQ(run.finish(), 16) << run.output().toStdString();
    EXPECT_EQ(other.state(), QProcess::Running);
    other.kill();
    other.waitForFinished(10000);
}

// An instance whose lock says it is closing down, yet still runs, is ended by the next start,
// which then comes up without a box.
TEST_F(ProgramProcess, InstanceStuckClosingDownIsEndedByTheNextStart)
{
    ProgramRun stuck(m_home.path(), {});
    ASSERT_TRUE(stuck.waitForLine("ready")) << stuck.output().toStdString();
    const qint64 stuckId = stuck.m_process.processId();
    QFile segment(ProgramLockSegment(m_home.path()));
    ASSERT_TRUE(segment.open(QIODevice::ReadWrite));
    QByteArray data = segment.readAll();
    data.truncate(data.indexOf('\0') < 0 ? data.size() : data.indexOf('\0'));
    ASSERT_TRUE(data.startsWith(QByteArray::number(stuckId) + "|")) << data.toStdString();
    ASSERT_TRUE(segment.seek(0));
    segment.write(data + "|closingdown" + '\0');
    segment.close();

    ProgramRun next(m_home.path(), {});
    ASSERT_TRUE(next.waitForLine("ready")) << next.output().toStdString();
    EXPECT_FALSE(next.output().contains("box ")) << next.output().toStdString();
    const QString found = QString("Found unresponsive application with pid=%1").arg(stuckId);
    EXPECT_TRUE(Testing::WaitUntil([&] { return next.output().contains(found); }, 10000))
        << next.output().toStdString();
    EXPECT_TRUE(
        Testing::WaitUntil([&] { return stuck.m_process.state() == QProcess::NotRunning; }, 20000));
    next.send("close");
    EXPECT_EQ(next.finish(), 0) << next.output().toStdString();
}

// "--log-filter" keeps the lines its expression matches from then on; an expression that does
// not compile is refused and filters nothing. Each directory given is used or, when it does not
// exist, ignored, with a line that says which.
TEST_F(ProgramProcess, LogFilterAndDirectoryListsSayWhatTheyUse)
{
    const QString layouts = m_home.filePath("layouts");
    ASSERT_TRUE(QDir().mkpath(layouts));
    const QString missing = m_home.filePath("missing");
    const struct
    {
        const char *name;
        QString filter;
        QStringList present;
        QStringList absent;
    } rows[] = {
        {"invalid filter",
         "(",
         {"Ignoring invalid custom log filter regular expression=(",
          "Using layout directory=" + layouts + " as layout search path",
          "Ignoring non-existent layout directory=" + missing,
          "Ignoring non-existent translation directory=" + missing},
         {"Using custom log filter"}},
        {"valid filter",
         "Ignoring non-existent",
         {"Using custom log filter regular expression=Ignoring non-existent",
          "Ignoring non-existent layout directory=" + missing,
          "Ignoring non-existent translation directory=" + missing},
         {"Using layout directory="}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir home;
        ProgramRun run(home.path(),
                       {"--log-filter", row.filter, "--layout-directories", layouts + ";" + missing,
                        "--translation-directories", missing});
        ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
        run.send("close");
        EXPECT_EQ(run.finish(), 0) << run.output().toStdString();
        const QString output = run.output();
        for (const QString &line : row.present)
            EXPECT_TRUE(output.contains(line)) << line.toStdString() << "\n"
                                               << output.toStdString();
        for (const QString &line : row.absent)
            EXPECT_FALSE(output.contains(line)) << line.toStdString();
    }
}

// "--full-screen" wins over "--maximized"; "--prevent-close" keeps the window open on a close.
TEST_F(ProgramProcess, WindowOptionsChooseTheStateAndPreventTheClose)
{
    const struct
    {
        QStringList arguments;
        QString state;
    } rows[] = {
        {{"--full-screen", "--maximized"}, "full-screen visible"},
        {{"--maximized"}, "maximized visible"},
        {{}, "normal visible"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.arguments.join(' ').toStdString());
        QTemporaryDir home;
        ProgramRun run(home.path(), row.arguments);
        ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
        EXPECT_EQ(run.askUntil("window-state", "window-state", row.state), row.state);
        run.send("close");
        EXPECT_EQ(run.finish(), 0) << run.output().toStdString();
    }

    ProgramRun kept(m_home.path(), {"--prevent-close"});
    ASSERT_TRUE(kept.waitForLine("ready")) << kept.output().toStdString();
    kept.send("close");
    kept.send("window-state");
    QString state;
    ASSERT_TRUE(kept.waitForLine("window-state", &state)) << kept.output().toStdString();
    EXPECT_EQ(state, "normal visible");
    EXPECT_EQ(kept.m_process.state(), QProcess::Running);
}

// Modules and plug-ins come from the program's folders: a library planted in the working
// directory is never loaded, although it exports what a module exports.
TEST_F(ProgramProcess, LibraryPlantedInTheWorkingDirectoryIsNeverLoaded)
{
    const QString planted = m_home.filePath("work/libPlanted.so");
    QDir(m_home.path()).mkpath("work");
    ASSERT_TRUE(QFile::copy(
        Testing::BuildPath("lib/test/context-modules/one/libContextModuleOne.so"), planted));
    ProgramRun run(m_home.path(), {}, true, "ok", false, m_home.filePath("work"));
    ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
    run.send("mapped " + planted);
    QString mapped;
    EXPECT_TRUE(run.waitForLine("mapped", &mapped));
    EXPECT_EQ(mapped, "no");
    run.send("close");
    EXPECT_EQ(run.finish(), 0) << run.output().toStdString();
}

// The default folders other than the libraries' are taken against the working directory, which
// "--working-directory" chooses: a conversion specification in its "conversions" folder is
// loaded, one in the "conversions" folder of the directory the program was started in is not.
TEST_F(ProgramProcess, WorkingDirectoryOptionChoosesWhereTheDefaultFoldersAreSearched)
{
    const struct
    {
        const char *folder;
        const char *name;
        bool loaded;
    } rows[] = {
        {"work/conversions", "WorkingDirectoryConversion", true},
        {"start/conversions", "StartDirectoryConversion", false},
    };
    for (const auto &row : rows) {
        ASSERT_TRUE(QDir(m_home.path()).mkpath(row.folder));
        QFile file(m_home.filePath(row.folder) + "/specification.json");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QString("{\"%1\": {}}").arg(row.name).toUtf8());
    }
    ProgramRun run(m_home.path(), {"--working-directory", m_home.filePath("work")}, true, "ok",
                   false, m_home.filePath("start"));
    ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
    for (const auto &row : rows) {
        const QString path = QString("gui.conversions.specifications.") + row.name;
        run.send("get " + path);
        QString answer;
        ASSERT_TRUE(run.waitForLine("value " + path + "=", &answer, 20000));
        const QString file = m_home.filePath(row.folder) + "/specification.json";
        EXPECT_EQ(answer, row.loaded ? QFileInfo(file).canonicalFilePath() : QString()) << row.name;
    }
    run.send("close");
    EXPECT_EQ(run.finish(), 0) << run.output().toStdString();
}

// The title the domain library's project information (priority 100) gives the main window.
QString DomainLibraryTitle()
{
    QSettings domainVersion(Testing::BuildPath("domain/TrastorPartsVersion/Trastor.vft"),
                            QSettings::IniFormat);
    const QString product = domainVersion.value("Version/ProductName").toString();
    const QString version = domainVersion.value("Version/FileVersion").toString();
    if (product.isEmpty() || version.isEmpty())
        return QString();
    return product + " - " + version;
}

// Under a virtual display when xvfb-run is there (nothing is installed here), else offscreen.
// The shipped program carries the domain library, which speaks for the suite in the title.
TEST_F(ProgramProcess, StartupShowsTheMainWindowTitledWithProductAndVersion)
{
    const bool virtualDisplay = !QStandardPaths::findExecutable("xvfb-run").isEmpty();
    ProgramRun run(m_home.path(), {}, true, "ok", virtualDisplay);
    ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
    QString title;
    EXPECT_TRUE(run.waitForLine("title", &title));
    const QString expected = DomainLibraryTitle();
    ASSERT_FALSE(expected.isEmpty()) << "no version text of the library";
    EXPECT_EQ(title, expected);

    const QString folder = Testing::BuildPath("test-output/OstrelTests");
    QDir().mkpath(folder);
    const QString screenshot = folder + (virtualDisplay ? "/startup-xvfb.png" : "/startup.png");
    run.send("screenshot " + screenshot);
    EXPECT_TRUE(run.waitForLine("saved", nullptr, 20000)) << run.output().toStdString();
    EXPECT_GT(QFileInfo(screenshot).size(), 0);
    run.send("close");
    EXPECT_EQ(run.finish(), 0) << run.output().toStdString();
}

// The domain library in a configuration directory speaks for the suite: its project information
// (priority 100) titles the main window.
TEST_F(ProgramProcess, DomainLibraryInTheConfigurationDirectoryTitlesTheMainWindow)
{
    const QString expected = DomainLibraryTitle();
    ASSERT_FALSE(expected.isEmpty()) << "no version text of the library";
    ASSERT_FALSE(expected.startsWith(VersionValue("ProductName") + " - "))
        << "the titles would not tell them apart";
    const QString plugins = m_home.filePath("plugins");
    ASSERT_TRUE(QDir().mkpath(plugins));
    ASSERT_TRUE(QFile::link(Testing::BuildPath("lib/libTrastor.so"), plugins + "/libTrastor.so"));

    ProgramRun run(m_home.path(), {"--config-directories", plugins});
    ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
    QString title;
    EXPECT_TRUE(run.waitForLine("title", &title));
    EXPECT_EQ(title, expected);
    run.send("close");
    EXPECT_EQ(run.finish(), 0) << run.output().toStdString();
}

// The list attribute's elements, as the probe reads it.
QStringList ProgramListAttribute(ProgramRun &run, const QString &path)
{
    run.send("get " + path);
    QString answer;
    run.waitForLine("value " + path + "=", &answer, 20000);
    return answer.split(';', Qt::SkipEmptyParts);
}

// The visible layout elements once the application is shown; empty when none came up in time.
QStringList ProgramShownContents(ProgramRun &run, const QString &application)
{
    run.send("show " + application);
    EXPECT_TRUE(run.waitForLine("shown", nullptr, 20000)) << application.toStdString();
    QStringList contents;
    Testing::WaitUntil(
        [&] {
            run.send("contents");
            QString answer;
            run.waitForLine("contents", &answer, 2000);
            contents = answer.split(',', Qt::SkipEmptyParts);
            return !contents.isEmpty();
        },
        20000);
    return contents;
}

void ProgramScreenshot(ProgramRun &run, const QString &name)
{
    const QString folder = Testing::BuildPath("test-output/OstrelTests");
    QDir().mkpath(folder);
    run.send("screenshot " + folder + "/" + name + ".png");
    EXPECT_TRUE(run.waitForLine("saved", nullptr, 20000)) << run.output().toStdString();
}

// Started as scripts/run starts it, without arguments: the domain library's layout elements are
// there, and the connection manager it ships is an application that shows its connection list
// and editor.
TEST_F(ProgramProcess, ShippedProgramHasTheConnectionManagerAndTheDomainLibraryElements)
{
    ProgramRun run(m_home.path(), {});
    ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();

    const QStringList applications = ProgramListAttribute(run, "gui.applications.instances");
    for (const char *application : {"ConnectionManager", "DAC", "DACAnalysis", "TestCatalog"})
        EXPECT_TRUE(applications.contains(application))
            << application << " not in " << applications.join(',').toStdString();
    const QStringList elements = ProgramListAttribute(run, "gui.modules.layouts.elements");
    for (const char *element : {"CommonDRELMWelcome", "ConnectionList", "ConnectionEditor",
                                "ConnectionWarning", "PDDeviceControl", "DacTestSelection"})
        EXPECT_TRUE(elements.contains(element))
            << element << " not in " << elements.join(',').toStdString();

    const QStringList connections = ProgramShownContents(run, "ConnectionManager");
    for (const char *element : {"contentManageConnectionstop", "contentManageConnectionslist",
                                "contentManageConnectionsconnect"})
        EXPECT_TRUE(connections.contains(element))
            << element << " not in " << connections.join(',').toStdString();
    ProgramScreenshot(run, "shipped-connection-manager");

    run.send("close");
    EXPECT_EQ(run.finish(), 0) << run.output().toStdString();
    EXPECT_FALSE(run.output().contains("is not registered")) << run.output().toStdString();
}

// The operator picks a language on the settings page: the catalogue page shows the title that
// the cable-test module's layout gives for it on the domain library's welcome element, and the
// module's own catalogue of that language is installed.
TEST_F(ProgramProcess, ChosenLanguageReachesTheScreensOfTheModules)
{
    ProgramRun run(m_home.path(), {});
    ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
    ASSERT_FALSE(ProgramShownContents(run, "TestCatalog").isEmpty()) << run.output().toStdString();
    const auto caption = [](const char *text) {
        return QString::fromLatin1(QString::fromUtf8(text).toUtf8().toHex());
    };
    EXPECT_EQ(run.askUntil("text labelCaption", "text", caption("Test information")),
              caption("Test information"));

    const struct
    {
        const char *locale;
        const char *caption;
    } cases[] = {
        {"de_DE", "Prüfungsinformationen"}, {"zh_CN", "测试信息"}, {"en_US", "Test information"}};
    for (const auto &languageCase : cases) {
        SCOPED_TRACE(languageCase.locale);
        if (QLocale(languageCase.locale) == QLocale::system())
            continue;
        run.send("choose comboBoxLanguages " + QLocale(languageCase.locale).bcp47Name());
        QString chosen;
        ASSERT_TRUE(run.waitForLine("chosen", &chosen, 20000));
        ASSERT_EQ(chosen, "yes") << run.output().toStdString();
        EXPECT_EQ(run.askUntil("text labelCaption", "text", caption(languageCase.caption)),
                  caption(languageCase.caption));
        QString translators;
        run.send("translators");
        ASSERT_TRUE(run.waitForLine("translators", &translators, 20000));
        EXPECT_TRUE(translators.split(',').contains(":/TranslationsPellwick_"))
            << translators.toStdString();
    }
    ProgramScreenshot(run, "shipped-catalogue-in-english");
    run.send("close");
    EXPECT_EQ(run.finish(), 0) << run.output().toStdString();
}

// An installation of the built program: the program, its libraries, plug-ins and modules (and
// the probe) copied below the root in the folders the build tree has.
bool ProgramInstall(const QString &root)
{
    for (const char *folder : {"bin", "lib", "lib/plugins", "lib/steptypes", "lib/test"}) {
        if (!QDir().mkpath(root + "/" + folder))
            return false;
    }
    if (!QFile::copy(Testing::BuildPath("bin/Ostrel"), root + "/bin/Ostrel") ||
        !QFile::copy(Testing::BuildPath("lib/test/libOstrelProbe.so"),
                     root + "/lib/test/libOstrelProbe.so"))
        return false;
    for (const char *folder : {"lib", "lib/plugins", "lib/steptypes"}) {
        const QDir source(Testing::BuildPath(folder));
        for (const QString &name : source.entryList({"*.so*"}, QDir::Files)) {
            if (!QFile::copy(source.filePath(name), root + "/" + folder + "/" + name))
                return false;
        }
    }
    return true;
}

// Installed elsewhere, the program finds the domain library beside its own libraries, not in
// the build tree: the connection manager is there.
// The operator goes through every application and every page of the shipped program, shown
// normally and maximised, on a screen smaller than the pages: the window never grows past the
// screen's free area.
TEST_F(ProgramProcess, VisitingEveryPageLeavesTheWindowWithinTheScreen)
{
    for (const QStringList &arguments : {QStringList(), QStringList{"--maximized"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        ProgramRun run(home.path(), arguments);
        ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
        const auto withinScreen = [&](const QString &where) {
            QString answer;
            run.send("geometry");
            ASSERT_TRUE(run.waitForLine("geometry", &answer, 20000)) << where.toStdString();
            const QStringList sizes = answer.split(' ');
            ASSERT_EQ(sizes.size(), 4) << answer.toStdString();
            EXPECT_LE(sizes.at(0).toInt(), sizes.at(2).toInt()) << where.toStdString();
            EXPECT_LE(sizes.at(1).toInt(), sizes.at(3).toInt()) << where.toStdString();
        };
        int visited = 0;
        for (const char *application : {"application_home", "ConnectionManager", "TestCatalog",
                                        "DACMeasurement", "DACAnalysis"}) {
            run.send(QStringLiteral("show ") + application);
            ASSERT_TRUE(run.waitForLine("shown", nullptr, 20000)) << application;
            QString count;
            run.send("pages");
            ASSERT_TRUE(run.waitForLine("pages", &count, 20000)) << application;
            for (int page = 0; page < count.toInt(); ++page) {
                QString shown;
                run.send(QStringLiteral("page %1").arg(page));
                ASSERT_TRUE(run.waitForLine("page", &shown, 20000));
                withinScreen(QStringLiteral("%1, page %2").arg(application, shown));
                ++visited;
            }
        }
        EXPECT_GE(visited, 5);
        ProgramScreenshot(run, arguments.isEmpty() ? "every-page-visited"
                                                   : "every-page-visited-maximized");
        run.send("close");
        EXPECT_EQ(run.finish(), 0) << run.output().toStdString();
    }
}

// On a 1280 x 800 screen the shipped program opens within the screen and no page of any
// application scrolls; the size and the maximised state the window had when it closed are there
// again at the next start.
TEST_F(ProgramProcess, OpensWithoutScrollingAt1280x800AndKeepsItsGeometryOverARestart)
{
    if (QStandardPaths::findExecutable("xvfb-run").isEmpty())
        GTEST_SKIP() << "a virtual display of that size needs xvfb-run";
    // Once the page shown has settled: whether the main area scrolls, and the window's size.
    const auto scrolling = [](ProgramRun &run) {
        QString answer;
        Testing::WaitUntil(
            [&] {
                run.send("scrolling");
                run.waitForLine("scrolling", &answer, 2000);
                return answer.startsWith("no ");
            },
            5000);
        return answer;
    };
    {
        ProgramRun run(m_home.path(), {}, true, "ok", true);
        ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
        QString geometry;
        run.send("geometry");
        ASSERT_TRUE(run.waitForLine("geometry", &geometry, 20000));
        const QStringList sizes = geometry.split(' ');
        ASSERT_EQ(sizes.size(), 4) << geometry.toStdString();
        EXPECT_EQ(sizes.at(2), "1280");
        EXPECT_LE(sizes.at(0).toInt(), sizes.at(2).toInt());
        EXPECT_LE(sizes.at(1).toInt(), sizes.at(3).toInt());
        QStringList applications = ProgramListAttribute(run, "gui.applications.instances");
        applications.prepend("application_home");
        int visited = 0;
        for (const QString &application : qAsConst(applications)) {
            run.send("show " + application);
            ASSERT_TRUE(run.waitForLine("shown", nullptr, 20000)) << application.toStdString();
            EXPECT_TRUE(scrolling(run).startsWith("no ")) << application.toStdString();
            QString count;
            run.send("pages");
            ASSERT_TRUE(run.waitForLine("pages", &count, 20000));
            for (int page = 0; page < count.toInt(); ++page) {
                QString shown;
                run.send(QStringLiteral("page %1").arg(page));
                ASSERT_TRUE(run.waitForLine("page", &shown, 20000));
                EXPECT_TRUE(scrolling(run).startsWith("no "))
                    << application.toStdString() << ", page " << shown.toStdString();
                ++visited;
            }
            ProgramScreenshot(run, "at-1280x800-" + application);
        }
        EXPECT_GE(visited, 5);
        run.send("resize 1000 700");
        EXPECT_TRUE(run.waitForLine("resized", nullptr, 20000));
        run.send("close");
        ASSERT_EQ(run.finish(), 0) << run.output().toStdString();
    }
    {
        ProgramRun run(m_home.path(), {}, true, "ok", true);
        ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
        EXPECT_TRUE(scrolling(run).endsWith(" 1000 700"));
        run.send("maximize");
        EXPECT_TRUE(run.waitForLine("maximizing", nullptr, 20000));
        run.send("close");
        ASSERT_EQ(run.finish(), 0) << run.output().toStdString();
    }
    ProgramRun run(m_home.path(), {}, true, "ok", true);
    ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
    QString state;
    run.send("window-state");
    EXPECT_TRUE(run.waitForLine("window-state", &state, 20000));
    EXPECT_EQ(state, "maximized visible");
    run.send("close");
    EXPECT_EQ(run.finish(), 0) << run.output().toStdString();
}

TEST_F(ProgramProcess, InstalledProgramFindsTheDomainLibraryBesideItsLibraries)
{
    const QString root = m_home.filePath("suite");
    ASSERT_TRUE(ProgramInstall(root));
    ProgramRun run(m_home.path(), {}, true, "ok", false, QString(), root);
    ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
    const QStringList applications = ProgramListAttribute(run, "gui.applications.instances");
    EXPECT_TRUE(applications.contains("ConnectionManager")) << applications.join(',').toStdString();
    QString mapped;
    run.send("mapped " + root + "/lib/libTrastor.so");
    EXPECT_TRUE(run.waitForLine("mapped", &mapped));
    EXPECT_EQ(mapped, "yes");
    run.send("mapped " + Testing::BuildPath("lib/libTrastor.so"));
    EXPECT_TRUE(run.waitForLine("mapped", &mapped));
    EXPECT_EQ(mapped, "no");
    run.send("close");
    EXPECT_EQ(run.finish(), 0) << run.output().toStdString();
    EXPECT_TRUE(run.output().contains("FrameworkGuiLauncher::launch() layout plugin=" + root +
                                      "/lib/libTrastor.so registered"))
        << run.output().toStdString();
}

// The fake DAC test set in a process of its own; its port once it listens, else 0.
class FakeTestSetRun
{
public:
    FakeTestSetRun()
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(Testing::BuildPath("bin/FakeTestSet"), {"--port", "0", "--version", "5"});
        Testing::WaitUntil(
            [&] {
                m_output += QString::fromLocal8Bit(m_process.readAll());
                const auto match =
                    QRegularExpression("dac://127\\.0\\.0\\.1:(\\d+)").match(m_output);
                if (match.hasMatch())
                    m_port = match.captured(1).toInt();
                return m_port > 0 || m_process.state() == QProcess::NotRunning;
            },
            20000);
    }
    ~FakeTestSetRun()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    int port() const { return m_port; }

private:
    QProcess m_process;
    QString m_output;
    int m_port = 0;
};

// The operator's first step in the shipped program: on the connection manager's page they type
// the test set's address and port and connect; the measurement application then shows the
// device's overview, after the safety rules were confirmed.
TEST_F(ProgramProcess, ConnectingThroughTheConnectionEditorShowsTheDeviceOnTheMeasurementPage)
{
    FakeTestSetRun device;
    ASSERT_GT(device.port(), 0) << "the fake test set did not start";
    ProgramRun run(m_home.path(), {});
    ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
    ASSERT_FALSE(ProgramShownContents(run, "ConnectionManager").isEmpty())
        << run.output().toStdString();

    // The editor offers DAC test sets and PD devices: the operator picks the test set's type.
    QString clicked;
    run.send("click btnConnectionEditor_dac_dac_drelm_1");
    ASSERT_TRUE(run.waitForLine("clicked", &clicked, 20000));
    ASSERT_EQ(clicked, "yes") << run.output().toStdString();
    QString typed;
    run.send("type edtIpAddress 127.0.0.1");
    ASSERT_TRUE(run.waitForLine("typed", &typed, 20000));
    ASSERT_EQ(typed, "127.0.0.1") << run.output().toStdString();
    run.send(QString("type edtPort %1").arg(device.port()));
    ASSERT_TRUE(run.waitForLine("typed", &typed, 20000));
    ASSERT_EQ(typed, QString::number(device.port())) << run.output().toStdString();
    run.send("click btnConnect");
    ASSERT_TRUE(run.waitForLine("clicked", &clicked, 20000));
    ASSERT_EQ(clicked, "yes") << run.output().toStdString();
    QString box;
    EXPECT_TRUE(run.waitForLine("box", &box)) << run.output().toStdString();
    EXPECT_TRUE(box.startsWith("Please read the follow safety rules")) << box.toStdString();

    QStringList contents;
    Testing::WaitUntil(
        [&] {
            contents = ProgramShownContents(run, "DAC");
            return contents.join(',').endsWith("device_overview");
        },
        30000);
    EXPECT_TRUE(contents.join(',').endsWith("device_overview"))
        << contents.join(',').toStdString() << "\n"
        << run.output().toStdString();
    ProgramScreenshot(run, "shipped-measurement");
    run.send("close");
    EXPECT_EQ(run.finish(), 0) << run.output().toStdString();
}

// A file in a module folder that is no loadable library, and a layout file that is no JSON:
// the launcher, which takes the first for a layout plug-in, the application loader and the
// layout file's reader name each with its path and the reason; the program comes up all the
// same.
TEST_F(ProgramProcess, LibraryOrLayoutThatDoesNotLoadIsLoggedWithItsPathAndReason)
{
    const QString folder = m_home.filePath("plugins");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString library = folder + "/libBroken.so";
    const QString layout = folder + "/Broken.layout";
    for (const QString &path : {library, layout}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{ no library, no layout");
    }

    ProgramRun run(m_home.path(), {"--config-directories", folder, "--layout-directories", folder});
    ASSERT_TRUE(run.waitForLine("ready")) << run.output().toStdString();
    run.send("close");
    EXPECT_EQ(run.finish(), 0) << run.output().toStdString();
    const QString output = run.output();
    const struct
    {
        QString message;
        QStringList reasons;
    } rows[] = {
        {"FrameworkGuiLauncher::launch() layout plugin=" + library +
             " could not be loaded, reason=",
         {"file too short", "invalid ELF header"}},
        {"FrameworkGuiApplicationLoader::collectApplicationIdentifications() application module=" +
             library + " could not be loaded, reason=",
         {"file too short", "invalid ELF header"}},
        {"Shared::LoadJsonFromFile failed in JSON conversion of file=" + layout + " with Error=",
         {"missing", "illegal", "unterminated"}},
    };
    for (const auto &row : rows) {
        const int at = output.indexOf(row.message);
        ASSERT_GE(at, 0) << row.message.toStdString() << "\n" << output.toStdString();
        const QString reason = output.mid(at + row.message.size()).section('\n', 0, 0);
        EXPECT_TRUE(std::any_of(row.reasons.begin(), row.reasons.end(), [&](const QString &text) {
            return reason.contains(text);
        })) << reason.toStdString();
    }
}

} // namespace
} // namespace ProgramProcessTests
