// The connection line on the DAC connection manager's counter, and the widgets that insert a
// test comment and a shot.
#include "ElementTestSupport.h"

#include <LayoutElements/ConnectionStatusLabel.h>
#include <Widgets/DacInsertComment.h>
#include <Widgets/InsertShot.h>

#include <CommonDRELM/Connections/ActiveConnectionsCounter.h>
#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/Widgets/NumericLineEdit.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Testing/SignalRecorder.h>

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace PellwickElementTests {
namespace {

using LayoutElements::ConnectionStatusLabel;

const QString cNoConnection =
    QStringLiteral("No connection established. Please connect to a device.");
const QString cOneConnection = QStringLiteral("Connection established, please select next task");

// Counts the successful updates of the attribute to the value, which come from the
// notification pool.
class UpdateCounter
{
public:
    UpdateCounter(const QString &path, const QString &value)
        : m_value(value)
        , m_wrapper(path, true, true)
        , m_updates(&m_wrapper, &Utilities::NotificationWrapper::updateSuccessful)
    {}
    QString history() const
    {
        QString text;
        for (const auto &update : m_updates.records())
            text += update.at(2).toString() + QStringLiteral("->") + update.at(1).toString() + ";";
        return text;
    }
    int count() const
    {
        int updates = 0;
        for (const auto &update : m_updates.records())
            updates += update.at(1).toString() == m_value ? 1 : 0;
        return updates;
    }

private:
    QString m_value;
    Utilities::NotificationWrapper m_wrapper;
    Testing::SignalRecorder m_updates;
};

TEST(ConnectionStatusLabelElement, CaptionCountsEstablishedTestSetsAndTheButtonOpensTheManager)
{
    // The protocol module publishes the counter before the element is made.
    auto warmUp = ConnectedDevice::Connect();
    ASSERT_TRUE(warmUp);
    warmUp.reset();

    const auto element = ShownElement<ConnectionStatusLabel>("ConnectionStatusLabel", QString());
    auto *caption = Child<QLabel>(*element, QStringLiteral("labelCaption"));
    auto *button = Child<QPushButton>(*element, QStringLiteral("btnNewConnection"));
    EXPECT_EQ(caption->text(), cNoConnection);
    EXPECT_TRUE(button->isVisible());

    auto first = ConnectedDevice::Connect();
    ASSERT_TRUE(first);
    ASSERT_TRUE(Testing::WaitUntil([&] { return caption->text() == cOneConnection; }));
    EXPECT_FALSE(button->isVisible());
    auto second = ConnectedDevice::Connect();
    ASSERT_TRUE(second);
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return caption->text() ==
               QStringLiteral("There are 2 DAC devices connected, please select a device");
    }));
    Screenshot(*element, QStringLiteral("ConnectionStatusLabel"));
    first.reset();
    second.reset();
    ASSERT_TRUE(Testing::WaitUntil([&] { return caption->text() == cNoConnection; }));
    EXPECT_TRUE(button->isVisible());

    // Pressed again while the manager is shown: nothing more is written.
    // The counter watches before "Home" is written and has heard it before the click: a watcher
    // made later can report the attribute's creation late, as one more update.
    const QString active = NavigationPath({"active"});
    UpdateCounter updates(active, QStringLiteral("ConnectionManager"));
    ASSERT_TRUE(Write(active, QStringLiteral("Home")));
    ASSERT_TRUE(Testing::WaitUntil([&] { return updates.history().endsWith("->Home;"); }))
        << updates.history().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(Testing::WaitUntil([&] { return updates.count() >= 1; }));
    EXPECT_EQ(Read(active).toString(), QStringLiteral("ConnectionManager"));
    QTest::mouseClick(button, Qt::LeftButton);
    Testing::WaitUntil([] { return false; }, 200);
    EXPECT_EQ(updates.count(), 1) << updates.history().toStdString();
}

TEST(ConnectionStatusLabelElement, CounterPublishedLaterTakesEffectWithItsNextChange)
{
    ASSERT_TRUE(AppConfig());
    auto context = std::make_shared<Shared::GuiContexts::GuiContexts>();
    context->setGuiContextByType(Shared::GuiContexts::Modules,
                                 {QStringLiteral("pellwick_element_tests"),
                                  Testing::UniqueName(QStringLiteral("late_counter"))});
    ConnectionStatusLabel element(context, ElementOrientation("Status", QString()));
    element.show();
    auto *caption = Child<QLabel>(element, QStringLiteral("labelCaption"));

    const auto counter = std::make_shared<CommonDRELM::Connections::ActiveConnectionsCounter>();
    counter->onConnectionEvent(CommonDRELM::Established, QStringLiteral("c1"));
    ASSERT_TRUE(Write(AppConfig()->getPathFromPathElements(
                          context->getGuiContextByType(Shared::GuiContexts::Modules) +
                          QStringList{"classes", "dac", "dac_drelm_1", "active_connections"}),
                      QVariant::fromValue(counter)));
    Testing::WaitUntil([] { return false; }, 200);
    EXPECT_EQ(caption->text(), cNoConnection) << "the caption waits for the counter's signal";

    // Connecting and disconnected entries do not count.
    counter->onConnectionEvent(CommonDRELM::Established, QStringLiteral("c2"));
    counter->onConnectionEvent(CommonDRELM::Failed, QStringLiteral("c3"));
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return caption->text() ==
               QStringLiteral("There are 2 DAC devices connected, please select a device");
    }));
    counter->onConnectionEvent(CommonDRELM::Disconnected, QStringLiteral("c1"));
    counter->onConnectionEvent(CommonDRELM::Connecting, QStringLiteral("c2"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return caption->text() == cNoConnection; }));
    EXPECT_TRUE(Child<QPushButton>(element, QStringLiteral("btnNewConnection"))->isVisible());
}

Utilities::Conversion::NamedConverter HighVoltageConverter()
{
    static const bool loaded = [] {
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            ElementContext(), {QStringLiteral(PELLWICK_TEST_CONVERSIONS_DIR)});
        return true;
    }();
    Q_UNUSED(loaded)
    // Every call: another case may have set the language back since the first one.
    qApp->setProperty("current_language", QLocale::c());
    return Utilities::Conversion::NamedConverter(ElementContext(),
                                                 QStringLiteral("DrelmHighVoltageConversion"),
                                                 [] { return QLocale::c(); }, {}, {});
}

TEST(InsertShotWidget, TypedVoltageBecomesTheInsertRequestAndClosesTheWidget)
{
    ASSERT_TRUE(AppConfig());
    const auto converter = HighVoltageConverter();
    const auto request =
        CommonDRELM::Devices::DacDeviceContextVisitor(ElementContext(), Testing::UniqueName("SHOT"))
            .getRequestContext();
    const QString navigation = AppConfig()->getPathFromPathElements(
        request->getGuiContextByType(Shared::GuiContexts::Modules) +
        QStringList{"procedure_navigation"});
    ASSERT_TRUE(Write(navigation, QString()));

    Widgets::InsertShot unbound(converter);
    auto *unboundEdit =
        Child<Utilities::Widgets::NumericLineEdit>(unbound, QStringLiteral("wInsertValue"));
    EXPECT_FALSE(unbound.setTarget(request, QString(), QStringLiteral("10 kV")));
    EXPECT_FALSE(unbound.setTarget(nullptr, QStringLiteral("procedure_navigation"), QString()));
    EXPECT_FALSE(unboundEdit->isEnabled());

    Widgets::InsertShot shot(converter);
    ASSERT_TRUE(
        shot.setTarget(request, QStringLiteral("procedure_navigation"), QStringLiteral("8.0 kV")));
    auto *edit = Child<QLineEdit>(shot, QStringLiteral("edtCount"));
    EXPECT_EQ(edit->text(), QStringLiteral("8.0 kV"));
    EXPECT_TRUE(Child<Utilities::Widgets::NumericLineEdit>(shot, QStringLiteral("wInsertValue"))
                    ->isEnabled());
    shot.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shot));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(Testing::WaitUntil([&] { return !Read(navigation).toString().isEmpty(); }));
    const QString expectedValue = converter.convertValue(12.0);
    EXPECT_EQ(Read(navigation).toString(),
              QStringLiteral(R"({"navigate":"insert","type":"","value":"%1"})").arg(expectedValue));
    EXPECT_TRUE(expectedValue.startsWith(QStringLiteral("12"))) << expectedValue.toStdString();
    EXPECT_EQ(edit->text(), expectedValue);
    EXPECT_TRUE(Testing::WaitUntil([&] { return !shot.isVisible(); }));
}

TEST(DacInsertCommentWidget, EditorStartsFromTheStoredCommentAndSavingWritesTheTestComment)
{
    ASSERT_TRUE(AppConfig());
    const QString serial = Testing::UniqueName(QStringLiteral("COMMENT"));
    const QString devicePath = ModulesPath({"dac", "devices", serial});
    const auto entries = Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface();
    auto entry = entries->getDataEntryByName(CommonDRELM::Entries::Test::TestV1::Category(),
                                             QStringLiteral("drelm"));
    if (!entry)
        entry = entries->addDataEntry(QString(), CommonDRELM::Entries::Test::TestV1::Category(),
                                      QStringLiteral("drelm"), Bramlet::AppData::Text, QString(),
                                      Bramlet::AppData::Volatile);
    ASSERT_TRUE(entry);
    CommonDRELM::Entries::Test::MetaInformationV1 meta;
    meta.set(QStringLiteral("Comment"), QStringLiteral("Joint 3 wet"));
    auto test = std::make_shared<CommonDRELM::Entries::Test::TestV1>();
    test->set(QStringLiteral("MetaData"), QVariant::fromValue(meta));
    const QString uuid = entry->getManipulationInterface()->appendDataElement(
        quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
        QVariant::fromValue(CommonDRELM::DataEntryPtr(test)), Bramlet::Notification::PostCreate);
    ASSERT_FALSE(uuid.isEmpty());
    ASSERT_TRUE(Write(
        AppConfig()->getPathFromPathElements({devicePath, "catalog", "test", "current"}), uuid));
    const QString comment = AppConfig()->getPathFromPathElements({devicePath, "test_comment"});
    ASSERT_TRUE(Write(comment, QString()));

    Widgets::DacInsertComment widget(ElementContext(), serial);
    widget.show();
    auto *button = Child<QToolButton>(widget, QStringLiteral("btnInsertComment"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Insert comment for the test"));
    widget.onEnableInsertButton(false);
    EXPECT_FALSE(button->isEnabled());
    widget.onEnableInsertButton(true);

    // Typed but not saved: the next press starts from the stored comment again.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(widget.getCommentEditor());
    QTextEdit *editor = widget.getCommentEditor();
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("Joint 3 wet"));
    QTest::keyClicks(editor, QStringLiteral(" and muddy"));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(widget.getCommentEditor());
    EXPECT_EQ(widget.getCommentEditor()->toPlainText(), QStringLiteral("Joint 3 wet"));

    editor = widget.getCommentEditor();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Termination replaced"));
    ASSERT_TRUE(ClickSaveOfEditor(editor));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return Read(comment).toString() == QStringLiteral("Termination replaced"); }));
    // The editor went with its floating window.
    EXPECT_TRUE(Testing::WaitUntil([&] { return !widget.getCommentEditor(); }));
}

} // namespace
} // namespace PellwickElementTests
