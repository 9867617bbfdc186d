// Search fields over the elements of a data-repository entry: typed queries, foreign elements and
// the cost of an element that arrives while a query is shown.
#include "Entries/TestEntries.h"
#include "Storages/SqliteTestStorage.h"

#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Test/TestV1.h>
#include <CommonDRELM/Widgets/QueryWidgets/EnumerationPropertySearchWidget.h>
#include <CommonDRELM/Widgets/QueryWidgets/StringPropertySearchWidget.h>
#include <CommonDRELM/Widgets/QueryWidgets/UsedDevicesPropertySearchWidget.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Testing/Helpers.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace TrastorTests {
namespace {

using CommonDRELM::Widgets::QueryWidgets::StringPropertySearchWidget;

} // namespace

// Each test opens a storage of its own in a temporary folder, with one entry named "widgets".
// Tests append elements and read the widgets' answers from queryExecuted, whose arguments are the
// query and the list of matching element uuids.
class EntryQueryWidgetTest : public ::testing::Test
{
protected:
    using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;

    // The steps build on one another: parsers are registered before an entry names one by its key,
    // and the storage is open before the entry is added to it. A failed ASSERT here makes gtest
    // skip the test body, while TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(SqliteStorageLoaded());
        CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
        m_file = m_folder.filePath(QStringLiteral("query.tdac"));
        m_storage = Testing::UniqueName(QStringLiteral("query"));
        ASSERT_TRUE(OpenSqliteStorage(m_storage, m_file, Bramlet::AppData::Storages::Create));
        m_entry =
            addEntry(QStringLiteral("widgets"), CommonDRELM::DataEntryParserKey<WidgetEntryV1>());
        ASSERT_TRUE(m_entry);
    }

    void TearDown() override
    {
        // The fixture lets go of its entry before the storage below it is removed. Widgets and
        // further entries are locals of the test bodies, so they are gone by now.
        m_entry.reset();
        EXPECT_TRUE(RemoveSqliteStorage(m_storage, m_file));
    }

    // The parser key ties the entry to one element type. A failure shows as a null pointer, so
    // callers assert the result before they append.
    EntryPtr addEntry(const QString &name, const QString &parserKey)
    {
        return Utilities::GetAppDataRepositoryInterface()->getDataEntryInterface()->addDataEntry(
            m_storage, m_storage, name, Bramlet::AppData::Custom, parserKey,
            Bramlet::AppData::Volatile);
    }

    // Returns the uuid of the new element, which the searches later report. Without an entry the
    // element goes to "widgets". The counter is raised before use and shared by all entries of the
    // test, so timestamps run 1, 2, 3 and never repeat.
    QString append(const QVariant &value, const EntryPtr &entry = nullptr)
    {
        return (entry ? entry : m_entry)
            ->getManipulationInterface()
            ->appendDataElement(++m_timestamp, Bramlet::AppData::parsed, value,
                                Bramlet::Notification::PostCreate);
    }

    QString appendNamed(const QString &name)
    {
        auto entry = std::make_shared<WidgetEntryV1>();
        entry->set(QStringLiteral("name"), name);
        return append(QVariant::fromValue(entry));
    }

    std::unique_ptr<StringPropertySearchWidget>
    makeSearch(const QString &entryName = QStringLiteral("widgets"),
               const QString &property = QStringLiteral("name"))
    {
        return std::make_unique<StringPropertySearchWidget>(nullptr, m_storage, entryName,
                                                            QStringList{property}, nullptr);
    }

    // Types the text and presses Return; the results of that search.
    static QStringList search(StringPropertySearchWidget &widget, const QString &text)
    {
        // The spy exists before the first key, so it also counts searches that typing alone would
        // start. Typing "north" and pressing Return must give one search in total; one per key
        // would fail the count below.
        QSignalSpy executed(&widget, &StringPropertySearchWidget::queryExecuted);
        auto *edit = widget.findChild<QLineEdit *>(QStringLiteral("editSearch"));
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        // A missing, repeated or different search comes back as a one-item list such as "no search
        // for north". It equals no expected result, not even the empty one, so the failure shows
        // the text in the test output.
        if (executed.count() != 1 || executed.at(0).at(0) != QVariant(text))
            return {QStringLiteral("no search for ") + text};
        return executed.at(0).at(1).toStringList();
    }

    // Waits until a search that follows changes of the entry gives the results.
    static bool resultsBecome(const QSignalSpy &executed, const QStringList &results)
    {
        // Runs the event loop for up to ten seconds. Intermediate results may come first, since
        // just the latest emission is compared, and the order of the uuids counts. The caller's
        // spy has to exist before the change it waits for.
        return QTest::qWaitFor(
            [&] { return !executed.isEmpty() && executed.last().at(1).toStringList() == results; },
            10000);
    }

    QTemporaryDir m_folder;
    QString m_file;
    QString m_storage;
    EntryPtr m_entry;
    quint64 m_timestamp = 0;
};

TEST_F(EntryQueryWidgetTest, WildcardSearchSkipsAForeignElementAndFindsTheMatches)
{
    // The inner type has no functions of its own: the text is searched with wildcards.
    const EntryPtr inners =
        addEntry(QStringLiteral("inners"), CommonDRELM::DataEntryParserKey<InnerEntryV1>());
    ASSERT_TRUE(inners);
    // All labels get the same number, so the label is what tells the elements apart.
    const auto inner = [&](const char *label) {
        return append(QVariant::fromValue(std::make_shared<InnerEntryV1>(MakeInner(label, 1.0))),
                      inners);
    };
    const QString first = inner("north feeder");
    // A plain string is stored in an entry whose parser expects InnerEntryV1. The non-empty uuid
    // proves that it really lies between the matches, so the search has to step over it.
    ASSERT_FALSE(append(QStringLiteral("not an entry"), inners).isEmpty());
    inner("south feeder");
    const QString last = inner("far north");
    const auto widget = makeSearch(QStringLiteral("inners"), QStringLiteral("label"));
    // The text matches anywhere in the label: at the start of "north feeder" and at the end of
    // "far north". Results keep the order of appending.
    EXPECT_EQ(search(*widget, QStringLiteral("north")), (QStringList{first, last}));
    // "?" stands for the "o" and "*" for " feede", so "north feeder" matches. "far north" has no
    // "r" after its "north" and drops out.
    EXPECT_EQ(search(*widget, QStringLiteral("n?rth*r")), QStringList{first});
    EXPECT_EQ(search(*widget, QStringLiteral("east")), QStringList());
}

TEST_F(EntryQueryWidgetTest, ArrivingElementIsEvaluatedAloneAndJoinsTheResults)
{
    QStringList north;
    // Indexes 0, 4, up to 36 are "north", which makes 10 matches among 40 elements.
    for (int index = 0; index < 40; ++index) {
        const QString uuid =
            appendNamed(index % 4 ? QStringLiteral("south") : QStringLiteral("north"));
        if (index % 4 == 0)
            north << uuid;
    }
    const auto widget = makeSearch();
    EXPECT_EQ(search(*widget, QStringLiteral("north")), north);

    QSignalSpy executed(widget.get(), &StringPropertySearchWidget::queryExecuted);
    // The counter is static and the first search has already raised it, so it is reset just before
    // the element arrives. A repeated full search would count 41 here.
    WidgetEntryV1::QueryCalls = 0;
    north << appendNamed(QStringLiteral("north"));
    EXPECT_TRUE(resultsBecome(executed, north));
    EXPECT_EQ(WidgetEntryV1::QueryCalls, 1) << "one element arrived, it alone was evaluated once";

    // A burst: each element is evaluated once however the notices queue up.
    WidgetEntryV1::QueryCalls = 0;
    for (int index = 0; index < 10; ++index)
        north << appendNamed(QStringLiteral("north"));
    // Waiting for the complete list of 21 matches comes before reading the counter, so all ten
    // arrivals are done by then. Evaluating the whole entry again would count 51 at least.
    EXPECT_TRUE(resultsBecome(executed, north));
    EXPECT_EQ(WidgetEntryV1::QueryCalls, 10);

    // An updated element that no longer matches leaves the results.
    executed.clear();
    auto renamed = std::make_shared<WidgetEntryV1>();
    renamed->set(QStringLiteral("name"), QStringLiteral("west"));
    // The value is replaced under the same uuid, so this is a change of a known element and not an
    // arrival. The first match turns from "north" into "west", and the other 20 must stay in their
    // order.
    ASSERT_TRUE(m_entry->getManipulationInterface()->writeDataElementValueByUuid(
        north.first(), Bramlet::AppData::parsed, QVariant::fromValue(renamed)));
    north.removeFirst();
    EXPECT_TRUE(resultsBecome(executed, north));
}

TEST_F(EntryQueryWidgetTest, NothingIsPublishedWhileInitialising)
{
    appendNamed(QStringLiteral("north"));
    appendNamed(QStringLiteral("south"));
    const auto widget = makeSearch();
    // Attached after construction, so signals sent while the widget was built do not count.
    QSignalSpy executed(widget.get(), &StringPropertySearchWidget::queryExecuted);
    widget->startInitialization();
    widget->publish();
    widget->endInitialization();
    // The publish call between start and end is dropped, not postponed: ending the initialisation
    // does not make up for it.
    EXPECT_EQ(executed.count(), 0);
    // The text type's own query compares whole values: the empty text matches none.
    widget->publish();
    ASSERT_EQ(executed.count(), 1);
    EXPECT_EQ(executed.at(0).at(0), QVariant(QString()));
    EXPECT_TRUE(executed.at(0).at(1).toStringList().isEmpty());
}

TEST_F(EntryQueryWidgetTest, UsedDevicesAreOfferedInOrderOfFirstUseAndGrowWithTheTests)
{
    using CommonDRELM::Entries::Test::TestV1;
    const EntryPtr tests =
        addEntry(QStringLiteral("tests"), CommonDRELM::DataEntryParserKey<TestV1>());
    ASSERT_TRUE(tests);
    const auto test = [&](const QStringList &devices) {
        auto made = std::make_shared<TestV1>();
        made->set(QStringLiteral("UsedDevices"), devices);
        return append(QVariant::fromValue(made), tests);
    };
    // "B" is used by both tests but offered once, at the place of its first use: {A, B} and {B, C}
    // give A, B, C. The string stored between them must not stop the collection.
    test({"A", "B"});
    ASSERT_FALSE(append(QStringLiteral("not a test"), tests).isEmpty());
    test({"B", "C"});
    CommonDRELM::Widgets::QueryWidgets::UsedDevicesPropertySearchWidget widget(
        nullptr, m_storage, QStringLiteral("tests"), {QStringLiteral("UsedDevices")}, nullptr);
    auto *choices = widget.findChild<QComboBox *>(QStringLiteral("cbEnumerations"));
    const auto texts = [choices] {
        QStringList shown;
        for (int index = 0; index < choices->count(); ++index)
            shown << choices->itemText(index);
        return shown;
    };
    // The list fills while the event loop runs, so the test waits for the count before it reads
    // the texts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return choices->count() == 3; }, 10000));
    EXPECT_EQ(texts(), (QStringList{"Device #A", "Device #B", "Device #C"}));
    // The query carries the bare identification "A", not the shown text "Device #A". The first
    // item is current without anyone choosing it.
    EXPECT_EQ(widget.getQuery(), QVariant(QStringLiteral("A")));

    test({"D"});
    // The new device is added behind the known ones, so the last item is the one to check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return choices->count() == 4; }, 10000));
    EXPECT_EQ(texts().last(), QStringLiteral("Device #D"));
}

// The choice takes each identification once and only with a text function, and filling it
// publishes nothing; a language change asks the functions again, and an item without one shows
// its identification.
TEST_F(EntryQueryWidgetTest, EnumerationChoicesAreUniqueAndFollowTheLanguage)
{
    CommonDRELM::Widgets::QueryWidgets::EnumerationPropertySearchWidget widget(
        nullptr, m_storage, QStringLiteral("widgets"), {QStringLiteral("name")}, nullptr);
    EXPECT_FALSE(widget.getQuery().isValid()) << "nothing to choose";
    QSignalSpy executed(&widget, &StringPropertySearchWidget::queryExecuted);
    // Counts the runs of the text function. Its number is part of the text, so the shown item
    // tells which run produced it: 1 on insertion, 2 after the language change.
    int calls = 0;
    widget.startInitialization();
    EXPECT_TRUE(widget.insertEnumeration(
        "3", [&calls] { return QStringLiteral("three phases %1").arg(++calls); }, QIcon()));
    EXPECT_FALSE(widget.insertEnumeration(
        "3", [] { return QStringLiteral("again"); }, QIcon()));
    EXPECT_FALSE(widget.insertEnumeration("1", {}, QIcon()));
    widget.endInitialization();
    EXPECT_FALSE(widget.hasEnumeration("1"));
    EXPECT_EQ(executed.count(), 0);
    auto *choices = widget.findChild<QComboBox *>(QStringLiteral("cbEnumerations"));
    ASSERT_EQ(choices->count(), 1);
    // Added directly to the box, past insertEnumeration, with "7" as its item data. This is the
    // item without a text function.
    choices->addItem(QStringLiteral("unnamed"), QStringLiteral("7"));

    QEvent languageChange(QEvent::LanguageChange);
    // sendEvent delivers at once, so the texts can be checked on the next line without waiting.
    QCoreApplication::sendEvent(qApp, &languageChange);
    EXPECT_EQ(choices->itemText(0), QStringLiteral("three phases 2"));
    EXPECT_EQ(choices->itemText(1), QStringLiteral("7"));
    EXPECT_EQ(executed.count(), 0) << "a language change publishes nothing";
    // Outside the initialisation a new current item publishes its query, taken from the item data.
    choices->setCurrentIndex(1);
    ASSERT_EQ(executed.count(), 1);
    EXPECT_EQ(executed.first().at(0), QVariant(QStringLiteral("7")));
}

// The tests' entry appears only after the choice has looked for it.
TEST_F(EntryQueryWidgetTest, UsedDevicesOfAnEntryMadeLaterArePublished)
{
    using CommonDRELM::Entries::Test::TestV1;
    CommonDRELM::Widgets::QueryWidgets::UsedDevicesPropertySearchWidget widget(
        nullptr, m_storage, QStringLiteral("later"), {QStringLiteral("UsedDevices")}, nullptr);
    QSignalSpy executed(&widget, &StringPropertySearchWidget::queryExecuted);
    // Lets work that the widget has queued run while the entry "later" does not exist yet.
    QCoreApplication::processEvents();
    const EntryPtr tests =
        addEntry(QStringLiteral("later"), CommonDRELM::DataEntryParserKey<TestV1>());
    ASSERT_TRUE(tests);
    auto test = std::make_shared<TestV1>();
    test->set(QStringLiteral("UsedDevices"), QStringList{"A"});
    ASSERT_FALSE(append(QVariant::fromValue(test), tests).isEmpty());
    // Nobody touches the box: the arrival of the first device alone has to lead to a search for
    // "A".
    ASSERT_TRUE(QTest::qWaitFor([&executed] { return !executed.isEmpty(); }, 10000));
    EXPECT_EQ(executed.last().at(0), QVariant(QStringLiteral("A")));
}

} // namespace TrastorTests
