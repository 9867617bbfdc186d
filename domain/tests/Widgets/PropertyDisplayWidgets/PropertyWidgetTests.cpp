// Property fields for flags, dates, choices and lists of numbers, driven as an operator would.
#include <CommonDRELM/DataEntryPropertyQueryWidget.h>
#include <CommonDRELM/DataEntryRegisterFactory.h>
#include <CommonDRELM/Entries/Cable/CableJointV1.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/BooleanPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/EnumerationPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/FormattedListPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/FormattedMultiListPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/StringPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/TestPinnedPropertyDisplayWidget.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/GuiContextVisitor.h>

#include <Testing/Attributes.h>
#include <Testing/Helpers.h>
#include <Testing/Screenshot.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace TrastorTests {
namespace {

using CommonDRELM::DataEntryProperty;
using CommonDRELM::DataEntryPropertyDisplayWidget;
namespace Fields = CommonDRELM::Widgets::PropertyDisplayWidgets;

// The current language of the fields for one test.
struct PropertyWidgetLanguage
{
    explicit PropertyWidgetLanguage(const QLocale &locale)
    {
        qApp->setProperty("current_language", locale);
    }
    ~PropertyWidgetLanguage() { qApp->setProperty("current_language", QVariant()); }
};

} // namespace

TEST(BooleanPropertyDisplayWidget, ClicksToggleTheValueUnlessReadOnly)
{
    Fields::BooleanPropertyDisplayWidget field(DataEntryProperty(QStringLiteral("Pinned"), false,
                                                                 false, QIcon(),
                                                                 QStringLiteral("Pinned")),
                                               false, nullptr);
    field.show();
    auto *box = field.findChild<QCheckBox *>("chkBooleanValue");
    QSignalSpy values(&field, &DataEntryPropertyDisplayWidget::valueChanged);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(field.getPropertyValue(), QVariant(true));
    field.setPropertyValue(false);
    EXPECT_FALSE(box->isChecked());
    ASSERT_EQ(values.count(), 2);
    EXPECT_EQ(values.last().at(0), QVariant(false)) << "the box reports what it was set to";

    field.setDisplayFlag(DataEntryPropertyDisplayWidget::ReadOnly, true);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(field.getPropertyValue(), QVariant(false));
}

// A long cable name in a narrow field: the operator who edits it keeps its tail, also across a
// resize; a read-only field shortens it and shows it whole as its tool tip.
TEST(StringPropertyDisplayWidget, AnEditableFieldShowsAndStoresTheWholeText)
{
    const QString name = QStringLiteral("Feeder 12 from the northern substation to the harbour "
                                        "crane, second circuit");
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly);
        Fields::StringPropertyDisplayWidget field(
            DataEntryProperty(QStringLiteral("Name"), name, true, QIcon(), QStringLiteral("Name")),
            readOnly, nullptr, false);
        field.resize(220, 40);
        field.show();
        auto *edit = field.findChild<QLineEdit *>("edtProperty");
        ASSERT_TRUE(edit);
        ASSERT_GT(edit->fontMetrics().horizontalAdvance(name), edit->width());
        if (readOnly) {
            EXPECT_NE(edit->text(), name);
            EXPECT_EQ(edit->toolTip(), name);
            continue;
        }
        EXPECT_EQ(edit->text(), name);
        edit->setFocus();
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral(" (new)"));
        field.resize(200, 40);
        QCoreApplication::processEvents();
        EXPECT_EQ(edit->text(), name + QStringLiteral(" (new)"));
        EXPECT_EQ(field.getPropertyValue(), QVariant(name + QStringLiteral(" (new)")));
        EXPECT_TRUE(Testing::SaveScreenshot(field, QStringLiteral("TrastorTests"),
                                            QStringLiteral("string-field-whole-text")));
    }
}

// The date field is the library's own; the cable's date of manufacture shows it.
TEST(DateTimePropertyDisplayWidget, ShowsTheDateInTheLanguageAndOffersToSetOrClearIt)
{
    const PropertyWidgetLanguage language(QLocale(QLocale::German, QLocale::Germany));
    const auto field = [](const QVariant &made, const bool &readOnly) {
        auto cable = std::make_shared<CommonDRELM::Entries::Cable::CableV1>();
        cable->set(QStringLiteral("DateOfManufacture"), made);
        return std::unique_ptr<DataEntryPropertyDisplayWidget>(
            CommonDRELM::Entries::Cable::CableV1::CreatePropertyDisplayWidget(
                nullptr, cable, QString(), QStringLiteral("DateOfManufacture"), readOnly, nullptr));
    };
    const QDateTime made(QDate(2021, 3, 4), QTime(13, 45));
    const auto dated = field(made, false);
    EXPECT_EQ(dated->findChild<QDateTimeEdit *>("edtDateTime")->displayFormat(),
              QLocale(QLocale::German).dateFormat(QLocale::LongFormat));

    // Without a date the field says so; the link switches to the editor and back.
    const auto undated = field(QString(), false);
    undated->show();
    auto *pages = undated->findChild<QStackedWidget *>("swDateTime");
    auto *link = undated->findChild<QLabel *>("lblSetClearDateTime");
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("pageNoDateTime"));
    EXPECT_TRUE(link->text().contains("Set Date"));
    undated->setPropertyValue(made.toString(Qt::TextDate));
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("pageDateTimeEdit"));
    EXPECT_TRUE(link->text().contains("Clear Date"));
    Q_EMIT link->linkActivated(QStringLiteral("."));
    EXPECT_TRUE(undated->getPropertyValue().toDateTime().isNull()) << "cleared in the field";
    EXPECT_TRUE(undated->hasValidValue()) << "the editor still holds its date";
    EXPECT_TRUE(link->text().contains("Set Date"));

    const auto readOnly = field(QString(), true);
    EXPECT_FALSE(readOnly->findChild<QLabel *>("lblSetClearDateTime")->isVisibleTo(readOnly.get()));
    EXPECT_EQ(readOnly->getPropertyValue(), QVariant(QString())) << "the stored value";
}

TEST(EnumerationPropertyDisplayWidget, ChoicesAreRegisteredOnceAndPickedByKey)
{
    const DataEntryProperty property(QStringLiteral("Type"), QStringLiteral("relative"), true,
                                     QIcon(), QStringLiteral("Type"));
    Fields::EnumerationPropertyDisplayWidget field(
        property, false, [](const DataEntryProperty &shown) { return shown.getValue().toString(); },
        nullptr);
    auto *choices = field.findChild<QComboBox *>("cbEnumerations");
    const auto text = [](const char *caption) { return [caption] { return QString(caption); }; };
    EXPECT_TRUE(field.registerEnumeration("absolute", QIcon(), "absolute", text("Absolute")));
    EXPECT_EQ(choices->currentIndex(), -1) << "the stored key is not registered yet";
    EXPECT_TRUE(field.registerEnumeration("relative", QIcon(), "relative", text("Relative")));
    EXPECT_EQ(choices->currentText(), QStringLiteral("Relative"));
    EXPECT_FALSE(field.registerEnumeration("relative", QIcon(), "again", text("Again")));
    EXPECT_FALSE(field.registerEnumeration(QString(), QIcon(), "none", text("None")));
    EXPECT_FALSE(field.registerEnumeration("empty", QIcon(), "empty", {}));
    EXPECT_EQ(choices->count(), 2);

    QSignalSpy values(&field, &DataEntryPropertyDisplayWidget::valueChanged);
    choices->setCurrentIndex(0);
    EXPECT_EQ(field.getPropertyValue(), QVariant(QStringLiteral("absolute")));
    field.setPropertyValue(QStringLiteral("relative"));
    EXPECT_EQ(choices->currentIndex(), 1);
    ASSERT_EQ(values.count(), 2);
    EXPECT_EQ(values.last().at(0), QVariant(QStringLiteral("relative")));
}

TEST(FormattedListPropertyDisplayWidget, AddedRowKeepsZeroForTextThatIsNoNumberAndMovesWriteBack)
{
    const auto converter = std::make_shared<Utilities::Conversion::NamedConverter>();
    Fields::FormattedListPropertyDisplayWidget field(
        DataEntryProperty(QStringLiteral("Steps"), QStringLiteral("no list"), true, QIcon(),
                          QStringLiteral("Steps")),
        false, converter, nullptr);
    field.show();
    auto *table = field.findChild<QTableWidget *>("listElements");
    EXPECT_EQ(table->rowCount(), 0);
    QSignalSpy values(&field, &DataEntryPropertyDisplayWidget::valueChanged);
    QTest::mouseClick(field.findChild<QPushButton *>("btnAdd"), Qt::LeftButton);
    QPointer<QLineEdit> editor;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (editor = table->findChild<QLineEdit *>()) && editor->isVisible(); }, 5000));
    editor->selectAll();
    QTest::keyClicks(editor, "abc");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !values.isEmpty(); }, 5000));
    EXPECT_EQ(values.last().at(0).value<QVector<double>>(), QVector<double>{0.0});

    field.setPropertyValue(QVariant::fromValue(QVector<double>{1.0, 2.0, 3.0}));
    values.clear();
    table->setCurrentCell(0, 0);
    QTest::mouseClick(field.findChild<QPushButton *>("btnMoveUp"), Qt::LeftButton);
    EXPECT_TRUE(values.isEmpty()) << "the first row does not move up";
    QTest::mouseClick(field.findChild<QPushButton *>("btnMoveDown"), Qt::LeftButton);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(field.getPropertyValue().value<QVector<double>>(), (QVector<double>{2.0, 1.0, 3.0}));
    QTest::mouseClick(field.findChild<QPushButton *>("btnRemove"), Qt::LeftButton);
    EXPECT_EQ(field.getPropertyValue().value<QVector<double>>(), (QVector<double>{2.0, 3.0}));
}

// A table of joints: a column without converter takes typed text as text, a hidden column takes
// no width, and a table made read-only opens no editor even once it is made editable.
TEST(FormattedMultiListPropertyDisplayWidget, TypedTextStaysTextAndReadOnlyTablesNeverEdit)
{
    using CommonDRELM::DataEntry;
    using CommonDRELM::Entries::Cable::CableJointV1;
    using Column = Fields::FormattedMultiListPropertyDisplayWidget::MultiListPropertyContainer;
    QList<DataEntry> written;
    const auto toEntries = [](const QVariant &value) {
        QList<DataEntry> entries;
        for (const CableJointV1 &joint : value.value<QList<CableJointV1>>())
            entries.append(joint);
        return entries;
    };
    const auto toValue = [&written](const QList<DataEntry> &entries) {
        written = entries;
        return QVariant(entries.size());
    };
    CableJointV1 joint;
    joint.set("Offset", 5.0);
    const DataEntryProperty joints(QStringLiteral("Joints"), QVariant::fromValue(QList{joint}),
                                   true, QIcon(), QStringLiteral("Joints"));
    const auto table = [&](const bool &readOnly, const QList<Column> &columns) {
        auto field = std::make_unique<Fields::FormattedMultiListPropertyDisplayWidget>(
            joints, CableJointV1(), readOnly, toEntries, toValue, nullptr, nullptr);
        EXPECT_TRUE(field->initializeMultiList(columns));
        field->setPropertyValue(joints.getValue());
        return field;
    };
    Column index;
    index.propertyName = QStringLiteral("Index");
    index.hidden = true;
    Column offset;
    offset.propertyName = QStringLiteral("Offset");
    offset.columnIndex = 1;
    Column offsetAlone = offset;
    offsetAlone.columnIndex = 0;
    const auto editor = [](QWidget *field) {
        QCoreApplication::processEvents();
        auto *edit = field->findChild<QTableWidget *>("listElements")->findChild<QLineEdit *>();
        return edit && edit->isVisible() ? edit : nullptr;
    };

    const auto field = table(false, {index, offset});
    field->show();
    auto *cells = field->findChild<QTableWidget *>("listElements");
    for (const char *button : {"btnEdit", "btnRemove", "btnMoveUp", "btnMoveDown"})
        EXPECT_FALSE(field->findChild<QPushButton *>(button)->isEnabled()) << button;
    EXPECT_TRUE(field->findChild<QPushButton *>("btnAdd")->isEnabled());
    Column unknown;
    unknown.propertyName = QStringLiteral("Colour");
    EXPECT_FALSE(field->initializeMultiList({index, unknown}));
    EXPECT_EQ(cells->columnCount(), 2) << "the columns are kept";
    EXPECT_EQ(
        cells->minimumWidth(),
        table(false, {offsetAlone})->findChild<QTableWidget *>("listElements")->minimumWidth())
        << "the hidden index takes no width";

    cells->setCurrentCell(0, 1);
    QTest::mouseClick(field->findChild<QPushButton *>("btnEdit"), Qt::LeftButton);
    QLineEdit *edit = editor(field.get());
    ASSERT_TRUE(edit);
    edit->selectAll();
    QTest::keyClicks(edit, "12");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&written] { return !written.isEmpty(); }, 5000));
    const QVariant typed = written.first().get("Offset");
    EXPECT_EQ(typed.userType(), QMetaType::QString);
    EXPECT_EQ(typed.toString(), QStringLiteral("12"));

    written.clear();
    const auto fixed = table(true, {index, offset});
    fixed->setDisplayFlag(DataEntryPropertyDisplayWidget::ReadOnly, false);
    fixed->show();
    EXPECT_TRUE(fixed->findChild<QWidget *>("widgetButtons")->isVisible());
    cells = fixed->findChild<QTableWidget *>("listElements");
    EXPECT_TRUE(cells->item(0, 1)->flags() & Qt::ItemIsEditable);
    cells->setCurrentCell(0, 1);
    QTest::mouseClick(fixed->findChild<QPushButton *>("btnEdit"), Qt::LeftButton);
    EXPECT_FALSE(editor(fixed.get())) << "editing was never wired up";
    EXPECT_TRUE(written.isEmpty());
}

TEST(EntryWidgetFunctions, TestDatesAndCalibrationValuesGetTheirOwnFields)
{
    const auto *factory = CommonDRELM::DataEntryRegisterFactorySingleton::getInstance();
    const auto test = std::make_shared<CommonDRELM::Entries::Test::TestV1>();
    auto calibration = std::make_shared<CommonDRELM::Entries::Calibration::DacTdrCalibrationV1>();
    calibration->set("Gain", 12);
    const QString fields = QStringLiteral("CommonDRELM::Widgets::PropertyDisplayWidgets::");
    const struct
    {
        const char *name;
        CommonDRELM::DataEntryConstPtr entry;
        QStringList path;
        const char *field;
        QVariant value;
    } rows[] = {
        {"start of a test", test, {"MetaData", "Start"}, "DateTimePropertyDisplayWidget", {}},
        {"comment of a test",
         test,
         {"MetaData", "Comment"},
         "StringPropertyDisplayWidget",
         QString()},
        {"sample rate", calibration, {"SampleRate"}, "FormattedPropertyDisplayWidget", 0.0},
        {"gain as decibels",
         calibration,
         {"Gain"},
         "StringPropertyDisplayWidget",
         QStringLiteral("+ 4 dB")},
        {"no calibration data", calibration, {"CalibrationData"}, nullptr, {}},
    };
    for (const auto &row : rows) {
        const std::unique_ptr<DataEntryPropertyDisplayWidget> field(
            factory->createNestedPropertyDisplayWidget(nullptr, row.entry, QString(), row.path,
                                                       true, nullptr));
        if (!row.field) {
            EXPECT_FALSE(field) << row.name;
            continue;
        }
        ASSERT_TRUE(field) << row.name;
        EXPECT_EQ(field->metaObject()->className(), fields + row.field) << row.name;
        if (row.value.isValid()) {
            EXPECT_EQ(field->getPropertyValue(), row.value) << row.name;
        }
    }
    const std::unique_ptr<CommonDRELM::DataEntryPropertyQueryWidget> search(
        factory->createNestedQueryWidget(nullptr, test, "measurement", "tests", {"MetaData", "End"},
                                         nullptr));
    ASSERT_TRUE(search);
    EXPECT_STREQ(search->metaObject()->className(),
                 "CommonDRELM::Widgets::QueryWidgets::DateTimePropertySearchWidget");
}

TEST(TestPinnedPropertyDisplayWidget, TheCheckBoxShowsAndChangesThePinnedList)
{
    const auto config = Utilities::GetAppConfigRepositoryInterface();
    ASSERT_TRUE(config) << "the framework core is not loaded";
    const auto context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
        QStringList{QStringLiteral("trastor_tests"), Testing::UniqueName(QStringLiteral("pin"))});
    const QString path = Utilities::GuiContextVisitor(context).getAttributePath(
        Shared::GuiContexts::Modules, QStringList{"catalog", "dac", "test", "pinned_tests"});
    ASSERT_TRUE(Testing::CreateAttribute(config, path, QStringLiteral("t1;t2;;t3")));
    const DataEntryProperty pinned(QStringLiteral("Pinned"), false, false, QIcon(),
                                   QStringLiteral("Pinned"));
    Fields::TestPinnedPropertyDisplayWidget second(context, "t2", pinned, false, nullptr);
    Fields::TestPinnedPropertyDisplayWidget fourth(context, "t4", pinned, false, nullptr);
    second.show();
    fourth.show();
    // The list is written from the first update point on: the test waits for the stored text.
    const auto listBecomes = [&config, &path](const QString &text) {
        return QTest::qWaitFor(
            [&] { return Testing::ReadAttribute(config, path).toString() == text; }, 5000);
    };
    auto *secondBox = second.findChild<QCheckBox *>("chkBooleanValue");
    auto *fourthBox = fourth.findChild<QCheckBox *>("chkBooleanValue");
    EXPECT_TRUE(secondBox->isChecked());
    EXPECT_FALSE(fourthBox->isChecked());

    QTest::mouseClick(secondBox, Qt::LeftButton);
    EXPECT_TRUE(listBecomes("t1;t3"));
    QTest::mouseClick(fourthBox, Qt::LeftButton);
    EXPECT_TRUE(listBecomes("t1;t3;t4"));
    EXPECT_EQ(fourth.getPropertyValue(), QVariant(true));

    fourth.setDisplayFlag(DataEntryPropertyDisplayWidget::ReadOnly, true);
    EXPECT_FALSE(fourth.getDisplayFlag(DataEntryPropertyDisplayWidget::ReadOnly));
    QTest::mouseClick(fourthBox, Qt::LeftButton);
    EXPECT_TRUE(listBecomes("t1;t3")) << "read-only does not hold for the pinned flag";
}

} // namespace TrastorTests
