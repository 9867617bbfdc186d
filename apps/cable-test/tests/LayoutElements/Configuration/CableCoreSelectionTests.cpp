/*
 * Checks how the core selection fills its combo box from a cable and keeps the chosen core in step
 * with a stored attribute. For the device variant, the tests put a cable into the catalogue and
 * store its uuid as the device's current cable; the selection then refills its list and writes the
 * first core to "cable_core_name". The analysis variant takes the cores from the cable of the
 * opened test and may offer "All" in front of them. Most tests store "unset" before the step under
 * test, so that a value written by the selection can be told from an old one. The last test
 * creates the elements through the layout factory by identifier.
 */
#include "../Analysis/AnalysisLayoutTestSupport.h"
#include "ConfigurationTestSupport.h"

#include <LayoutElements/CableCoreNameSelection.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Testing/LogCapture.h>

#include <QComboBox>
#include <QEvent>

namespace ConfigurationTests {

namespace {

using Selection = LayoutElements::CableCoreNameSelection;
using CommonDRELM::Entries::Cable::CableCoreV1;
using CommonDRELM::Entries::Cable::CableV1;

// An empty name still yields a core. The selection names such a core by its position, so {"L1",
// ""} is expected to be listed as L1 and L2.
QList<CableCoreV1> CoreSelectionCores(const QStringList &names)
{
    QList<CableCoreV1> cores;
    for (const QString &name : names) {
        CableCoreV1 core;
        core.set(QStringLiteral("Name"), name);
        cores << core;
    }
    return cores;
}

// The (text, value) pairs of the combo box.
QList<QPair<QString, QString>> CoreSelectionEntries(const QComboBox &box)
{
    QList<QPair<QString, QString>> entries;
    for (int index = 0; index < box.count(); ++index)
        entries.append({box.itemText(index), box.itemData(index).toString()});
    return entries;
}

class DeviceCoreSelectionTest : public ConfigurationTest
{
protected:
    void SetUp() override
    {
        ConfigurationTest::SetUp();
        // A serial number of its own gives each test a separate attribute path, so values of one
        // test can't be taken for those of another.
        serial = Testing::UniqueName(QStringLiteral("DAC-CORES"));
        // A marker that none of the cores used here has as its name; it disappears as soon as the
        // selection writes.
        ASSERT_TRUE(Store(devicePath({"cable_core_name"}), QStringLiteral("unset")));
    }
    QString devicePath(const QStringList &elements) const
    {
        return modulesPath(QStringList{"dac", "devices", serial} + elements);
    }
    // A cable of the catalogue with cores of the names; its uuid.
    QString catalogueCable(const QStringList &coreNames) const
    {
        CableV1 cable;
        cable.set(QStringLiteral("Cores"), QVariant::fromValue(CoreSelectionCores(coreNames)));
        return AnalysisTests::AppendVolatile(QStringLiteral("drelm"), cable);
    }
    // Storing the uuid is what makes a shown selection list the cable's cores, so the cable has to
    // be in the catalogue before.
    bool selectCable(const QString &uuid) const
    {
        return Store(devicePath({"catalog", "cable", "current"}), uuid);
    }
    std::unique_ptr<Selection> shownSelection()
    {
        auto selection = make<Selection>(QStringLiteral("CableCoreNameSelection"),
                                         QJsonObject{{"serial_number", serial}});
        // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and can't
        // be used in a function that returns one.
        EXPECT_TRUE(show(*selection, QSize(240, 30)));
        return selection;
    }

    QString serial;
};

// One selection stays shown through all rows, so each row after the first also checks the change
// from the previous cable, down to emptying a filled list.
TEST_F(DeviceCoreSelectionTest, ListsTheCoresOfTheCurrentCableAndWritesTheFirst)
{
    struct Row
    {
        const char *name;
        QStringList cores; // of a catalogue cable; null for a uuid the catalogue does not hold
        // False stores a fresh uuid that was never appended to the catalogue.
        bool known;
        QList<QPair<QString, QString>> entries;
        // A choice needs at least two entries; with one or none the box is disabled.
        bool enabled;
    };
    const QList<Row> rows{
        {"second core without name", {"L1", ""}, true, {{"L1", "L1"}, {"L2", "L2"}}, true},
        {"three named", {"A", "B", "C"}, true, {{"A", "A"}, {"B", "B"}, {"C", "C"}}, true},
        {"one core", {"N"}, true, {{"N", "N"}}, false},
        {"no cores", {}, true, {}, false},
        {"unknown cable", {}, false, {}, false}};
    auto selection = shownSelection();
    auto *box = child<QComboBox>(*selection, QStringLiteral("cbCoreNames"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Created anew for each row, so the message looked for below can't stem from an earlier
        // one.
        Testing::LogCapture log;
        const QString uuid =
            row.known ? catalogueCable(row.cores) : Testing::UniqueName(QStringLiteral("missing"));
        // Without this reset the last row could pass untested: "no cores" leaves an empty value
        // behind, which is just what "unknown cable" expects.
        ASSERT_TRUE(Store(devicePath({"cable_core_name"}), QStringLiteral("unset")));
        ASSERT_TRUE(selectCable(uuid));
        // With no entries the attribute is expected to become empty, not to keep "unset".
        const QString first = row.entries.isEmpty() ? QString() : row.entries.first().second;
        EXPECT_TRUE(Holds(devicePath({"cable_core_name"}), first));
        // The notice of the reset to "unset" may come after the refill.
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return CoreSelectionEntries(*box) == row.entries &&
                   box->currentIndex() == (row.entries.isEmpty() ? -1 : 0);
        }));
        EXPECT_EQ(box->isEnabled(), row.enabled);
        if (!row.known) {
            EXPECT_TRUE(log.contains(QStringLiteral("CableCoreNameSelection::"
                                                    "GetCableCoreListFromCableMonitor() called "
                                                    "with invalid cable uuid=") +
                                     uuid));
        }
    }
}

TEST_F(DeviceCoreSelectionTest, FollowsTheAttributeAndWritesTheOperatorsChoice)
{
    ASSERT_TRUE(selectCable(catalogueCable({"L1", "", ""})));
    auto selection = shownSelection();
    auto *box = child<QComboBox>(*selection, QStringLiteral("cbCoreNames"));
    ASSERT_TRUE(Holds(devicePath({"cable_core_name"}), QStringLiteral("L1")));
    ASSERT_EQ(box->count(), 3);

    // Stands for the operator's pick. Index 2 is the third core, which has no name of its own and
    // is therefore written as "L3".
    box->setCurrentIndex(2);
    EXPECT_TRUE(Holds(devicePath({"cable_core_name"}), QStringLiteral("L3")));

    // The opposite direction: a value stored from outside moves the box to the matching entry,
    // here L2 at index 1.
    ASSERT_TRUE(Store(devicePath({"cable_core_name"}), QStringLiteral("L2")));
    EXPECT_TRUE(Testing::WaitUntil([&] { return box->currentIndex() == 1; }));

    // A value no entry holds: no current entry, nothing written back.
    ASSERT_TRUE(Store(devicePath({"cable_core_name"}), QStringLiteral("L9")));
    EXPECT_TRUE(Testing::WaitUntil([&] { return box->currentIndex() == -1; }));
    EXPECT_EQ(Read(devicePath({"cable_core_name"})).toString(), QStringLiteral("L9"));

    // A language change keeps the chosen core.
    ASSERT_TRUE(Store(devicePath({"cable_core_name"}), QStringLiteral("L3")));
    ASSERT_TRUE(Testing::WaitUntil([&] { return box->currentIndex() == 2; }));
    QWidget host;
    selection->setParent(&host);
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers the event before it returns, so the checks below need no wait.
    QCoreApplication::sendEvent(selection.get(), &change);
    EXPECT_EQ(box->count(), 3);
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(Read(devicePath({"cable_core_name"})).toString(), QStringLiteral("L3"));
    // The host is declared after the selection and is destroyed first, and it would delete its
    // child, which the unique_ptr would then delete again. Resetting here, while the host still
    // lives, removes the child from it. Checks between setParent() and this line must not be
    // ASSERTs, since those would return before the reset.
    selection.reset();
}

// The catalogue names the cable again once its cores were edited: the new cores are listed and
// the first is written, over the operator's earlier choice.
TEST_F(DeviceCoreSelectionTest, TheShownCableNamedAgainWithChangedCoresListsThemAnew)
{
    AnalysisTests::EntryPtr entry;
    CableV1 cable;
    cable.set(QStringLiteral("Cores"), QVariant::fromValue(CoreSelectionCores({"A", "B"})));
    // The entry is kept as well, because the edit below goes through its query interface.
    const QString uuid = AnalysisTests::AppendVolatile(QStringLiteral("drelm"), cable, &entry);
    ASSERT_TRUE(entry);
    ASSERT_TRUE(selectCable(uuid));
    auto selection = shownSelection();
    auto *box = child<QComboBox>(*selection, QStringLiteral("cbCoreNames"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return box->count() == 2; }));
    // Moves away from the first entry, so that the later write of "X" is seen to replace a choice
    // and not just a default.
    box->setCurrentIndex(1);
    ASSERT_TRUE(Holds(devicePath({"cable_core_name"}), QStringLiteral("B")));

    CableV1 edited;
    edited.set(QStringLiteral("Cores"), QVariant::fromValue(CoreSelectionCores({"X", "Y", "Z"})));
    const auto element = entry->getQueryInterface()->getDataElementByUuid(uuid);
    ASSERT_TRUE(element);
    ASSERT_TRUE(element->getManipulationInterface()->updateElement(
        Bramlet::AppData::parsed, QVariant::fromValue(edited), 1, true,
        Bramlet::Notification::PostUpdate));
    // The cores as the catalogue now holds them.
    QList<QPair<QString, QString>> entries;
    // The expected list is read back from the catalogue instead of being spelled out, so it
    // follows whatever the catalogue holds after the edit.
    for (const auto &core : Selection::GetCableCoreListFromCableMonitor(uuid)) {
        const QString name = core.get(QStringLiteral("Name")).toString();
        entries.append({name, name});
    }
    // These two checks make sure that the edit has arrived. If the catalogue still held A and B,
    // the comparison below would expect the old list.
    ASSERT_GE(entries.size(), 3);
    ASSERT_EQ(entries.first().first, QStringLiteral("X"));
    // The uuid is the same as before. A selection that refilled just for a different uuid would
    // miss the new cores.
    ASSERT_TRUE(selectCable(uuid));
    EXPECT_TRUE(Testing::WaitUntil([&] { return CoreSelectionEntries(*box) == entries; }));
    EXPECT_TRUE(Holds(devicePath({"cable_core_name"}), QStringLiteral("X")));
    EXPECT_EQ(box->currentIndex(), 0);
}

// The box is enabled when two conditions hold together: the host allows it and there is more than
// one entry. The steps change one condition at a time.
TEST_F(DeviceCoreSelectionTest, TheHostEnablesTheSelectionOnlyWithSeveralCores)
{
    ASSERT_TRUE(selectCable(catalogueCable({"L1", "L2"})));
    auto selection = shownSelection();
    auto *box = child<QComboBox>(*selection, QStringLiteral("cbCoreNames"));
    ASSERT_TRUE(Testing::WaitUntil([&] { return box->count() == 2; }));
    EXPECT_TRUE(box->isEnabled());
    selection->onCableCoreNameSelectionEnabled(false);
    EXPECT_FALSE(box->isEnabled());
    selection->onCableCoreNameSelectionEnabled(true);
    EXPECT_TRUE(box->isEnabled());

    // A new cable keeps the host's choice.
    selection->onCableCoreNameSelectionEnabled(false);
    // The cables have 2, 3 and 1 cores, so the count alone shows that the refill for the new cable
    // has happened.
    ASSERT_TRUE(selectCable(catalogueCable({"A", "B", "C"})));
    ASSERT_TRUE(Testing::WaitUntil([&] { return box->count() == 3; }));
    EXPECT_FALSE(box->isEnabled());
    ASSERT_TRUE(selectCable(catalogueCable({"A"})));
    ASSERT_TRUE(Testing::WaitUntil([&] { return box->count() == 1; }));
    // The host's permission doesn't override the rule on the count: a single entry stays disabled.
    selection->onCableCoreNameSelectionEnabled(true);
    EXPECT_FALSE(box->isEnabled());
}

class AnalysisCoreSelectionTest : public AnalysisLayoutTests::AnalysisLayoutTest
{};

// "All" comes first when there are several cores and carries an empty value, so showing the
// selection writes an empty name; a single core is listed alone and written by its name. The first
// and third rows share topology 0 but differ in "All", so the number of cores decides and not the
// topology.
TEST_F(AnalysisCoreSelectionTest, ListsTheTestsCoresWithAllForSeveralOrNone)
{
    struct Row
    {
        const char *name;
        int topology;
        QStringList cores;
        QList<QPair<QString, QString>> entries;
        bool enabled;
    };
    const QList<Row> rows{{"one core", 0, {"L1"}, {{"L1", "L1"}}, false},
                          {"three cores",
                           3,
                           {"L1", "L2", "L3"},
                           {{"All", ""}, {"L1", "L1"}, {"L2", "L2"}, {"L3", "L3"}},
                           true},
                          {"second core without name",
                           0,
                           {"L1", ""},
                           {{"All", ""}, {"L1", "L1"}, {"L2", "L2"}},
                           true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Gives each row a fresh fixture. gtest calls SetUp() and TearDown() once around the whole
        // test, so the first pass undoes gtest's SetUp(), and the SetUp() of the last pass is
        // matched by gtest's own TearDown().
        TearDown();
        SetUp();
        CableV1 cable = AnalysisLayoutTests::TestCable(500.0, row.topology);
        cable.set(QStringLiteral("Cores"), QVariant::fromValue(CoreSelectionCores(row.cores)));
        open(QStringLiteral("dac"), cable);
        // Stored before the selection is shown, since showing it is what triggers the write
        // checked at the end of the row.
        setInstanceValue({"cable_core_name"}, QStringLiteral("unset"));
        auto selection = shown<Selection>(QStringLiteral("CableCoreNameSelectionAnalysis"));
        auto *box = selection->findChild<QComboBox *>(QStringLiteral("cbCoreNames"));
        ASSERT_TRUE(box);
        EXPECT_EQ(CoreSelectionEntries(*box), row.entries);
        EXPECT_EQ(box->currentIndex(), 0);
        EXPECT_EQ(box->isEnabled(), row.enabled);
        EXPECT_TRUE(Holds(instancePath({"cable_core_name"}), row.entries.first().second));
    }
}

// Here the attribute keeps "unset". The device variant differs: for a cable without cores or an
// unknown uuid it writes an empty value.
TEST_F(AnalysisCoreSelectionTest, ATestWithoutCableLeavesTheListEmpty)
{
    open(QStringLiteral("dac"), std::nullopt);
    setInstanceValue({"cable_core_name"}, QStringLiteral("unset"));
    auto selection = shown<Selection>(QStringLiteral("CableCoreNameSelectionAnalysis"));
    auto *box = selection->findChild<QComboBox *>(QStringLiteral("cbCoreNames"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->count(), 0);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(PellwickTests::Read(instancePath({"cable_core_name"})).toString(),
              QStringLiteral("unset"));
}

// The elements by identifier, each of its class; the analysis identifier gives the analysis
// variant (with "All" for several cores), the device identifier the device variant.
TEST_F(AnalysisCoreSelectionTest, HostFactoryCreatesEachElementByItsIdentifier)
{
    CableV1 cable = AnalysisLayoutTests::TestCable(500.0, 3);
    cable.set(QStringLiteral("Cores"), QVariant::fromValue(CoreSelectionCores({"L1", "L2", "L3"})));
    open(QStringLiteral("dac"), cable);
    const auto host = std::make_shared<Shared::Layout::LayoutElementsFactory>();
    EXPECT_GT(Shared::Layout::RegisterModuleLayoutElements(host), 0);
    const struct
    {
        const char *identifier;
        const char *className;
        // Both selection identifiers give the same class, so this count is what tells the variants
        // apart: "All" and three cores make 4 for the analysis variant, while the device variant
        // lists nothing here.
        int entries; // once shown; -1 for a page
    } rows[] = {
        {"DacMeasurementConfiguration",
         "LayoutElements::Configuration::DacMeasurementConfiguration", -1},
        {"DacAnalysisConfiguration", "LayoutElements::Configuration::DacAnalysisConfiguration", -1},
        {"CableCoreNameSelection", "LayoutElements::CableCoreNameSelection", 0},
        {"CableCoreNameSelectionAnalysis", "LayoutElements::CableCoreNameSelection", 4}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.identifier);
        const QString id = QString::fromLatin1(row.identifier);
        ASSERT_TRUE(host->getRegisteredProductIdentifier().contains(id));
        // The caller owns the product. The check for a null parent below confirms that no other
        // widget will delete it too.
        std::unique_ptr<QWidget> element(host->createProduct(id, context, orientation(id)));
        ASSERT_TRUE(element);
        EXPECT_STREQ(element->metaObject()->className(), row.className);
        EXPECT_EQ(element->parent(), nullptr);
        // Pages are checked for their class and parent and are not shown.
        if (row.entries < 0)
            continue;
        element->show();
        auto *box = element->findChild<QComboBox *>(QStringLiteral("cbCoreNames"));
        ASSERT_TRUE(box);
        EXPECT_TRUE(Testing::WaitUntil([&] { return box->count() == row.entries; }));
    }
    // Undoes the registration above. The created elements are gone by now, each deleted at the end
    // of its pass through the loop.
    Shared::Layout::UnregisterModuleLayoutElements(host);
}

} // namespace

} // namespace ConfigurationTests
