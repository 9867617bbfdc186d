/*
 * Runs the program and the fake test set as child processes and talks with them in lines of text.
 * What a child prints is gathered in one growing list, and readers walk it with an index that
 * moves past the lines already looked at, so a wait never sees the same line twice. A command to
 * the program is one tab-separated line, answered by the lines up to one that RoadAnswerEnds
 * knows; the widget, row and plot readers take these answers apart. waitForReady has to come
 * before the first command. The settling check needs no answer from the program, as it reads
 * /proc.
 */
#include "RoadProcess.h"

#include "Testing/ChildProcess.h"
#include "Testing/Helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

namespace SuiteRoad {

namespace {

constexpr int cFakeStartMs = 30000;
// What the resident size of a settled program moves by over a second, in KiB: a few pages, far
// below a shot's samples.
constexpr qint64 cSettledResidentKib = 1024;

// The last line of a driver command's answer.
bool RoadAnswerEnds(const QString &command, const QString &line)
{
    // A refusal ends a listing too: without this test "fail rows ..." would keep the caller
    // waiting for "rows-end" until CommandMs is over.
    if (line.startsWith(QStringLiteral("fail ") + command + QLatin1Char(' ')) ||
        line.startsWith(QStringLiteral("ok ") + command))
        return true;
    if (command == QLatin1String("widgets"))
        return line == QLatin1String("widgets-end");
    if (command == QLatin1String("rows"))
        return line == QLatin1String("rows-end");
    if (command == QLatin1String("plot"))
        return line == QLatin1String("plot-end");
    // These are answered by a single line that starts with the command's own name, such as "text
    // Begin Test".
    if (command == QLatin1String("text") || command == QLatin1String("dialog") ||
        command == QLatin1String("focus"))
        return line.startsWith(command);
    return false;
}

// The CPU seconds the process has used so far; -1 when it cannot be read.
double RoadProcessCpuSeconds(const qint64 process)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The last closing parenthesis counts, as the name may itself hold blanks and parentheses: "42
    // (a) b) S 1" leaves "S 1".
    const QByteArray text = stat.readAll();
    // The fields after the command's name in parentheses: utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // Both fields are in clock ticks: at 100 ticks a second, 250 and 50 make 3.0 seconds.
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / sysconf(_SC_CLK_TCK);
}

} // namespace

// Compares each second with the one before it, not with the start, so a program that works for a
// while and then rests still settles. False means either that the bound passed or that a reading
// failed; a caller who needs to know which reads the resident size again. The bound is looked at
// between two seconds only, so the call may overrun it by about one.
bool RoadProgramSettled(const qint64 process, const int boundMs)
{
    QElapsedTimer bound;
    bound.start();
    double used = RoadProcessCpuSeconds(process);
    QByteArray resident = Testing::ProcessStatusField(process, "VmRSS");
    while (bound.elapsed() < boundMs) {
        QElapsedTimer second;
        second.start();
        // The event loop turns meanwhile, so that the children's output is still taken from their
        // pipes.
        while (second.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const double now = RoadProcessCpuSeconds(process);
        const QByteArray residentNow = Testing::ProcessStatusField(process, "VmRSS");
        if (now < 0 || resident.isNull() || residentNow.isNull())
            return false;
        // Idle is less than 5 % of one processor: under 0.05 CPU seconds in 1000 ms. The memory
        // has to rest as well, as a size that still moves by more than 1024 KiB shows work going
        // on.
        if (now - used < 0.05 * second.elapsed() / 1000.0 &&
            qAbs(residentNow.toLongLong() - resident.toLongLong()) <= cSettledResidentKib)
            return true;
        used = now;
        resident = residentNow;
    }
    return false;
}

// Empties the folder first, so that nothing of an earlier run is taken for this one's. Two users
// of one name would delete each other's files.
QString OutputFolder(const QString &name)
{
    const QString folder = Testing::BuildPath(QStringLiteral("test-output/SuiteRoadTests/") + name);
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

// Ends the whole process group, where QProcess's own destructor would end its one process only.
RoadChild::~RoadChild()
{
    kill();
}

void RoadChild::start(const QString &program, const QStringList &arguments,
                      const QProcessEnvironment &environment, const QString &errorFile,
                      const QString &transcriptFile)
{
    // Appended to, so a second start on the same transcript keeps the first one's lines.
    m_transcript.setFileName(transcriptFile);
    m_transcript.open(QIODevice::WriteOnly | QIODevice::Append);
    m_clock.start();
    m_process.setProcessEnvironment(environment);
    m_process.setStandardErrorFile(errorFile);
    // A process group of its own, so that a case that fails half-way ends all of it.
    m_process.start(QStringLiteral("setsid"), QStringList{program} + arguments);
    // A failed start is not reported here: running() is then false, which ends the waits for a
    // line early.
    m_process.waitForStarted(10000);
}

bool RoadChild::running() const
{
    return m_process.state() != QProcess::NotRunning;
}

void RoadChild::readLines()
{
    // Whole lines only: a line still being written stays in the buffer until its end arrives.
    while (m_process.canReadLine()) {
        const QByteArray line = m_process.readLine();
        m_transcript.write(QByteArray::number(m_clock.elapsed()) + ' ' + line);
        // Trimming also takes a blank at the end, so the answer "text " for an empty text is kept
        // as "text"; RoadProgram::text relies on it.
        m_lines << QString::fromUtf8(line).trimmed();
    }
    m_transcript.flush();
}

// Leaves from one past the matching line, or past the last line looked at when none matched, so
// the next wait with the same index goes on from there.
bool RoadChild::waitForLine(int &from, const std::function<bool(const QString &)> &match,
                            int timeoutMs, QString *line)
{
    bool found = false;
    Testing::WaitUntil(
        [&] {
            readLines();
            for (; !found && from < m_lines.size(); ++from) {
                if (match(m_lines.at(from))) {
                    found = true;
                    if (line)
                        *line = m_lines.at(from);
                }
            }
            // A child that has ended prints nothing more, so the wait stops; found stays false
            // unless one of its last lines matched.
            return found || !running();
        },
        timeoutMs);
    readLines();
    return found;
}

// The index the next line will get. A wait that starts from it leaves out what was printed before.
int RoadChild::mark()
{
    readLines();
    return m_lines.size();
}

void RoadChild::send(const QString &line)
{
    m_process.write((line + QLatin1Char('\n')).toUtf8());
}

// -1 stands for a child still running after the timeout as well as for one ended by a signal. The
// child is not killed here.
int RoadChild::finish(int timeoutMs)
{
    if (!Testing::WaitUntil([this] { return !running(); }, timeoutMs))
        return -1;
    readLines();
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

void RoadChild::kill()
{
    readLines();
    // The check is needed: processId() is 0 without a running process, and a signal to process 0
    // goes to the caller's own group. The negative number reaches the child's group, which setsid
    // gave the child's own process number.
    if (running()) {
        ::kill(-pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(10000);
    }
}

// The output folder has to exist already. A second program on the same home finds the files the
// first one left, but needs another log name, as its start empties the log file.
RoadProgram::RoadProgram(const QString &home, const QString &output, const QString &log)
    : m_output(output), m_logPath(output + QLatin1Char('/') + log + QStringLiteral(".log"))
{
    auto environment = QProcessEnvironment::systemEnvironment();
    for (const char *folder : {"config", "data", "cache", "runtime", "tmp"})
        QDir(home).mkpath(QLatin1String(folder));
    // The XDG runtime folder must be open to its owner alone.
    QFile::setPermissions(home + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // As scripts/run starts it: the built program, no arguments.
    m_child.start(
        QStringLiteral("env"),
        {QStringLiteral("LD_PRELOAD=") + Testing::ChildPreloads(Testing::BuildPath(
                                             QStringLiteral("lib/test/libRoadDriver.so"))),
         Testing::BuildPath(QStringLiteral("bin/Ostrel"))},
        environment, m_logPath, output + QLatin1Char('/') + log + QStringLiteral(".driver"));
}

// Moves the cursor past "ready", so that the first command's answer does not begin with the lines
// of the start.
bool RoadProgram::waitForReady(int timeoutMs)
{
    return m_child.waitForLine(
        m_cursor, [](const QString &line) { return line == QLatin1String("ready"); }, timeoutMs);
}

// The answer with its closing line, or an empty list when that line did not come within CommandMs.
QStringList RoadProgram::command(const QStringList &fields)
{
    const QString name = fields.value(0);
    m_child.send(fields.join(QLatin1Char('\t')));
    const int first = m_cursor;
    QString last;
    if (!m_child.waitForLine(
            m_cursor, [&name](const QString &line) { return RoadAnswerEnds(name, line); },
            CommandMs, &last))
        return {};
    return m_child.lines().mid(first, m_cursor - first);
}

bool RoadProgram::act(const QStringList &fields, QString *failure)
{
    const QStringList answer = command(fields);
    const QString last = answer.value(answer.size() - 1);
    // Filled on success too, then with the "ok" line: the return value decides, not this text.
    if (failure)
        *failure = answer.isEmpty() ? QStringLiteral("no answer") : last;
    return last.startsWith(QLatin1String("ok "));
}

// Null when the widget could not be read, empty but not null when it shows no text. waitForText
// and waitForWidget depend on this difference.
QString RoadProgram::text(const QString &widget)
{
    const QStringList answer = command({QStringLiteral("text"), widget});
    const QString last = answer.value(answer.size() - 1);
    if (!last.startsWith(QLatin1String("text")))
        return QString();
    return last == QLatin1String("text") ? QStringLiteral("") : last.mid(5);
}

QList<RoadWidget> RoadProgram::widgets()
{
    QList<RoadWidget> found;
    for (const QString &line : command({QStringLiteral("widgets")})) {
        if (!line.startsWith(QLatin1String("widget ")))
            continue;
        // Class and name are the first two words, the rest is the text: "QLabel lblA Go on" gives
        // the text "Go on".
        const QStringList parts = line.mid(7).split(QLatin1Char(' '));
        RoadWidget widget;
        widget.className = parts.value(0);
        widget.name = parts.value(1);
        widget.text = parts.mid(2).join(QLatin1Char(' '));
        found << widget;
    }
    return found;
}

QStringList RoadProgram::rows(const QString &widget)
{
    QStringList found;
    for (const QString &line : command({QStringLiteral("rows"), widget})) {
        if (line.startsWith(QLatin1String("row ")))
            found << line.mid(4);
    }
    return found;
}

RoadPlot RoadProgram::plot(const QString &widget)
{
    RoadPlot found;
    const QStringList answer = command({QStringLiteral("plot"), widget});
    // Without the closing line, after a refusal or a timeout, the plot counts as not shown.
    found.shown = answer.value(answer.size() - 1) == QLatin1String("plot-end");
    for (const QString &line : answer) {
        const QStringList fields = line.mid(line.indexOf(QLatin1Char(' ')) + 1).split('\t');
        if (line.startsWith(QLatin1String("item ")) && fields.size() == 7) {
            found.items << RoadPlotItem{fields.at(0),
                                        fields.at(1),
                                        fields.at(2).toInt(),
                                        fields.at(3).toDouble(),
                                        fields.at(4).toDouble(),
                                        fields.at(5).toDouble(),
                                        fields.at(6).toDouble()};
        } else if (line.startsWith(QLatin1String("axis ")) && fields.size() >= 4) {
            found.axes.insert(fields.at(0),
                              qMakePair(fields.at(1).toDouble(), fields.at(2).toDouble()));
            found.axisTitles.insert(fields.at(0), fields.at(3));
            // An axis without labels (hidden ones) ends with its title.
            found.axisLabels.insert(fields.at(0),
                                    fields.value(4).split(QLatin1Char('|'), Qt::SkipEmptyParts));
        }
    }
    return found;
}

bool RoadProgram::waitForText(const QString &widget,
                              const std::function<bool(const QString &)> &match, int timeoutMs,
                              QString *last)
{
    return Testing::WaitUntil(
        [&] {
            const QString current = text(widget);
            if (last)
                *last = current;
            return !current.isNull() && match(current);
        },
        timeoutMs);
}

// Any text that is not null will do, so a widget with an empty text is found as well.
bool RoadProgram::waitForWidget(const QString &widget, int timeoutMs)
{
    return waitForText(
        widget, [](const QString &) { return true; }, timeoutMs);
}

bool RoadProgram::waitForAnyWidget(const std::function<bool(const RoadWidget &)> &match,
                                   int timeoutMs, RoadWidget *found)
{
    return Testing::WaitUntil(
               [&] {
                   for (const RoadWidget &widget : widgets()) {
                       if (match(widget)) {
                           if (found)
                               *found = widget;
                           return true;
                       }
                   }
                   // The program's end also stops the wait; the check of running() after it turns
                   // that into false.
                   return !m_child.running();
               },
               timeoutMs) &&
           m_child.running();
}

bool RoadProgram::screenshot(const QString &name)
{
    return act({QStringLiteral("screenshot"),
                m_output + QLatin1Char('/') + name + QStringLiteral(".png")});
}

QString RoadProgram::logTail(int lines) const
{
    QFile log(m_logPath);
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    const QStringList all = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
    // A newline at the end of the log counts as one more, empty line: the last 2 of "a\nb\n" are
    // "b" and the empty one.
    return all.mid(qMax(0, all.size() - lines)).join(QLatin1Char('\n'));
}

QString RoadProgram::describe()
{
    QStringList shown;
    // An ended program answers no command, so its widgets are asked for only while it runs.
    if (m_child.running()) {
        for (const RoadWidget &widget : widgets()) {
            if (widget.name != QLatin1String("-") || !widget.text.isEmpty())
                shown << QStringLiteral("  %1 %2 \"%3\"")
                             .arg(widget.className, widget.name, widget.text.left(120));
        }
    } else {
        shown << QStringLiteral("  (the program has ended)");
    }
    return QStringLiteral("\nvisible widgets:\n") + shown.join(QLatin1Char('\n')) +
           QStringLiteral("\nend of the program's log (") + m_logPath + QStringLiteral("):\n") +
           logTail();
}

RoadDevice::RoadDevice(const QString &output, double frequencyHz, double cableLength,
                       double cableVelocity, double pdLocation, const QString &serial)
    : m_frequencyHz(frequencyHz)
{
    const QString named = qEnvironmentVariable("SUITE_ROAD_DEVICE_URL");
    if (!named.isEmpty()) {
        const QUrl url(named);
        m_host = url.host();
        // A URL without a port gives 0, which is refused below.
        m_port = quint16(url.port(0));
        if (url.scheme() != QLatin1String("dac") || m_host.isEmpty() || m_port == 0)
            m_failure = QStringLiteral("SUITE_ROAD_DEVICE_URL is no dac://host:port: ") + named;
        return;
    }
    m_fake = std::make_unique<RoadChild>();
    // Port 0 lets the system choose a free port, so the address has to be read from what the fake
    // prints.
    QStringList arguments{QStringLiteral("--port"),           QStringLiteral("0"),
                          QStringLiteral("--version"),        QStringLiteral("5"),
                          QStringLiteral("--high-voltage"),   QStringLiteral("on"),
                          QStringLiteral("--frequency"),      QString::number(frequencyHz),
                          QStringLiteral("--cable-length"),   QString::number(cableLength),
                          QStringLiteral("--cable-velocity"), QString::number(cableVelocity),
                          QStringLiteral("--pd-location"),    QString::number(pdLocation)};
    QString files = output + QStringLiteral("/FakeTestSet");
    if (!serial.isEmpty()) {
        arguments << QStringLiteral("--serial") << serial;
        // Keeps the files of two fakes in one output folder apart: serial 77 writes to
        // FakeTestSet-77.log.
        files += QLatin1Char('-') + serial;
    }
    m_fake->start(Testing::BuildPath(QStringLiteral("bin/FakeTestSet")), arguments,
                  QProcessEnvironment::systemEnvironment(), files + QStringLiteral(".log"),
                  files + QStringLiteral(".out"));
    int from = 0;
    QString line;
    const QRegularExpression listening(QStringLiteral("listening on dac://([0-9.]+):([0-9]+)"));
    if (!m_fake->waitForLine(
            from, [&](const QString &text) { return listening.match(text).hasMatch(); },
            cFakeStartMs, &line)) {
        m_failure = QStringLiteral("the fake test set did not say where it listens");
        return;
    }
    const QRegularExpressionMatch match = listening.match(line);
    m_host = match.captured(1);
    m_port = quint16(match.captured(2).toUInt());
}

// The constructor only notes what went wrong, so this is asked before url() is used.
bool RoadDevice::started(QString *failure)
{
    if (failure)
        *failure = m_failure;
    return m_failure.isEmpty();
}

QString RoadDevice::url() const
{
    return QStringLiteral("dac://%1:%2").arg(m_host).arg(m_port);
}

// False at once, without waiting, for a test set named by SUITE_ROAD_DEVICE_URL, as there is no
// child whose lines could be read.
bool RoadDevice::waitForLine(int &from, const std::function<bool(const QString &)> &match,
                             int timeoutMs)
{
    return m_fake && m_fake->waitForLine(from, match, timeoutMs);
}

int RoadDevice::mark()
{
    return m_fake ? m_fake->mark() : 0;
}

void RoadDevice::send(const QString &line)
{
    if (m_fake)
        m_fake->send(line);
}

} // namespace SuiteRoad
