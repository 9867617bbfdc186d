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
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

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
constexpr int cShots = 5;
// What the fake reports (testing/FakeTestSet).
const QString cFakeSerial = QStringLiteral("DAC-FAKE-0042");
const QString cFakeSoftware = QStringLiteral("2.3.11");
const QString cFakeFpga = QStringLiteral("1.7");

// What the operator enters into the catalogue.
const QString cTesterCompany = QStringLiteral("Road Works Ltd");
// The customer the test is for.
const QString cCustomerCompany = QStringLiteral("Harbour Grid Co");
const QString cCustomerContact = QStringLiteral("M. Client");
// The report names the customer's contact person; whether it names the customer's company too
// (the road requires it once the report carries it).
constexpr bool cReportNamesTheCompany = false;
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

// The report's plots that printed no points, from the lines the program logs as it prints each
// plot ("... prints the plot "<title>" of data source id=<id>, current row=<n> with <m> points").
// The analysis prints four plots for each core and the location map one for each core and one of
// them all, in the order of the cores: only the core the road measures (L1) has analysed data,
// and a core's location map shows points only where a discharge was located (L1's and all the
// cores' when the discharges were located).
inline QStringList EmptyReportPlots(const QString &logPath, bool located)
{
    const QString text = LogText(logPath);
    if (text.isNull())
        return {QStringLiteral("the program's log %1 cannot be read").arg(logPath)};
    QStringList faults;
    QStringList printed;
    auto lines = QRegularExpression(QStringLiteral("prints the plot \"[^\"]*\" of data source "
                                                   "id=(\\w+), current row=(\\d+) with (\\d+) "
                                                   "points"))
                     .globalMatch(text);
    while (lines.hasNext()) {
        const QRegularExpressionMatch line = lines.next();
        const QString source = line.captured(1);
        const int row = line.captured(2).toInt();
        printed << source;
        const bool otherCore = source == QLatin1String("dfAnalysisDS") && row / 4 != 0;
        const bool coreLocation = source == QLatin1String("pdLocationMappingDS") &&
                                  (located ? row == 1 || row == 2 : row < 4);
        if (line.captured(3).toInt() == 0 && !otherCore && !coreLocation)
            faults << QStringLiteral("the plot of %1 row %2 printed %3 points")
                          .arg(source)
                          .arg(row)
                          .arg(line.captured(3));
    }
    for (const char *source : {"tdrCalibrationDS", "pdTestResultDS", "dfAnalysisDS"}) {
        if (!printed.contains(QLatin1String(source)))
            faults << QStringLiteral("no plot of %1 printed").arg(QLatin1String(source));
    }
    return faults;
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
    QString connect(RoadProgram &program)
    {
        Road road(program);
        const QString stage = QStringLiteral("connect");
        QString failure =
            road.open(stage, QStringLiteral("Connection manager"), QStringLiteral("Connections"));
        // The editor offers the device types (DAC test sets and PD devices): the operator picks
        // the test set's.
        if (failure.isEmpty())
            failure = road.click(stage, Named(QStringLiteral("widgetConnectionButtons")) +
                                            QStringLiteral(">class=QToolButton&text=DAC device"));
        if (failure.isEmpty())
            failure = road.type(stage, Named(QStringLiteral("edtIpAddress")), m_relay.host());
        if (failure.isEmpty())
            failure =
                road.type(stage, Named(QStringLiteral("edtPort")), QString::number(m_relay.port()));
        program.screenshot(QStringLiteral("connection"));
        if (failure.isEmpty())
            failure = road.click(stage, Named(QStringLiteral("btnConnect")));
        if (!failure.isEmpty())
            return failure;

        // The device's overview opens with the safety rules to confirm: the overview counts once
        // they are confirmed (it may show a moment before their box).
        const QString identify = QStringLiteral("identify");
        QStringList confirmed;
        failure = road.answerUntil(
            identify, {{QStringLiteral("Confirm safety rules"), QStringLiteral("OK")}},
            [&] {
                return !confirmed.isEmpty() &&
                       program.command({QStringLiteral("dialog")}).value(0) ==
                           QLatin1String("dialog none") &&
                       !program.text(Named(QStringLiteral("lblDeviceSoftwareVersion"))).isNull();
            },
            cConnectMs, &confirmed);
        if (!failure.isEmpty())
            return failure;
        // The overview's page is named after the serial number and the mode.
        RoadWidget page;
        program.waitForAnyWidget(
            [](const RoadWidget &widget) {
                return QRegularExpression(QStringLiteral("^[^#]+#[A-Z_]+_MODE$"))
                    .match(widget.name)
                    .hasMatch();
            },
            cScreenMs, &page);
        m_serial = page.name.section(QLatin1Char('#'), 0, 0);
        if (m_device->isFake() && m_serial != cFakeSerial)
            return road.stop(identify, QStringLiteral("the device's page is \"%1\", not the "
                                                      "fake's serial number %2")
                                           .arg(page.name, cFakeSerial));
        if (!program.waitForWidget(Showing(m_serial), cScreenMs))
            return road.stop(identify,
                             QStringLiteral("the serial number \"%1\" is not shown").arg(m_serial));
        const bool fake = m_device->isFake();
        QString software;
        QString fpga;
        if (!program.waitForText(
                Named(QStringLiteral("lblDeviceSoftwareVersion")),
                [&](const QString &text) {
                    return text.endsWith(fake ? cFakeSoftware : QStringLiteral(""));
                },
                cConnectMs, &software) ||
            !program.waitForText(
                Named(QStringLiteral("lblFpgaVersion")),
                [&](const QString &text) {
                    return text.endsWith(fake ? cFakeFpga : QStringLiteral(""));
                },
                cScreenMs, &fpga) ||
            !software.contains(QRegularExpression(QStringLiteral(":\\s*\\d"))) ||
            !fpga.contains(QRegularExpression(QStringLiteral(":\\s*\\d"))))
            return road.stop(identify, QStringLiteral("hardware parameters not shown: \"%1\", "
                                                      "\"%2\"")
                                           .arg(software, fpga));
        std::printf("road device: %s, %s, %s\n", qPrintable(m_serial), qPrintable(software),
                    qPrintable(fpga));
        std::fflush(stdout);
        program.screenshot(QStringLiteral("device-overview"));
        return QString();
    }

    // The catalogue through its form "Test information": location, a three-core cable, tester
    // (with the tester's company) and a procedure of five voltage steps, saved.
    QString fillCatalogue(RoadProgram &program)
    {
        Road road(program);
        const QString stage = QStringLiteral("catalogue");
        QString failure =
            road.open(stage, QStringLiteral("Catalog"), QStringLiteral("Test information"));
        const auto then = [&](const std::function<QString()> &step) {
            if (failure.isEmpty())
                failure = step();
        };
        const QList<QPair<QString, QString>> texts{
            {Field(QStringLiteral("location"), QStringLiteral("Location")), cLocation},
            {Field(QStringLiteral("location"), QStringLiteral("SubStationNear")),
             QStringLiteral("Station A")},
            {Field(QStringLiteral("location"), QStringLiteral("SubStationFar")),
             QStringLiteral("Station B")},
            {Field(QStringLiteral("cable"), QStringLiteral("Name")), cCable},
            {Field(QStringLiteral("cable"), QStringLiteral("Length")), cCableLength},
            {Field(QStringLiteral("cable"), QStringLiteral("Velocity")), cCableVelocity},
            {Field(QStringLiteral("tester"), QStringLiteral("Name")), cTester},
            {Field(QStringLiteral("tester"), QStringLiteral("Company")), cTesterCompany},
            {Field(QStringLiteral("procedure"), QStringLiteral("Name")), cProcedure}};
        // A typed value counts once committed with Return and shown. The form may still load
        // the catalogue's elements when it first shows and then empties its fields: the
        // operator types again what is gone, right before saving too.
        const auto fillForm = [&] {
            for (const auto &text : texts) {
                const QString edit = text.first + QStringLiteral(">name=edtProperty");
                for (int attempt = 0; attempt < 3 && failure.isEmpty(); ++attempt) {
                    if (program.text(edit).startsWith(text.second.left(1)))
                        break;
                    then([&] { return road.type(stage, text.first, text.second); });
                    then([&] { return road.key(stage, text.first, QStringLiteral("Return")); });
                    program.waitForText(
                        edit,
                        [&](const QString &shown) { return shown.startsWith(text.second.left(1)); },
                        cQuickLookMs);
                }
            }
        };
        const QString steps = Field(QStringLiteral("procedure"), QStringLiteral("Steps"));
        const auto fillAndSave = [&] {
            fillForm();
            then([&] {
                return road.pick(stage, Field(QStringLiteral("cable"), QStringLiteral("Topology")),
                                 QStringLiteral("Three-core"));
            });
            // U0 is typed into the input that a click on the field opens.
            then([&] {
                return road.click(stage, Field(QStringLiteral("cable"), QStringLiteral("U0")) +
                                             QStringLiteral(">name=edtProperty"));
            });
            const QString voltageInput = QStringLiteral(
                "class=CommonDRELM::Widgets::PropertyDisplayWidgets::CableVoltageInputWidget>"
                "class=QLineEdit#0");
            then([&] { return road.type(stage, voltageInput, cCableU0); });
            then([&] { return road.key(stage, voltageInput, QStringLiteral("Return")); });
            // The steps: each added one opens its editor.
            const QString stepEditor = steps + QStringLiteral(">name=listElements>class=QLineEdit");
            // Filled again, the form may still hold the steps added before.
            const bool stepsKept =
                program.rows(steps + QStringLiteral(">name=listElements")).size() ==
                cProcedureLevels.size();
            for (const QString &level : stepsKept ? QStringList() : cProcedureLevels) {
                then([&] { return road.click(stage, steps + QStringLiteral(">name=btnAdd")); });
                then([&] { return road.type(stage, stepEditor, level); });
                then([&] { return road.key(stage, stepEditor, QStringLiteral("Return")); });
            }
            then([&] {
                const QStringList rows = program.rows(steps + QStringLiteral(">name=listElements"));
                if (rows.size() != cProcedureLevels.size())
                    return road.stop(stage, QStringLiteral("the procedure has the steps %1")
                                                .arg(rows.join(QStringLiteral(", "))));
                return QString();
            });
            fillForm();
            then([&] {
                program.screenshot(QStringLiteral("catalogue-test-information"));
                return road.click(stage, Named(QStringLiteral("btnSave")));
            });
            // Saved: each category offers what was entered as its current element.
            const QList<QPair<QString, QString>> current{
                {QStringLiteral("cbLocation"), cLocation},
                {QStringLiteral("cbCable"), cCable},
                {QStringLiteral("cbTester"), cTester},
                {QStringLiteral("cbProcedures"), cProcedure}};
            for (const auto &category : current) {
                then([&] {
                    QString shown;
                    if (!program.waitForText(
                            Named(category.first),
                            [&](const QString &text) { return text == category.second; }, cScreenMs,
                            &shown))
                        return road.stop(stage, QStringLiteral("%1 shows \"%2\", not \"%3\"")
                                                    .arg(category.first, shown, category.second));
                    return QString();
                });
            }
        };
        fillAndSave();
        // Saved too early after the start, the form can come back empty with nothing stored:
        // the operator fills it again.
        if (failure.contains(QLatin1String(" shows \"\", not "))) {
            std::printf("road: the catalogue's form came back empty after saving; filled again\n");
            failure.clear();
            fillAndSave();
        }
        // What was typed is what the saved form shows; a value lost is a fault, not the end of
        // the road.
        if (failure.isEmpty()) {
            for (const auto &text : texts) {
                const QString shown =
                    program.text(text.first + QStringLiteral(">name=edtProperty"));
                EXPECT_TRUE(shown.startsWith(text.second.left(1)))
                    << "catalogue: a field shows \"" << shown.toStdString() << "\" after \""
                    << text.second.toStdString() << "\" was typed and saved";
            }
        }
        then([&] {
            program.screenshot(QStringLiteral("catalogue-saved"));
            return QString();
        });
        return failure;
    }

    // A customer in the catalogue, as the operator enters one: the catalogue's advanced mode
    // switched on in the application settings (the simple page has no customer), the customer
    // created on its page and saved as the catalogue's active one, the simple mode switched on
    // again.
    QString enterCustomer(RoadProgram &program)
    {
        Road road(program);
        const QString stage = QStringLiteral("customer");
        QString failure;
        const auto then = [&](const std::function<QString()> &step) {
            if (failure.isEmpty())
                failure = step();
        };
        // The catalogue's mode, in its page of the application settings.
        const auto mode = [&](const QString &button) {
            then([&] { return road.open(stage, QStringLiteral("Ulvo Suite"), QString()); });
            for (const QString &step : {QStringLiteral("class=QAbstractButton&text=Open Settings"),
                                        Named(QStringLiteral("btnApplicationSettings")),
                                        Named(QStringLiteral("widgetApplicationSettingsButtons")) +
                                            QStringLiteral(">class=QPushButton&text=Catalog"),
                                        Named(button)})
                then([&] { return road.click(stage, step); });
        };
        mode(QStringLiteral("pbAdvancedMode"));
        then([&] {
            return road.open(stage, QStringLiteral("Catalog"), QStringLiteral("Customers"));
        });
        // A catalogue without a customer offers to create one.
        then([&] { return road.click(stage, Named(QStringLiteral("btnCreate"))); });
        // Every field of a customer holds something.
        const QList<std::pair<QString, QString>> fields{
            {QStringLiteral("Description"), QStringLiteral("Cable owner")},
            {QStringLiteral("Company"), cCustomerCompany},
            {QStringLiteral("Address"), QStringLiteral("1 Quay Road")},
            {QStringLiteral("ContactPerson"), cCustomerContact},
            {QStringLiteral("ContactDetails"), QStringLiteral("+1 555 0100")},
            {QStringLiteral("Reference"), QStringLiteral("Order 77")}};
        for (const auto &field : fields) {
            then([&] { return road.type(stage, Field(QString(), field.first), field.second); });
            then([&] {
                return road.key(stage, Field(QString(), field.first), QStringLiteral("Return"));
            });
        }
        program.screenshot(QStringLiteral("catalogue-customer"));
        then([&] { return road.click(stage, Named(QStringLiteral("btnCreateNew"))); });
        // Saved, the page shows the active customer and no longer offers to save.
        then([&] {
            if (Testing::WaitUntil(
                    [&] { return program.text(Named(QStringLiteral("btnCreateNew"))).isNull(); },
                    cScreenMs))
                return QString();
            return road.stop(stage, QStringLiteral("the customer's page still offers to save"));
        });
        program.screenshot(QStringLiteral("catalogue-customer-saved"));
        // Back to the simple mode the rest of the road works in.
        mode(QStringLiteral("pbSimpleMode"));
        return failure;
    }

    // The TDR calibration on the open measurement file: the operator enters the cable's length
    // as the estimate, takes calibration shots until the reflection's distance shows, and saves
    // the calibration to the cable. The distance is the way of the reflection's time at the
    // catalogue's velocity within 1 %, on the catalogue's cable, from the fake within 1 % of the
    // fake's cable.
    QString calibrateTdr(RoadProgram &program)
    {
        Road road(program);
        const QString stage = QStringLiteral("TDR calibration");
        const QString estimate = Named(QStringLiteral("wEstimatedLength"));
        QString failure = road.click(stage, QStringLiteral("class=QPushButton&text=TDR"));
        if (failure.isEmpty())
            failure = road.type(stage, estimate, cTdrEstimate);
        if (failure.isEmpty())
            failure = road.key(stage, estimate, QStringLiteral("Return"));
        if (failure.isEmpty())
            failure = road.click(stage, Named(QStringLiteral("btnAcquisition")));
        if (!failure.isEmpty())
            return failure;
        QString shown;
        double metres = 0.0;
        failure = road.answerUntil(
            stage, {{QStringLiteral("Warning"), QStringLiteral("OK")}},
            [&] {
                shown = program.text(Named(QStringLiteral("lblDistance")));
                metres = ShownValue(shown, QStringLiteral("m"));
                return metres > 0.0;
            },
            cShotMs, nullptr);
        if (!failure.isEmpty())
            return failure + QStringLiteral(" (the distance shows \"%1\")").arg(shown);
        program.screenshot(QStringLiteral("tdr-calibration"));
        // The distance is the way of the reflection's time at the catalogue's velocity, there
        // and back, and lies on the catalogue's cable.
        const QString delay = program.text(Named(QStringLiteral("lblDistanceTime")));
        const double seconds = ShownValue(delay, QStringLiteral("s"));
        const double way = seconds * cCableVelocity.toDouble() * 1e6 / 2.0;
        std::printf("road reflection: %.1f m\n", metres);
        std::printf("road check reflection: %s = %s x %s m/µs / 2 = %.1f m, within %s m\n",
                    qPrintable(shown), qPrintable(delay), qPrintable(cCableVelocity), way,
                    qPrintable(cCableLength));
        std::fflush(stdout);
        EXPECT_LE(std::abs(metres - way), 0.01 * way)
            << "TDR: the reflection shows \"" << shown.toStdString() << "\" at \""
            << delay.toStdString() << "\", the catalogue's velocity is "
            << cCableVelocity.toStdString() << " m/µs";
        EXPECT_TRUE(metres > 0.0 && metres <= cCableLength.toDouble())
            << "TDR: the reflection shows \"" << shown.toStdString()
            << "\", the catalogue's cable is " << cCableLength.toStdString() << " m";
        if (m_device->isFake()) {
            EXPECT_LE(std::abs(metres - cFakeCableLength), 0.01 * cFakeCableLength)
                << "TDR: the reflection shows \"" << shown.toStdString()
                << "\", the fake's cable is " << cFakeCableLength << " m";
        }
        failure = road.click(stage, Named(QStringLiteral("btnAddTdrToCable")));
        QString note;
        if (failure.isEmpty() &&
            !program.waitForText(
                Named(QStringLiteral("lblTdrSaveNote")),
                [](const QString &text) { return text.startsWith(QLatin1String("Calibration")); },
                cScreenMs, &note))
            failure = road.stop(stage, QStringLiteral("the save note shows \"%1\"").arg(note));
        program.screenshot(QStringLiteral("tdr-saved"));
        return failure;
    }

    // Sets the shot interval to its least, starts the measurement on the device's overview,
    // with tdr first makes a TDR calibration, begins a single-side test in the simple mode and
    // waits for the shots.
    QString runTest(RoadProgram &program, int shots, bool tdr = false)
    {
        Road road(program);
        const QString stage = QStringLiteral("begin test");
        // The least shot interval, in the measurement's page of the application settings.
        QString failure = road.open(stage, QStringLiteral("Ulvo Suite"), QString());
        const QString interval = Named(QStringLiteral("wTimeDuration"));
        if (failure.isEmpty())
            failure = road.click(stage, QStringLiteral("class=QAbstractButton&text=Open Settings"));
        if (failure.isEmpty())
            failure = road.click(stage, Named(QStringLiteral("btnApplicationSettings")));
        if (failure.isEmpty())
            failure = road.click(stage, Named(QStringLiteral("widgetApplicationSettingsButtons")) +
                                            QStringLiteral(">class=QPushButton&text=Measurement"));
        if (failure.isEmpty())
            failure = road.type(stage, interval, QStringLiteral("5"));
        if (failure.isEmpty())
            failure = road.key(stage, interval, QStringLiteral("Return"));
        QString shownInterval;
        if (failure.isEmpty() &&
            !program.waitForText(
                interval + QStringLiteral(">class=QLineEdit"),
                [](const QString &shown) { return shown.startsWith(QLatin1Char('5')); }, cScreenMs,
                &shownInterval))
            failure = road.stop(
                stage,
                QStringLiteral("the shot interval shows \"%1\", not 5 s").arg(shownInterval));
        program.screenshot(QStringLiteral("measurement-configuration"));
        if (failure.isEmpty())
            failure = road.open(stage, QStringLiteral("Measurement"), m_serial);
        if (!failure.isEmpty())
            return failure;
        QString text;
        if (!program.waitForText(
                Named(QStringLiteral("btnStorage")),
                [](const QString &shown) {
                    return shown == QLatin1String("Start DAC measurement");
                },
                cScreenMs, &text))
            return road.stop(stage, QStringLiteral("the device's overview offers \"%1\", not "
                                                   "\"Start DAC measurement\"")
                                        .arg(text));
        // The measurement file opens; the single-side mode is one of the pages it offers.
        failure = road.click(stage, Named(QStringLiteral("btnStorage")));
        if (failure.isEmpty())
            failure = road.answerUntil(
                stage, {},
                [&] {
                    return program.text(Named(QStringLiteral("btnStorage"))) ==
                           QLatin1String("Stop DAC measurement");
                },
                cScreenMs, nullptr);
        if (failure.isEmpty())
            program.screenshot(QStringLiteral("measurement-file"));
        if (failure.isEmpty() && tdr)
            failure = calibrateTdr(program);
        if (failure.isEmpty())
            failure = road.click(stage, QStringLiteral("class=QPushButton&text=Single Side"));
        if (failure.isEmpty())
            failure = road.answerUntil(
                stage, {{QStringLiteral("Warning"), QStringLiteral("OK")}},
                [&] {
                    return program.text(Named(QStringLiteral("btnAutomaticTestStartStop"))) ==
                           QLatin1String("Begin Test");
                },
                cConnectMs, nullptr);
        // A finished test switched high voltage off; only the operator at the test set switches
        // it on again.
        if (!failure.isEmpty() &&
            !program.text(Named(QStringLiteral("lblMissingHighVoltage"))).isNull())
            return road.stop(stage, QStringLiteral("the test set reports high voltage off: switch "
                                                   "it on at the test set and run again"));
        if (!failure.isEmpty())
            return failure;
        program.screenshot(QStringLiteral("simple-mode"));
        failure = road.click(stage, Named(QStringLiteral("btnAutomaticTestStartStop")));
        if (!failure.isEmpty())
            return failure;
        m_shotsFrom = m_relay.mark();
        return road.answerUntil(
            QStringLiteral("shots"), cTestDialogs, [&] { return shotsTaken(program) >= shots; },
            cShotMs * shots, nullptr);
    }

    // After the relay cut the link: the operator reconnects on the connection screen once the
    // program saw the loss (the relay restored then; from is where its record goes on), and the
    // program identifies the test set again: version, serial number and hardware parameters
    // asked once more, the serial number shown.
    QString reconnect(RoadProgram &program, int *from)
    {
        Road road(program);
        const QString stage = QStringLiteral("reconnect");
        // The connection's entry in the list offers to reconnect once the program saw the loss.
        const QString entry =
            QStringLiteral("class=CommonDRELM::Widgets::Connection::DeviceConnection");
        const QString button =
            entry + QStringLiteral(">name=lblConnectionParameter&contains=Reconnect");
        QString failure =
            road.open(stage, QStringLiteral("Connection manager"), QStringLiteral("Connections"));
        if (failure.isEmpty() && !program.waitForWidget(button, cConnectMs))
            failure = road.stop(stage, QStringLiteral("no Reconnect after the link went"));
        program.screenshot(QStringLiteral("disconnected"));
        m_relay.restore();
        *from = m_relay.mark();
        if (failure.isEmpty())
            failure = road.click(stage, button);
        int at = *from;
        for (const auto &asked :
             {std::make_pair("01", "get_version"), std::make_pair("2e", "get_serial_number"),
              std::make_pair("0a", "get_hardware_parameter")}) {
            if (failure.isEmpty() && !m_relay.waitForLine(
                                         at,
                                         [&asked](const QString &line) {
                                             return line.startsWith(QStringLiteral("request 0x") +
                                                                    QLatin1String(asked.first));
                                         },
                                         cConnectMs))
                failure = road.stop(
                    stage,
                    QStringLiteral("no %1 after the reconnect").arg(QLatin1String(asked.second)));
        }
        if (failure.isEmpty())
            failure = road.answerUntil(
                QStringLiteral("identified again"),
                {{QStringLiteral("Confirm safety rules"), QStringLiteral("OK")}},
                [&] {
                    return !program
                                .text(Named(QStringLiteral("LayoutClientControl")) +
                                      QStringLiteral(">class=QAbstractButton&text=") + m_serial)
                                .isNull() ||
                           program.text(entry + QStringLiteral(">name=lblDeviceInformation"))
                               .contains(QStringLiteral("#") + m_serial);
                },
                cConnectMs, nullptr);
        program.screenshot(QStringLiteral("reconnected"));
        return failure;
    }

    // After the test's begin: until the program has started the test's first shot and, with
    // charging, heard that it charges; answers the test's dialogs.
    QString waitForShot(RoadProgram &program, bool charging)
    {
        Road road(program);
        int at = m_shotsFrom;
        bool started = false;
        bool heard = false;
        return road.answerUntil(
            QStringLiteral("shot started"), cTestDialogs,
            [&] {
                started = started || m_relay.waitForLine(at, MeasurementStart, 0);
                heard =
                    started && (!charging || heard || m_relay.waitForLine(at, ChargingStatus, 0));
                return heard;
            },
            cShotMs, nullptr);
    }

    // After a reconnect: the operator opens the device's page again and goes on with the test that
    // runs, or begins it again where the loss ended it.
    QString goOn(RoadProgram &program)
    {
        Road road(program);
        const QString stage = QStringLiteral("go on");
        int at = m_relay.mark();
        QString failure = road.open(stage, QStringLiteral("Measurement"), m_serial);
        if (!failure.isEmpty())
            return failure;
        const QString testButton = Named(QStringLiteral("btnAutomaticTestStartStop"));
        const QString storage = Named(QStringLiteral("btnStorage"));
        QString shown;
        Testing::WaitUntil(
            [&] {
                shown = program.text(testButton);
                if (shown.isNull())
                    shown = program.text(storage);
                return shown == QLatin1String("Begin Test") ||
                       shown == QLatin1String("Finish Test") ||
                       shown == QLatin1String("Start DAC measurement") ||
                       shown == QLatin1String("Stop DAC measurement");
            },
            cScreenMs);
        std::printf("road: after the reconnect the device's page offers \"%s\"\n",
                    qPrintable(shown));
        std::fflush(stdout);
        if (shown == QLatin1String("Start DAC measurement"))
            return runTest(program, 1);
        if (shown == QLatin1String("Stop DAC measurement"))
            failure = road.click(stage, QStringLiteral("class=QPushButton&text=Single Side"));
        // The test the loss interrupted takes no more shots: the operator finishes it and
        // begins another.
        if (failure.isEmpty() && shown == QLatin1String("Finish Test"))
            failure = road.click(stage, testButton);
        QMap<QString, QString> answers = cTestDialogs;
        answers.insert(QStringLiteral("Measurement finished"), QStringLiteral("Finished"));
        answers.insert(QStringLiteral("Information"), QStringLiteral("OK"));
        if (failure.isEmpty())
            failure = road.answerUntil(
                stage, answers,
                [&] { return program.text(testButton) == QLatin1String("Begin Test"); }, cConnectMs,
                nullptr);
        // Finishing switched high voltage off: the operator switches it on at the test set.
        if (failure.isEmpty() && m_device->isFake()) {
            m_device->send(QStringLiteral("hv on"));
            if (!Testing::WaitUntil(
                    [&] {
                        return program.text(Named(QStringLiteral("lblMissingHighVoltage")))
                            .isNull();
                    },
                    cScreenMs))
                failure = road.stop(stage, QStringLiteral("high voltage on is not seen"));
        }
        if (failure.isEmpty()) {
            program.screenshot(QStringLiteral("begin-again"));
            failure = road.click(stage, testButton);
        }
        if (!failure.isEmpty())
            return failure;
        bool shot = false;
        return road.answerUntil(
            stage, cTestDialogs,
            [&] {
                shot = shot || m_relay.waitForLine(
                                   at,
                                   [](const QString &line) {
                                       return line.startsWith(QLatin1String("request 0x20"));
                                   },
                                   0);
                return shot;
            },
            cShotMs, nullptr);
    }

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

    // Opens the stored test in the analysis application, analyses it and checks each shot: its
    // frequency (within 1 % of the fake's), its charge and the TDR reflection; prints one line a
    // shot and one for the reflection.
    QString analyse(RoadProgram &program)
    {
        Road road(program);
        const QString stage = QStringLiteral("analysis");
        QString failure =
            road.open(stage, QStringLiteral("Analysis"), QStringLiteral("Test Browser"));
        if (!failure.isEmpty())
            return failure;
        // The measurement file, in the folders the measurement made below the data folder: the
        // operator opens folder after folder.
        QStringList files;
        int opened = 0;
        Testing::WaitUntil(
            [&] {
                files.clear();
                QString folder;
                for (const QString &row : program.rows(Named(QStringLiteral("lwFiles")))) {
                    const QString name = row.section(QStringLiteral(" | "), 0, 0).trimmed();
                    if (name.endsWith(QLatin1String(".tdac")))
                        files << name;
                    else if (row.section(QStringLiteral(" | "), 2, 2).trimmed() ==
                             QLatin1String("Folder"))
                        folder = name;
                }
                if (files.isEmpty() && !folder.isEmpty() && opened < 4 &&
                    program.act(
                        {QStringLiteral("pick-double"), Named(QStringLiteral("lwFiles")), folder}))
                    ++opened;
                return !files.isEmpty();
            },
            cScreenMs);
        program.screenshot(QStringLiteral("analysis-test-browser"));
        if (files.isEmpty())
            return road.stop(stage, QStringLiteral("no measurement file in the data folder"));
        failure = road.pick(stage, Named(QStringLiteral("lwFiles")), files.first());
        QStringList tests;
        Testing::WaitUntil(
            [&] {
                tests = program.rows(Named(QStringLiteral("lwTestsFoundInFile")));
                return !tests.isEmpty();
            },
            cScreenMs);
        if (failure.isEmpty() && tests.isEmpty())
            failure = road.stop(stage, QStringLiteral("no test found in ") + files.first());
        if (failure.isEmpty())
            failure = road.pick(stage, Named(QStringLiteral("lwTestsFoundInFile")),
                                tests.first().section(QStringLiteral(" | "), 0, 0).trimmed());
        if (failure.isEmpty())
            failure = road.click(stage, Named(QStringLiteral("btnStartAnalysis")));
        if (!failure.isEmpty())
            return failure;

        // Every shot analysed first; then the summary, over all of them.
        QStringList faults = checkShots(program);
        failure = road.click(stage, Named(QStringLiteral("btnOverview")));
        if (!failure.isEmpty())
            return failure;
        // The summary counts once every stored shot was analysed and read.
        const int analysedBeforeSummary = m_analysed.size();
        // The overview: each caption followed by its value, the summary's "<least> - <most>
        // (Ø <mean>)" over the shots.
        const auto shown = [&](const QString &caption) {
            const QList<RoadWidget> widgets = program.widgets();
            for (int index = 0; index + 1 < widgets.size(); ++index) {
                if (widgets.at(index).className == QLatin1String("QLabel") &&
                    widgets.at(index).text == caption)
                    return widgets.at(index + 1).text;
            }
            return QString();
        };
        Testing::WaitUntil(
            [&] {
                m_summary.clear();
                for (const char *caption :
                     {"Frequency:", "Charge:", "Capacitance:", "Damping Factor:", "Temperature:",
                      "Measurements", "Customer"})
                    m_summary.insert(QLatin1String(caption), shown(QLatin1String(caption)));
                return ShownValues(m_summary.value(QStringLiteral("Frequency:")),
                                   QStringLiteral("Hz"))
                           .size() == 3;
            },
            cScreenMs);
        program.screenshot(QStringLiteral("analysis"));
        std::printf("road summary: frequency %s, charge %s, damping %s, capacitance %s, "
                    "temperature %s\n",
                    qPrintable(m_summary.value(QStringLiteral("Frequency:"))),
                    qPrintable(m_summary.value(QStringLiteral("Charge:"))),
                    qPrintable(m_summary.value(QStringLiteral("Damping Factor:"))),
                    qPrintable(m_summary.value(QStringLiteral("Capacitance:"))),
                    qPrintable(m_summary.value(QStringLiteral("Temperature:"))));
        const int stored = m_summary.value(QStringLiteral("Measurements")).toInt();
        std::printf("road check shots: taken %d = stored %d = analysed %d before the summary\n",
                    m_lastShot, stored, analysedBeforeSummary);
        std::fflush(stdout);
        if (stored != m_lastShot || analysedBeforeSummary != m_lastShot)
            faults << QStringLiteral("%1 shots taken, %2 stored, %3 analysed before the summary "
                                     "was read")
                          .arg(m_lastShot)
                          .arg(stored)
                          .arg(analysedBeforeSummary);
        faults << checkSummary();
        faults << checkResonance();
        faults << checkCustomer();
        if (m_device->isFake()) {
            for (const Shown &hertz :
                 ShownValues(m_summary.value(QStringLiteral("Frequency:")), QStringLiteral("Hz"))) {
                if (std::abs(hertz.value - cFakeFrequencyHz) > 0.01 * cFakeFrequencyHz)
                    faults << QStringLiteral("frequency %1 Hz, the fake's %2 Hz")
                                  .arg(hertz.value)
                                  .arg(cFakeFrequencyHz);
            }
        }
        // Wrong values are faults of the analysis, not the end of the road: the report follows.
        EXPECT_TRUE(faults.isEmpty())
            << "analysis: " << faults.join(QStringLiteral("; ")).toStdString();
        return QString();
    }

    // The catalogue's customer in the stored test (its measurement file, as the analysis has it
    // open) and in the analysis.
    QStringList checkCustomer()
    {
        QByteArray stored;
        // The file with its write-ahead log while it is open.
        QDirIterator files(m_home.path(), {QStringLiteral("*.tdac"), QStringLiteral("*.tdac-wal")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                stored += file.readAll();
        }
        // As text or as a serialized string (UTF-16 big-endian).
        QByteArray utf16;
        for (const QChar character : cCustomerCompany)
            utf16 += char(character.unicode() >> 8) + QByteArray(1, char(character.unicode()));
        const bool inFile = stored.contains(cCustomerCompany.toUtf8()) || stored.contains(utf16);
        const QString shown = m_summary.value(QStringLiteral("Customer"));
        std::printf("road check customer: %s = stored %s = analysis \"%s\"\n",
                    qPrintable(cCustomerCompany), inFile ? "yes" : "no", qPrintable(shown));
        std::fflush(stdout);
        QStringList faults;
        if (!inFile)
            faults << QStringLiteral("the measurement file holds no customer %1")
                          .arg(cCustomerCompany);
        if (!shown.contains(cCustomerCompany))
            faults << QStringLiteral("the analysis shows the customer \"%1\"").arg(shown);
        return faults;
    }

    // Each of the summary's values against the shots': its least and most are those of the
    // shots, its mean theirs; the damping against the live view's, the others the analysis'.
    QStringList checkSummary()
    {
        QStringList faults;
        const QList<std::pair<QString, QString>> values{
            {QStringLiteral("Frequency:"), QStringLiteral("frequency")},
            {QStringLiteral("Charge:"), QStringLiteral("charge")},
            {QStringLiteral("Capacitance:"), QStringLiteral("capacitance")},
            {QStringLiteral("Damping Factor:"), QStringLiteral("damping")}};
        for (const auto &value : values) {
            const QString unit = cUnits.value(value.second);
            const QList<Shown> summary = ShownValues(m_summary.value(value.first), unit);
            QList<Shown> shots;
            for (const auto &shot : qAsConst(m_analysed))
                shots << shot.value(value.second);
            if (summary.size() != 3 || shots.isEmpty()) {
                faults << QStringLiteral("the summary shows %1 \"%2\" over %3 shots")
                              .arg(value.first, m_summary.value(value.first))
                              .arg(shots.size());
                continue;
            }
            const auto byValue = [](const Shown &one, const Shown &other) {
                return one.value < other.value;
            };
            const Shown least = *std::min_element(shots.begin(), shots.end(), byValue);
            const Shown most = *std::max_element(shots.begin(), shots.end(), byValue);
            Shown mean{0.0, 0.0};
            for (const Shown &shot : qAsConst(shots)) {
                mean.value += shot.value / shots.size();
                mean.rounding = qMax(mean.rounding, shot.rounding);
            }
            const bool same = SameShown(summary.at(0), least) && SameShown(summary.at(1), most) &&
                              SameShown(summary.at(2), mean);
            std::printf("road check summary %s: %s = shots %g - %g (Ø %g) %s\n",
                        qPrintable(value.second), qPrintable(m_summary.value(value.first)),
                        least.value, most.value, mean.value, qPrintable(unit));
            if (!same)
                faults << QStringLiteral("the summary's %1 \"%2\", the shots' %3 - %4 (Ø %5) %6")
                              .arg(value.second, m_summary.value(value.first))
                              .arg(least.value)
                              .arg(most.value)
                              .arg(mean.value)
                              .arg(unit);
        }
        std::fflush(stdout);
        return faults;
    }

    // Each shot's frequency against the resonance of the test set's inductance (as it reported
    // it on the link) with the shot's analysed capacitance.
    QStringList checkResonance()
    {
        double henry = std::nan("");
        bool asked = false;
        for (const QString &line : m_relay.lines()) {
            const QByteArray payload =
                QByteArray::fromHex(line.section(QStringLiteral(" payload "), 1).toLatin1());
            if (line.startsWith(QLatin1String("request 0xf0")) && payload.contains("inductance"))
                asked = true;
            else if (asked && line.startsWith(QLatin1String("reply 0xf0"))) {
                henry = QJsonDocument::fromJson(payload.mid(2))
                            .object()
                            .value(QStringLiteral("result"))
                            .toString()
                            .trimmed()
                            .toDouble();
                break;
            }
        }
        if (!(henry > 0.0))
            return {QStringLiteral("the test set reported no inductance on the link")};
        QStringList faults;
        for (int index = 0; index < m_analysed.size(); ++index) {
            const double hertz = m_analysed.at(index).value(QStringLiteral("frequency")).value;
            const double farad = m_analysed.at(index).value(QStringLiteral("capacitance")).value;
            const double resonance = 1.0 / (2.0 * M_PI * std::sqrt(henry * farad));
            std::printf("road check shot %d resonance: %.2f Hz = 1/(2π√(%g H × %g nF)) = %.2f Hz\n",
                        index + 1, hertz, henry, farad * 1e9, resonance);
            if (!(std::abs(hertz - resonance) <= 0.01 * resonance))
                faults << QStringLiteral("shot %1: %2 Hz, the resonance of %3 H and %4 nF %5 Hz")
                              .arg(index + 1)
                              .arg(hertz)
                              .arg(henry)
                              .arg(farad * 1e9)
                              .arg(resonance);
        }
        std::fflush(stdout);
        return faults;
    }

    // The analysis' measurements page, shot after shot as the operator selects them: each
    // shot's voltage, frequency, charge and capacitance, the first three as the live view showed
    // them; prints each shot's line with the live view's damping.
    QStringList checkShots(RoadProgram &program)
    {
        Road road(program);
        const QString stage = QStringLiteral("analysed shots");
        const QString list = Named(QStringLiteral("listShots"));
        QString failure = road.click(stage, Named(QStringLiteral("btnShots")));
        QStringList rows;
        if (failure.isEmpty() &&
            !Testing::WaitUntil(
                [&] {
                    rows = program.rows(list).filter(QRegularExpression(QStringLiteral("^#\\d+ ")));
                    return rows.size() >= m_lastShot;
                },
                cScreenMs))
            failure = road.stop(stage, QStringLiteral("the shot list holds %1 shots: %2")
                                           .arg(rows.size())
                                           .arg(rows.join(QStringLiteral(", "))));
        if (!failure.isEmpty())
            return {failure};
        program.screenshot(QStringLiteral("analysis-measurements"));
        const auto value = [&](const QString &name) {
            return program.text(Named(name) +
                                QStringLiteral(">class=Utilities::Widgets::NumericLabel>"
                                               "class=QLabel"));
        };
        // The analysis' value of each, the live view's row it is shown in too.
        const QList<std::pair<QString, QString>> analysed{
            {QStringLiteral("voltage"), QStringLiteral("wVoltage")},
            {QStringLiteral("frequency"), QStringLiteral("wFrequency")},
            {QStringLiteral("charge"), QStringLiteral("wChargeMaximum")},
            {QStringLiteral("capacitance"), QStringLiteral("wCapacitance")}};
        const QMap<QString, QString> liveRows{
            {QStringLiteral("voltage"), QStringLiteral("TargetVoltage")},
            {QStringLiteral("frequency"), QStringLiteral("Frequency")},
            {QStringLiteral("charge"), QStringLiteral("QMax")},
            {QStringLiteral("damping"), QStringLiteral("DampingFactor")}};
        QStringList faults;
        m_analysed.clear();
        for (int index = 0; index < rows.size(); ++index) {
            const int shot = index + 1;
            const QString row = rows.at(index);
            const QString voltage = row.section(QStringLiteral(": "), 1);
            failure = road.pick(stage, list, row);
            // The shot's results are shown once its voltage is.
            if (failure.isEmpty() &&
                !program.waitForText(
                    Named(QStringLiteral("wVoltage")) +
                        QStringLiteral(">class=Utilities::Widgets::NumericLabel>class=QLabel"),
                    [&](const QString &shown) { return shown == voltage; }, cScreenMs))
                failure = road.stop(stage, QStringLiteral("shot %1 (\"%2\") shows the voltage "
                                                          "\"%3\"")
                                               .arg(shot)
                                               .arg(row, value(QStringLiteral("wVoltage"))));
            if (!failure.isEmpty()) {
                faults << failure;
                break;
            }
            program.waitForText(
                Named(QStringLiteral("wFrequency")) +
                    QStringLiteral(">class=Utilities::Widgets::NumericLabel>class=QLabel"),
                [](const QString &shown) { return !shown.isEmpty(); }, cQuickLookMs);
            QMap<QString, Shown> values;
            QStringList analysisTexts;
            QStringList liveTexts;
            const QMap<QString, QString> live = m_live.value(shot);
            for (const auto &item : analysed) {
                const QString text = value(item.second);
                values.insert(item.first, ShownValues(text, cUnits.value(item.first)).value(0));
                if (!liveRows.contains(item.first))
                    continue;
                const QString liveText = live.value(liveRows.value(item.first));
                analysisTexts << text;
                liveTexts << liveText;
                if (!SameShown(values.value(item.first),
                               ShownValues(liveText, cUnits.value(item.first)).value(0)))
                    faults << QStringLiteral("shot %1: the analysis' %2 \"%3\", the live view's "
                                             "\"%4\"")
                                  .arg(shot)
                                  .arg(item.first, text, liveText);
            }
            values.insert(QStringLiteral("damping"),
                          ShownValues(live.value(QStringLiteral("DampingFactor")),
                                      cUnits.value(QStringLiteral("damping")))
                              .value(0));
            m_analysed << values;
            std::printf("road shot %d: voltage %.3f kV, frequency %.2f Hz, charge %.3f pC, "
                        "damping %.2f %%\n",
                        shot, values.value(QStringLiteral("voltage")).value / 1e3,
                        values.value(QStringLiteral("frequency")).value,
                        values.value(QStringLiteral("charge")).value * 1e12,
                        values.value(QStringLiteral("damping")).value);
            std::printf("road check shot %d live = analysis: %s = %s\n", shot,
                        qPrintable(liveTexts.join(QStringLiteral(", "))),
                        qPrintable(analysisTexts.join(QStringLiteral(", "))));
            std::fflush(stdout);
            if (m_device->isFake() && !(std::abs(values.value(QStringLiteral("frequency")).value -
                                                 cFakeFrequencyHz) <= 0.01 * cFakeFrequencyHz))
                faults << QStringLiteral("shot %1: analysed frequency %2 Hz, the fake's %3 Hz")
                              .arg(shot)
                              .arg(values.value(QStringLiteral("frequency")).value)
                              .arg(cFakeFrequencyHz);
        }
        return faults;
    }

    // The analysis' reflections of the stored shots, searched as the operator asks: each located
    // discharge is listed with its location. Prints the middle one; from the fake every one lies
    // within a sample's way (v / 2 fs, 85 m) of the fake's discharges, the analysis' resolution.
    QString locateDischarges(RoadProgram &program)
    {
        Road road(program);
        const QString stage = QStringLiteral("PD location");
        const QString list = Named(QStringLiteral("listReflectionWindows"));
        // The pattern's phase bands are where the reflections are searched.
        QString failure = road.click(stage, Named(QStringLiteral("btnPattern")));
        if (failure.isEmpty())
            failure = road.click(stage, Named(QStringLiteral("btnReflections")));
        if (failure.isEmpty())
            failure = road.click(stage, Named(QStringLiteral("btnPerformAnalysis")));
        if (!failure.isEmpty())
            return failure;
        QList<double> locations;
        QStringList rows;
        Testing::WaitUntil(
            [&] {
                rows = program.rows(list).filter(QStringLiteral("Location:"));
                return m_device->isFake() ? rows.size() >= cShots : !rows.isEmpty();
            },
            m_device->isFake() ? cShotMs : cScreenMs);
        program.screenshot(QStringLiteral("analysis-reflections"));
        for (const QString &row : qAsConst(rows))
            // "2,975.0 m": the digit groups' separators go before the value is read.
            locations << ShownValue(row.section(QStringLiteral("Location:"), 1)
                                        .remove(QRegularExpression(QStringLiteral(",(?=\\d{3})"))),
                                    QStringLiteral("m"));
        std::sort(locations.begin(), locations.end());
        if (!locations.isEmpty()) {
            std::printf("road location: %.1f m\n", locations.at(locations.size() / 2));
            std::fflush(stdout);
        }
        if (!m_device->isFake())
            return QString();
        if (rows.size() < cShots)
            return road.stop(stage, QStringLiteral("%1 located discharges: %2")
                                        .arg(rows.size())
                                        .arg(program.rows(list).join(QStringLiteral(", "))));
        const double resolution = cCableVelocity.toDouble() * 1e6 / (2.0 * cFakeSampleRateHz);
        for (int index = 0; index < rows.size(); ++index)
            EXPECT_LE(std::abs(locations.at(index) - cFakePdLocation), resolution)
                << "PD location: \"" << rows.join(QStringLiteral("\", \"")).toStdString()
                << "\", the fake's discharges are at " << cFakePdLocation << " m";
        return QString();
    }

    // Generates the report of the analysed test: a PDF whose text holds no "n/a" and whose plots
    // drew their data.
    QString report(RoadProgram &program)
    {
        Road road(program);
        const QString stage = QStringLiteral("report");
        QString failure = road.click(stage, Named(QStringLiteral("btnReportGeneration")));
        if (failure.isEmpty()) {
            program.screenshot(QStringLiteral("report-editor"));
            failure = road.click(stage, Named(QStringLiteral("generateButton")));
        }
        if (!failure.isEmpty())
            return failure;
        QString pdf;
        const auto written = [&] {
            QDirIterator files(m_home.path(), {QStringLiteral("*.pdf")}, QDir::Files,
                               QDirIterator::Subdirectories);
            pdf = files.hasNext() ? files.next() : QString();
            return !pdf.isEmpty() && QFileInfo(pdf).size() > 0;
        };
        failure = road.answerUntil(stage, {{QStringLiteral("Information"), QStringLiteral("OK")}},
                                   written, cShotMs, nullptr);
        if (!failure.isEmpty())
            return failure;
        program.screenshot(QStringLiteral("report"));
        QFile::remove(m_output + QStringLiteral("/report.pdf"));
        QFile::copy(pdf, m_output + QStringLiteral("/report.pdf"));
        // Its pages as pictures beside it, for anyone to look at.
        QProcess pages;
        pages.start(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf,
                     m_output + QStringLiteral("/report-page")});
        pages.waitForFinished(cScreenMs);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        if (!text.waitForFinished(cScreenMs) || text.exitCode() != 0)
            return road.stop(stage, QStringLiteral("pdftotext cannot read ") + pdf);
        QString content = QString::fromUtf8(text.readAllStandardOutput());
        for (const char *measured : {"Frequency: ", "Capacitance: "}) {
            if (!QRegularExpression(QLatin1String(measured) + QStringLiteral("\\d"))
                     .match(content)
                     .hasMatch())
                return road.stop(stage, QStringLiteral("the report %1 holds no value for \"%2\"")
                                            .arg(pdf, QLatin1String(measured)));
        }
        // The report's figures are the analysis': its shots, its summary.
        QStringList faults;
        const int reported = QRegularExpression(QStringLiteral("Measurements: (\\d+)"))
                                 .match(content)
                                 .captured(1)
                                 .toInt();
        std::printf("road check report shots: %d = %d taken\n", reported, m_lastShot);
        if (reported != m_lastShot)
            faults
                << QStringLiteral("%1 measurements, %2 shots taken").arg(reported).arg(m_lastShot);
        for (const auto &value :
             {std::make_pair(QStringLiteral("Frequency:"), QStringLiteral("Hz")),
              std::make_pair(QStringLiteral("Capacitance:"), QStringLiteral("F"))}) {
            const QString line = QRegularExpression(QRegularExpression::escape(value.first) +
                                                    QStringLiteral(" ([^\n]*)"))
                                     .match(content)
                                     .captured(1)
                                     .trimmed();
            const QList<Shown> inReport = ShownValues(line, value.second);
            const QList<Shown> inAnalysis = ShownValues(m_summary.value(value.first), value.second);
            bool same = inReport.size() == 3 && inAnalysis.size() == 3;
            for (int index = 0; same && index < 3; ++index)
                same = SameShown(inReport.at(index), inAnalysis.at(index));
            std::printf("road check report %s %s = analysis %s\n", qPrintable(value.first),
                        qPrintable(line), qPrintable(m_summary.value(value.first)));
            if (!same)
                faults << QStringLiteral("%1 \"%2\", the analysis' \"%3\"")
                              .arg(value.first, line, m_summary.value(value.first));
        }
        // The customer: its contact person, and its company once the report names it.
        const bool contact =
            content.contains(QStringLiteral("Contact Person: ") + cCustomerContact);
        const bool company = content.contains(cCustomerCompany);
        std::printf("road check report customer: contact person %s %s, company %s %s%s\n",
                    qPrintable(cCustomerContact), contact ? "present" : "missing",
                    qPrintable(cCustomerCompany), company ? "present" : "missing",
                    cReportNamesTheCompany ? "" : " (not required yet)");
        if (!contact)
            faults << QStringLiteral("no contact person %1").arg(cCustomerContact);
        if (cReportNamesTheCompany && !company)
            faults << QStringLiteral("no customer company %1").arg(cCustomerCompany);
        std::fflush(stdout);
        EXPECT_TRUE(faults.isEmpty())
            << "report " << pdf.toStdString() << ": " << faults.join("; ").toStdString();
        if (content.contains(QLatin1String("n/a")))
            return road.stop(stage, QStringLiteral("the report %1 holds \"n/a\" %2 times")
                                        .arg(pdf)
                                        .arg(content.count(QLatin1String("n/a"))));
        const QStringList empty = EmptyReportPlots(program.logPath(), m_device->isFake());
        if (!empty.isEmpty())
            return road.stop(stage, QStringLiteral("the report %1: %2").arg(pdf, empty.join("; ")));
        return QString();
    }

    // Closes the main window; each question it asks is answered with the button that closes.
    void closeProgram(RoadProgram &program, QStringList *titles = nullptr)
    {
        ASSERT_TRUE(program.act({QStringLiteral("close")}));
        Testing::WaitUntil(
            [&] {
                const QString dialog = program.command({QStringLiteral("dialog")}).value(0);
                if (dialog.startsWith(QLatin1String("dialog ")) && dialog != "dialog none") {
                    if (titles)
                        *titles << dialog;
                    program.screenshot(QStringLiteral("close-question"));
                    for (const QString &button :
                         {QStringLiteral("Yes"), QStringLiteral("Close"), QStringLiteral("OK")}) {
                        if (dialog.section(QLatin1Char('\t'), 2).split('|').contains(button)) {
                            program.act({QStringLiteral("answer"), button});
                            break;
                        }
                    }
                }
                return !program.child().running();
            },
            cEndMs);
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
    int m_shotsFrom = 0;
};

} // namespace SuiteRoadTests
