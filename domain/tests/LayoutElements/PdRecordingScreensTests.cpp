// The recording settings page and the recording control of a PD device, operated as an operator
// does: the template, the data folder, the options popup, and the recorder's answers.
#include "LayoutElements/PdScreenFixture.h"
#include "Recording/RecordingTestSupport.h"
#include "Storages/SqliteTestStorage.h"

#include <CommonDRELM/LayoutElements/PDRecordConfiguration.h>
#include <CommonDRELM/LayoutElements/PDRecordControl.h>
#include <CommonDRELM/PD/Recording/RecordingControlCommand.h>
#include <CommonDRELM/PD/Recording/RecordingFileLocation.h>
#include <CommonDRELM/Widgets/PDRecordingOptionsPopup.h>
#include <CommonDRELM/Widgets/ProgressCircle.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace PdScreenTests {
namespace {

using CommonDRELM::LayoutElements::PDRecordConfiguration;
using CommonDRELM::LayoutElements::PDRecordControl;
using CommonDRELM::PD::Recording::RecordingControlCommand;
using CommonDRELM::Widgets::PDRecordingOptionsPopup;

// Filled in for serial number 123 and product abc this gives names such as "ABC 123
// 20240131_120000.pdr". It is also the text that the settings page writes back when its custom
// template switch is turned off.
const QString DefaultTemplate = QStringLiteral("%TYPE% %SERIAL% %DATE%_%TIME%");

// Answers the options popup as soon as it shows, while the element waits for it.
class PopupAnswer
{
public:
    // Nothing is answered at construction. The timer has to fire first, so the test must run
    // events after the click, as Testing::WaitUntil does.
    explicit PopupAnswer(std::function<void(PDRecordingOptionsPopup &)> answer)
    {
        m_timer.setInterval(10);
        // The lambda keeps a bare this. That holds because the timer is a member: the connection
        // ends with it, so no call comes after the object is gone.
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            // The search covers the whole application, so the helper needs neither the element nor
            // the popup's parent.
            for (QWidget *widget : QApplication::allWidgets()) {
                auto *popup = qobject_cast<PDRecordingOptionsPopup *>(widget);
                // The list holds QPointers, which turn null when a popup is destroyed. A later
                // popup that happens to get the same address therefore still counts as a new one.
                if (popup && popup->isVisible() && !m_answered.contains(popup)) {
                    // Noted before the answer runs: should the answer process events, the timer
                    // can fire again, and the same popup must not be answered twice.
                    m_answered.append(popup);
                    answer(*popup);
                    // The answer may close or destroy widgets, which would leave stale pointers in
                    // the list being walked. Further popups wait for the next tick.
                    return;
                }
            }
        });
        m_timer.start();
    }
    // Closed popups stay in the list as null entries, so this counts all popups answered so far,
    // not those still open.
    int answered() const { return m_answered.size(); }

private:
    QTimer m_timer;
    QList<QPointer<PDRecordingOptionsPopup>> m_answered;
};

// The text goes in as key presses and the popup is closed through its own button, so input
// handling in the field takes part in the test. The field is named by its object name. It serves
// as the answer of a PopupAnswer and also directly on an open popup.
void TypeAndApply(PDRecordingOptionsPopup &popup, const QString &field, const QString &text)
{
    QTest::keyClicks(popup.findChild<QLineEdit *>(field), text);
    QTest::mouseClick(popup.findChild<QToolButton *>(QStringLiteral("tbApply")), Qt::LeftButton);
}

// Here no recorder answers: the test itself writes the recorder's status and reads back the
// command string that the element wrote. A test calls recordControl() for a shown element and
// clickForCommand() to operate it; table tests call freshContext() before each case.
class PdRecordingScreen : public PdScreen
{
protected:
    void SetUp() override
    {
        // The base goes first because the tests build on its context. A failed assertion in SetUp
        // keeps the test body from running.
        PdScreen::SetUp();
        ASSERT_TRUE(folder.isValid());
    }
    // A context of its own for each case of a table: reports of an earlier case's writes to the
    // same attributes could reach the next case's element late.
    void freshContext()
    {
        context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
            QStringList{QStringLiteral("trastor_tests"), Testing::UniqueName("recording")});
        // Conversions are loaded for one given context, so a replaced context needs them again
        // before an element is created on it.
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            context, {QStringLiteral(TRASTOR_TEST_CONVERSIONS_DIR)});
    }
    // Settings lie beside the devices and are common to them, while serial() leads to the
    // attributes of the one device "123". Build the path after freshContext(), not before.
    QString setting(const QString &name) const { return modules({"pd", "settings", name}); }
    // The device "123" of product "abc", measuring, recording into the temporary folder, with
    // the given attributes in place of the defaults: each attribute is written once.
    std::unique_ptr<PDRecordControl> recordControl(const QList<QPair<QString, QVariant>> &settings)
    {
        // Keyed by path, so that a caller's value replaces the default instead of following it as
        // a second write, whose report could reach the element late.
        QMap<QString, QVariant> attributes{
            {setting("data_directory"), folder.path()},
            {setting("file_name_template"), DefaultTemplate},
            {setting("custom_file_name_template"), false},
            {setting("start_recording_with_measurement"), false},
            {setting("manual_recording_size"), false},
            {setting("recording_comment"), false},
            {serial({"hardware", "ProductName"}), QStringLiteral("abc")},
            {serial({"active"}), true},
            {serial({"recording", "control"}), QString()}};
        // An existing key is replaced, for example active true by false. A key without a default,
        // such as the recording status, is added.
        for (const auto &attribute : settings)
            attributes.insert(attribute.first, attribute.second);
        // The map is walked in path order, not in the order listed above. The whole set is
        // published before the element exists, so the element meets the final values at its first
        // show.
        for (auto attribute = attributes.cbegin(); attribute != attributes.cend(); ++attribute)
            publish({{attribute.key(), attribute.value()}});
        Shared::Layout::Orientation layout = TrastorTests::OrientationWithOptions(
            {{"device_identification", "123"}, {"channel_index", "0"}});
        layout.elementName = QStringLiteral("PDRecordControl");
        auto element = std::make_unique<PDRecordControl>(context, layout);
        element->resize(600, 60);
        element->show();
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(Testing::WaitUntil([&] { return element->isUiInitialized(); }));
        return element;
    }
    QString serial(const QStringList &elements) const
    {
        return modules(QStringList{"pd", "devices", "123"} + elements);
    }
    // Clicks the button and waits for the command that the click writes.
    RecordingControlCommand clickForCommand(QToolButton *button)
    {
        const QString control = serial({"recording", "control"});
        // The marker separates this click's command from an earlier one. Without it a second click
        // in the same test would be satisfied at once by the first command still standing there.
        TrastorTests::WriteAttribute(control, QStringLiteral("before"));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return TrastorTests::ReadAttribute(control) != QVariant("before"); }));
        return RecordingControlCommand(TrastorTests::ReadAttribute(control).toString());
    }

    // Removed with its files when the test ends, so names taken by one test are free in the next.
    // The cases of one table share it, even across freshContext().
    QTemporaryDir folder;
};

// Calls the naming function directly, without element or device. Each row is named twice: once
// with the name free, once with it taken.
TEST(RecordingFileName, PlaceholdersInUpperCaseOnlyAndUnsafeCharactersReplaced)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CommonDRELM::LayoutElements::RecordingSettings settings;
    settings.dataDirectory = folder.path();
    // In the last row %TYPE% becomes ABC, and the slash and the colon of "a/b:c" each become an
    // underscore, giving "ABC_a_b_c.pdr". The empty template leaves nothing but the extension.
    const struct
    {
        const char *name;
        QString fileNameTemplate;
        QString userDefined;
        QString expected;
    } rows[] = {
        {"empty template", QString(), QString(), ".pdr"},
        {"lower-case placeholders stay", "%type% %SERIAL% %serial%", QString(),
         "%type% 123 %serial%.pdr"},
        {"user part with path characters", "%TYPE%_%USER_DEFINED%", "a/b:c", "ABC_a_b_c.pdr"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        settings.fileNameTemplate = row.fileNameTemplate;
        const QString first = CommonDRELM::LayoutElements::CreateRecordingFileName(
            settings, "123", "ABC", row.userDefined, "pdr");
        // The result is a full path inside the data directory, not a bare name.
        EXPECT_EQ(first, folder.filePath(row.expected));
        // A taken name is numbered before the extension.
        QFile(first).open(QIODevice::WriteOnly);
        // Four characters are the length of ".pdr": "ABC_a_b_c.pdr" gives the stem "ABC_a_b_c" and
        // then "ABC_a_b_c (1).pdr". The empty template ends up as " (1).pdr", with its leading
        // space.
        const QString stem = row.expected.chopped(4);
        // The arguments are the same as before; what differs is the file now on disk, so the
        // number comes from looking into the folder.
        EXPECT_EQ(CommonDRELM::LayoutElements::CreateRecordingFileName(settings, "123", "ABC",
                                                                       row.userDefined, "pdr"),
                  folder.filePath(stem + " (1).pdr"));
    }
}

TEST_F(PdRecordingScreen, RecordingFileNameFollowsTheTemplateAndCountsTakenNames)
{
    // With the defaults no custom name, size limit or comment is asked for, so the click writes
    // its command without an options popup.
    const auto element = recordControl({});
    auto *record = child<QToolButton>(*element, "btnStartStopRecord");
    EXPECT_TRUE(record->isEnabled());
    // The name carries the time to the second. Taking the time on both sides of the click accepts
    // a name from either second when the clock moves on in between.
    const QDateTime before = QDateTime::currentDateTime();
    const RecordingControlCommand first = clickForCommand(record);
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_TRUE(first.start);
    EXPECT_EQ(first.details, QJsonObject());
    EXPECT_EQ(first.comment, QString());
    QStringList expected;
    // The product was published as "abc" but is expected as "ABC": the type is written in upper
    // case.
    for (const QDateTime &time : {before, after})
        expected << folder.filePath(
            QStringLiteral("ABC 123 %1.pdr").arg(time.toString(QStringLiteral("yyyyMMdd_hhmmss"))));
    EXPECT_TRUE(expected.contains(first.fileName)) << first.fileName.toStdString();
    // The raw text is searched as well, because an empty parsed object alone need not show that
    // the key was written at all.
    const QString json = TrastorTests::ReadAttribute(serial({"recording", "control"})).toString();
    EXPECT_TRUE(json.contains(QStringLiteral("\"details\":{}"))) << json.toStdString();
    EXPECT_TRUE(record->isChecked());

    // A fixed name is numbered while it is taken.
    publish({{setting("file_name_template"), QStringLiteral("fixed")}});
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement. Its mere existence takes the name.
    QFile(folder.filePath("fixed.pdr")).open(QIODevice::WriteOnly);
    // The button is still checked from the first start, and a click would then be a stop.
    // Unchecking it in code emits no click, so the next click starts again.
    record->setChecked(false);
    EXPECT_EQ(clickForCommand(record).fileName, folder.filePath("fixed (1).pdr"));
    screenshot(*element, QStringLiteral("pd-record-control"));
}

TEST_F(PdRecordingScreen, WithoutADataFolderTheRecordersDefaultFolderIsNamed)
{
    const auto element = recordControl({{setting("data_directory"), QString()}});
    const RecordingControlCommand command =
        clickForCommand(child<QToolButton>(*element, "btnStartStopRecord"));
    // Just the folders are compared, since the file name contains the time. Both sides become
    // absolute paths, so a different spelling of the same folder does not matter.
    EXPECT_EQ(QFileInfo(command.fileName).absolutePath(),
              QDir(CommonDRELM::PD::Recording::DefaultRecordingDataDirectory()).absolutePath());
}

TEST_F(PdRecordingScreen, ARefusedRecordingIsShownAndStopsTheMeasurementItCameWith)
{
    // Alone, the device already measures and the record button is clicked. With measurement, the
    // device is off and the measurement button starts both, so the refusal has a measurement to
    // take back.
    for (const bool withMeasurement : {false, true}) {
        SCOPED_TRACE(withMeasurement ? "with measurement" : "alone");
        freshContext();
        const auto element =
            recordControl({{setting("start_recording_with_measurement"), withMeasurement},
                           {serial({"active"}), !withMeasurement}});
        auto *button = child<QToolButton>(*element, withMeasurement ? "btnStartStopMeasurement"
                                                                    : "btnStartStopRecord");
        const RecordingControlCommand command = clickForCommand(button);
        // Fatal, because the checks below use the file name, which a stop command does not carry.
        ASSERT_TRUE(command.start);
        // The test takes the recorder's part here: the element learns of the refusal from this
        // attribute.
        TrastorTests::WriteAttribute(serial({"recording", "status"}),
                                     QStringLiteral("recording_refused"));
        auto *label = child<QLabel>(*element, "lblProgress");
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return label->text().startsWith("Recording refused");
        })) << label->text().toStdString();
        // The command keeps Qt's forward slashes while the label shows the path as the platform
        // writes it, hence the conversion before comparing.
        EXPECT_TRUE(label->text().contains(QDir::toNativeSeparators(command.fileName)));
        auto *record = child<QToolButton>(*element, "btnStartStopRecord");
        // Checked without waiting: by the time the label names the refusal, the button must be
        // back in its idle state too.
        EXPECT_FALSE(record->isChecked());
        EXPECT_EQ(record->text(), "Start recording");
        if (withMeasurement) {
            // The element switches the device off by a write of its own, which may arrive after
            // the label has changed.
            EXPECT_TRUE(Testing::WaitUntil([&] {
                return TrastorTests::ReadAttribute(serial({"active"})) == QVariant(false);
            }));
        }
    }
}

TEST_F(PdRecordingScreen, PopupAnswersShapeTheCommand)
{
    // Each row turns on one setting that opens the popup, types into one field and expects that
    // input in one part of the command, with the other parts left at their plain values.
    const struct
    {
        const char *name;
        // Short names, not paths, because the table is built before freshContext() replaces the
        // context for each row.
        QList<QPair<QString, QVariant>> settings; // setting names
        const char *field;
        const char *typed;
        // The third row expects "%user_defined%.pdr": lower-case placeholders are not replaced, so
        // the name stays literal.
        QString fileName;
        // A duration is stored in seconds: "1 h 30 m" is 3600 + 1800 = 5400. The other rows set no
        // limit and expect an empty object.
        QJsonObject details;
    } rows[] = {{"user-defined part",
                 {{"custom_file_name_template", true}, {"file_name_template", "%USER_DEFINED%"}},
                 "edtFileNamePart",
                 "a/b:c",
                 folder.filePath("a_b_c.pdr"),
                 {}},
                {"duration limit",
                 {{"manual_recording_size", true}, {"file_name_template", "limited"}},
                 "edtDurationSize",
                 "1 h 30 m",
                 folder.filePath("limited.pdr"),
                 {{"type", "duration"}, {"value", 5400}}},
                {"comment",
                 {{"recording_comment", true}, {"file_name_template", "%user_defined%"}},
                 "edtComment",
                 "cable A",
                 folder.filePath("%user_defined%.pdr"),
                 {}}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        freshContext();
        QList<QPair<QString, QVariant>> settings;
        // The names become paths here, after the context of this row is in place.
        for (const auto &value : row.settings)
            settings.append({setting(value.first), value.second});
        const auto element = recordControl(settings);
        const QString field = QString::fromLatin1(row.field);
        const QString typed = QString::fromLatin1(row.typed);
        // Must exist before the click. The wait inside clickForCommand() runs the events that let
        // its timer find the popup. The captured strings are declared earlier and so outlive it.
        PopupAnswer answer(
            [&](PDRecordingOptionsPopup &popup) { TypeAndApply(popup, field, typed); });
        const RecordingControlCommand command =
            clickForCommand(child<QToolButton>(*element, "btnStartStopRecord"));
        // One start asks once, with the options in a single popup.
        EXPECT_EQ(answer.answered(), 1);
        EXPECT_EQ(command.fileName, row.fileName);
        EXPECT_EQ(command.details, row.details);
        EXPECT_EQ(command.comment, field == "edtComment" ? typed : QString());
    }
}

TEST_F(PdRecordingScreen, CancelledPopupWritesNothingAndLeavesTheDeviceOff)
{
    const auto cancel = [](PDRecordingOptionsPopup &popup) {
        QTest::mouseClick(popup.findChild<QToolButton *>(QStringLiteral("tbCancel")),
                          Qt::LeftButton);
    };
    // The cancel is tried from both buttons. The device's initial state is the opposite of
    // withMeasurement, so the measurement button would switch it on and the record button finds it
    // running.
    for (const bool withMeasurement : {false, true}) {
        SCOPED_TRACE(withMeasurement ? "with measurement" : "record button");
        freshContext();
        const auto element =
            recordControl({{setting("recording_comment"), true},
                           {setting("start_recording_with_measurement"), withMeasurement},
                           {serial({"active"}), !withMeasurement}});
        auto *record = child<QToolButton>(*element, "btnStartStopRecord");
        auto *measurement = child<QToolButton>(*element, "btnStartStopMeasurement");
        // When recording comes with the measurement there is one button for both: the record
        // button is hidden and the measurement button's text names the two actions.
        EXPECT_EQ(record->isHidden(), withMeasurement);
        EXPECT_EQ(measurement->text(),
                  withMeasurement ? "Measurement and recording" : "Measurement");
        PopupAnswer answer(cancel);
        AttributeWatcher control(serial({"recording", "control"}));
        // The last argument is the value that recordControl() published, here the empty command
        // and below the device's initial state.
        control.startFrom(serial({"recording", "control"}), 7.5, QString());
        AttributeWatcher active(serial({"active"}));
        active.startFrom(serial({"active"}), 7.5, !withMeasurement);
        QTest::mouseClick(withMeasurement ? measurement : record, Qt::LeftButton);
        // The click returns with the popup open; the cancel is its answer.
        ASSERT_TRUE(Testing::WaitUntil([&] { return answer.answered() == 1; }));
        EXPECT_EQ(answer.answered(), 1);
        EXPECT_FALSE(record->isChecked());
        // The button must show the device's real state again: still checked where the device was
        // measuring, unchecked where the start was called off.
        EXPECT_EQ(measurement->isChecked(), !withMeasurement);
        // The list of writes is examined rather than the current value, which would not reveal a
        // start that was written and then taken back.
        EXPECT_EQ(control.writesBefore(serial({"recording", "control"}), QStringLiteral("end")),
                  QVariantList());
        // With measurement this shows that the device was not switched on even for a moment; from
        // the record button, that a running device was left alone.
        EXPECT_EQ(active.writesBefore(serial({"active"}), 7.5), QVariantList());
    }
}

// The click that opens the options popup returns while the popup is open: the start is written
// once the popup is applied, and not at all when the element closes before the answer.
TEST_F(PdRecordingScreen, ClickReturnsWithTheOptionsPopupOpenAndStartsFromItsAnswer)
{
    for (const bool applied : {true, false}) {
        SCOPED_TRACE(applied ? "applied" : "element closed");
        freshContext();
        auto element = recordControl({{setting("recording_comment"), true}});
        auto *record = child<QToolButton>(*element, "btnStartStopRecord");
        const QString control = serial({"recording", "control"});
        // Watching begins before the click, so that a start written too early, while the popup is
        // still open, would be counted as well.
        AttributeWatcher written(control);
        written.startFrom(control, 7.5, QString());
        // A click that waited for the answer would stand until this timer cancels the popup.
        QTimer rescue;
        // It can fire during the click only if the click runs an event loop of its own. Cancelling
        // then lets the test fail at the visibility check instead of hanging.
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [] {
            for (QWidget *widget : QApplication::allWidgets()) {
                if (auto *popup = qobject_cast<PDRecordingOptionsPopup *>(widget))
                    QTest::mouseClick(popup->findChild<QToolButton *>(QStringLiteral("tbCancel")),
                                      Qt::LeftButton);
            }
        });
        rescue.start(5000);
        QTest::mouseClick(record, Qt::LeftButton);
        // The popup is looked up below the element, which is also why it goes away with it. The
        // QPointer turns null at that moment, and the second case checks this.
        const QPointer<PDRecordingOptionsPopup> popup =
            element->findChild<PDRecordingOptionsPopup *>();
        ASSERT_TRUE(popup && popup->isVisible()) << "the click waited for the popup's answer";
        // Stopped before the answer, as the waits that follow could otherwise run long enough for
        // the timer to cancel the popup.
        rescue.stop();
        // The button already shows the start while the answer is pending.
        EXPECT_TRUE(record->isChecked());
        if (applied) {
            // Answered directly instead of through a PopupAnswer, because the test has to look at
            // the state between click and answer.
            TypeAndApply(*popup, QStringLiteral("edtComment"), QStringLiteral("cable B"));
            const QVariantList writes = written.writesBefore(control, QStringLiteral("end"));
            // Fatal, since first() below needs an entry. A second write would mean that the start
            // was sent twice.
            ASSERT_EQ(writes.size(), 1) << writes.size();
            const RecordingControlCommand command(writes.first().toString());
            EXPECT_TRUE(command.start);
            EXPECT_EQ(command.comment, QStringLiteral("cable B"));
            EXPECT_TRUE(record->isChecked());
        } else {
            // Destroying the element takes the open popup along. This must count as no answer,
            // neither as applied nor as a start without options.
            element.reset();
            EXPECT_TRUE(popup.isNull());
            EXPECT_EQ(written.writesBefore(control, QStringLiteral("end")), QVariantList());
        }
    }
}

TEST_F(PdRecordingScreen, StopSendsTheStopCommandAndWaitsForTheRecorder)
{
    const auto element = recordControl({});
    auto *record = child<QToolButton>(*element, "btnStartStopRecord");
    // The first click puts the element into the recording state; the second is then the stop.
    clickForCommand(record);
    EXPECT_EQ(record->text(), "Stop recording");
    const RecordingControlCommand stop = clickForCommand(record);
    // Tells a proper stop command from text that could not be read, which the false start flag
    // alone might not do.
    EXPECT_TRUE(stop.isValid());
    EXPECT_FALSE(stop.start);
    EXPECT_EQ(stop.fileName, QString());
    EXPECT_EQ(stop.comment, QString());
    EXPECT_EQ(stop.details, QJsonObject());
    // Still checked, because the element waits for the recorder to report the end, and no recorder
    // answers in this fixture.
    EXPECT_TRUE(record->isChecked());
}

TEST_F(PdRecordingScreen, StatusPresentAtTheFirstShowIsShownAtOnce)
{
    // The row "paused" stands for a status without a text of its own: the label stays empty and
    // the button offers a start.
    const struct
    {
        const char *status;
        const char *text;
        bool recording;
    } rows[] = {{"recording_active", "Recording active", true},
                {"recording_inactive", "Recording finished", false},
                {"paused", "", false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.status);
        freshContext();
        // The status is not among the defaults, so it is added and published before the element is
        // created.
        const auto element =
            recordControl({{serial({"recording", "status"}), QString::fromLatin1(row.status)}});
        // Read without a wait: the status must already be shown once the element counts as
        // initialized.
        EXPECT_EQ(child<QLabel>(*element, "lblProgress")->text(), row.text);
        EXPECT_EQ(child<QToolButton>(*element, "btnStartStopRecord")->isChecked(), row.recording);
        EXPECT_EQ(child<QToolButton>(*element, "btnStartStopRecord")->text(),
                  row.recording ? "Stop recording" : "Start recording");
    }
}

TEST_F(PdRecordingScreen, RecordWithMeasurementStartsBothFromTheMeasurementButton)
{
    // Recording with the measurement is set and the device is off, so one click has to bring both
    // the command and the switch-on.
    const auto element = recordControl(
        {{setting("start_recording_with_measurement"), true}, {serial({"active"}), false}});
    auto *measurement = child<QToolButton>(*element, "btnStartStopMeasurement");
    const RecordingControlCommand command = clickForCommand(measurement);
    EXPECT_TRUE(command.start);
    // The device is switched on by a separate write, so finding the command does not yet prove
    // this one.
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return TrastorTests::ReadAttribute(serial({"active"})) == QVariant(true); }));
    EXPECT_TRUE(measurement->isChecked());
    // Once running, the button drops the words "and recording" that it shows while the device is
    // off.
    EXPECT_EQ(measurement->text(), "Measurement");
    // A device that starts does not bring the hidden record button back.
    EXPECT_TRUE(child<QToolButton>(*element, "btnStartStopRecord")->isHidden());
}

// With the device's own recorder answering the commands.
class PdRecordingWithRecorder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TrastorTests::ConfigurationRepositoryLoaded());
        ASSERT_TRUE(TrastorTests::SqliteStorageLoaded());
        // The labels are compared with their English texts, so the language is fixed before an
        // element is created.
        qApp->setProperty("current_language", QLocale::c());
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            device.context, {QStringLiteral(TRASTOR_TEST_CONVERSIONS_DIR)});
        const auto path = [this](const QStringList &elements) {
            return TrastorTests::ModulesPath(device.context, elements);
        };
        // The size setting makes the popup open at each start, which is where the test enters its
        // limit. The device is set active so that the record button can be used.
        const QList<QPair<QString, QVariant>> settings{
            {path({"pd", "settings", "file_name_template"}), DefaultTemplate},
            {path({"pd", "settings", "manual_recording_size"}), true},
            {path({"pd", "devices", device.identification, "active"}), true}};
        // An attribute that exists already is written and a missing one is created, so the fixture
        // depends on neither state.
        for (const auto &setting : settings)
            ASSERT_TRUE(TrastorTests::AttributeExists(setting.first)
                            ? TrastorTests::WriteAttribute(setting.first, setting.second)
                            : TrastorTests::CreateAttribute(setting.first, setting.second));
        TrastorTests::WriteAttribute(device.recordingPath("recording_fileinfo_timeout"), 0);
    }
    // An invalid QVariant removes the dynamic property, so that later tests do not inherit the
    // language.
    void TearDown() override { qApp->setProperty("current_language", QVariant()); }

    std::unique_ptr<PDRecordControl> shownControl()
    {
        Shared::Layout::Orientation layout = TrastorTests::OrientationWithOptions(
            {{"device_identification", device.identification}});
        layout.elementName = QStringLiteral("PDRecordControl");
        auto element = std::make_unique<PDRecordControl>(device.context, layout);
        element->resize(600, 60);
        element->show();
        EXPECT_TRUE(Testing::WaitUntil([&] { return element->isUiInitialized(); }));
        return element;
    }

    // Constructed before SetUp(), which already uses its context, and destroyed after the test's
    // local element.
    TrastorTests::RecordingDevice device{QStringLiteral("record_control"), 1};
};

TEST_F(PdRecordingWithRecorder, StatusAndProgressFollowTheRecorder)
{
    const auto element = shownControl();
    auto *record = element->findChild<QToolButton *>(QStringLiteral("btnStartStopRecord"));
    auto *label = element->findChild<QLabel *>(QStringLiteral("lblProgress"));
    auto *circle = element->findChild<CommonDRELM::Widgets::ProgressCircle *>();
    ASSERT_TRUE(record && label && circle);
    // The unit typed decides what the circle follows: "10 MB" limits the size, "2 h" the duration.
    const struct
    {
        const char *limit;
        bool sizeProgress;
    } rows[] = {{"10 MB", true}, {"2 h", false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.limit);
        const QString limit = QString::fromLatin1(row.limit);
        // Lives for one row. Its timer runs during the status wait below, since the click itself
        // returns with the popup still open.
        PopupAnswer answer(
            [&](PDRecordingOptionsPopup &popup) { TypeAndApply(popup, "edtDurationSize", limit); });
        QTest::mouseClick(record, Qt::LeftButton);
        ASSERT_TRUE(device.waitForStatus(QStringLiteral("recording_active")));
        EXPECT_TRUE(Testing::WaitUntil([&] { return label->text() == "Recording active"; }));
        // Data has to be fed before the waits below, which look for a file that has grown in size
        // and duration.
        device.feed(2);
        const QString size = device.recordingPath("recording_file_size_changed");
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return TrastorTests::ReadAttribute(size).toInt() > 0; }, 20000));
        const QString duration = device.recordingPath("recording_file_duration_changed");
        ASSERT_TRUE(Testing::WaitUntil(
            [&] { return TrastorTests::ReadAttribute(duration).toInt() > 0; }, 20000));
        // For a size limit it is enough that the circle has moved. For a duration limit its value
        // must equal the reported duration, which is read anew at each poll because it may still
        // grow.
        if (row.sizeProgress)
            EXPECT_TRUE(Testing::WaitUntil([&] { return circle->value() > 0; }));
        else
            EXPECT_TRUE(Testing::WaitUntil(
                [&] { return circle->value() == TrastorTests::ReadAttribute(duration).toInt(); }));
        QTest::mouseClick(record, Qt::LeftButton);
        // The next row needs an idle recorder, so the end is awaited here and not just requested.
        ASSERT_TRUE(device.waitForStatus(QStringLiteral("recording_inactive")));
        EXPECT_TRUE(Testing::WaitUntil([&] { return label->text() == "Recording finished"; }));
        EXPECT_TRUE(Testing::WaitUntil([&] { return !record->isChecked(); }));
    }
}

TEST_F(PdRecordingScreen, CustomTemplateSwitchStoresTheDefault)
{
    publish({{setting("custom_file_name_template"), true},
             {setting("file_name_template"), QStringLiteral("mine %SERIAL%")},
             {setting("data_directory"), folder.path()}});
    const auto page = shown<PDRecordConfiguration>(QStringLiteral("PDRecordConfiguration"));
    auto *custom = child<QCheckBox>(*page, "cbCustomFileNameTemplate");
    auto *edit = child<QLineEdit>(*page, "edtFileNameTemplate");
    EXPECT_TRUE(custom->isChecked());
    EXPECT_EQ(edit->text(), "mine %SERIAL%");
    // The buttons mirror the template that was loaded: "mine %SERIAL%" contains the serial number
    // but no date.
    EXPECT_TRUE(child<QToolButton>(*page, "btnTemplateSerial")->isChecked());
    EXPECT_FALSE(child<QToolButton>(*page, "btnTemplateDate")->isChecked());
    screenshot(*page, QStringLiteral("pd-record-configuration"));

    // Switching off overwrites the stored "mine %SERIAL%" with the default template and hides the
    // editing area.
    ClickIndicator(custom);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return TrastorTests::ReadAttribute(setting("file_name_template")) ==
               QVariant(DefaultTemplate);
    }));
    EXPECT_TRUE(child<QWidget>(*page, "wFileNameConfiguration")->isHidden());
    ClickIndicator(custom);
    EXPECT_FALSE(child<QWidget>(*page, "wFileNameConfiguration")->isHidden());
    // Switching on again does not bring the earlier text back; editing starts from the default.
    EXPECT_TRUE(Testing::WaitUntil([&] { return edit->text() == DefaultTemplate; }));
    // The switch is written without waiting for its storage.
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return TrastorTests::ReadAttribute(setting("custom_file_name_template")) == QVariant(true);
    }));
}

TEST_F(PdRecordingScreen, PlaceholderButtonInsertsAtTheCursorAndRemovesAgain)
{
    publish({{setting("custom_file_name_template"), true},
             {setting("file_name_template"), QStringLiteral("ab")}});
    const auto page = shown<PDRecordConfiguration>(QStringLiteral("PDRecordConfiguration"));
    auto *edit = child<QLineEdit>(*page, "edtFileNameTemplate");
    auto *date = child<QToolButton>(*page, "btnTemplateDate");
    // Between "a" and "b", so that inserting at the cursor can be told from appending: "a%DATE%b",
    // not "ab%DATE%".
    edit->setCursorPosition(1);
    QTest::mouseClick(date, Qt::LeftButton);
    EXPECT_EQ(edit->text(), "a%DATE%b");
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return TrastorTests::ReadAttribute(setting("file_name_template")) == QVariant("a%DATE%b");
    }));
    // The second click unchecks the button and takes the placeholder out again, leaving the
    // surrounding text as it was.
    QTest::mouseClick(date, Qt::LeftButton);
    EXPECT_EQ(edit->text(), "ab");
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return TrastorTests::ReadAttribute(setting("file_name_template")) == QVariant("ab");
    }));
    // A placeholder typed by hand leaves its button as it is.
    QTest::keyClicks(edit, QStringLiteral("%TIME%"));
    // The link goes one way here: a button changes the text, but typing "%TIME%" does not check
    // the button.
    EXPECT_FALSE(child<QToolButton>(*page, "btnTemplateTime")->isChecked());
}

TEST_F(PdRecordingScreen, DefaultDataFolderHidesTheResetButton)
{
    const QString defaultFolder = PDRecordConfiguration::DefaultDataFolder();
    publish({{setting("data_directory"), folder.path()}});
    const auto page = shown<PDRecordConfiguration>(QStringLiteral("PDRecordConfiguration"));
    auto *reset = child<QToolButton>(*page, "btnResetToDefaultFolder");
    auto *shownFolder = child<QLabel>(*page, "lblDataStoragePath");
    EXPECT_FALSE(reset->isHidden());
    // The tool tip is compared because it carries the complete path.
    EXPECT_EQ(shownFolder->toolTip(), folder.path());
    // Just the end is fixed, since the leading part depends on the machine and the user.
    EXPECT_TRUE(defaultFolder.endsWith(QStringLiteral("/Ulvo/PD Measurements")))
        << defaultFolder.toStdString();
    QTest::mouseClick(reset, Qt::LeftButton);
    EXPECT_TRUE(Testing::WaitUntil([&] {
        return TrastorTests::ReadAttribute(setting("data_directory")) == QVariant(defaultFolder);
    }));
    // The button hides once the stored folder is the default, when there is nothing left to reset.
    EXPECT_TRUE(Testing::WaitUntil([&] { return reset->isHidden(); }));
    EXPECT_EQ(shownFolder->toolTip(), defaultFolder);
    ASSERT_TRUE(TrastorTests::WriteAttribute(setting("data_directory"), QString()));
    // An empty folder is not taken for the default one, so the button is offered again.
    EXPECT_TRUE(Testing::WaitUntil([&] { return !reset->isHidden(); }));
}

} // namespace
} // namespace PdScreenTests
