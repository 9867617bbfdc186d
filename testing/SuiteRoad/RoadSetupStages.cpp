// The road's first stages: connecting to the test set, the catalogue, the customer, the TDR
// calibration and a test begun in the simple mode.
#include "RoadStages.h"

#include "Testing/Helpers.h"

#include <QRegularExpression>

#include <cstdio>

namespace SuiteRoadTests {

// Each step runs only while failure is still empty, so the first failure is what the caller gets
// and nothing is clicked after it. The method ends with the click on btnConnect and does not wait
// for the device; connect() does the waiting.
QString SuiteRoad::openConnection(RoadProgram &program)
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
    // The program is given the host and port of m_relay, the same relay whose mark runTest() takes
    // when a test begins.
    if (failure.isEmpty())
        failure = road.type(stage, Named(QStringLiteral("edtIpAddress")), m_relay.host());
    if (failure.isEmpty())
        failure =
            road.type(stage, Named(QStringLiteral("edtPort")), QString::number(m_relay.port()));
    // Taken before the click on btnConnect and whether or not a step failed, so the picture shows
    // either the filled editor or the place where the filling stopped.
    program.screenshot(QStringLiteral("connection"));
    if (failure.isEmpty())
        failure = road.click(stage, Named(QStringLiteral("btnConnect")));
    return failure;
}

// Takes the program from the connection editor to the device's overview and sets m_serial from the
// overview's page. openSimpleMode() opens the measurement page by that serial number, so this
// stage has to come before it.
QString SuiteRoad::connect(RoadProgram &program)
{
    QString failure = openConnection(program);
    if (!failure.isEmpty())
        return failure;
    Road road(program);

    // The device's overview opens with the safety rules to confirm: the overview counts once
    // they are confirmed (it may show a moment before their box).
    const QString identify = QStringLiteral("identify");
    // Receives the titles of the dialogs answered during the wait. While it is empty the safety
    // rules have not been confirmed yet, even if the overview can already be seen behind them.
    QStringList confirmed;
    failure = road.answerUntil(
        identify, {{QStringLiteral("Confirm safety rules"), QStringLiteral("OK")}},
        [&] {
            // All three must hold at once: a dialog has been answered, none is open now, and the
            // overview has its software version label. The label alone would be too early, because
            // the overview may show before the safety box.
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
            // The whole name has to fit: a serial number without "#", one "#", then capitals and
            // underscores ending in "_MODE". "12345#REMOTE_MODE" fits and gives the serial number
            // 12345; a name with a second "#" does not fit.
            return QRegularExpression(QStringLiteral("^[^#]+#[A-Z_]+_MODE$"))
                .match(widget.name)
                .hasMatch();
        },
        cScreenMs, &page);
    m_serial = page.name.section(QLatin1Char('#'), 0, 0);
    // Only the fake's serial number is known beforehand. With a real test set the number is taken
    // as the page gives it and is then looked for on the screen.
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
    // The conditions are tried in order, so the FPGA label is waited for only once the software
    // label has passed. Both texts must also hold a colon followed by a digit: a caption without a
    // number after it stops the stage.
    if (!program.waitForText(
            Named(QStringLiteral("lblDeviceSoftwareVersion")),
            [&](const QString &text) {
                // The end of the text is compared, since the label carries a caption before the
                // version.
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
    // The operator's keys go to a widget the overview shows, not to the connection editor left
    // behind.
    const QString focus = program.command({QStringLiteral("focus")}).value(0);
    // The reply is printed before it is checked, so the output names the focused widget for a
    // failed run as well.
    std::printf("road focus after connecting: %s\n", qPrintable(focus));
    std::fflush(stdout);
    if (!focus.endsWith(QLatin1String(" shown")))
        return road.stop(
            identify, QStringLiteral("the keyboard focus is not on a shown widget: %1").arg(focus));
    return QString();
}

// Enters the location, cable, tester and procedure, with one procedure step for each entry of
// levels, saves them and checks what the catalogue then offers. A save that the form itself warns
// about is repeated once; a second failure is returned to the caller.
QString SuiteRoad::fillCatalogue(RoadProgram &program, const QStringList &levels)
{
    Road road(program);
    const QString stage = QStringLiteral("catalogue");
    QString failure =
        road.open(stage, QStringLiteral("Catalog"), QStringLiteral("Test information"));
    // Runs a step only while nothing has failed and keeps the first failure. The step is called at
    // once and never stored, so the lambdas passed in may capture loop variables by reference.
    const auto then = [&](const std::function<QString()> &step) {
        if (failure.isEmpty())
            failure = step();
    };
    // Each pair is a field's selector and the text typed into it. The list serves three times: to
    // fill the form, to refill it before saving, and to compare the saved form with what was
    // typed.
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
                // Only the first character is compared, so a shown value may differ in its further
                // formatting. For "Station A" any text beginning with "S" counts as entered and is
                // not typed again.
                if (program.text(edit).startsWith(text.second.left(1)))
                    break;
                then([&] { return road.type(stage, text.first, text.second); });
                then([&] { return road.key(stage, text.first, QStringLiteral("Return")); });
                // The result is not used: the wait only gives the form time to show the value, and
                // the next attempt reads the field again. A field still empty after three attempts
                // sets no failure here; the checks after saving deal with it.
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
        // The input is looked up by its own class and not below the U0 field, so this selector
        // finds it only while it is open. The wait further down relies on that: a null text means
        // the input has closed.
        const QString voltageInput = QStringLiteral(
            "class=CommonDRELM::Widgets::PropertyDisplayWidgets::CableVoltageInputWidget>"
            "class=QLineEdit#0");
        then([&] { return road.type(stage, voltageInput, cCableU0); });
        then([&] { return road.key(stage, voltageInput, QStringLiteral("Return")); });
        // Return closes the input; a click while it is open would only close it.
        then([&] {
            if (!Testing::WaitUntil([&] { return program.text(voltageInput).isNull(); }, cScreenMs))
                return road.stop(stage, QStringLiteral("the U0 input stays open after Return"));
            return QString();
        });
        // The steps: each added one opens its editor.
        const QString stepEditor = steps + QStringLiteral(">name=listElements>class=QLineEdit");
        // Filled again, the form may still hold the steps added before.
        const bool stepsKept =
            program.rows(steps + QStringLiteral(">name=listElements")).size() == levels.size();
        // Only the number of rows decides. With three levels, three rows already there mean
        // nothing is added, and an empty list gets all three. One row left over would make four,
        // which the count below reports as a failure.
        for (const QString &level : stepsKept ? QStringList() : levels) {
            then([&] { return road.click(stage, steps + QStringLiteral(">name=btnAdd")); });
            then([&] { return road.type(stage, stepEditor, level); });
            then([&] { return road.key(stage, stepEditor, QStringLiteral("Return")); });
        }
        then([&] {
            // The rows are counted, not compared with the levels; their texts go into the message
            // so that a wrong count can be understood from it.
            const QStringList rows = program.rows(steps + QStringLiteral(">name=listElements"));
            if (rows.size() != levels.size())
                return road.stop(stage, QStringLiteral("the procedure has the steps %1")
                                            .arg(rows.join(QStringLiteral(", "))));
            return QString();
        });
        // Picking the topology, the U0 input and the steps take time in which the form may have
        // emptied its fields. Fields that kept their value are passed over by the first-character
        // check, so this second round types only what is gone.
        fillForm();
        then([&] {
            program.screenshot(QStringLiteral("catalogue-test-information"));
            return road.click(stage, Named(QStringLiteral("btnSave")));
        });
        // Saved: each category offers what was entered as its current element.
        const QList<QPair<QString, QString>> current{{QStringLiteral("cbLocation"), cLocation},
                                                     {QStringLiteral("cbCable"), cCable},
                                                     {QStringLiteral("cbTester"), cTester},
                                                     {QStringLiteral("cbProcedures"), cProcedure}};
        // Here the whole text must be equal, unlike in the form's fields: each box has to name
        // exactly the element just entered.
        for (const auto &category : current) {
            then([&] {
                QString shown;
                // The wording of the message below matters. After the first save the text ' shows
                // "", not ' is searched for in the failure to recognise an empty selection, so
                // changing it here alone would end the repeated save.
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
    // Saved before the catalogue is there, nothing is stored and the form says so: the operator
    // fills in what is missing and saves again. Without that warning an empty selection is a
    // fault.
    if (failure.contains(QLatin1String(" shows \"\", not ")) &&
        !program
             .text(QStringLiteral("class=Catalog::SimpleCatalogEditor>") +
                   Named(QStringLiteral("labelWarning")))
             .isNull()) {
        std::printf("road: the catalogue stored nothing and said so; saved again\n");
        // Every step goes through then(), which does nothing while a failure is set. Without
        // clearing it the second fillAndSave() would type and click nothing.
        failure.clear();
        fillAndSave();
    }
    // What was typed is what the saved form shows; a value lost is a fault, not the end of
    // the road.
    if (failure.isEmpty()) {
        // EXPECT_TRUE records a wrong field and carries on, so one run names all the fields that
        // lost their value and the road still continues.
        for (const auto &text : texts) {
            const QString shown = program.text(text.first + QStringLiteral(">name=edtProperty"));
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

// Creates a customer in the catalogue's advanced mode and then returns to the simple mode. All
// steps share one failure, so after a failed step the switch back is skipped too and the program
// stays in the mode it had reached.
QString SuiteRoad::enterCustomer(RoadProgram &program)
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
        // Starting from the same page each time lets the switch work from wherever the program
        // stands: from the stage before on the first call, from the customer's page on the second.
        then([&] { return road.open(stage, QStringLiteral("Ulvo Suite"), QString()); });
        // The order is the way through the settings, each click opening what holds the next
        // button. The mode's own button comes last and is the only part that differs between the
        // two calls.
        for (const QString &step : {QStringLiteral("class=QAbstractButton&text=Open Settings"),
                                    Named(QStringLiteral("btnApplicationSettings")),
                                    Named(QStringLiteral("widgetApplicationSettingsButtons")) +
                                        QStringLiteral(">class=QPushButton&text=Catalog"),
                                    Named(button)})
            then([&] { return road.click(stage, step); });
    };
    mode(QStringLiteral("pbAdvancedMode"));
    then([&] { return road.open(stage, QStringLiteral("Catalog"), QStringLiteral("Customers")); });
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
    // Return commits each value before the next field is typed. The contact person entered here is
    // the one report() later looks for in the PDF after "Contact Person: ".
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
        // A null text means the button is no longer there, and its disappearance is taken as the
        // sign that the customer was saved.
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

// Measures the distance of the cable's reflection and saves it as a calibration. openSimpleMode()
// calls it with the measurement file already open. A step that cannot be done, no distance or no
// save note ends the stage; a distance that is merely wrong is recorded by the EXPECT checks and
// the road goes on.
QString SuiteRoad::calibrateTdr(RoadProgram &program)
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
    // Each look at the screen overwrites shown and metres, so after the wait they hold the last
    // reading: the value checked below, or the text put into the failure. A distance above zero is
    // the sign that a reflection was found.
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
    // The velocity is in metres per microsecond, and 1e6 turns it into metres per second. A delay
    // of 10 µs at 160 m/µs gives 0.00001 x 160 x 1000000 / 2 = 800 m.
    const double way = seconds * cCableVelocity.toDouble() * 1e6 / 2.0;
    std::printf("road reflection: %.1f m\n", metres);
    std::printf("road check reflection: %s = %s x %s m/µs / 2 = %.1f m, within %s m\n",
                qPrintable(shown), qPrintable(delay), qPrintable(cCableVelocity), way,
                qPrintable(cCableLength));
    std::fflush(stdout);
    // One percent of the computed way is allowed: for 800 m, a shown distance from 792 to 808 m. A
    // delay read as zero makes both the way and the allowance zero, so any positive distance is
    // then reported.
    EXPECT_LE(std::abs(metres - way), 0.01 * way)
        << "TDR: the reflection shows \"" << shown.toStdString() << "\" at \""
        << delay.toStdString() << "\", the catalogue's velocity is " << cCableVelocity.toStdString()
        << " m/µs";
    EXPECT_TRUE(metres > 0.0 && metres <= cCableLength.toDouble())
        << "TDR: the reflection shows \"" << shown.toStdString() << "\", the catalogue's cable is "
        << cCableLength.toStdString() << " m";
    // The check above only follows from the catalogue's velocity. The fake's cable has a known
    // length, so here the distance itself can be checked, again within one percent.
    if (m_device->isFake()) {
        EXPECT_LE(std::abs(metres - cFakeCableLength), 0.01 * cFakeCableLength)
            << "TDR: the reflection shows \"" << shown.toStdString() << "\", the fake's cable is "
            << cFakeCableLength << " m";
    }
    // The calibration is added to the cable even if one of the checks above recorded a fault. Only
    // a note beginning with "Calibration" counts as saved; other text ends up in the failure
    // message.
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

// Sets the shot interval, starts a measurement on the connected device and opens the single-side
// page, until its button offers "Begin Test". That button is not pressed here; runTest() does it.
// With tdr set, the calibration is done between opening the file and choosing the page.
QString SuiteRoad::openSimpleMode(RoadProgram &program, bool tdr)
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
    // Only the start of the text is compared, so a unit after the number does not matter. The wait
    // makes sure the value has been taken before the settings are left for the measurement page.
    if (failure.isEmpty() &&
        !program.waitForText(
            interval + QStringLiteral(">class=QLineEdit"),
            [](const QString &shown) { return shown.startsWith(QLatin1Char('5')); }, cScreenMs,
            &shownInterval))
        failure = road.stop(
            stage, QStringLiteral("the shot interval shows \"%1\", not 5 s").arg(shownInterval));
    program.screenshot(QStringLiteral("measurement-configuration"));
    if (failure.isEmpty())
        failure = road.open(stage, QStringLiteral("Measurement"), m_serial);
    if (!failure.isEmpty())
        return failure;
    QString text;
    // btnStorage both starts and stops the measurement, and its text tells which. Waiting for the
    // start text keeps the click below from stopping a measurement that is already running.
    if (!program.waitForText(
            Named(QStringLiteral("btnStorage")),
            [](const QString &shown) { return shown == QLatin1String("Start DAC measurement"); },
            cScreenMs, &text))
        return road.stop(stage, QStringLiteral("the device's overview offers \"%1\", not "
                                               "\"Start DAC measurement\"")
                                    .arg(text));
    // The measurement file opens; the single-side mode is one of the pages it offers.
    failure = road.click(stage, Named(QStringLiteral("btnStorage")));
    // The change of the button's text to "Stop DAC measurement" shows that the file is open. The
    // calibration and the single-side page are reached only after that.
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
    // Warnings that come up on the way are answered with OK until the start button offers a test.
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
    if (failure.isEmpty())
        program.screenshot(QStringLiteral("simple-mode"));
    return failure;
}

// Begins a test and returns once at least the given number of shots has been taken. It does not
// end the test; finishProcedure() carries a running one to its end.
QString SuiteRoad::runTest(RoadProgram &program, int shots, bool tdr)
{
    Road road(program);
    QString failure = openSimpleMode(program, tdr);
    if (failure.isEmpty())
        failure = road.click(QStringLiteral("begin test"),
                             Named(QStringLiteral("btnAutomaticTestStartStop")));
    if (!failure.isEmpty())
        return failure;
    // Set after Begin Test has been clicked and before shots are first counted. If an earlier step
    // fails, the old mark stays.
    m_shotsFrom = m_relay.mark();
    // The count is looked at from time to time and may rise by more than one between two looks,
    // hence "at least" and not "equal". The time allowed grows with the number of shots: four
    // shots get four times cShotMs.
    return road.answerUntil(
        QStringLiteral("shots"), cTestDialogs, [&] { return shotsTaken(program) >= shots; },
        cShotMs * shots, nullptr);
}

// Answers the dialogs of a running test until the program reports the measurement finished, then
// has high voltage switched off and waits for the simple mode to be ready for another test. It
// begins no test itself, so runTest() has to come first.
QString SuiteRoad::finishProcedure(RoadProgram &program, int shots)
{
    Road road(program);
    QStringList titles;
    QString failure = road.answerUntil(
        QStringLiteral("shots"),
        {{QStringLiteral("Warning"), QStringLiteral("OK")},
         {QStringLiteral("Select the cable phase"), QStringLiteral("L1")},
         {QStringLiteral("Measurement finished"), QStringLiteral("Finished")}},
        [&] {
            // Called on every look although its result is not used, and before m_lastShot is read
            // below. report() later compares m_lastShot with the number of measurements in the
            // PDF.
            shotsTaken(program);
            if (!titles.contains(QStringLiteral("Measurement finished")))
                return false;
            // Reached only once the dialog "Measurement finished" has been answered; returning
            // true then ends the wait, so the last shot is recorded a single time.
            recordLiveShot(program, m_lastShot);
            return true;
        },
        cShotMs * shots, &titles);
    if (!failure.isEmpty())
        return failure;
    // Sent only after the measurement has finished. A failure before this point returns without
    // sending it.
    m_device->send(QStringLiteral("hv off"));
    // The test has ended: the simple mode asks for high voltage to begin another.
    failure = road.answerUntil(
        QStringLiteral("finish"), {{QStringLiteral("Information"), QStringLiteral("OK")}},
        [&] {
            // Either text proves that the test is over: the request for high voltage once it is
            // off, or a button that offers a new test.
            return program.text(Named(QStringLiteral("lblMissingHighVoltage"))) ==
                       QLatin1String("Please switch on the High Voltage to begin a test!") ||
                   program.text(Named(QStringLiteral("btnAutomaticTestStartStop"))) ==
                       QLatin1String("Begin Test");
        },
        cScreenMs, &titles);
    // Taken even when the wait failed, so the picture shows what the simple mode displayed
    // instead.
    program.screenshot(QStringLiteral("finished"));
    return failure;
}

} // namespace SuiteRoadTests
