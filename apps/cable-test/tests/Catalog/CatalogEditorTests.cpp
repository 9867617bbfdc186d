#include "CatalogTestSupport.h"

#include <Testing/FormTree.h>

#include <Catalog/Cable/CableEditor.h>
#include <Catalog/CatalogTypes.h>
#include <Catalog/PropertyWidgetName.h>

#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Shared/Layout/Orientation.h>

#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/Widgets/FormattedLineEdit.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace PellwickTests {
namespace {

using CommonDRELM::DataEntryPropertyDisplayWidget;

class CatalogEditor : public CatalogStorageTest
{
protected:
    void SetUp() override
    {
        CatalogStorageTest::SetUp();
        // The units of the number fields and the language, as the main program sets them.
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            context, {QStringLiteral(PELLWICK_TEST_CONVERSIONS_DIR)});
        qApp->setProperty("current_language", QLocale(QLocale::English, QLocale::UnitedStates));
        storage = openCatalog();
        ASSERT_FALSE(storage.isEmpty());
        editor = std::make_unique<Catalog::Cable::CableEditor>(
            context, CatalogOrientation(QStringLiteral("CableEditor")));
        editor->resize(700, 600);
        editor->move(0, 0);
        editor->show();
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    }
    void TearDown() override
    {
        editor.reset();
        CatalogStorageTest::TearDown();
    }
    template<typename T> T *child(const char *name) const
    {
        return editor->findChild<T *>(QLatin1String(name));
    }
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
                const auto *name = propertyWidget(QStringLiteral("Name"));
                return name && !name->getDisplayFlag(DataEntryPropertyDisplayWidget::ReadOnly) &&
                       child<QPushButton>("btnCreateNew")->isVisible();
            },
            cWaitMilliseconds);
    }
    quint64 cableCount() const
    {
        return entryOf(QStringLiteral("cable"))
            ->getQueryInterface()
            ->getNumberOfDataElements(Bramlet::AppData::AllElements);
    }
    // The cable the first element of the catalogue holds.
    CommonDRELM::DataEntryConstPtr firstStoredCable() const
    {
        return entryOf(QStringLiteral("cable"))
            ->getQueryInterface()
            ->getDataElements(
                Bramlet::AppData::AllElements,
                Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter())
            .first()
            ->getQueryInterface()
            ->getParsedData()
            ->value<CommonDRELM::DataEntryConstPtr>();
    }

    QString storage;
    std::unique_ptr<Catalog::Cable::CableEditor> editor;
};

// The editor's widgets in their layouts, with their sizes and stretches.
TEST_F(CatalogEditor, FormHoldsItsWidgetsInTheirLayouts)
{
    const std::vector<Testing::FormObject> rows = {
        {"swEditModes", "QStackedWidget", "verticalLayout"},
        {"pageEditFields", "QWidget", "swEditModes"},
        {"verticalLayoutEditFieldsPage", "QVBoxLayout", "pageEditFields"},
        {"verticalLayoutProperties", "QVBoxLayout", "verticalLayoutEditFieldsPage"},
        {"horizontalLayoutButtons", "QHBoxLayout", "verticalLayoutEditFieldsPage"},
        {"btnToggleViewMode", "QPushButton", "horizontalLayoutButtons"},
        {"widgetWarning", "QWidget", "horizontalLayoutButtons"},
        {"horizontalLayoutWarning", "QHBoxLayout", "widgetWarning"},
        {"labelWarningIcon", "QLabel", "horizontalLayoutWarning"},
        {"labelWarning", "QLabel", "horizontalLayoutWarning"},
        {"btnCreateNew", "QPushButton", "horizontalLayoutButtons"},
        {"pageNo", "QWidget", "swEditModes"},
        {"verticalLayoutNoPage", "QVBoxLayout", "pageNo"},
        {"lblNo", "QLabel", "verticalLayoutNoPage"},
        {"btnSearch", "QPushButton", "verticalLayoutNoPage"},
        {"btnCreate", "QPushButton", "verticalLayoutNoPage"}};
    EXPECT_EQ(Testing::FormObjectsNotHeld(*editor, rows).join("; ").toStdString(), "");
    EXPECT_GE(editor->minimumWidth(), 400);
    for (const char *name : {"btnToggleViewMode", "btnCreateNew"})
        EXPECT_EQ(child<QPushButton>(name)->minimumSize(), QSize(125, 30)) << name;
    const auto *noPage = editor->findChild<QVBoxLayout *>("verticalLayoutNoPage");
    EXPECT_EQ(noPage->stretch(1), 2);
    EXPECT_EQ(noPage->stretch(4), 8);
}

TEST_F(CatalogEditor, SavedCableIsTheOneNewElementAndStaysCurrent)
{
    ASSERT_TRUE(startNewCable());
    EXPECT_EQ(child<QStackedWidget>("swEditModes")->currentIndex(), 0);
    // The basic view hides "Material", which stays empty: hidden fields are not validated.
    child<QPushButton>("btnToggleViewMode")->click();
    ASSERT_TRUE(propertyWidget(QStringLiteral("Material"))->isHidden());
    ASSERT_FALSE(propertyWidget(QStringLiteral("Name"))->isHidden());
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
    ASSERT_EQ(elements.size(), 1);
    const QString uuid = elements.first()->getUuid();
    EXPECT_EQ(text("cable", "current"), uuid);
    EXPECT_EQ(text("cable", "last_created"), uuid);
    EXPECT_EQ(text("cable", "current_action"), QStringLiteral("info"));
    const auto stored = elements.first()
                            ->getQueryInterface()
                            ->getParsedData()
                            ->value<CommonDRELM::DataEntryConstPtr>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->get(QStringLiteral("Name")).toString(), QStringLiteral("Feeder 7"));

    // The stored cable is shown read-only, without "Save" and without the warning.
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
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
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(cWaitMilliseconds));
    QCoreApplication::processEvents();
    EXPECT_EQ(text("cable", "current"), uuid);
}

TEST_F(CatalogEditor, InvalidVisibleFieldShowsTheWarningAndStoresNothing)
{
    ASSERT_TRUE(startNewCable());
    auto *name = propertyWidget(QStringLiteral("Name"));
    ASSERT_FALSE(name->isHidden());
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
    ASSERT_TRUE(toggle->isChecked());
    QTest::keyClicks(propertyWidget(QStringLiteral("Name"))->findChild<QLineEdit *>(),
                     QStringLiteral("Feeder 7"));
    propertyWidget(QStringLiteral("U0"))->setPropertyValue(12000.0);
    auto *material = propertyWidget(QStringLiteral("Material"));
    auto *untouched = propertyWidget(QStringLiteral("Um"));
    ASSERT_TRUE(material && untouched);
    material->setPropertyValue(QVariant());
    toggle->click();
    ASSERT_TRUE(material->isHidden());
    ASSERT_TRUE(untouched->isHidden());
    child<QPushButton>("btnCreateNew")->click();

    EXPECT_TRUE(child<QWidget>("widgetWarning")->isVisible());
    EXPECT_FALSE(material->isHidden());
    EXPECT_TRUE(material->getDisplayFlag(DataEntryPropertyDisplayWidget::InvalidValue));
    // The operator can type into it at once.
    EXPECT_EQ(QApplication::focusWidget(), material->findChild<QLineEdit *>());
    EXPECT_TRUE(untouched->isHidden());
    EXPECT_EQ(cableCount(), 0u);
    EXPECT_EQ(text("cable", "last_created"), QString());
    SaveCatalogScreenshot(editor.get(), QStringLiteral("CatalogEditorHiddenFieldFocused"));
}

// A new cable does not claim to be made today: its date stays open until the operator sets one.
TEST_F(CatalogEditor, NewCableHasNoDateOfManufactureUntilTheOperatorSetsOne)
{
    ASSERT_TRUE(startNewCable());
    auto *date = propertyWidget(QStringLiteral("DateOfManufacture"));
    ASSERT_TRUE(date);
    EXPECT_FALSE(date->getPropertyValue().toDateTime().isValid());
    auto *link = date->findChild<QLabel *>(QStringLiteral("lblSetClearDateTime"));
    ASSERT_TRUE(link);
    EXPECT_TRUE(link->isVisible());
    EXPECT_TRUE(link->text().contains(QStringLiteral("Set Date")));
    SaveCatalogScreenshot(editor.get(), QStringLiteral("CatalogEditorNewCableWithoutDate"));

    QTest::keyClicks(propertyWidget(QStringLiteral("Name"))->findChild<QLineEdit *>(),
                     QStringLiteral("Feeder 8"));
    QTest::keyClicks(propertyWidget(QStringLiteral("Material"))->findChild<QLineEdit *>(),
                     QStringLiteral("XLPE"));
    propertyWidget(QStringLiteral("U0"))->setPropertyValue(12000.0);
    child<QPushButton>("btnCreateNew")->click();
    ASSERT_FALSE(child<QWidget>("widgetWarning")->isVisible());
    ASSERT_EQ(cableCount(), 1u);
    const auto stored = firstStoredCable();
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->get(QStringLiteral("DateOfManufacture")).toDateTime().isValid());
}

// Numbers typed without their unit are taken in the field's unit, in the language's own form.
TEST_F(CatalogEditor, BareNumbersAreTakenInTheUnitOfTheirField)
{
    ASSERT_TRUE(startNewCable());
    QTest::keyClicks(propertyWidget(QStringLiteral("Name"))->findChild<QLineEdit *>(),
                     QStringLiteral("Feeder 9"));
    QTest::keyClicks(propertyWidget(QStringLiteral("Material"))->findChild<QLineEdit *>(),
                     QStringLiteral("XLPE"));
    propertyWidget(QStringLiteral("U0"))->setPropertyValue(12000.0);
    for (const auto &[property, typed] :
         {std::pair{"Velocity", "159.6"}, std::pair{"Length", "1200"}}) {
        auto *edit = propertyWidget(QLatin1String(property))->findChild<QLineEdit *>();
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, QLatin1String(typed));
    }
    // Save while the last number is still being typed.
    QTest::mouseClick(child<QPushButton>("btnCreateNew"), Qt::LeftButton);
    ASSERT_FALSE(child<QWidget>("widgetWarning")->isVisible());
    ASSERT_EQ(cableCount(), 1u);
    const auto stored = firstStoredCable();
    ASSERT_TRUE(stored);
    EXPECT_DOUBLE_EQ(stored->get(QStringLiteral("Velocity")).toDouble(), 159.6);
    EXPECT_DOUBLE_EQ(stored->get(QStringLiteral("Length")).toDouble(), 1200.0);
    SaveCatalogScreenshot(editor.get(), QStringLiteral("CatalogEditorBareNumbers"));
}

// The voltage popup opens above its field; when the field is too close to the top of the screen
// for the popup to fit above it, the popup is centred on the screen.
TEST_F(CatalogEditor, VoltagePopupOpensAtItsFieldAndTakesWhatIsTyped)
{
    ASSERT_TRUE(startNewCable());
    auto *u0 = propertyWidget(QStringLiteral("U0"));
    auto *field = u0->findChild<QLineEdit *>();
    ASSERT_TRUE(field);
    // The basic view, at the top of the screen: no room for the popup above the field.
    child<QPushButton>("btnToggleViewMode")->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return field->mapToGlobal(QPoint(0, 0)).y() < 110 && field->isVisible(); },
        cWaitMilliseconds));
    QTest::mouseClick(field, Qt::LeftButton);
    // The popup deletes itself once it closes.
    QPointer<QWidget> popup;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->inherits("Shared::Widgets::FloatingInputWidget"))
                    popup = top;
            return !popup.isNull();
        },
        cWaitMilliseconds));
    const QRect fieldRect(field->mapToGlobal(QPoint(0, 0)), field->size());
    const QRect popupRect = popup->frameGeometry();
    SaveCatalogScreenshot(editor.get(), QStringLiteral("CatalogEditorVoltageField"));
    SaveCatalogScreenshot(popup, QStringLiteral("CatalogEditorVoltagePopup"));
    const QRect screen = QApplication::desktop()->screenGeometry(popup);
    EXPECT_EQ(popup->geometry(),
              QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, popup->size(), screen))
        << popupRect.x() << "," << popupRect.y() << " field " << fieldRect.x() << ","
        << fieldRect.y();

    // The peak voltage, typed as a bare number in the field's unit, closes the popup.
    const auto inputs = popup->findChildren<Utilities::Widgets::FormattedLineEdit *>();
    ASSERT_EQ(inputs.size(), 2);
    auto *peak = inputs.at(1);
    peak->selectAll();
    QTest::keyClicks(peak, QStringLiteral("17"));
    QTest::keyClick(peak, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup || !popup->isVisible(); }, cWaitMilliseconds));
    EXPECT_TRUE(field->text().endsWith(QStringLiteral("Peak: 17.00 kV")))
        << qPrintable(field->text());
}

// An editor whose type's entry loads while nothing is current leaves the empty selection alone:
// written back, it could undo what a form saved at that moment (the program's start).
TEST_F(CatalogStorageTest, EditorMadeBeforeTheCatalogueLoadsWritesNoEmptySelectionBack)
{
    const QString current = typePath(QStringLiteral("cable"), Catalog::Attributes::cCurrent);
    ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), current, QString()));
    Utilities::NotificationWrapper watcher(current, true, false);
    QStringList written;
    watcher.connectUpdateHandler<QString>([&](const QString &value) { written << value; });
    watcher.setActive(true);
    Catalog::Cable::CableEditor editor(context, CatalogOrientation(QStringLiteral("CableEditor")));
    editor.show();

    ASSERT_FALSE(openCatalog().isEmpty());
    // The entry's load reaches the editor through its monitor and the event loop.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto entry = entryOf(QStringLiteral("cable"));
            return entry && entry->getLoadStatus() == Bramlet::AppData::Loaded;
        },
        cWaitMilliseconds));
    EXPECT_FALSE(QTest::qWaitFor([&] { return !written.isEmpty(); }, 500))
        << written.join(", ").toStdString();
    EXPECT_EQ(editor.findChild<QStackedWidget *>("swEditModes")->currentIndex(), 1);
}

} // namespace
} // namespace PellwickTests
