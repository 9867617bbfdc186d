/*
 * Drives the catalogue editor page through its own widgets, as an operator would, and then checks
 * both what reached the catalogue and what the page shows. The fixture opens a catalogue first,
 * and the page is built later by open(), so that a test can put elements in place before the page
 * reads them. From there text goes into fields found by name, Save or the remove button is
 * pressed, and the result is read back through the query and manipulation interfaces. Stored state
 * and widgets follow a change with some delay, so many checks poll with a time limit instead of
 * comparing once.
 */
#include "CatalogTestSupport.h"

#include <Catalog/EntryFromValue.h>
#include <Catalog/PropertyWidgetName.h>
#include <Catalog/SimpleCatalogEditor.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Utilities/Conversion/SpecificationLoader.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace PellwickTests {
namespace {

using CommonDRELM::DataEntryPropertyDisplayWidget;

// Holds one open catalogue and at most one page. The page is not built in SetUp(): a test calls
// open(), or openWithCables() if cables must exist beforehand.
class SimpleCatalogEditor : public CatalogStorageTest
{
protected:
    void SetUp() override
    {
        // The base comes first because the lines below already use context and openCatalog().
        CatalogStorageTest::SetUp();
        // The units of the number fields, as the main program loads them.
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            context, {QStringLiteral(PELLWICK_TEST_CONVERSIONS_DIR)});
        // A fixed locale, so that code reading this property does not depend on the language of
        // the machine running the tests.
        qApp->setProperty("current_language", QLocale::c());
        storage = openCatalog();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, but TearDown() still
        // runs, then with an editor that was never created.
        ASSERT_FALSE(storage.isEmpty());
    }
    void TearDown() override
    {
        // The page was built on context, so it goes before the base takes its own state down.
        editor.reset();
        // The confirmation is static and outlives a test. The callbacks set below capture locals
        // of the test body by reference, and those are gone by now, so it has to be cleared before
        // the next test.
        Catalog::SimpleCatalogEditor::SetRemovalConfirmation(nullptr);
        CatalogStorageTest::TearDown();
    }
    // The page as the catalogue shows it, once the built-in procedures are listed.
    void open()
    {
        // Returns void because the ASSERT macros need it. A failed one leaves open() only, not the
        // test that called it.
        editor = std::make_unique<Catalog::SimpleCatalogEditor>(
            context, CatalogOrientation(QStringLiteral("SimpleCatalogEditor")));
        editor->resize(1000, 900);
        editor->show();
        // The operator's window: a click moves the focus.
        QApplication::setActiveWindow(editor.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        // Two entries mean that the procedures of the one open catalogue have arrived; before that
        // the page is still filling and the tests would race with it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return combo("cbProcedures")->count() == 2; },
                                    cWaitMilliseconds));
    }
    // Looks the box up by object name. An unknown name gives null, and items() and currentIs() use
    // the result without a check.
    QComboBox *combo(const char *name) const { return editor->findChild<QComboBox *>(name); }
    // The labels in the order shown, so comparing with a list also checks the sorting.
    QStringList items(const char *name) const
    {
        QStringList texts;
        for (int index = 0; index < combo(name)->count(); ++index)
            texts << combo(name)->itemText(index);
        return texts;
    }
    // The object name is derived from type and property joined: "cable" and "Name" give the widget
    // for "cableName". Null if the page has no such field.
    DataEntryPropertyDisplayWidget *field(const QString &type, const QString &property) const
    {
        return editor->findChild<DataEntryPropertyDisplayWidget *>(
            Catalog::PropertyWidgetName(type + property));
    }
    // Sends keys straight to the first line edit of the field, replacing its text. It neither sets
    // the focus nor presses Return, so what it enters has to be picked up from the keystrokes
    // alone; typeAndReturn() is the variant that commits.
    void type(const QString &type, const QString &property, const QString &text) const
    {
        auto *edit = field(type, property)->findChild<QLineEdit *>();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Asks for the line edit by its object name, where type() takes whichever line edit is found
    // first.
    QLineEdit *lineEdit(const QString &type, const QString &property) const
    {
        return field(type, property)->findChild<QLineEdit *>(QStringLiteral("edtProperty"));
    }
    // As an operator: focus, select what is shown, type and commit with Return.
    void typeAndReturn(const QString &type, const QString &property, const QString &text) const
    {
        auto *edit = lineEdit(type, property);
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // The mask decides whether removed elements count: after a removal AllElements still lists the
    // cable while ActiveElements does not.
    QStringList uuids(const QString &type, Bramlet::AppData::ActivationMask mask) const
    {
        QStringList found;
        for (const auto &element : entryOf(type)->getQueryInterface()->getDataElements(
                 mask, Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter()))
            found << element->getUuid();
        return found;
    }
    // Reads the element back from the catalogue, not from the page. Null if the uuid cannot be
    // read, so callers assert the result before using it.
    CommonDRELM::DataEntryConstPtr stored(const QString &type, const QString &uuid) const
    {
        QVariant value;
        if (!entryOf(type)->getManipulationInterface()->readDataElementValueByUuid(uuid, value))
            return nullptr;
        return Catalog::EntryFromValue<CommonDRELM::DataEntryConstPtr>(value);
    }
    // Appends a cable past the page, as another writer would, and returns its uuid.
    QString appendCable(const QString &name) const
    {
        auto cable = std::make_shared<CommonDRELM::Entries::Cable::CableV1>();
        cable->set(QStringLiteral("Name"), name);
        // The cast to DataEntryPtr matters: QVariant::fromValue records the static type, so a
        // pointer to CableV1 would be stored under a different type than the base pointer.
        return entryOf("cable")->getManipulationInterface()->appendDataElement(
            quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
            QVariant::fromValue(CommonDRELM::DataEntryPtr(cable)),
            Bramlet::Notification::PostCreate);
    }
    // Polls until the selected row carries the uuid; qWaitFor keeps events running meanwhile. A
    // box without a selection yields an empty string, so an empty uuid would match it.
    bool currentIs(const char *comboName, const QString &uuid) const
    {
        return QTest::qWaitFor(
            [&] { return combo(comboName)->currentData(Qt::UserRole).toString() == uuid; },
            cWaitMilliseconds);
    }

    // Clicks Save; the catalogue's only cable once stored, named "Feeder 7" and current.
    CommonDRELM::DataEntryConstPtr saveTheOneCable() const
    {
        // A real mouse click, unlike click(), also moves the focus to the button. A field still
        // being typed in therefore loses the focus before the save runs, as it does for an
        // operator.
        QTest::mouseClick(editor->findChild<QPushButton *>("btnSave"), Qt::LeftButton);
        QStringList cables;
        if (!QTest::qWaitFor(
                [&] {
                    // The list is assigned inside the condition, so the code after the wait uses
                    // the very list that satisfied it. Two stored cables would fail as well, since
                    // the size has to be exactly one.
                    return (cables = uuids("cable", Bramlet::AppData::AllElements)).size() == 1;
                },
                cWaitMilliseconds))
            return nullptr;
        // This method returns a value, so it cannot use ASSERT: a timeout returns null, and the
        // null check in the name comparison turns an unreadable cable into a failed comparison
        // instead of a crash.
        const auto cable = stored("cable", cables.first());
        EXPECT_TRUE(currentIs("cbCable", cables.first()));
        EXPECT_EQ(cable ? cable->get("Name").toString() : QString(), QStringLiteral("Feeder 7"));
        return cable;
    }
    // Writes return before the repository has stored them.
    bool textBecomes(const QString &key, const QString &value) const
    {
        return QTest::qWaitFor([&] { return text("cable", key) == value; }, cWaitMilliseconds);
    }
    // Compares the whole list including its order, which is no concern here as the expected lists
    // hold one uuid or none.
    bool activeCablesBecome(const QStringList &expected) const
    {
        return QTest::qWaitFor(
            [&] { return uuids("cable", Bramlet::AppData::ActiveElements) == expected; },
            cWaitMilliseconds);
    }
    // The page over two stored cables, the first (named) one current.
    std::pair<QString, QString> openWithCables(const QString &firstName)
    {
        const QString first = appendCable(firstName);
        const QString second = appendCable(QStringLiteral("Feeder 2"));
        // Written before open(), so the page starts with the first cable selected although the
        // second was appended last.
        write(typePath("cable", "current"), first);
        open();
        EXPECT_TRUE(currentIs("cbCable", first));
        return {first, second};
    }

    QString storage;
    // Null until open() is called.
    std::unique_ptr<Catalog::SimpleCatalogEditor> editor;
};

// Follows one cable from the empty form to the stored element, then checks that a foreign append
// does not take over the selection.
TEST_F(SimpleCatalogEditor, SavingAThreeCoreCableAddsItAsTheCurrentElementWithItsCores)
{
    open();
    // An empty type offers its fields only.
    EXPECT_TRUE(combo("cbCable")->isHidden());
    // isHidden() reports the widget's own state, whereas isVisible() would also be false because
    // of a hidden parent.
    EXPECT_TRUE(editor->findChild<QToolButton *>("tbRemoveCable")->isHidden());
    EXPECT_FALSE(combo("cbProcedures")->isHidden());
    EXPECT_TRUE(editor->findChild<QPushButton *>("btnSave")->isHidden());

    type("cable", "Name", QStringLiteral("Feeder 7"));
    field("cable", "U0")->setPropertyValue(12000.0);
    auto *topology = field("cable", "Topology")->findChild<QComboBox *>();
    // The row is found by the mode id it carries, not by its label, so the wording in the box does
    // not matter. findData gives -1 if no row has that id, which the assertion below catches.
    const int threeCore = topology->findData(QVariant::fromValue(
        CommonDRELM::DAC::utils::ConvertDacCableTopologyToModeId(CommonDRELM::DAC::ThreeCore)));
    ASSERT_GE(threeCore, 0);
    topology->setCurrentIndex(threeCore);
    EXPECT_FALSE(editor->findChild<QPushButton *>("btnSave")->isHidden());
    SaveCatalogScreenshot(editor.get(), QStringLiteral("SimpleCatalogEditorEdited"));
    editor->findChild<QPushButton *>("btnSave")->click();

    // Read without waiting: the new element has to be listed by the time click() returns. The
    // last_created and current texts may lag behind and are polled.
    const QStringList cables = uuids("cable", Bramlet::AppData::AllElements);
    ASSERT_EQ(cables.size(), 1);
    const QString uuid = cables.first();
    EXPECT_TRUE(textBecomes("last_created", uuid));
    EXPECT_TRUE(textBecomes("current", uuid));
    EXPECT_TRUE(currentIs("cbCable", uuid));
    EXPECT_EQ(items("cbCable"), QStringList{"Feeder 7"});
    EXPECT_TRUE(editor->findChild<QPushButton *>("btnSave")->isHidden());
    EXPECT_FALSE(editor->findChild<QWidget *>("widgetWarning")->isVisible());

    const auto cable = stored("cable", uuid);
    ASSERT_TRUE(cable);
    EXPECT_EQ(cable->get("Name").toString(), QStringLiteral("Feeder 7"));
    QStringList cores;
    // No core was entered; the three come from the chosen topology. If the variant held another
    // type, value() would give an empty list and the comparison with L1, L2, L3 would fail.
    for (const auto &core :
         cable->get("Cores").value<QList<CommonDRELM::Entries::Cable::CableCoreV1>>())
        cores << core.get("Name").toString();
    EXPECT_EQ(cores, (QStringList{"L1", "L2", "L3"}));
    // Nothing else was pending: no other type got an element.
    EXPECT_TRUE(uuids("location", Bramlet::AppData::AllElements).isEmpty());
    SaveCatalogScreenshot(editor.get(), QStringLiteral("SimpleCatalogEditor"));

    // A cable that another writer appends afterwards leaves the selection alone.
    ASSERT_FALSE(appendCable(QStringLiteral("Imported")).isEmpty());
    // There is no change to poll for when the selection should stay. Pending pool work is finished
    // and its events are delivered first, as otherwise the check could pass merely because nothing
    // had reacted yet.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(cWaitMilliseconds));
    QCoreApplication::processEvents();
    EXPECT_EQ(text("cable", "current"), uuid);
}

// Numbers typed without their unit are what Save stores and what the saved form shows again:
// committed with Return, or still being typed when Save is clicked.
class SimpleCatalogEditorTyping : public SimpleCatalogEditor,
                                  public ::testing::WithParamInterface<bool>
{};

// Runs once per parameter value: true presses Return after each number, false leaves it
// uncommitted.
TEST_P(SimpleCatalogEditorTyping, TypedLengthAndVelocityAreSavedAndShownAgain)
{
    struct Typed
    {
        QString property;
        QString text;
        double stored;
        // Only the beginning of the text shown after saving, which leaves room for formatting and
        // a unit.
        QString shown;
    };
    // Typing 1200 as length must store 1200.0, while the field afterwards only has to start with
    // "1"; for the velocity the whole "170" must lead the text.
    const QList<Typed> typed{{"Length", "1200", 1200.0, "1"}, {"Velocity", "170", 170.0, "170"}};
    open();
    typeAndReturn("cable", "Name", QStringLiteral("Feeder 7"));
    field("cable", "U0")->setPropertyValue(12000.0);
    // Without Return the two fields still differ: focusing Velocity takes the focus from Length,
    // so only Velocity is being edited when Save is clicked.
    for (const Typed &row : typed) {
        auto *edit = lineEdit("cable", row.property);
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, row.text);
        if (GetParam())
            QTest::keyClick(edit, Qt::Key_Return);
    }
    auto *save = editor->findChild<QPushButton *>("btnSave");
    // The save helper clicks with the mouse, so the button must be on screen first.
    ASSERT_TRUE(QTest::qWaitFor([save] { return save->isVisible(); }, cWaitMilliseconds));
    const auto cable = saveTheOneCable();
    ASSERT_TRUE(cable);
    for (const Typed &row : typed) {
        SCOPED_TRACE(row.property.toStdString());
        EXPECT_DOUBLE_EQ(cable->get(row.property).toDouble(), row.stored);
        QString shown;
        // Keeps the last text seen, so that a timeout reports what the field really showed.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (shown = lineEdit("cable", row.property)->text()).startsWith(row.shown); },
            cWaitMilliseconds))
            << "shown: " << shown.toStdString();
    }
}

// Bool() supplies false and true.
INSTANTIATE_TEST_SUITE_P(CommittedWithReturnOrNot, SimpleCatalogEditorTyping, ::testing::Bool());

// The catalogue finishes loading while the operator types: the per-type editors write each
// type's current element back unchanged, the loaders follow the catalogue file that becomes
// current. What was typed stays and is what Save stores, into the catalogue that is current
// also while the editor's monitors still follow the one left.
TEST_F(SimpleCatalogEditor, ALoadFinishingWhileTypingKeepsWhatWasTyped)
{
    open();
    // Created now but not current until makeCurrent() below, so the typing happens while the first
    // catalogue is in use.
    const QString later = createStorage(QStringLiteral("later.cdac"));
    ASSERT_FALSE(later.isEmpty());
    typeAndReturn("cable", "Name", QStringLiteral("Feeder 7"));
    field("cable", "U0")->setPropertyValue(12000.0);
    typeAndReturn("cable", "Length", QStringLiteral("1200"));
    typeAndReturn("location", "Location", QStringLiteral("Harbour"));

    // The values do not change, but the writes themselves may notify the page. If it refilled its
    // fields in response, the text checks below would fail.
    for (const char *type : {"location", "cable", "tester", "procedure"})
        write(typePath(type, "current"), text(type, "current"));
    makeCurrent(later);
    ASSERT_TRUE(entriesIn(later));
    // The box held two procedures with one catalogue and holds four once those of the later one
    // are in, which marks the load as finished.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return combo("cbProcedures")->count() == 4; }, cWaitMilliseconds));
    EXPECT_EQ(lineEdit("cable", "Name")->text(), QStringLiteral("Feeder 7"));
    EXPECT_EQ(lineEdit("location", "Location")->text(), QStringLiteral("Harbour"));

    // The location lacks its substations: only the cable is stored, into the later catalogue.
    ASSERT_FALSE(editor->findChild<QPushButton *>("btnSave")->isHidden());
    const auto cable = saveTheOneCable();
    ASSERT_TRUE(cable);
    EXPECT_DOUBLE_EQ(cable->get("Length").toDouble(), 1200.0);
    // Saving the cable must neither clear its form nor drop the location, which was not stored and
    // is still pending.
    EXPECT_EQ(lineEdit("cable", "Name")->text(), QStringLiteral("Feeder 7"));
    EXPECT_EQ(lineEdit("location", "Location")->text(), QStringLiteral("Harbour"));
}

// Saved before the catalogue is loaded, nothing can be stored: the warning shows and the type
// stays pending with what was typed, so that a save once the catalogue is there stores it.
TEST_F(CatalogStorageTest, SimpleCatalogEditorSavedBeforeTheCatalogueIsLoadedStoresOnceItIs)
{
    // Uses the base fixture because SimpleCatalogEditor opens a catalogue in SetUp(), and here
    // none may be open yet. The page is a local, so it is destroyed before TearDown().
    Catalog::SimpleCatalogEditor editor(context,
                                        CatalogOrientation(QStringLiteral("SimpleCatalogEditor")));
    editor.show();
    auto *name = editor
                     .findChild<DataEntryPropertyDisplayWidget *>(
                         Catalog::PropertyWidgetName(QStringLiteral("cableName")))
                     ->findChild<QLineEdit *>();
    QTest::keyClicks(name, QStringLiteral("Feeder 7"));
    editor
        .findChild<DataEntryPropertyDisplayWidget *>(
            Catalog::PropertyWidgetName(QStringLiteral("cableU0")))
        ->setPropertyValue(12000.0);
    auto *save = editor.findChild<QPushButton *>("btnSave");
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(editor.findChild<QWidget *>("widgetWarning")->isVisible());
    // A Save button that is still shown is the sign that the type remains pending.
    EXPECT_FALSE(save->isHidden());

    ASSERT_FALSE(openCatalog().isEmpty());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return editor.findChild<QComboBox *>("cbProcedures")->count() == 2; },
                        cWaitMilliseconds));
    // The load that just finished must not overwrite the typed name; the second click then saves
    // without any further input.
    EXPECT_EQ(name->text(), QStringLiteral("Feeder 7"));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(editor.findChild<QWidget *>("widgetWarning")->isVisible());
    const auto cables = entryOf("cable")->getQueryInterface()->getDataElements(
        Bramlet::AppData::AllElements,
        Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter());
    ASSERT_EQ(cables.size(), 1);
    QVariant value;
    ASSERT_TRUE(entryOf("cable")->getManipulationInterface()->readDataElementValueByUuid(
        cables.first()->getUuid(), value));
    const auto cable = Catalog::EntryFromValue<CommonDRELM::DataEntryConstPtr>(value);
    ASSERT_TRUE(cable);
    EXPECT_EQ(cable->get("Name").toString(), QStringLiteral("Feeder 7"));
}

// Types are saved independently: one invalid type blocks neither the others nor its own later
// save.
TEST_F(SimpleCatalogEditor, SaveStoresTheValidTypesAndKeepsTheInvalidOnePending)
{
    open();
    // The location lacks its near substation; the tester is complete.
    type("location", "Location", QStringLiteral("Harbour"));
    type("tester", "Name", QStringLiteral("Ann"));
    type("tester", "Company", QStringLiteral("Grid Works"));
    editor->findChild<QPushButton *>("btnSave")->click();

    EXPECT_TRUE(uuids("location", Bramlet::AppData::AllElements).isEmpty());
    const QStringList testers = uuids("tester", Bramlet::AppData::AllElements);
    // The tester is stored although the location failed in the same click.
    ASSERT_EQ(testers.size(), 1);
    EXPECT_EQ(stored("tester", testers.first())->get("Name").toString(), QStringLiteral("Ann"));
    EXPECT_TRUE(editor->findChild<QWidget *>("widgetWarning")->isVisible());
    EXPECT_FALSE(editor->findChild<QPushButton *>("btnSave")->isHidden());
    auto *near = field("location", "SubStationNear");
    ASSERT_TRUE(near);
    // The missing field itself is flagged, while the location text already typed is kept.
    EXPECT_TRUE(near->getDisplayFlag(DataEntryPropertyDisplayWidget::InvalidValue));
    EXPECT_EQ(field("location", "Location")->getPropertyValue().toString(),
              QStringLiteral("Harbour"));
    SaveCatalogScreenshot(editor.get(), QStringLiteral("SimpleCatalogEditorInvalid"));

    // Completed, the location is stored by the next save.
    type("location", "SubStationNear", QStringLiteral("North"));
    type("location", "SubStationFar", QStringLiteral("South"));
    editor->findChild<QPushButton *>("btnSave")->click();
    EXPECT_EQ(uuids("location", Bramlet::AppData::AllElements).size(), 1);
    // Still one tester: it stopped being pending with the first save, so the second one does not
    // store it again.
    EXPECT_EQ(uuids("tester", Bramlet::AppData::AllElements).size(), 1);
    EXPECT_FALSE(editor->findChild<QWidget *>("widgetWarning")->isVisible());
}

TEST_F(SimpleCatalogEditor, RemovalAnsweredNoKeepsTheElement)
{
    // Appended as "feeder 1", then "Feeder 2". Both that order and a sort ignoring case would put
    // "feeder 1" first, so the reversed list below proves the case-sensitive sort.
    const QString first = openWithCables(QStringLiteral("feeder 1")).first;
    // Labels sort case-sensitively: upper case first.
    EXPECT_EQ(items("cbCable"), (QStringList{"Feeder 2", "feeder 1"}));

    QStringList asked;
    // Records the text it is asked with. Exactly one entry afterwards shows that there was one
    // question and that it named the cable by its label.
    Catalog::SimpleCatalogEditor::SetRemovalConfirmation([&](const QString &text) {
        asked << text;
        return false;
    });
    editor->findChild<QToolButton *>("tbRemoveCable")->click();
    EXPECT_EQ(asked, QStringList{"feeder 1"});
    EXPECT_EQ(uuids("cable", Bramlet::AppData::ActiveElements).size(), 2);
    EXPECT_EQ(items("cbCable").size(), 2);
    EXPECT_EQ(text("cable", "current"), first);
    EXPECT_EQ(field("cable", "Name")->getPropertyValue().toString(), QStringLiteral("feeder 1"));
}

// The answer applies to the element that was asked about, not to the one that is current when the
// answer arrives.
TEST_F(SimpleCatalogEditor, RemovalAnsweredYesDeactivatesAndANotificationDuringTheQuestionCompletes)
{
    const auto cables = openWithCables(QStringLiteral("Feeder 1"));
    const QString first = cables.first;
    const QString second = cables.second;

    bool selectedMeanwhile = false;
    Catalog::SimpleCatalogEditor::SetRemovalConfirmation([&](const QString &) {
        // Another element becomes current while the question is open.
        write(typePath("cable", "current"), second);
        // The wait runs the event loop inside the callback, so the page handles the new selection
        // while the removal click is still in progress.
        selectedMeanwhile = currentIs("cbCable", second);
        return true;
    });
    editor->findChild<QToolButton *>("tbRemoveCable")->click();
    EXPECT_TRUE(selectedMeanwhile);

    // The asked element is inactive but stays in the catalogue; the other one stays current.
    EXPECT_TRUE(activeCablesBecome({second}));
    // Two in total but one active: removal only deactivates.
    EXPECT_EQ(uuids("cable", Bramlet::AppData::AllElements).size(), 2);
    EXPECT_EQ(items("cbCable"), QStringList{"Feeder 2"});
    EXPECT_EQ(field("cable", "Name")->getPropertyValue().toString(), QStringLiteral("Feeder 2"));
    EXPECT_TRUE(textBecomes("current", second));
    SaveCatalogScreenshot(editor.get(), QStringLiteral("SimpleCatalogEditorRemoved"));

    // Removing the last one leaves nothing selected.
    Catalog::SimpleCatalogEditor::SetRemovalConfirmation([](const QString &) { return true; });
    // The button acts on the selected cable, so the second one has to be selected before the
    // click.
    ASSERT_TRUE(currentIs("cbCable", second));
    editor->findChild<QToolButton *>("tbRemoveCable")->click();
    EXPECT_TRUE(activeCablesBecome({}));
    EXPECT_TRUE(combo("cbCable")->isHidden());
    // With no active cable left, current is written back as empty; a null QString compares equal
    // to an empty one.
    EXPECT_TRUE(textBecomes("current", QString()));
    EXPECT_EQ(field("cable", "Name")->getPropertyValue().toString(), QString());
}

} // namespace
} // namespace PellwickTests
