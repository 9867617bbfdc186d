/*
 * Checks the bar that shows which catalogue categories are configured, and the monitor that works
 * this out. A category counts as configured when its "current" attribute holds the uuid of an
 * element that its entry contains, so the cases create entries, write uuids to these attributes
 * and watch buttons, label and signals. Changes reach the bar and the monitor's signals through
 * notifications delivered by the event loop, which is why most checks wait. The refresh checks
 * instead ask the monitor to read the stored values at once.
 */
#include "PellwickTestSupport.h"
#include <Testing/FormTree.h>

#include <Catalog/DacConfigurationProgress.h>
#include <DacConfigurationProgressMonitor.h>

#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Customer/CustomerV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>

#include <Shared/Layout/Orientation.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Testing/RecordEntries.h>
#include <Testing/Screenshot.h>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <functional>

namespace PellwickTests {
namespace {

using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;

using Testing::VolatileRecordEntry;

// Stamps the element with the present time and returns the uuid the entry gave it. That uuid is
// what a "current" attribute has to hold for its category to count as configured.
QString AddElement(const EntryPtr &entry)
{
    return entry->getManipulationInterface()->appendDataElement(
        quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
        QStringLiteral("element"), Bramlet::Notification::PostCreate);
}

// Adds the path and the writing of a category's selection to the shared test set-up, so all cases
// address the attributes the same way.
class ConfigurationProgress : public PellwickTest
{
protected:
    // The category is just one part of the path, so the cases also use names of their own, such as
    // "a" or a unique one, which no other test touches.
    QString currentPath(const QString &category) const
    {
        return modulesPath({"catalog", "dac", category, "current"});
    }
    // The result of the write is not looked at. The cases create the attribute beforehand and then
    // wait for the effect on the bar.
    void select(const QString &category, const QString &uuid) const
    {
        AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
            currentPath(category), uuid, Bramlet::Notification::AnyUpdatePoint);
    }
};

// The bar's widgets in the grid cells its description gives: the label over the five category
// buttons, location first.
TEST_F(ConfigurationProgress, FormPlacesTheLabelOverTheCategoryButtons)
{
    const Shared::Layout::Orientation orientation(
        QStringLiteral("TestCatalog"), nullptr, QStringLiteral("bottom"),
        QStringLiteral("DacConfigurationProgress"), {}, {}, QStringLiteral("TestCables"));
    Catalog::DacConfigurationProgress progress(context, orientation);
    // Object name, class and holding layout of each widget expected in the bar.
    const std::vector<Testing::FormObject> rows = {{"labelInformation", "QLabel", "gridLayout"},
                                                   {"btnLocation", "QPushButton", "gridLayout"},
                                                   {"btnTester", "QPushButton", "gridLayout"},
                                                   {"btnCable", "QPushButton", "gridLayout"},
                                                   {"btnCustomer", "QPushButton", "gridLayout"},
                                                   {"btnProcedure", "QPushButton", "gridLayout"}};
    // The deviations are joined into one string, so a failure prints all of them at once. An empty
    // string means that every row was found.
    EXPECT_EQ(Testing::FormObjectsNotHeld(progress, rows).join("; ").toStdString(), "");
    EXPECT_EQ(progress.size(), QSize(488, 51));
    const auto *grid = progress.findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->contentsMargins(), QMargins(0, 6, 0, 0));
    const auto cell = [&](const char *name) {
        // A widget that the grid does not hold has the index -1, and getItemPosition() then leaves
        // these starting values as they are. The comparison fails with {-1, -1, 0, 0}, which is no
        // valid cell.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(progress.findChild<QWidget *>(QLatin1String(name))),
                              &row, &column, &rowSpan, &columnSpan);
        return QList<int>{row, column, rowSpan, columnSpan};
    };
    // Row 0, column 0, one row high and five columns wide: the label spans all the buttons below
    // it.
    EXPECT_EQ(cell("labelInformation"), QList<int>({0, 0, 1, 5}));
    const char *const order[] = {"btnLocation", "btnTester", "btnCable", "btnCustomer",
                                 "btnProcedure"};
    for (int column = 0; column < 5; ++column) {
        SCOPED_TRACE(order[column]);
        EXPECT_EQ(cell(order[column]), QList<int>({1, column, 1, 1}));
        // Equal stretch in all five columns shares spare width evenly among the buttons.
        EXPECT_EQ(grid->columnStretch(column), 1);
        const auto *button = progress.findChild<QPushButton *>(QLatin1String(order[column]));
        EXPECT_TRUE(button->isFlat());
        EXPECT_EQ(button->iconSize(), QSize(24, 24));
        EXPECT_FALSE(button->icon().isNull());
    }
    EXPECT_EQ(grid->rowStretch(1), 1);
    EXPECT_TRUE(progress.findChild<QLabel *>(QStringLiteral("labelInformation"))->font().bold());
    Testing::SaveScreenshot(progress, QStringLiteral("PellwickTests"),
                            QStringLiteral("DacConfigurationProgress"));
}

TEST_F(ConfigurationProgress, ButtonsTurnGreenAsTheSelectionsAreWrittenAndTheLabelListsTheRest)
{
    // Pairs the name used in the attribute path with the classification of the entry that holds
    // the elements; the two need not match, as "tester" takes its elements from the person entry.
    // The order is also that of the names in the label.
    const QList<QPair<QString, QString>> categories{
        {"location", CommonDRELM::Entries::Location::LocationV1::Category()},
        {"tester", CommonDRELM::Entries::Person::PersonV1::Category()},
        {"cable", CommonDRELM::Entries::Cable::CableV1::Category()},
        {"customer", CommonDRELM::Entries::Customer::CustomerV1::Category()},
        {"procedure", CommonDRELM::Entries::Procedure::ProcedureV1::Category()}};
    QMap<QString, QString> uuids;
    for (const auto &[category, classification] : categories) {
        // Every attribute exists and is empty before the bar is built, so all five categories
        // start as missing.
        ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), currentPath(category), QString()));
        uuids.insert(category, AddElement(VolatileRecordEntry(classification)));
        ASSERT_FALSE(uuids.value(category).isEmpty());
    }

    const Shared::Layout::Orientation orientation(
        QStringLiteral("TestCatalog"), nullptr, QStringLiteral("bottom"),
        QStringLiteral("DacConfigurationProgress"), {}, {}, QStringLiteral("TestCables"));
    Catalog::DacConfigurationProgress progress(context, orientation);
    auto *label = progress.findChild<QLabel *>(QStringLiteral("labelInformation"));
    ASSERT_TRUE(label);
    // Compared as QVariant further down, so a property that was never set, being invalid, does not
    // pass for false.
    const auto ready = [&](const char *button) {
        return progress.findChild<QPushButton *>(QLatin1String(button))->property("isReady");
    };
    EXPECT_EQ(label->text(), QStringLiteral("Please configure the following missing categories: "
                                            "Test Location, Tester, Cable, Customer, Test "
                                            "Procedure"));
    EXPECT_EQ(ready("btnCable"), QVariant(false));

    // An element the entry does not hold leaves the category red.
    select(QStringLiteral("cable"), QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    select(QStringLiteral("tester"), uuids.value("tester"));
    // The cable was written first and the tester is the one waited for. Waiting for the cable
    // could not show that it stays red, as it is red from the start.
    ASSERT_TRUE(Testing::WaitUntil([&] { return ready("btnTester").toBool(); }, cWaitMilliseconds));
    EXPECT_EQ(ready("btnCable"), QVariant(false));
    EXPECT_TRUE(progress.findChild<QPushButton *>("btnTester")->styleSheet().contains("#c6e5c6"));
    EXPECT_EQ(label->text(), QStringLiteral("Please configure the following missing categories: "
                                            "Test Location, Cable, Customer, Test Procedure"));

    // Writes all five, which replaces the cable's unknown uuid with a real one and writes the
    // tester's a second time.
    for (const auto &category : categories)
        select(category.first, uuids.value(category.first));
    ASSERT_TRUE(Testing::WaitUntil(
        [&] { return label->text() == QStringLiteral("All categories configured."); },
        cWaitMilliseconds));

    // Emptied again: red, and named after a language change too.
    select(QStringLiteral("cable"), QString());
    ASSERT_TRUE(Testing::WaitUntil([&] { return !ready("btnCable").toBool(); }, cWaitMilliseconds));
    EXPECT_TRUE(progress.findChild<QPushButton *>("btnCable")->styleSheet().contains("#e5c6c6"));
    // Rebuilds the text from the present state, so the label must still name the category that was
    // emptied last.
    progress.retranslateUi();
    EXPECT_EQ(label->text(),
              QStringLiteral("Please configure the following missing categories: Cable"));
}

TEST_F(ConfigurationProgress, ClickingACategoryNavigatesToItsScreenAlsoWhenShown)
{
    const Shared::Layout::Orientation orientation(
        QStringLiteral("TestCatalog"), nullptr, QStringLiteral("bottom"),
        QStringLiteral("DacConfigurationProgress"), {}, {}, QString());
    Catalog::DacConfigurationProgress progress(context, orientation);
    const QString current = modulesPath({"layouts", "TestCatalog", "current_entry"});
    // The shown entry is already the screen that the cable button leads to, so the first click
    // writes a value equal to the stored one.
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), current, QStringLiteral("TestCables")));
    // Writing the shown entry again is an update all the same.
    std::atomic_int updates{0};
    const auto handle = AppConfig()->getNotificationInterface()->registerUpdateExaminer(
        current,
        [&](const QString &, const Bramlet::Notification::UpdatePoint &,
            const Bramlet::Notification::UpdateResult &, const QVariant &,
            const QVariant &) { ++updates; },
        Bramlet::Notification::PostUpdate);
    progress.findChild<QPushButton *>("btnCable")->click();
    // The value alone cannot show that the click did anything, as it was the same before. The
    // counted update shows it.
    EXPECT_EQ(Read(current).toString(), QStringLiteral("TestCables"));
    EXPECT_TRUE(Testing::WaitUntil([&] { return updates == 1; }, cWaitMilliseconds));
    // This time the value does change, so waiting for the new screen's name is enough.
    progress.findChild<QPushButton *>("btnLocation")->click();
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return Read(current).toString() == QStringLiteral("TestLocations"); },
        cWaitMilliseconds));
}

TEST_F(ConfigurationProgress, MonitorCountsOnlyRequiredElementsAndRefreshesOnRequest)
{
    const QString classification = Testing::UniqueName(QStringLiteral("progress"));
    const auto entry = VolatileRecordEntry(classification);
    const QString element = AddElement(entry);
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), currentPath("a"), QString()));
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), currentPath("b"), QString()));

    DacConfigurationProgressMonitor monitor;
    // Both spies are connected before the first call, since the monitor emits during the calls
    // themselves and an earlier signal would be lost.
    QSignalSpy complete(&monitor,
                        &DacConfigurationProgressMonitor::progressCompletionStatusChanged);
    QSignalSpy elements(&monitor, &DacConfigurationProgressMonitor::progressElementStatusChanged);
    EXPECT_TRUE(monitor.isConfigurationComplete(false)) << "nothing to configure";
    // takeFirst() removes the report as it is checked, so the next check sees only what came
    // later.
    EXPECT_EQ(complete.takeFirst(), QVariantList{true});

    // An element without an attribute path is refused and no status is reported for it.
    EXPECT_FALSE(monitor.addProgressElement("a", QString(), classification, "drelm", true));
    EXPECT_TRUE(elements.isEmpty());
    EXPECT_TRUE(monitor.addProgressElement("b", currentPath("b"), classification, "drelm", false));
    EXPECT_EQ(elements.takeFirst(), (QVariantList{"b", false}));
    // Element "b" is registered but has no selection, yet it was added as not required and so does
    // not hold up completion.
    EXPECT_TRUE(monitor.isConfigurationComplete(false)) << "an optional element never counts";

    EXPECT_TRUE(monitor.addProgressElement("a", currentPath("a"), classification, "drelm", true));
    EXPECT_EQ(elements.takeFirst(), (QVariantList{"a", false}));
    // Element "a" is required and its attribute is empty, so the same question now gets the
    // opposite answer.
    EXPECT_FALSE(monitor.isConfigurationComplete(false));

    // Stored, its notification not yet delivered (this thread serves no events meanwhile): only
    // the refresh sees it, and it reports no element.
    ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), currentPath("a"), element));
    // Remembers the number of reports so far, to show below that the refresh adds none.
    const int reported = elements.size();
    // Without refresh the monitor answers from the state it last learned of, which is still the
    // empty selection. With refresh it reads the store and finds the element.
    EXPECT_FALSE(monitor.isConfigurationComplete(false));
    EXPECT_TRUE(monitor.isConfigurationComplete(true));
    EXPECT_EQ(elements.size(), reported);

    // The notification reports the element, then the completion.
    ASSERT_TRUE(Testing::WaitUntil(
        [&] {
            // Searches all reports and not just the last, as the awaited one need not be the only
            // one that arrives.
            return std::any_of(elements.cbegin(), elements.cend(), [](const QVariantList &report) {
                return report == QVariantList{"a", true};
            });
        },
        cWaitMilliseconds));
    EXPECT_EQ(complete.takeLast(), QVariantList{true});
}

// A refresh reads the selection stored at that moment, also from an attribute made only after the
// element was added, or deleted and made again.
TEST_F(ConfigurationProgress, RefreshReadsTheSelectionStoredNowWhateverBecameOfItsAttribute)
{
    const QString classification = Testing::UniqueName(QStringLiteral("progress"));
    const QString element = AddElement(VolatileRecordEntry(classification));
    const QString path = currentPath(Testing::UniqueName(QStringLiteral("selection")));
    DacConfigurationProgressMonitor monitor;
    // Adding succeeds although there is no attribute at the path yet. Only the empty path of the
    // case above is refused.
    ASSERT_TRUE(monitor.addProgressElement("a", path, classification, "drelm", true));

    const auto manipulation = AppConfig()->getAttributesManipulationInterface();
    const auto remove = [&] {
        return manipulation->deleteAttribute(path, Bramlet::Notification::PostDelete);
    };
    const auto create = [&](const QString &uuid) {
        return Testing::CreateAttribute(AppConfig(), path, uuid);
    };
    const auto write = [&](const QString &uuid) {
        return Testing::WriteAttribute(AppConfig(), path, uuid);
    };
    // Well formed as a uuid, but the entry holds no element with it.
    const QString unknown = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
    // The rows build on one another and must stay in this order: each change starts from the
    // attribute its predecessor left. "Written again" needs the attribute that was cleared, and
    // the last row deletes the existing one before making it anew.
    const struct
    {
        const char *name;
        // Each lambda has its own type, and std::function lets them share one column.
        std::function<bool()> change;
        bool complete;
    } rows[] = {
        {"no attribute yet", [] { return true; }, false},
        {"made holding the element", [&] { return create(element); }, true},
        {"cleared", [&] { return write(QString()); }, false},
        {"written again", [&] { return write(element); }, true},
        {"deleted", remove, false},
        {"made again holding the element", [&] { return create(element); }, true},
        {"made again holding an unknown uuid", [&] { return remove() && create(unknown); }, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.change());
        // No events are served between the change and this call, so the answer has to come from
        // the stored value and not from a notification.
        EXPECT_EQ(monitor.isConfigurationComplete(true), row.complete);
    }
}

} // namespace
} // namespace PellwickTests
