/*
 * Drives a cable editor through its buttons and fields, then checks what was stored, what the
 * editor shows and which cable counts as current. The fixture opens a catalogue storage, shows the
 * editor on it and finds its widgets by object name. Each test begins with startNewCable(), fills
 * or empties some fields and clicks "btnCreateNew" to save. A successful save finishes later and
 * is polled for, whereas a refused one is checked straight after the click.
 */
#include "CatalogTestSupport.h"

#include <Catalog/CatalogTypes.h>
#include <Catalog/Editor/Editor.h>
#include <Catalog/PropertyWidgetName.h>

#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Shared/Layout/Orientation.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace PellwickTests {
namespace {

using CommonDRELM::DataEntryPropertyDisplayWidget;

// The editor of cables, as a catalogue page places it.
class CableTestEditor : public Catalog::Editor
{
public:
    CableTestEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                    const Shared::Layout::Orientation &orientation)
        : Catalog::Editor(reader, orientation, Catalog::Cable::cTypeKey,
                          QStringLiteral("drelm_dac_cable"), Catalog::cCatalogEntryName,
                          Catalog::Cable::cBasicPropertyNames, QIcon(), QStringLiteral("cable"),
                          QStringLiteral("cables"), true)
    {}
    QString getTypeName() const override { return QStringLiteral("cable"); }
    QString getTypeNamePlural() const override { return QStringLiteral("cables"); }
    // Each call makes a new default-constructed cable, so values entered for one cable cannot turn
    // up in the next.
    std::shared_ptr<CommonDRELM::DataEntry> createNewEntry() override
    {
        return std::make_shared<CommonDRELM::Entries::Cable::CableV1>();
    }
};

// Owns the editor under test and the storage it works on; both are set up anew for every test.
class CatalogEditor : public CatalogStorageTest
{
protected:
    void SetUp() override
    {
        CatalogStorageTest::SetUp();
        storage = openCatalog();
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs;
        // resetting the editor that was never made does no harm.
        ASSERT_FALSE(storage.isEmpty());
        editor = std::make_unique<CableTestEditor>(
            context, CatalogOrientation(QStringLiteral("CableEditor")));
        editor->resize(700, 600);
        // The tests ask for isVisible(), which is true only while the parent widgets are shown
        // too, so the editor itself has to be shown.
        editor->show();
    }
    void TearDown() override
    {
        // The editor was built on the fixture's context, so it has to go before the base class
        // takes its own parts down.
        editor.reset();
        CatalogStorageTest::TearDown();
    }
    // Searches all levels below the editor and gives null when no child has this type and name.
    template<typename T> T *child(const char *name) const
    {
        return editor->findChild<T *>(QLatin1String(name));
    }
    // Takes the name of the property, such as "Name" or "U0", and turns it into the widget's
    // object name. The result is null when there is no such widget.
    DataEntryPropertyDisplayWidget *propertyWidget(const QString &name) const
    {
        return editor->findChild<DataEntryPropertyDisplayWidget *>(
            Catalog::PropertyWidgetName(name));
    }
    // "Create new cable" as the operator clicks it; waits for the editable fields.
    bool startNewCable() const
    {
        child<QPushButton>("btnCreate")->click();
        return QTest::qWaitFor(
            [this] {
                // The widget is looked up on every poll, and a missing one counts as not ready. On
                // a timeout the function returns false, which the tests assert on before they
                // touch a field.
                const auto *name = propertyWidget(QStringLiteral("Name"));
                return name && !name->getDisplayFlag(DataEntryPropertyDisplayWidget::ReadOnly) &&
                       child<QPushButton>("btnCreateNew")->isVisible();
            },
            cWaitMilliseconds);
    }
    // Counts every cable in the storage, whoever wrote it, so 0 means that nothing has been saved
    // at all.
    quint64 cableCount() const
    {
        return entryOf(QStringLiteral("cable"))
            ->getQueryInterface()
            ->getNumberOfDataElements(Bramlet::AppData::AllElements);
    }

    QString storage;
    std::unique_ptr<CableTestEditor> editor;
};

TEST_F(CatalogEditor, SavedCableIsTheOneNewElementAndStaysCurrent)
{
    ASSERT_TRUE(startNewCable());
    EXPECT_EQ(child<QStackedWidget>("swEditModes")->currentIndex(), 0);
    // The basic view hides "Material", which stays empty: hidden fields are not validated.
    child<QPushButton>("btnToggleViewMode")->click();
    // isHidden() tells whether this very widget was hidden, whereas isVisible() would also be
    // false because of a hidden parent.
    ASSERT_TRUE(propertyWidget(QStringLiteral("Material"))->isHidden());
    ASSERT_FALSE(propertyWidget(QStringLiteral("Name"))->isHidden());
    // The name is typed key by key into the line edit, as an operator would; U0 is set directly on
    // its widget.
    QTest::keyClicks(propertyWidget(QStringLiteral("Name"))->findChild<QLineEdit *>(),
                     QStringLiteral("Feeder 7"));
    propertyWidget(QStringLiteral("U0"))->setPropertyValue(12000.0);
    child<QPushButton>("btnCreateNew")->click();

    // The save's writes return before the repository has stored them, in no fixed order.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !text("cable", "current").isEmpty() &&
                   !text("cable", "last_created").isEmpty() &&
                   text("cable", "current_action") == QStringLiteral("info");
        },
        cWaitMilliseconds));
    const auto elements = entryOf("cable")->getQueryInterface()->getDataElements(
        Bramlet::AppData::AllElements,
        Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter());
    // Exactly one element also shows that beginning a new cable stored nothing by itself and that
    // the save wrote it once.
    ASSERT_EQ(elements.size(), 1);
    const QString uuid = elements.first()->getUuid();
    EXPECT_EQ(text("cable", "current"), uuid);
    EXPECT_EQ(text("cable", "last_created"), uuid);
    EXPECT_EQ(text("cable", "current_action"), QStringLiteral("info"));
    // The variant gives a null pointer if it holds another type, hence the assertion before the
    // cable is read.
    const auto stored = elements.first()
                            ->getQueryInterface()
                            ->getParsedData()
                            ->value<CommonDRELM::DataEntryConstPtr>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->get(QStringLiteral("Name")).toString(), QStringLiteral("Feeder 7"));

    // The stored cable is shown read-only, without "Save" and without the warning.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            // The attributes can be up to date before the fields are, so the display gets a wait
            // of its own.
            const auto *name = propertyWidget(QStringLiteral("Name"));
            return name && name->getDisplayFlag(DataEntryPropertyDisplayWidget::ReadOnly) &&
                   name->getPropertyValue().toString() == QStringLiteral("Feeder 7");
        },
        cWaitMilliseconds));
    EXPECT_FALSE(child<QPushButton>("btnCreateNew")->isVisible());
    EXPECT_FALSE(child<QWidget>("widgetWarning")->isVisible());
    SaveCatalogScreenshot(editor.get(), QStringLiteral("CatalogEditor"));

    // A cable that another writer appends afterwards leaves the selection alone.
    ASSERT_FALSE(AppendCable(entryOf("cable")).isEmpty());
    // Work in the pool may post events to the editor, so the pool is drained first and the events
    // are handled next. Without both steps the check below could pass merely because the editor
    // had not reacted yet.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(cWaitMilliseconds));
    QCoreApplication::processEvents();
    EXPECT_EQ(text("cable", "current"), uuid);
}

TEST_F(CatalogEditor, InvalidVisibleFieldShowsTheWarningAndStoresNothing)
{
    ASSERT_TRUE(startNewCable());
    auto *name = propertyWidget(QStringLiteral("Name"));
    ASSERT_FALSE(name->isHidden());
    // "Name" has been left empty and is still visible, so this save has to be refused.
    child<QPushButton>("btnCreateNew")->click();

    EXPECT_TRUE(child<QWidget>("widgetWarning")->isVisible());
    EXPECT_EQ(child<QLabel>("labelWarning")->text(),
              QStringLiteral("Invalid or empty information entered"));
    EXPECT_TRUE(name->getDisplayFlag(DataEntryPropertyDisplayWidget::InvalidValue));
    EXPECT_EQ(cableCount(), 0u);
    EXPECT_EQ(text("cable", "last_created"), QString());
    EXPECT_EQ(text("cable", "current"), QString());
    // Still the new cable, still editable.
    EXPECT_TRUE(child<QPushButton>("btnCreateNew")->isVisible());
    SaveCatalogScreenshot(editor.get(), QStringLiteral("CatalogEditorInvalid"));
}

// A field hidden after the operator emptied it is checked before anything is stored, and shown
// again with its mark; one left as it was given does not stop a save.
TEST_F(CatalogEditor, FieldEmptiedAndThenHiddenIsCheckedAndShownAgain)
{
    ASSERT_TRUE(startNewCable());
    auto *toggle = child<QPushButton>("btnToggleViewMode");
    // The button is checked while all fields are shown, so one click leads to the basic view.
    ASSERT_TRUE(toggle->isChecked());
    QTest::keyClicks(propertyWidget(QStringLiteral("Name"))->findChild<QLineEdit *>(),
                     QStringLiteral("Feeder 7"));
    propertyWidget(QStringLiteral("U0"))->setPropertyValue(12000.0);
    auto *material = propertyWidget(QStringLiteral("Material"));
    auto *untouched = propertyWidget(QStringLiteral("Um"));
    ASSERT_TRUE(material && untouched);
    // An invalid variant empties the field. This has to come before the toggle, as the case is
    // about a field changed first and hidden afterwards.
    material->setPropertyValue(QVariant());
    toggle->click();
    ASSERT_TRUE(material->isHidden());
    ASSERT_TRUE(untouched->isHidden());
    // "Name" and "U0" are filled in, which leaves the emptied "Material" as the reason for the
    // refusal.
    child<QPushButton>("btnCreateNew")->click();

    EXPECT_TRUE(child<QWidget>("widgetWarning")->isVisible());
    EXPECT_FALSE(material->isHidden());
    EXPECT_TRUE(material->getDisplayFlag(DataEntryPropertyDisplayWidget::InvalidValue));
    // "Um" was hidden by the same click but never touched. That it stays hidden shows that the
    // refusal brings back the marked field and not the whole full view.
    EXPECT_TRUE(untouched->isHidden());
    EXPECT_EQ(cableCount(), 0u);
    EXPECT_EQ(text("cable", "last_created"), QString());
}

} // namespace
} // namespace PellwickTests
