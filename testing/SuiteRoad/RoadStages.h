#pragma once

// The stages of the operator's road through the built program: bin/Ostrel started as scripts/run
// starts it, in a home folder of its own, driven through its widgets by the preloaded driver,
// against a DAC test set in another process, through the road's relay. Each stage asserts what
// the operator sees; a failure names the stage, the visible widgets and the end of the program's
// log. Each main screen is saved to test-output/SuiteRoadTests/<case>.
#include "RoadProcess.h"
#include "RoadRelay.h"

#include "Testing/Helpers.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace SuiteRoadTests {

using ::SuiteRoad::RoadDevice;
using ::SuiteRoad::RoadProgram;
using ::SuiteRoad::RoadWidget;

constexpr int cStartMs = 60000;
constexpr int cScreenMs = 30000;
// A look for something the road can do without.
constexpr int cQuickLookMs = 3000;
constexpr int cConnectMs = 60000;
constexpr int cShotMs = 120000;
constexpr int cEndMs = 60000;
// A reply late by this much keeps a shot going while the road acts; within the program's bound.
constexpr int cLateReplyMs = 1500;
constexpr double cFakeFrequencyHz = 355.5;
// The fake's shot decays as exp(-30 t) (testing/FakeTestSet): the cable's damping is what a half
// period of its frequency takes away, 1 - exp(-decay / 2f).
constexpr double cFakeDecayPerSecond = 30.0;
// How far a shot's damping may lie from the cable's, in percentage points.
constexpr double cDampingPoints = 0.2;
constexpr int cShots = 5;
// How long a shot charges at the fake unless the road asks for longer (testing/FakeTestSet).
constexpr int cFakeChargingMs = 200;
// What the fake reports (testing/FakeTestSet).
const QString cFakeSerial = QStringLiteral("DAC-FAKE-0042");
const QString cFakeSoftware = QStringLiteral("2.3.11");
const QString cFakeFpga = QStringLiteral("1.7");

// What the operator enters into the catalogue.
const QString cTesterCompany = QStringLiteral("Road Works Ltd");
// The customer the test is for.
const QString cCustomerCompany = QStringLiteral("Harbour Grid Co");
const QString cCustomerContact = QStringLiteral("M. Client");
const QString cLocation = QStringLiteral("Substation North");
const QString cCable = QStringLiteral("Feeder 7");
// The catalogue holds the cable's length as the fake's TDR measures it; the TDR is begun with an
// estimate above it.
const QString cCableLength = QStringLiteral("8500");
const QString cTdrEstimate = QStringLiteral("9000");
const QString cCableVelocity = QStringLiteral("170");
// The cable at the fake: the end that reflects its TDR pulse and its partial discharges.
constexpr double cFakeCableLength = 8500.0;
// Where on it the fake's partial discharges occur, from the near end.
constexpr double cFakePdLocation = 3000.0;
// The fake's ADC frequency: a sample of its PD channel is the analysis' step in locating.
constexpr double cFakeSampleRateHz = 1e6;
const QString cCableU0 = QStringLiteral("12 kV");
const QString cProcedure = QStringLiteral("Road procedure");
// The dialogs of a running test and the operator's answers: the calibrator warning, the phase
// of the three-core cable that is connected.
const QMap<QString, QString> cTestDialogs{
    {QStringLiteral("Warning"), QStringLiteral("OK")},
    {QStringLiteral("Select the cable phase"), QStringLiteral("L1")}};
// The dialogs of a running test and of its finish, with the operator's answers.
const QMap<QString, QString> cFinishDialogs{
    {QStringLiteral("Warning"), QStringLiteral("OK")},
    {QStringLiteral("Select the cable phase"), QStringLiteral("L1")},
    {QStringLiteral("Measurement finished"), QStringLiteral("Finished")},
    {QStringLiteral("Information"), QStringLiteral("OK")}};
// Relative to U0: five shots, the procedure's steps.
const QStringList cProcedureLevels{QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("60"),
                                   QStringLiteral("80"), QStringLiteral("100")};
const QString cTester = QStringLiteral("R. Operator");
// The units of the values the road compares.
const QMap<QString, QString> cUnits{{QStringLiteral("voltage"), QStringLiteral("V")},
                                    {QStringLiteral("frequency"), QStringLiteral("Hz")},
                                    {QStringLiteral("charge"), QStringLiteral("C")},
                                    {QStringLiteral("capacitance"), QStringLiteral("F")},
                                    {QStringLiteral("damping"), QStringLiteral("%")}};
// The live view's rows the road reads for each shot, with their units.
const QMap<QString, QString> cLiveValues{{QStringLiteral("TargetVoltage"), QStringLiteral("V")},
                                         {QStringLiteral("Frequency"), QStringLiteral("Hz")},
                                         {QStringLiteral("DampingFactor"), QStringLiteral("%")},
                                         {QStringLiteral("QMax"), QStringLiteral("C")}};

// The record's line for a start of a measurement (start_stop_measurement of a type other than
// stop).
inline bool MeasurementStart(const QString &line)
{
    return line.startsWith(QLatin1String("request 0x10 payload ")) &&
           line != QLatin1String("request 0x10 payload 00");
}

// The target voltage, in hundredths of a kilovolt, of the record's line of a
// set_measurement_parameter request; -1 for any other line.
inline int ParameterTarget(const QString &line)
{
    const QLatin1String request("request 0x11 payload ");
    if (!line.startsWith(request))
        return -1;
    const QByteArray payload = QByteArray::fromHex(line.mid(request.size()).toLatin1());
    return payload.size() >= 8 ? quint8(payload.at(6)) << 8 | quint8(payload.at(7)) : -1;
}

// The record's line of a status reply whose status word says the test set charges.
inline bool ChargingStatus(const QString &line)
{
    if (!line.startsWith(QLatin1String("reply 0x30 payload 00 ")))
        return false;
    const QByteArray payload = QByteArray::fromHex(line.mid(19).toLatin1());
    constexpr quint16 charging = 0x2;
    return payload.size() >= 3 && ((quint8(payload.at(1)) << 8 | quint8(payload.at(2))) & charging);
}

inline QString Named(const QString &name)
{
    return QStringLiteral("name=") + name;
}

inline QString Showing(const QString &text)
{
    return QStringLiteral("text=") + text;
}

// The object name of a catalogue form field (the digest of its type and property).
inline QString Field(const QString &type, const QString &property)
{
    return Named(QString::fromLatin1(
        QCryptographicHash::hash((type + property).toUtf8(), QCryptographicHash::Sha512).toHex()));
}

// A value as shown: in the unit without prefix, and half the step of its last digit (what the
// display's rounding may have moved it by).
struct Shown
{
    double value = std::nan("");
    double rounding = 0.0;
};

// The values of a unit a text shows ("355.5 Hz", "1.41 nC - 1.41 nC (Ø 1.41 nC)", "3.39 kV"),
// in their order; digit groups ("8,500.0 m") are read whole.
inline QList<Shown> ShownValues(QString text, const QString &unit)
{
    static const QMap<QString, double> prefixes{{QString(), 1.0},
                                                {QStringLiteral("p"), 1e-12},
                                                {QStringLiteral("n"), 1e-9},
                                                {QStringLiteral("u"), 1e-6},
                                                {QStringLiteral("µ"), 1e-6},
                                                {QStringLiteral("m"), 1e-3},
                                                {QStringLiteral("k"), 1e3},
                                                {QStringLiteral("M"), 1e6},
                                                {QStringLiteral("G"), 1e9}};
    text.remove(QRegularExpression(QStringLiteral("(?<=\\d),(?=\\d{3}\\b)")));
    QList<Shown> found;
    auto matches =
        QRegularExpression(QStringLiteral("(-?[0-9]+(?:[.,]([0-9]+))?)\\s*([pnuµmkMG]?)") +
                           QRegularExpression::escape(unit) + QStringLiteral("(?![A-Za-z])"))
            .globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const double prefix = prefixes.value(match.captured(3), 1.0);
        found << Shown{match.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() *
                           prefix,
                       0.5 * std::pow(10.0, -match.captured(2).size()) * prefix};
    }
    return found;
}

// The first value of the unit the text shows; NaN when it shows none.
inline double ShownValue(const QString &text, const QString &unit)
{
    return ShownValues(text, unit).value(0).value;
}

// Whether two shown values are one value, each within its display's rounding.
inline bool SameShown(const Shown &one, const Shown &other)
{
    return std::abs(one.value - other.value) <=
           one.rounding + other.rounding + 1e-9 * std::abs(one.value);
}

// The program's log so far; a null text when it cannot be read.
inline QString LogText(const QString &logPath)
{
    QFile log(logPath);
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// A stage's failure: what it waited for, what the operator sees and what the program logged.
class Road
{
public:
    Road(RoadProgram &program) : m_program(program) {}

    QString stop(const QString &stage, const QString &why)
    {
        return QStringLiteral("the road stops at \"%1\": %2%3")
            .arg(stage, why, m_program.describe());
    }
    // A driver command on a widget (its second field) once the widget shows; the failure
    // text, or empty.
    QString operate(const QString &stage, const QStringList &command)
    {
        const QString widget = command.value(1);
        if (!m_program.waitForWidget(widget, cScreenMs))
            return stop(stage, QStringLiteral("no widget ") + widget);
        // As an operator does, a disabled widget is waited for until it can be used.
        QString failure;
        bool done = false;
        Testing::WaitUntil(
            [&] {
                failure.clear();
                done = m_program.act(command, &failure);
                return done || !failure.endsWith(QLatin1String("disabled"));
            },
            cScreenMs);
        if (!done)
            return stop(stage, command.join(QLatin1Char(' ')) + QStringLiteral(": ") + failure);
        return QString();
    }
    QString click(const QString &stage, const QString &widget)
    {
        return operate(stage, {QStringLiteral("click"), widget});
    }
    QString type(const QString &stage, const QString &widget, const QString &text)
    {
        return operate(stage, {QStringLiteral("type"), widget, text});
    }
    QString key(const QString &stage, const QString &widget, const QString &key)
    {
        return operate(stage, {QStringLiteral("key"), widget, key});
    }
    QString pick(const QString &stage, const QString &widget, const QString &item)
    {
        return operate(stage, {QStringLiteral("pick"), widget, item});
    }
    // Opens an application from the navigation and one of its pages.
    QString open(const QString &stage, const QString &application, const QString &page)
    {
        QString failure = click(stage, QStringLiteral("class=QToolBoxButton&text=") + application);
        if (failure.isEmpty() && !page.isEmpty())
            failure = click(stage, Named(QStringLiteral("LayoutClientControl")) +
                                       QStringLiteral(">class=QAbstractButton&text=") + page);
        return failure;
    }
    // The analysis' test browser opened, folder after folder below the data folder as the
    // operator opens them, until it lists a measurement file: the first it lists.
    QString findMeasurementFile(const QString &stage, QString *file)
    {
        const QString failure =
            open(stage, QStringLiteral("Analysis"), QStringLiteral("Test Browser"));
        if (!failure.isEmpty())
            return failure;
        const QString files = Named(QStringLiteral("lwFiles"));
        int opened = 0;
        Testing::WaitUntil(
            [&] {
                QString folder;
                for (const QString &row : m_program.rows(files)) {
                    const QString name = row.section(QStringLiteral(" | "), 0, 0).trimmed();
                    if (name.endsWith(QLatin1String(".tdac")) && file->isEmpty())
                        *file = name;
                    else if (row.section(QStringLiteral(" | "), 2, 2).trimmed() ==
                             QLatin1String("Folder"))
                        folder = name;
                }
                if (file->isEmpty() && !folder.isEmpty() && opened < 4 &&
                    m_program.act({QStringLiteral("pick-double"), files, folder}))
                    ++opened;
                return !file->isEmpty();
            },
            cScreenMs);
        return file->isEmpty()
                   ? stop(stage, QStringLiteral("no measurement file in the data folder"))
                   : QString();
    }
    // Answers the dialogs that open on the way (title -> button) until the condition holds; a
    // dialog of another title fails the stage.
    QString answerUntil(const QString &stage, const QMap<QString, QString> &answers,
                        const std::function<bool()> &done, int timeoutMs, QStringList *titles)
    {
        QString failure;
        // Reached once: what the operator sees may change again right after.
        const bool reached = Testing::WaitUntil(
            [&] {
                const QStringList dialog =
                    m_program.command({QStringLiteral("dialog")}).value(0).split(QLatin1Char('\t'));
                const QString title = dialog.value(0).mid(7);
                if (dialog.value(0) != QLatin1String("dialog none") && !dialog.value(0).isEmpty()) {
                    if (!answers.contains(title)) {
                        failure = stop(stage, QStringLiteral("an unexpected dialog \"%1\": %2 (%3)")
                                                  .arg(title, dialog.value(1), dialog.value(2)));
                        return true;
                    }
                    if (titles)
                        *titles << title;
                    m_program.screenshot(QStringLiteral("dialog-") +
                                         QString(title).replace(QRegularExpression("\\W+"), "-"));
                    m_program.act({QStringLiteral("answer"), answers.value(title)});
                }
                return done();
            },
            timeoutMs);
        if (failure.isEmpty() && !reached)
            failure = stop(stage, QStringLiteral("not reached in time"));
        return failure;
    }

    // A page of another mode entered from the navigation. While the device still switches to
    // the mode before, a click lands on the device's overview (the navigation does not wait for
    // the switch), so the operator clicks again until the page shows what it offers.
    QString enterMode(const QString &stage, const QString &button,
                      const QMap<QString, QString> &answers, const std::function<bool()> &entered)
    {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            const QString failure = click(stage, button);
            if (!failure.isEmpty())
                return failure;
            const int left = cConnectMs - int(waited.elapsed());
            const QString stopped =
                answerUntil(stage, answers, entered, std::min(left, cQuickLookMs), nullptr);
            if (stopped.isEmpty() || waited.elapsed() >= cConnectMs)
                return stopped;
        }
    }

    // The measurement file picked in the analysis' test browser, then the first test it lists.
    QString pickFirstTest(const QString &stage, const QString &file, int timeoutMs)
    {
        const QString tests = Named(QStringLiteral("lwTestsFoundInFile"));
        QString failure = pick(stage, Named(QStringLiteral("lwFiles")), file);
        QStringList listed;
        Testing::WaitUntil(
            [&] {
                listed = m_program.rows(tests);
                return !listed.isEmpty();
            },
            timeoutMs);
        if (failure.isEmpty() && listed.isEmpty())
            failure = stop(stage, QStringLiteral("no test found in ") + file);
        if (failure.isEmpty())
            failure =
                pick(stage, tests, listed.first().section(QStringLiteral(" | "), 0, 0).trimmed());
        return failure;
    }

    // The rows of the analysis' measurements page picked in turn, as the operator selects the
    // shots: each until its analysed voltage shows (the list shows the shots before their
    // analysis ends) and, at a quick look, its frequency; then shown(index) reads the shot.
    QString showShots(const QString &stage, const QStringList &rows,
                      const std::function<void(int index)> &shown = {})
    {
        const QString value =
            QStringLiteral(">class=Utilities::Widgets::NumericLabel>class=QLabel");
        const QString voltage = Named(QStringLiteral("wVoltage")) + value;
        for (int index = 0; index < rows.size(); ++index) {
            const QString &row = rows.at(index);
            QString failure = pick(stage, Named(QStringLiteral("listShots")), row);
            if (failure.isEmpty() && !m_program.waitForText(
                                         voltage,
                                         [&](const QString &text) {
                                             return text == row.section(QStringLiteral(": "), 1);
                                         },
                                         cScreenMs))
                failure = stop(stage, QStringLiteral("shot %1 (\"%2\") shows the voltage \"%3\"")
                                          .arg(index + 1)
                                          .arg(row, m_program.text(voltage)));
            if (!failure.isEmpty())
                return failure;
            m_program.waitForText(
                Named(QStringLiteral("wFrequency")) + value,
                [](const QString &text) { return !text.isEmpty(); }, cQuickLookMs);
            if (shown)
                shown(index);
        }
        return QString();
    }

    // The reflections of every stored shot searched as the operator asks, in the pattern's
    // phase bands.
    QString searchReflections(const QString &stage)
    {
        QString failure;
        for (const char *button : {"btnPattern", "btnReflections", "btnPerformAnalysis"}) {
            if (failure.isEmpty())
                failure = click(stage, Named(QLatin1String(button)));
        }
        return failure;
    }

    // The report editor and Generate, the dialogs on the way answered, until a PDF of the report
    // is written below the home folder; pdf is the file.
    QString generateReport(const QString &stage, const QString &home, int timeoutMs,
                           QString *pdf = nullptr)
    {
        QString failure = click(stage, Named(QStringLiteral("btnReportGeneration")));
        if (failure.isEmpty()) {
            m_program.screenshot(QStringLiteral("report-editor"));
            failure = click(stage, Named(QStringLiteral("generateButton")));
        }
        if (!failure.isEmpty())
            return failure;
        QString written;
        failure = answerUntil(
            stage, {{QStringLiteral("Information"), QStringLiteral("OK")}},
            [&] {
                QDirIterator files(home, {QStringLiteral("*.pdf")}, QDir::Files,
                                   QDirIterator::Subdirectories);
                written = files.hasNext() ? files.next() : QString();
                return !written.isEmpty() && QFileInfo(written).size() > 0;
            },
            timeoutMs, nullptr);
        if (pdf)
            *pdf = written;
        return failure;
    }

    // Closes the main window; each question it asks (its text into titles) is answered with the
    // button that closes, until the program has ended or the bound has passed. False when the
    // window cannot be closed.
    bool close(int timeoutMs, QStringList *titles = nullptr)
    {
        if (!m_program.act({QStringLiteral("close")}))
            return false;
        Testing::WaitUntil(
            [&] {
                const QString dialog = m_program.command({QStringLiteral("dialog")}).value(0);
                if (dialog.startsWith(QLatin1String("dialog ")) && dialog != "dialog none") {
                    if (titles)
                        *titles << dialog;
                    m_program.screenshot(QStringLiteral("close-question"));
                    for (const QString &button :
                         {QStringLiteral("Yes"), QStringLiteral("Close"), QStringLiteral("OK")}) {
                        if (dialog.section(QLatin1Char('\t'), 2).split('|').contains(button)) {
                            m_program.act({QStringLiteral("answer"), button});
                            break;
                        }
                    }
                }
                return !m_program.child().running();
            },
            timeoutMs);
        return true;
    }

private:
    RoadProgram &m_program;
};

// Fails the test with the text when it is not empty (the road's cases share it).
#define ROAD_STEP(step)                                                                            \
    do {                                                                                           \
        const QString roadFailure = (step);                                                        \
        ASSERT_TRUE(roadFailure.isEmpty()) << roadFailure.toStdString();                           \
    } while (false)

class SuiteRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_output = ::SuiteRoad::OutputFolder(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        m_device = std::make_unique<RoadDevice>(m_output, cFakeFrequencyHz, cFakeCableLength,
                                                cCableVelocity.toDouble(), cFakePdLocation);
        QString failure;
        ASSERT_TRUE(m_device->started(&failure)) << failure.toStdString();
        // The program reaches the test set through the relay.
        ASSERT_TRUE(m_relay.start(m_device->host(), m_device->port()));
    }

    // What passed the relay, beside the case's screens.
    void TearDown() override
    {
        QFile record(m_output + QStringLiteral("/relay.record"));
        if (!record.open(QIODevice::WriteOnly))
            return;
        const QStringList lines = m_relay.lines();
        for (int index = 0; index < lines.size(); ++index)
            record.write(QByteArray::number(m_relay.lineTime(index)) + ' ' +
                         lines.at(index).toUtf8() + '\n');
    }

    std::unique_ptr<RoadProgram> startProgram(const QString &log)
    {
        auto program = std::make_unique<RoadProgram>(m_home.path(), m_output, log);
        EXPECT_TRUE(program->waitForReady(cStartMs)) << program->describe().toStdString();
        return program;
    }

    // Connects to the test set through the connection screen and waits for its identification:
    // its serial number in the navigation and its hardware parameters on its overview.
    QString connect(RoadProgram &program);
    // The first half of connect: the test set's address entered on the connection screen and
    // Connect pressed.
    QString openConnection(RoadProgram &program);

    // The catalogue through its form "Test information": location, a three-core cable, tester
    // (with the tester's company) and a procedure of the voltage steps (five unless given),
    // saved.
    QString fillCatalogue(RoadProgram &program, const QStringList &levels = cProcedureLevels);

    // A customer in the catalogue, as the operator enters one: the catalogue's advanced mode
    // switched on in the application settings (the simple page has no customer), the customer
    // created on its page and saved as the catalogue's active one, the simple mode switched on
    // again.
    QString enterCustomer(RoadProgram &program);

    // The TDR calibration on the open measurement file: the operator enters the cable's length
    // as the estimate, takes calibration shots until the reflection's distance shows, and saves
    // the calibration to the cable. The distance is the way of the reflection's time at the
    // catalogue's velocity within 1 %, on the catalogue's cable, from the fake within 1 % of the
    // fake's cable.
    QString calibrateTdr(RoadProgram &program);

    // Sets the shot interval to its least, starts the measurement on the device's overview,
    // with tdr makes a TDR calibration, and opens the single-side simple mode, Begin Test
    // offered.
    QString openSimpleMode(RoadProgram &program, bool tdr = false);
    // The simple mode opened, begins a single-side test and waits for the shots.
    QString runTest(RoadProgram &program, int shots, bool tdr = false);
    // The procedure's end on the phase connected, its test's dialogs answered as its shots go
    // (each bound by cShotMs): the operator finishes the test, switches high voltage off at the
    // test set and confirms, until the simple mode asks for high voltage to begin another.
    QString finishProcedure(RoadProgram &program, int shots);

    // After the relay cut the link: the operator reconnects on the connection screen once the
    // program saw the loss (the relay restored then; from is where its record goes on), and the
    // program identifies the test set again: version, serial number and hardware parameters
    // asked once more, the serial number shown.
    QString reconnect(RoadProgram &program, int *from);

    // After the test's begin: the relay cuts the link once the next shot has started (cut is its
    // number), and the operator sees on the device's page that the test waits for the test set.
    QString cutDuringAShot(RoadProgram &program, int *cut);

    // After the test's begin: until the program has started the test's first shot and, with
    // charging, heard that it charges; answers the test's dialogs.
    QString waitForShot(RoadProgram &program, bool charging);

    // After a reconnect: the operator opens the device's page again and goes on with the test that
    // runs, or begins it again where the loss ended it.
    QString goOn(RoadProgram &program);

    // Until the program reads a shot's data after the record's index; answers the test's dialogs.
    QString waitForShotRead(RoadProgram &program, int from);

    // The shots the simple mode counts ("Measurement <n> of <m>"), less the one running.
    int shotsTaken(RoadProgram &program)
    {
        const QString progress = program.text(Named(QStringLiteral("pbFinishLevel")));
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("Measurement (\\d+) of")).match(progress);
        if (match.hasMatch())
            m_lastShot = qMax(m_lastShot, match.captured(1).toInt());
        // "Measurement 0 of 100" until the procedure has answered the test's begin.
        const int taken = match.hasMatch() ? qMax(0, match.captured(1).toInt() - 1) : 0;
        if (taken > 0)
            recordLiveShot(program, taken);
        return taken;
    }

    // What the live view shows of the shot, read once it was taken: each of cLiveValues by its
    // row's name.
    void recordLiveShot(RoadProgram &program, int shot)
    {
        if (m_live.contains(shot))
            return;
        QMap<QString, QString> shown;
        for (auto value = cLiveValues.cbegin(); value != cLiveValues.cend(); ++value) {
            const QString text = program.text(Named(QStringLiteral("statistics_") + value.key()) +
                                              QStringLiteral(">name=lblPropertyValue"));
            if (std::isnan(ShownValue(text, value.value())))
                return;
            shown.insert(value.key(), text);
        }
        m_live.insert(shot, shown);
    }

    // Opens the stored test in the analysis application: the measurement file found in the
    // folders below the data folder, its first test picked, the analysis started.
    QString openStoredTest(RoadProgram &program);

    // Opens the stored test in the analysis application, analyses it and checks each shot: its
    // frequency (within 1 % of the fake's), its charge and the TDR reflection; prints one line a
    // shot and one for the reflection.
    QString analyse(RoadProgram &program);

    // The catalogue's customer in the stored test (its measurement file, as the analysis has it
    // open) and in the analysis.
    QStringList checkCustomer();

    // Each of the summary's values against the shots': its least and most are those of the
    // shots, its mean theirs; the damping against the live view's, the others the analysis'.
    QStringList checkSummary();

    // Each shot's frequency against the resonance of the test set's inductance (as it reported
    // it on the link, or else the default the program's warning names) with the shot's analysed
    // capacitance.
    QStringList checkResonance();

    // Each shot's damping as the live view showed it against the cable's at the fake.
    QStringList checkDamping();

    // The analysis' measurements page opened until its shot list holds every shot taken (the
    // rows "#<n> ...").
    QString openShotList(RoadProgram &program, const QString &stage, QStringList *rows);

    // The analysis' measurements page, shot after shot as the operator selects them: each
    // shot's voltage, frequency, charge and capacitance, the first three as the live view showed
    // them; prints each shot's line with the live view's damping.
    QStringList checkShots(RoadProgram &program);

    // The analysis' reflections of the stored shots, searched as the operator asks: each located
    // discharge is listed with its location. Prints the middle one; from the fake every one lies
    // within a sample's way (v / 2 fs, 85 m) of the fake's discharges, the analysis' resolution.
    QString locateDischarges(RoadProgram &program);

    // Generates the report of the analysed test: a PDF whose text holds no "n/a" and whose plots
    // drew their data.
    QString report(RoadProgram &program);

    // The stops of a measurement, the switches of high voltage off and the link's end that the
    // relay passes from the index on, up to the link's end (or the bound).
    QStringList heardUntilTheLinkGoes(int from)
    {
        QStringList heard;
        m_relay.waitForLine(
            from,
            [&](const QString &line) {
                if (line == QLatin1String("request 0x10 payload 00") ||
                    line.startsWith(QLatin1String("request 0xf0 payload 06")) ||
                    line == QLatin1String("client disconnected"))
                    heard << line;
                return line == QLatin1String("client disconnected");
            },
            cEndMs);
        return heard;
    }

    // Closes the main window; each question it asks is answered with the button that closes.
    void closeProgram(RoadProgram &program, QStringList *titles = nullptr)
    {
        ASSERT_TRUE(Road(program).close(cEndMs, titles));
        EXPECT_EQ(program.child().finish(cEndMs), 0) << program.describe().toStdString();
    }

    QTemporaryDir m_home;
    QString m_output;
    std::unique_ptr<RoadDevice> m_device;
    ::SuiteRoad::RoadRelay m_relay;
    QString m_serial;
    // The highest shot number the simple mode showed.
    int m_lastShot = 0;
    // Per shot (from 1) what the live view showed once it was taken.
    QMap<int, QMap<QString, QString>> m_live;
    // Per shot what the analysis showed (and the live view's damping), by cUnits' names.
    QList<QMap<QString, Shown>> m_analysed;
    // The analysis' overview: value by caption.
    QMap<QString, QString> m_summary;
    // The analysis' default-inductance warning of the first shot (empty when none is shown).
    QString m_inductanceWarning;
    int m_shotsFrom = 0;
};

} // namespace SuiteRoadTests
