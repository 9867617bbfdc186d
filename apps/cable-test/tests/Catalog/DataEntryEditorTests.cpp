/*
 * Drives the cable editor as a user would, in display, create and modify mode, and checks both its
 * widgets and what reaches the catalogue. The fixture opens a catalogue with running loaders
 * before a test starts; Make() then builds the editor and onDataEntryUpdate() hands it the entry
 * and the id of its element. Typing and button clicks go through the real child widgets, found by
 * object name. Because storing finishes later than the click, stored values are polled, while the
 * editor's own state is checked at once. Since the editors are set to close on modify, a closed
 * editor means an accepted save and an open one a refusal.
 */
#include "CatalogTestSupport.h"

#include <Testing/FormTree.h>

#include <Catalog/CatalogTypes.h>
#include <Catalog/EntryFromValue.h>
#include <Catalog/PropertyWidgetName.h>
#include <Catalog/Widgets/DataEntryCreateEditor.h>

#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace PellwickTests {
namespace {

using Catalog::Widgets::DataEntryModificationEditor;
using CommonDRELM::DataEntryPropertyDisplayWidget;

// A cable entry with the name, as the caller of an editor holds it.
CommonDRELM::DataEntryPtr NamedCable(const QString &name)
{
    // Each call gives a separate entry. A test that keeps the pointer can see edits arrive in it,
    // as the create test does.
    auto cable = std::make_shared<CommonDRELM::Entries::Cable::CableV1>();
    cable->set(QStringLiteral("Name"), name);
    cable->set(QStringLiteral("U0"), 12000.0);
    return cable;
}

class DataEntryEditor : public CatalogStorageTest
{
protected:
    void SetUp() override
    {
        // The base registers the entry parsers, which has to come before a storage is opened and
        // its entries are read.
        CatalogStorageTest::SetUp();
        // A fatal failure in SetUp() keeps the test body from running, so the tests can rely on
        // entryOf("cable").
        ASSERT_FALSE(openCatalog().isEmpty());
    }
    // An editor of cables as the device screens and the test overview open one.
    static std::unique_ptr<DataEntryModificationEditor>
    Make(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
         DataEntryModificationEditor::EditMode mode)
    {
        std::unique_ptr<DataEntryModificationEditor> editor;
        // Create mode has a class of its own that takes no mode argument; the other two modes
        // share the base class. Both are returned through the base pointer and have no parent, so
        // the caller owns the editor.
        if (mode == DataEntryModificationEditor::CreateMode)
            editor = std::make_unique<Catalog::Widgets::DataEntryCreateEditor>(
                reader, Catalog::Cable::cTypeKey, QStringLiteral("drelm_dac_cable"),
                Catalog::cCatalogEntryName, Catalog::Cable::cBasicPropertyNames, nullptr);
        else
            editor = std::make_unique<DataEntryModificationEditor>(
                reader, Catalog::Cable::cTypeKey, QStringLiteral("drelm_dac_cable"),
                Catalog::cCatalogEntryName, Catalog::Cable::cBasicPropertyNames, mode, nullptr);
        editor->setCloseOnModify(true);
        editor->resize(600, 700);
        return editor;
    }
    static DataEntryPropertyDisplayWidget *Field(const QWidget *editor, const char *name)
    {
        // Null when the editor has no widget for the property, which is how a test can tell that
        // no entry has been taken over yet.
        return editor->findChild<DataEntryPropertyDisplayWidget *>(
            Catalog::PropertyWidgetName(QLatin1String(name)));
    }
    static void TypeName(const QWidget *editor, const QString &name)
    {
        auto *edit = Field(editor, "Name")->findChild<QLineEdit *>();
        // Selecting first makes the typed text replace the old name: "Feeder 1" becomes "Feeder
        // 1a" and not "Feeder 1Feeder 1a".
        edit->selectAll();
        // Sends key events, so the line edit reports a user's edit; setText() would not emit
        // textEdited.
        QTest::keyClicks(edit, name);
    }
    // The stored cable of the element, read back from the catalogue.
    CommonDRELM::DataEntryConstPtr storedCable(const QString &uuid) const
    {
        QVariant value;
        // A failed read gives null, so callers that may meet a missing element assert the result
        // before using it.
        if (!entryOf("cable")->getManipulationInterface()->readDataElementValueByUuid(uuid, value))
            return nullptr;
        return Catalog::EntryFromValue<CommonDRELM::DataEntryConstPtr>(value);
    }
    QStringList cableUuids() const
    {
        QStringList uuids;
        // The filter lets all elements through, so the size of the list is the number of cables in
        // the catalogue.
        for (const auto &element : entryOf("cable")->getQueryInterface()->getDataElements(
                 Bramlet::AppData::AllElements,
                 Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter()))
            uuids << element->getUuid();
        return uuids;
    }
    QString appendCable(const QString &name) const
    {
        // Adds a cable without an editor and without naming it as created last, so the current
        // element is not meant to follow it.
        return entryOf("cable")->getManipulationInterface()->appendDataElement(
            quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
            QVariant::fromValue(NamedCable(name)), Bramlet::Notification::PostCreate);
    }
};

// The editor's widgets in their layouts, with their sizes and stretches.
TEST_F(DataEntryEditor, FormHoldsItsWidgetsInTheirLayouts)
{
    const auto editor = Make(context, DataEntryModificationEditor::ModifyMode);
    // A row gives an object's name, its class and the name of what holds it. The first row's
    // holder is the editor itself.
    const std::vector<Testing::FormObject> rows = {
        {"verticalLayout", "QVBoxLayout", "Catalog__Widgets__DataEntryModificationEditor"},
        {"swEntryDisplay", "QStackedWidget", "verticalLayout"},
        {"pageProperties", "QWidget", "swEntryDisplay"},
        {"verticalLayoutPageProperties", "QVBoxLayout", "pageProperties"},
        {"verticalLayoutProperties", "QVBoxLayout", "verticalLayoutPageProperties"},
        {"horizontalLayoutOptionsButton", "QHBoxLayout", "verticalLayoutPageProperties"},
        {"btnToggleViewMode", "QPushButton", "horizontalLayoutOptionsButton"},
        {"swModificationButtons", "QStackedWidget", "verticalLayout"},
        {"pageDisplayMode", "QWidget", "swModificationButtons"},
        {"pageCreateNew", "QWidget", "swModificationButtons"},
        {"verticalLayoutPageCreateNew", "QVBoxLayout", "pageCreateNew"},
        {"horizontalLayoutCreate", "QHBoxLayout", "verticalLayoutPageCreateNew"},
        {"widgetCreateWarning", "QWidget", "horizontalLayoutCreate"},
        {"horizontalLayoutCreateWarning", "QHBoxLayout", "widgetCreateWarning"},
        {"labelCreateWarningIcon", "QLabel", "horizontalLayoutCreateWarning"},
        {"labelCreateWarning", "QLabel", "horizontalLayoutCreateWarning"},
        {"btnCreateNew", "QPushButton", "horizontalLayoutCreate"},
        {"pageModify", "QWidget", "swModificationButtons"},
        {"verticalLayoutPageModify", "QVBoxLayout", "pageModify"},
        {"horizontalLayoutModify", "QHBoxLayout", "verticalLayoutPageModify"},
        {"widgetModifyWarning", "QWidget", "horizontalLayoutModify"},
        {"horizontalLayoutModifyWarning", "QHBoxLayout", "widgetModifyWarning"},
        {"labelModifyWarningIcon", "QLabel", "horizontalLayoutModifyWarning"},
        {"labelModifyWarning", "QLabel", "horizontalLayoutModifyWarning"},
        {"btnModifyEntry", "QPushButton", "horizontalLayoutModify"}};
    // Joins the mismatches into one string, so a failure names the offending objects and an empty
    // string means that none were found.
    EXPECT_EQ(Testing::FormObjectsNotHeld(*editor, rows).join("; ").toStdString(), "");
    EXPECT_EQ(editor->findChild<QPushButton *>("btnCreateNew")->text(), "Create New ");
    // isHidden() is asked because the editor is not shown here; isVisible() would be false in any
    // case.
    for (const char *warning : {"widgetCreateWarning", "widgetModifyWarning"})
        EXPECT_TRUE(editor->findChild<QWidget *>(warning)->isHidden()) << warning;
    // The item at index 0 has stretch 1, so spare height goes to it ahead of items without a
    // stretch.
    EXPECT_EQ(editor->findChild<QVBoxLayout *>("verticalLayout")->stretch(0), 1);
}

TEST_F(DataEntryEditor, ModeChoosesTheButtonsAndOnlyDisplayModeIsReadOnly)
{
    const struct
    {
        DataEntryModificationEditor::EditMode mode;
        const char *page;
        bool readOnly;
        const char *screenshot;
    } rows[] = {
        {DataEntryModificationEditor::DisplayMode, "pageDisplayMode", true, "DataEntryDisplay"},
        {DataEntryModificationEditor::CreateMode, "pageCreateNew", false, "DataEntryCreate"},
        {DataEntryModificationEditor::ModifyMode, "pageModify", false, "DataEntryModify"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.page);
        const auto editor = Make(context, row.mode);
        // The id names no stored element. That is enough for showing an entry, but it cannot be
        // empty, because modify mode refuses an entry without one.
        editor->onDataEntryUpdate(NamedCable(QStringLiteral("Feeder 3")), QStringLiteral("id"));
        editor->show();
        EXPECT_EQ(editor->findChild<QStackedWidget *>("swModificationButtons")
                      ->currentWidget()
                      ->objectName(),
                  QLatin1String(row.page));
        auto *name = Field(editor.get(), "Name");
        ASSERT_TRUE(name);
        EXPECT_EQ(name->getDisplayFlag(DataEntryPropertyDisplayWidget::ReadOnly), row.readOnly);
        EXPECT_EQ(name->getPropertyValue().toString(), QStringLiteral("Feeder 3"));

        // Basic properties only, then all, then basic only again.
        auto *toggle = editor->findChild<QPushButton *>("btnToggleViewMode");
        auto *material = Field(editor.get(), "Material");
        // The widget must exist while hidden: the toggle shows and hides property widgets that are
        // already there.
        ASSERT_TRUE(material);
        // Material is not among the basic properties, so it starts hidden, while Name stays
        // visible.
        EXPECT_TRUE(material->isHidden());
        EXPECT_FALSE(name->isHidden());
        toggle->click();
        EXPECT_FALSE(material->isHidden());
        // Taken between the two clicks, so the picture holds the full set of properties.
        SaveCatalogScreenshot(editor.get(), QLatin1String(row.screenshot));
        toggle->click();
        EXPECT_TRUE(material->isHidden());
    }
}

TEST_F(DataEntryEditor, CreateStoresTheEditedCableAsTheNewCurrentElementAndCloses)
{
    // The name is empty so that the first click is refused; the pointer is kept to check the
    // caller's entry at the end.
    const auto entry = NamedCable(QString());
    const auto editor = Make(context, DataEntryModificationEditor::CreateMode);
    // Create mode accepts an empty id, as there is no element to refer to yet.
    editor->onDataEntryUpdate(entry, QString());
    editor->show();

    // An empty name is refused: the warning shows and nothing is stored.
    auto *create = editor->findChild<QPushButton *>("btnCreateNew");
    create->click();
    // isVisible() is meaningful here because the editor itself was shown.
    EXPECT_TRUE(editor->findChild<QWidget *>("widgetCreateWarning")->isVisible());
    EXPECT_TRUE(
        Field(editor.get(), "Name")->getDisplayFlag(DataEntryPropertyDisplayWidget::InvalidValue));
    EXPECT_TRUE(cableUuids().isEmpty());
    EXPECT_TRUE(editor->isVisible());

    TypeName(editor.get(), QStringLiteral("Feeder 9"));
    // The same editor is used again after the refusal, so a corrected name must be enough to save.
    create->click();
    // The new element is already listed right after the click. It becomes current later, once the
    // loader has examined it.
    const QStringList uuids = cableUuids();
    ASSERT_EQ(uuids.size(), 1);
    // The write returns before the repository has stored it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return text("cable", "current") == uuids.first(); },
                                cWaitMilliseconds));
    // Asserted because the next line dereferences the pointer, which is null if the element cannot
    // be read.
    ASSERT_TRUE(storedCable(uuids.first()));
    EXPECT_EQ(storedCable(uuids.first())->get("Name").toString(), QStringLiteral("Feeder 9"));
    // The caller's own entry received the edits.
    EXPECT_EQ(entry->get("Name").toString(), QStringLiteral("Feeder 9"));
    // The counterpart to the refusal above: the editor closes once the entry has been accepted.
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(DataEntryEditor, ModifyWritesTheEditsBackIntoItsElementOnly)
{
    const QString uuid = appendCable(QStringLiteral("Feeder 1"));
    // A second cable that is not edited, to show that the update touches one element.
    const QString other = appendCable(QStringLiteral("Feeder 2"));
    ASSERT_FALSE(uuid.isEmpty());
    ASSERT_FALSE(other.isEmpty());

    const auto editor = Make(context, DataEntryModificationEditor::ModifyMode);
    // The editor gets a separate entry with the same name, so the uuid is what ties it to the
    // stored element.
    editor->onDataEntryUpdate(NamedCable(QStringLiteral("Feeder 1")), uuid);
    editor->show();
    TypeName(editor.get(), QStringLiteral("Feeder 1a"));
    editor->findChild<QPushButton *>("btnModifyEntry")->click();

    EXPECT_FALSE(editor->isVisible());
    // Still two and not three: the edit replaces the element's value and does not append a new
    // one.
    EXPECT_EQ(cableUuids().size(), 2);
    // The update returns before the repository has stored it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return storedCable(uuid)->get("Name").toString() == QStringLiteral("Feeder 1a"); },
        cWaitMilliseconds));
    // Checked after the wait, when the update has landed, so a write to the wrong element would be
    // visible by now.
    EXPECT_EQ(storedCable(other)->get("Name").toString(), QStringLiteral("Feeder 2"));
}

TEST_F(DataEntryEditor, ModifyOfAnElementTheCatalogueDoesNotHoldWarnsAndStaysOpen)
{
    // Has the same name as the entry edited below, so a lookup by name would wrongly find it; it
    // must come through unchanged.
    const QString uuid = appendCable(QStringLiteral("Feeder 1"));
    const auto editor = Make(context, DataEntryModificationEditor::ModifyMode);
    editor->onDataEntryUpdate(NamedCable(QStringLiteral("Feeder 1")), QStringLiteral("{gone}"));
    editor->show();
    TypeName(editor.get(), QStringLiteral("Feeder 1a"));
    editor->findChild<QPushButton *>("btnModifyEntry")->click();

    // Closing depends on a successful write, so the editor stays open here even though Make() sets
    // it to close on modify.
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->findChild<QWidget *>("widgetModifyWarning")->isVisible());
    EXPECT_EQ(storedCable(uuid)->get("Name").toString(), QStringLiteral("Feeder 1"));
    SaveCatalogScreenshot(editor.get(), QStringLiteral("DataEntryModifyMissingElement"));
}

TEST_F(DataEntryEditor, RefusedEntriesKeepWhatTheEditorShows)
{
    // One editor goes through all the updates, and their order matters: refusals come first while
    // it is empty, then again after it has accepted an entry.
    const auto editor = Make(context, DataEntryModificationEditor::ModifyMode);
    auto *toggle = editor->findChild<QPushButton *>("btnToggleViewMode");
    // Nothing shown yet: a null entry disables the options button.
    editor->onDataEntryUpdate(nullptr, QString());
    EXPECT_FALSE(toggle->isEnabled());
    // Modify mode needs the element id.
    editor->onDataEntryUpdate(NamedCable(QStringLiteral("Feeder 4")), QString());
    // The refused entry builds no property widgets, so the lookup gives null.
    EXPECT_FALSE(Field(editor.get(), "Name"));

    // With an id the same kind of entry is accepted, which also enables the options button again.
    editor->onDataEntryUpdate(NamedCable(QStringLiteral("Feeder 5")), QStringLiteral("id"));
    EXPECT_TRUE(toggle->isEnabled());
    editor->onDataEntryUpdate(nullptr, QString());
    // A null entry disables the button only while nothing is shown. Once "Feeder 5" is on display,
    // the button and the shown values both stay as they were.
    EXPECT_TRUE(toggle->isEnabled());
    ASSERT_TRUE(Field(editor.get(), "Name"));
    EXPECT_EQ(Field(editor.get(), "Name")->getPropertyValue().toString(),
              QStringLiteral("Feeder 5"));
}

} // namespace
} // namespace PellwickTests
