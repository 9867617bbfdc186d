// The measurement-file controls of the device overview: the button that follows the published
// storage request, the file names made from the catalogue's cable and location, and the
// requests written for the device's storage controller.
#include "ElementTestSupport.h"

#include <LayoutElements/DeviceOverview.h>
#include <Widgets/DacInsertComment.h>

#include <DacUtils/StorageContainerRequest.h>

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Testing/LogCapture.h>
#include <Testing/MessageBoxAnswer.h>
#include <Testing/StoragePlugin.h>

#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace PellwickElementTests {
namespace {

using LayoutElements::DeviceOverview;
using Request = DacUtils::StorageContainerRequest;

// Makes the entry the catalogue's current one of the type: its own volatile entry holding one
// element with the entry, as the catalogue keeps them (by base pointer).
// A cable whose file name is longer than a file name may be: the file cannot be made, whichever
// storages the process has loaded by then.
const QString cUncreatableCable = QStringLiteral("Cable A/1 ") + QString(250, QLatin1Char('x'));
// Each character that cannot stay in the file name becomes one underscore, so the space, the slash
// and the trailing space of "Cable A/1 " give "Cable_A_1_". With the 250 x that is 260 characters
// before the time stamp, more than the 255 that common file systems take for one name.
const QString cUncreatableCableFile = QStringLiteral("Cable_A_1_") + QString(250, QLatin1Char('x'));

// The selection is two attributes, the entry's uuid and the uuid of the element in it. Each call
// makes a fresh entry under a unique name, so a second call for the same type replaces the
// selection and leaves the earlier entry alone. A failed ASSERT leaves only this function; the
// calling test goes on.
void SelectCatalogEntry(const QString &type, const CommonDRELM::DataEntryPtr &value,
                        const QString &classification)
{
    const auto entries = Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface();
    const auto entry = entries->addDataEntry(
        QString(), classification, Testing::UniqueName(QStringLiteral("catalog")),
        Bramlet::AppData::Text, QString(), Bramlet::AppData::Volatile);
    ASSERT_TRUE(entry);
    // The parameter has already turned the concrete pointer into a DataEntryPtr, so the variant
    // holds that type. Wrapping a pointer to CableV1 directly would store another meta type.
    const QString element = entry->getManipulationInterface()->appendDataElement(
        quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
        QVariant::fromValue(value), Bramlet::Notification::PostCreate);
    ASSERT_FALSE(element.isEmpty());
    // The entry is written before the element, so that a listener woken by "current" already finds
    // the entry that holds it.
    ASSERT_TRUE(Write(ModulesPath({"catalog", "dac", type, "entry"}), entry->getUuid()));
    ASSERT_TRUE(Write(ModulesPath({"catalog", "dac", type, "current"}), element));
}

// May be called again between two clicks to change what the next file name is made from. An empty
// near substation is a valid selection here and leads to no file name.
void SelectCableAndLocation(const QString &cableName, const QString &nearSubstation)
{
    auto cable = std::make_shared<CommonDRELM::Entries::Cable::CableV1>();
    cable->set(QStringLiteral("Name"), cableName);
    SelectCatalogEntry(QStringLiteral("cable"), cable,
                       CommonDRELM::Entries::Cable::CableV1::Category());
    auto location = std::make_shared<CommonDRELM::Entries::Location::LocationV1>();
    location->set(QStringLiteral("SubStationNear"), nearSubstation);
    SelectCatalogEntry(QStringLiteral("location"), location,
                       CommonDRELM::Entries::Location::LocationV1::Category());
}

// Each test plays both sides: it clicks as the operator and, where needed, publishes the answers
// of the storage controller itself. Overviews are locals of the test body, so they are gone before
// the folder and the device are destroyed.
class MeasurementFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device = ConnectedDevice::Connect();
        ASSERT_TRUE(device);
        ASSERT_TRUE(folder.isValid());
        // This setting belongs to the module and not to one device, so it is pointed at the test's
        // own folder before an overview is made.
        ASSERT_TRUE(Write(ModulesPath({"dac", "settings", "data_directory"}), folder.path()));
        ASSERT_TRUE(Write(device->path({"test_information_complete"}), true));
        // A default Request reads as eDeleted. Writing it to both sides means that a test starts
        // with nothing open and nothing requested, and a later eDeleted in "request" shows that no
        // click wrote anything.
        ASSERT_TRUE(Write(device->path({"response", "catalog"}), QVariant::fromValue(Request())));
        ASSERT_TRUE(Write(device->path({"request", "catalog"}), QVariant::fromValue(Request())));
    }

    // Every overview comes up with a message box that has to be confirmed. The answer is set up
    // before the element is made, because the box may already be open when ShownElement returns.
    std::unique_ptr<DeviceOverview> shownOverview()
    {
        Testing::MessageBoxAnswer safety(QStringLiteral("OK"));
        auto overview =
            ShownElement<DeviceOverview>("DeviceOverview", device->serial, QSize(640, 420));
        // EXPECT and not ASSERT: the fatal form needs a function that returns void.
        EXPECT_TRUE(safety.wait());
        return overview;
    }
    Request requested() const
    {
        // A stored value that cannot be converted yields a default Request, hence eDeleted and no
        // exception.
        return Read(device->path({"request", "catalog"})).value<Request>();
    }
    // The device's controller has handled a request once it logged the reason and published
    // that nothing is open.
    bool controllerAnswered(const Testing::LogCapture &log, const QString &reason) const
    {
        // The status alone proves nothing, since the response is eDeleted before the request is
        // handled as well; the log line tells that the answer has come. The reason must occur
        // exactly once, so a log that spans two failures of the same kind would never satisfy
        // this.
        return log.lines().filter(reason).size() == 1 &&
               Read(device->path({"response", "catalog"})).value<Request>().getStorageStatus() ==
                   Request::eDeleted;
    }
    // Writes the response side, which the overview follows; the request side is left as the last
    // click made it. The button changes some time after this returns, so callers wait for its
    // text.
    void publish(const Request &request) const
    {
        ASSERT_TRUE(Write(device->path({"response", "catalog"}), QVariant::fromValue(request)));
    }
    // "open.tdac" published as loaded, once the button follows it.
    void publishOpenFile(const QPushButton &button) const
    {
        Request loaded;
        // The create request fills in path and driver; the name and the loaded status set
        // afterwards turn it into what a controller publishes for an open file.
        ASSERT_TRUE(loaded.setCreateRequest(QDir(folder.path()).absoluteFilePath("open.tdac"),
                                            QStringLiteral("sqlite")));
        loaded.setStorageName(QStringLiteral("measurement"));
        loaded.setStorageStatus(Request::eLoaded);
        publish(loaded);
        ASSERT_TRUE(Testing::WaitUntil([&] { return button.text() == "Stop DAC measurement"; }));
    }
    QString stampPattern(const QString &folderName, const QString &cable) const
    {
        // Returns a part without anchors: callers add "^" in front and "$" or the suffix behind.
        // For "Sub_ North" and "Cable_A_1" it matches <folder>/Sub_ North/Cable_A_1_, eight
        // digits, an underscore and four digits. The path is escaped because dots or backslashes
        // in it would otherwise act as pattern characters.
        return QRegularExpression::escape(QDir(folder.path()).absoluteFilePath(folderName) + "/" +
                                          cable + "_") +
               QStringLiteral("\\d{8}_\\d{4}");
    }

    std::unique_ptr<ConnectedDevice> device;
    QTemporaryDir folder;
};

TEST_F(MeasurementFile, StartWritesACreateRequestAndTheButtonFollowsThePublishedState)
{
    // With a cable whose file cannot be made, the device's own controller ends with nothing open,
    // and the test can then publish the later states by hand without a real file behind them.
    SelectCableAndLocation(cUncreatableCable, QStringLiteral("Sub: North"));
    const auto overview = shownOverview();
    auto *button = Child<QPushButton>(*overview, QStringLiteral("btnStorage"));
    auto *file = Child<QLabel>(*overview, QStringLiteral("lblDataStorageFilePath"));
    EXPECT_EQ(button->text(), QStringLiteral("Start DAC measurement"));
    EXPECT_EQ(Child<QLabel>(*overview, QStringLiteral("lblDataStoragePath"))->toolTip(),
              folder.path());

    // Capturing starts before the click, so that the controller's line cannot slip by. The same
    // log serves the delete request below, which fails with a different reason.
    Testing::LogCapture log;
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return requested().getStorageStatus() == Request::eCreate; }));
    // Kept as a copy: the published states below are made from it and so carry the path the
    // overview asked for.
    const Request request = requested();
    EXPECT_EQ(request.getStorageUrl().scheme(), QStringLiteral("sqlite"));
    // Folder and file names are cleaned differently: "Sub: North" loses only its colon and keeps
    // the space, while the cable's spaces become underscores too.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^") +
                                   stampPattern("Sub_ North", cUncreatableCableFile) +
                                   QStringLiteral("\\.tdac$"))
                    .match(request.getStoragePath())
                    .hasMatch())
        << request.getStoragePath().toStdString();
    EXPECT_TRUE(request.getStorageName().isEmpty());
    // The substation's folder is there although the file in it could not be made.
    EXPECT_TRUE(QDir(folder.path()).exists(QStringLiteral("Sub_ North")));
    // The device's own controller cannot make the file and answers that nothing is open.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return controllerAnswered(log, QStringLiteral("could not create storage")); }));
    // The element hears the published answer through its own notification, a little later.
    EXPECT_TRUE(Testing::WaitUntil([&] { return button->text() == "Start DAC measurement"; }))
        << button->text().toStdString();

    // The storage controller's states as it publishes them.
    Request creating = request;
    // While the storage is being made, the button only tells the operator to wait. The click below
    // has to leave the request as it was, which is checked once the loaded state has been shown.
    creating.setStorageStatus(Request::eCreating);
    publish(creating);
    ASSERT_TRUE(Testing::WaitUntil([&] { return button->text() == "Wait for storage"; }));
    QTest::mouseClick(button, Qt::LeftButton);
    Request loaded = request;
    loaded.setStorageName(QStringLiteral("measurement"));
    loaded.setStorageStatus(Request::eLoaded);
    publish(loaded);
    ASSERT_TRUE(Testing::WaitUntil([&] { return button->text() == "Stop DAC measurement"; }));
    EXPECT_EQ(file->toolTip(), request.getStoragePath());
    // A click taken as "stop" would have left eDelete here.
    EXPECT_EQ(requested().getStorageStatus(), Request::eCreate) << "waiting writes nothing";
    Screenshot(*overview, QStringLiteral("DeviceOverviewMeasuring"));

    // Without test information an open file can still be stopped.
    ASSERT_TRUE(Write(device->path({"test_information_complete"}), false));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return requested().getStorageStatus() == Request::eDelete; }));
    // A delete request names no file; the controller knows which one it has open.
    EXPECT_TRUE(requested().getStoragePath().isEmpty());
    // Nothing was really open, so the controller reports a failure. Waiting for that keeps its
    // answer from landing on top of the state published next.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return controllerAnswered(log, QStringLiteral("could not remove storage")); }));
    publish(Request());
    // The missing test information shows in the button only now: as long as a file was open,
    // stopping it came first.
    ASSERT_TRUE(Testing::WaitUntil([&] { return button->text() == "Incomplete Configuration"; }));
    EXPECT_TRUE(file->toolTip().isEmpty());

    // Incomplete: the button leads to the test catalogue, once.
    const QString active = NavigationPath({"active"});
    // Starting from another page makes the change to the catalogue visible.
    ASSERT_TRUE(Write(active, QStringLiteral("Home")));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(Testing::WaitUntil([&] { return Read(active).toString() == "TestCatalog"; }));
    ASSERT_TRUE(Write(active, QStringLiteral("TestCatalog")));
    QTest::mouseClick(button, Qt::LeftButton);
    // The request is still the one from stopping the file: with incomplete information the button
    // navigates and asks for no storage.
    EXPECT_EQ(requested().getStorageStatus(), Request::eDelete);

    // A published value that is no storage request counts as a deleted storage.
    ASSERT_TRUE(Write(device->path({"test_information_complete"}), true));
    ASSERT_TRUE(Write(device->path({"response", "catalog"}), QStringLiteral("garbage")));
    ASSERT_TRUE(Testing::WaitUntil([&] { return button->text() == "Start DAC measurement"; }));
}

// A measurement file that cannot be made: the operator reads why beside the button, and the log
// names the controller that failed.
TEST_F(MeasurementFile, AFileThatCannotBeCreatedTellsTheOperatorWhy)
{
    // The overview is shown before anything is selected, and the selection changes between clicks,
    // so the file name has to come from the catalogue at the moment of the click.
    const auto overview = shownOverview();
    auto *button = Child<QPushButton>(*overview, QStringLiteral("btnStorage"));
    auto *error = Child<QLabel>(*overview, QStringLiteral("lblStorageError"));
    EXPECT_FALSE(error->isVisible());

    // No near-end substation: no file name.
    SelectCableAndLocation(QStringLiteral("Cable B"), QString());
    QTest::mouseClick(button, Qt::LeftButton);
    // Checked without waiting: a missing name is found in the click itself, before any controller
    // is involved.
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(error->text().contains(QStringLiteral("near-end substation")))
        << error->text().toStdString();

    // The device's controller cannot make the file.
    SelectCableAndLocation(cUncreatableCable, QStringLiteral("South"));
    Testing::LogCapture log;
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return requested().getStorageStatus() == Request::eCreate; }));
    // The message shows the path the way the platform writes it, with backslashes on Windows, so
    // the requested path is converted before it is searched for.
    const QString file = QDir::toNativeSeparators(requested().getStoragePath());
    // The label may still hold the reason from the first click, so the wait asks for the new
    // file's path in it and for the button to be ready again.
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return error->isVisible() && error->text().contains(file) &&
               button->text() == "Start DAC measurement";
    })) << error->text().toStdString();
    EXPECT_TRUE(
        error->text().startsWith(QStringLiteral("The measurement file could not be created: ")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("DeviceOverview::createStorage() could not create storage for file=")));
    Screenshot(*overview, QStringLiteral("DeviceOverview-file-not-created"));

    // The next try starts without the old reason.
    QTest::mouseClick(button, Qt::LeftButton);
    // Must follow the click directly. Waiting here would let the controller's next failure arrive
    // and show the label again.
    EXPECT_FALSE(error->isVisible());
}

// The operator closes the program while a measurement file is open: the program asks first and
// stays open on "Cancel"; without an open file, or after the operator chose to close at a
// running test's question, it closes at once.
TEST_F(MeasurementFile, ClosingWithAnOpenFileAsksFirst)
{
    const auto overview = shownOverview();
    // A plain main window that has no tie to the overview; the question still has to come up when
    // it closes.
    QMainWindow window;
    window.show();
    auto *button = Child<QPushButton>(*overview, QStringLiteral("btnStorage"));
    // A failed ASSERT inside publishOpenFile returns only from there; this wrapper ends the test
    // as well, since the cases below mean nothing without an open file.
    ASSERT_NO_FATAL_FAILURE(publishOpenFile(*button));

    {
        // Set up before the close, because the decision has to be made while close() is still
        // running: the window's visibility is checked right after. The block ends this answer
        // before the next one is made.
        Testing::MessageBoxAnswer cancel(QStringLiteral("Cancel"));
        window.close();
        ASSERT_TRUE(cancel.wait());
        EXPECT_EQ(cancel.title(), QStringLiteral("Measurement file open"));
        EXPECT_TRUE(cancel.text().contains(QStringLiteral("open.tdac")));
        EXPECT_TRUE(window.isVisible());
        Screenshot(*overview, QStringLiteral("DeviceOverview-open-file-kept-at-close"));
    }
    {
        // The operator already chose to close at the test's question: the test's end closes
        // the window again, and nothing more is asked.
        window.setProperty("closeAnsweredDuringTest", true);
        // Here no box may come. If one did, it would be answered with "Cancel", so the window
        // would stay open and answered() would be 1.
        Testing::MessageBoxAnswer none(QStringLiteral("Cancel"), 500);
        window.close();
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(none.answered(), 0) << qPrintable(none.title());
        // An invalid variant removes the dynamic property, so that the next close asks again; the
        // window is shown again because the last close hid it.
        window.setProperty("closeAnsweredDuringTest", QVariant());
        window.show();
    }
    {
        Testing::MessageBoxAnswer close(QStringLiteral("Close"));
        window.close();
        ASSERT_TRUE(close.wait());
        EXPECT_FALSE(window.isVisible());
    }

    publish(Request());
    // The overview learns of the closed file through its notification. Closing the window before
    // that would still bring up the question.
    ASSERT_TRUE(Testing::WaitUntil([&] { return button->text() == "Start DAC measurement"; }));
    window.show();
    Testing::MessageBoxAnswer none(QStringLiteral("Cancel"), 500);
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(none.answered(), 0);
}

// While a test runs, the measurement mode asks at the close and ends the test: its filter goes in
// as the test begins, after the overview's. The overview then asks nothing about the open file.
TEST_F(MeasurementFile, ClosingDuringATestLeavesTheQuestionToTheMeasurementMode)
{
    const auto overview = shownOverview();
    QMainWindow window;
    window.show();
    auto *button = Child<QPushButton>(*overview, QStringLiteral("btnStorage"));
    ASSERT_NO_FATAL_FAILURE(publishOpenFile(*button));

    // The mode's part: asked at the close while the test runs, it ends the test and lets the
    // close go on once the end has been published.
    struct TestMode : QObject
    {
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // An application filter sees the events of all objects, so the cast picks out the
            // close of the main window.
            if (event->type() == QEvent::Close && qobject_cast<QMainWindow *>(watched)) {
                ++asked;
                Write(statusPath, QStringLiteral("incomplete"));
                // The end is awaited inside the filter. Status is changed by the watcher's handler
                // below, so by the time the close goes on, the published state is no longer
                // "running".
                Testing::WaitUntil([&] { return status == QLatin1String("incomplete"); });
            }
            // False passes the event on to the filters installed earlier and to the window, which
            // therefore still closes.
            return false;
        }
        QString statusPath;
        QString status;
        int asked = 0;
    } mode;
    mode.statusPath = device->path({"measurement_sequence_status"});
    // Declared after the mode and so destroyed before it: the handler cannot reach a mode that is
    // gone.
    Utilities::NotificationWrapper watcher(mode.statusPath, true, false);
    // Qt runs the filter installed last first. Installing it at "running", after the overview was
    // made, puts it ahead of the overview's filter.
    watcher.connectUpdateHandler<QString>([&](const QString &status) {
        mode.status = status;
        if (status == QLatin1String("running"))
            qApp->installEventFilter(&mode);
    });
    watcher.setActive(true);
    ASSERT_TRUE(Write(mode.statusPath, QStringLiteral("running")));
    ASSERT_TRUE(Testing::WaitUntil([&] { return mode.status == QLatin1String("running"); }));
    // Posted events of equal priority are delivered in the order they were posted. Once this call
    // has run, whatever was queued ahead of it, such as another listener's reaction to "running",
    // has been handled too.
    bool delivered = false;
    QMetaObject::invokeMethod(
        qApp, [&] { delivered = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(Testing::WaitUntil([&] { return delivered; }));

    Testing::MessageBoxAnswer none(QStringLiteral("Cancel"), 500);
    window.close();
    // Taken out before the checks, so that no later close is counted.
    qApp->removeEventFilter(&mode);
    EXPECT_EQ(mode.asked, 1);
    EXPECT_EQ(none.answered(), 0) << qPrintable(none.title());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MeasurementFile, TakenNamesGetACounterAndNoNameLeavesTheDataFolder)
{
    const auto overview = shownOverview();
    SelectCableAndLocation(QStringLiteral("Cable A/1"), QStringLiteral("Sub: North"));
    // Three names within one minute: the first, then _1 and _2 (retried across a minute's end).
    QStringList names;
    // A new minute changes the stamp and starts the counter afresh, so a set of names that crosses
    // it is thrown away and made again, at most three times in all.
    for (int attempt = 0; attempt < 3 && names.size() < 3; ++attempt) {
        names.clear();
        for (int index = 0; index < 3; ++index) {
            names << overview->createUniqueStorageFileName();
            // The file has to exist on disk: a name counts as taken by its file, and without one
            // the same name would come back.
            QFile made(names.constLast());
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        }
        // The last two parts between underscores are the stamp: "Cable_A_1_<8 digits>_<4 digits>"
        // gives "<8 digits>_<4 digits>".
        const QString stamp = QFileInfo(names.constFirst()).completeBaseName().section('_', -2);
        if (!names.constLast().contains(stamp))
            names.clear();
    }
    ASSERT_EQ(names.size(), 3);
    // Cuts the five characters of ".tdac". The "$" in the pattern below then proves that the first
    // name carries no counter.
    const QString base = names.constFirst().chopped(5);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + stampPattern("Sub_ North", "Cable_A_1") +
                                   QStringLiteral("$"))
                    .match(base)
                    .hasMatch())
        << base.toStdString();
    EXPECT_EQ(names.at(1), base + QStringLiteral("_1.tdac"));
    EXPECT_EQ(names.at(2), base + QStringLiteral("_2.tdac"));

    // Both sides are compared in canonical form, as the temporary folder may be reached through a
    // symbolic link.
    const QString root = QDir(folder.path()).canonicalPath();
    // Separators become underscores, so "../../x" is the single folder ".._.._x" and "/etc" is not
    // taken as an absolute path. "CON", a reserved device name on Windows, gets underscores around
    // it. A substation of ".." is treated like an empty one.
    const struct
    {
        const char *near;
        const char *cable;
        const char *folderName; // null: no file name
    } rows[] = {{"../../x", "..", ".._.._x"},
                {"/etc", "/etc/passwd", "_etc"},
                {"CON", "a\\b", "_CON_"},
                {"..", "Cable", nullptr},
                {"", "Cable", nullptr}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.near);
        SelectCableAndLocation(QLatin1String(row.cable), QLatin1String(row.near));
        // A fresh log for each row, so that the message of one rejected substation cannot stand in
        // for the next.
        Testing::LogCapture log;
        const QString name = overview->createUniqueStorageFileName();
        if (!row.folderName) {
            EXPECT_TRUE(name.isEmpty()) << name.toStdString();
            EXPECT_TRUE(log.contains(QStringLiteral(
                "DeviceOverview::createUniqueStorageFileName() the retrieved near end sub station "
                "from the location is an empty string, which is not allowed! Return without file "
                "name creation")));
            continue;
        }
        const QFileInfo info(name);
        // canonicalPath() is empty for a folder that does not exist, so this also shows that the
        // folder was made. A cable name such as "/etc/passwd" that acted as a path would show up
        // as a different folder.
        EXPECT_EQ(info.dir().canonicalPath(),
                  QDir(root).absoluteFilePath(QLatin1String(row.folderName)));
        EXPECT_EQ(info.suffix(), QStringLiteral("tdac"));
    }

    // An empty near-end substation: the button writes nothing.
    auto *button = Child<QPushButton>(*overview, QStringLiteral("btnStorage"));
    // The last row's empty substation is still selected. The direct calls above only made names,
    // so the request is still the default one from SetUp.
    Testing::LogCapture log;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(log.contains(QStringLiteral(
        "DeviceOverview::createStorage() could not create a storage with empty file name")));
    EXPECT_EQ(requested().getStorageStatus(), Request::eDeleted);
    EXPECT_EQ(button->text(), QStringLiteral("Start DAC measurement"));
}

// The test element's comment as the entry holds it.
QString StoredComment(const QString &entryUuid, const QString &elementUuid)
{
    // Called in a polling loop, so each missing link on the way from entry to comment gives an
    // empty string and the next poll tries again.
    const auto entry =
        Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface()->getDataEntryByUuid(
            entryUuid);
    const auto element =
        entry ? entry->getQueryInterface()->getDataElementByUuid(elementUuid) : nullptr;
    const auto data = element ? element->getQueryInterface()->getParsedData() : nullptr;
    if (!data)
        return QString();
    // convert() changes the variant in place, so it works on a copy and leaves the entry's parsed
    // data alone.
    QVariant test = *data;
    if (!test.convert(qMetaTypeId<CommonDRELM::Entries::Test::TestV1>()))
        return QString();
    QVariant meta = test.value<CommonDRELM::Entries::Test::TestV1>().get("MetaData");
    if (!meta.convert(qMetaTypeId<CommonDRELM::Entries::Test::MetaInformationV1>()))
        return QString();
    return meta.value<CommonDRELM::Entries::Test::MetaInformationV1>().get("Comment").toString();
}

TEST_F(MeasurementFile, StartOpensARealMeasurementFileWhereTheSavedCommentReachesTheTest)
{
    // The other cases use a file name that is too long because this plugin may already be loaded
    // when they run; here a file is really made.
    ASSERT_TRUE(Testing::LoadSqliteStoragePlugin());
    CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
    using namespace CommonDRELM::Entries;
    SelectCableAndLocation(QStringLiteral("Cable A/1"), QStringLiteral("Sub: North"));
    auto tester = std::make_shared<Person::PersonV1>();
    tester->set(QStringLiteral("Name"), QStringLiteral("Ada"));
    SelectCatalogEntry(QStringLiteral("tester"), tester, Person::PersonV1::Category());
    auto procedure = std::make_shared<Procedure::ProcedureV1>();
    procedure->set(QStringLiteral("Name"), QStringLiteral("Routine"));
    SelectCatalogEntry(QStringLiteral("procedure"), procedure, Procedure::ProcedureV1::Category());
    ASSERT_TRUE(Write(device->path({"response", "device_status", "device_mode"}),
                      QStringLiteral("dac_mode")));
    // The uuid arrives some time after the device is connected, so it is awaited before a file is
    // asked for.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return !Read(device->path({"device_uuid"})).toString().isEmpty(); }));

    // The device's own storage controller and result handler answer.
    const auto overview = shownOverview();
    auto *button = Child<QPushButton>(*overview, QStringLiteral("btnStorage"));
    QTest::mouseClick(button, Qt::LeftButton);
    // A real database is created by the controller, so this wait gets more time than those for
    // published states.
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return button->text() == "Stop DAC measurement"; }, 15000));
    const QString file =
        Child<QLabel>(*overview, QStringLiteral("lblDataStorageFilePath"))->toolTip();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + stampPattern("Sub_ North", "Cable_A_1") +
                                   QStringLiteral("\\.tdac$"))
                    .match(file)
                    .hasMatch())
        << file.toStdString();
    QFile sqlite(file);
    ASSERT_TRUE(sqlite.open(QIODevice::ReadOnly));
    // Every SQLite 3 file begins with these 15 characters and a zero byte; the explicit length of
    // 16 takes the zero into the comparison.
    EXPECT_EQ(sqlite.read(16), QByteArray("SQLite format 3", 16));

    // A test runs; the operator writes its comment.
    ASSERT_TRUE(Write(device->path({"start_stop_test"}), true));
    const QString current = device->path({"catalog", "test", "current"});
    ASSERT_TRUE(Testing::WaitUntil([&] { return !Read(current).toString().isEmpty(); }, 15000));
    // Both uuids are read while the test runs, since "current" becomes empty when it stops.
    const QString running = Read(current).toString();
    const QString testEntry = Read(device->path({"catalog", "test", "entry"})).toString();
    Widgets::DacInsertComment comment(ElementContext(), device->serial);
    comment.show();
    QTest::mouseClick(Child<QToolButton>(comment, QStringLiteral("btnInsertComment")),
                      Qt::LeftButton);
    // Clicking the button is what makes the editor; there is nothing to type into before.
    ASSERT_TRUE(comment.getCommentEditor());
    QTest::keyClicks(comment.getCommentEditor(), QStringLiteral("Joint 3 wet"));
    ASSERT_TRUE(ClickSaveOfEditor(comment.getCommentEditor()));
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return StoredComment(testEntry, running) == QStringLiteral("Joint 3 wet"); }, 15000));
    // The test is ended, and its end awaited, before the file is closed, so the comment has been
    // checked in the running test.
    ASSERT_TRUE(Write(device->path({"start_stop_test"}), false));
    ASSERT_TRUE(Testing::WaitUntil([&] { return Read(current).toString().isEmpty(); }, 15000));

    // Stopped: the file stays, closed.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(
        Testing::WaitUntil([&] { return button->text() == "Start DAC measurement"; }, 15000));
    // Stopping releases the storage but keeps the file on disk; only the temporary folder removes
    // it after the test.
    EXPECT_TRUE(QFileInfo::exists(file));
}

} // namespace
} // namespace PellwickElementTests
