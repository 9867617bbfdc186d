// The cable's card, fields and search fields, and the domain widgets behind them, driven as an
// operator would: typed text, clicks, chosen items.
#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DataEntryParser.h>
#include <CommonDRELM/DataEntryRegisterFactory.h>
#include <CommonDRELM/Entries/Cable/CableJointV1.h>
#include <CommonDRELM/Entries/Cable/CablePropertyDependencies.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>
#include <CommonDRELM/Widgets/EntryDisplayWidgets/BasicDataEntryDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/CableCorePropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/CableVoltagePropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/EnumerationPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/FormattedMultiListPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/StringPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/QueryWidgets/DateTimePropertySearchWidget.h>
#include <CommonDRELM/Widgets/QueryWidgets/EnumerationPropertySearchWidget.h>
#include <CommonDRELM/Widgets/QueryWidgets/FormattedPropertySearchWidget.h>
#include <CommonDRELM/Widgets/QueryWidgets/StringPropertySearchWidget.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Widgets/ElidedLabel.h>

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/Conversion/PercentageValueConverter.h>
#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/Widgets/FormattedLineEdit.h>

#include <Testing/Helpers.h>
#include <Testing/Screenshot.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QtMath>

#include <gtest/gtest.h>

#include <cmath>

namespace TrastorTests {
namespace {

using CommonDRELM::DataEntryConstPtr;
using CommonDRELM::DataEntryPropertyDisplayWidget;
using CommonDRELM::Entries::Cable::CableCoreV1;
using CommonDRELM::Entries::Cable::CableJointV1;
using CommonDRELM::Entries::Cable::CableV1;
using CommonDRELM::Widgets::PropertyDisplayWidgets::CableCorePropertyDisplayWidget;
using CommonDRELM::Widgets::PropertyDisplayWidgets::CableVoltagePropertyDisplayWidget;
using CommonDRELM::Widgets::PropertyDisplayWidgets::FormattedMultiListPropertyDisplayWidget;
using CableWidgetReader = Shared::GuiContexts::ReaderInterface::ConstPtr;

// Builds a cable from property names and values, set in the order given. Properties that are not
// listed keep what a new CableV1 holds.
std::shared_ptr<CableV1>
CableWidgetCable(std::initializer_list<std::pair<const char *, QVariant>> values)
{
    auto cable = std::make_shared<CableV1>();
    for (const auto &value : values)
        cable->set(value.first, value.second);
    return cable;
}

// Reads the card as pairs of name and value by walking its two columns in parallel. Both layouts
// must exist and hold a QLabel on the left and an ElidedLabel on the right at each index read, as
// the casts are used unchecked.
QList<QPair<QString, QString>> CableCardRows(QWidget *card)
{
    QList<QPair<QString, QString>> rows;
    const auto *names = card->findChild<QLayout *>("verticalLayoutNames");
    const auto *values = card->findChild<QLayout *>("verticalLayoutValues");
    // The last item of the names column is not read as a row: with five items, the indexes 0 to 3
    // give four rows.
    for (int index = 0; index + 1 < names->count(); ++index) {
        rows.append({qobject_cast<QLabel *>(names->itemAt(index)->widget())->text(),
                     qobject_cast<Shared::Widgets::ElidedLabel *>(values->itemAt(index)->widget())
                         ->text()});
    }
    return rows;
}

void CableWidgetScreenshot(QWidget *widget, const QString &name)
{
    Testing::SaveScreenshot(*widget, QStringLiteral("TrastorTests"), name);
}

// Lists the core names in stored order, so a comparison also checks the order. A variant that
// holds no list of cores gives an empty list.
QStringList CableWidgetCoreNames(const QVariant &value)
{
    QStringList names;
    for (const CableCoreV1 &core : value.value<QList<CableCoreV1>>())
        names << core.get("Name").toString();
    return names;
}

// Cores with nothing but their name set; tests that need joints add them afterwards.
QList<CableCoreV1> CableWidgetCores(const QStringList &names)
{
    QList<CableCoreV1> cores;
    for (const QString &name : names) {
        CableCoreV1 core;
        core.set("Name", name);
        cores << core;
    }
    return cores;
}

// Joints with only their offset set, in the order given. The offsets are not checked, so tests can
// build invalid ones.
QList<CableJointV1> CableWidgetJoints(const QList<double> &offsets)
{
    QList<CableJointV1> joints;
    for (const double offset : offsets) {
        CableJointV1 joint;
        joint.set("Offset", offset);
        joints << joint;
    }
    return joints;
}

// Texts of the first column from top to bottom. Each row needs an item in that column.
QStringList CableWidgetColumn(QWidget *field)
{
    QStringList texts;
    const auto *table = field->findChild<QTableWidget *>("listElements");
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, 0)->text();
    return texts;
}

// Types into the formatted line edit and commits with Return.
void CableWidgetType(QWidget *field, const QString &text)
{
    auto *edit = field->findChild<Utilities::Widgets::FormattedLineEdit *>();
    // Selected text is replaced by the first key; without the selection the keys would be added to
    // the value already shown.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

// A GUI context with the suite's unit conversions, and the C locale as current language.
class CableWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests need not check for
        // the core themselves.
        ASSERT_TRUE(Utilities::GetAppConfigRepositoryInterface())
            << "the framework core is not loaded";
        // The unique part of the prefix gives each test a context of its own, so settings of one
        // test do not reach another.
        m_reader = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(QStringList{
            QStringLiteral("trastor_tests"), Testing::UniqueName(QStringLiteral("cable"))});
        // Loaded before a test makes its first widget, because widgets and the converted helper
        // look up the conversions by name in this reader.
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            m_reader, {QStringLiteral(TRASTOR_TEST_CONVERSIONS_DIR)});
        // Fixes the number format to the C locale, so typed and expected texts use a decimal point
        // on any machine. The property sits on the application and outlives the test, hence the
        // reset in TearDown.
        qApp->setProperty("current_language", QLocale::c());
    }

    // An invalid QVariant removes the dynamic property from the application, so later tests do not
    // inherit the C locale.
    void TearDown() override { qApp->setProperty("current_language", QVariant()); }

    // Gives the text a value should have on screen, using the suite's own conversion and the C
    // locale. Expectations built with it follow a change in the conversion files and do not repeat
    // units and digits.
    QString converted(const QString &converterName, const double &value) const
    {
        return Utilities::Conversion::NamedConverter(
                   m_reader, converterName, [] { return QLocale::c(); },
                   qMakePair(QStringLiteral("bestFit"), QVariant()), {})
            .convertValue(value);
    }

    // Handed to each widget under test and to the converters, so both read the same conversions.
    CableWidgetReader m_reader;
};

using ProcedureWidgetTest = CableWidgetTest;

// Checks which voltages get a row. U is set to zero and has none, while U0 is zero too but stays
// visible as "n/a". Um shows two figures for its one stored value.
TEST_F(CableWidgetTest, CardShowsLengthVoltagesAndVelocityWithoutZeroUAndUm)
{
    const auto cable = CableWidgetCable({{"Name", QStringLiteral("feeder 12")},
                                         {"DateOfManufacture", QDateTime()},
                                         {"Length", 1250.0},
                                         {"U0", 0.0},
                                         {"U", 0.0},
                                         {"Um", 20000.0},
                                         {"Velocity", 160.0}});
    // Created without a parent, so the test owns the card and the unique_ptr deletes it.
    const std::unique_ptr<CommonDRELM::DataEntryDisplayWidget> card(
        CableV1::CreateEntryDisplayWidget(m_reader, cable, QString(), nullptr));
    ASSERT_TRUE(card);
    const QString high = QStringLiteral("DrelmHighVoltageConversion");
    // The stored voltage is the peak, and the RMS figure is derived from it: 20000 / sqrt(2) is
    // about 14142. The row names come from the property descriptions, so only the order and the
    // values are fixed here.
    const QList<QPair<QString, QString>> rows{
        {cable->getProperty("Length").getDescription(),
         converted("DrelmCableLengthConversion", 1250.0)},
        {cable->getProperty("U0").getDescription(), QObject::tr("n/a")},
        {cable->getProperty("Um").getDescription(),
         QStringLiteral("RMS: %1 Peak: %2")
             .arg(converted(high, 20000.0 / std::sqrt(2.0)), converted(high, 20000.0))},
        {cable->getProperty("Velocity").getDescription(),
         converted("DrelmTdrVelocityConversion", 160.0)}};
    EXPECT_EQ(CableCardRows(card.get()), rows);
    EXPECT_EQ(card->findChild<Shared::Widgets::ElidedLabel *>("frameHeader")->text(),
              QStringLiteral("feeder 12"));
    // The date was set to a null QDateTime, which the card words as a missing date.
    EXPECT_EQ(card->findChild<Shared::Widgets::ElidedLabel *>("frameDescription")->text(),
              QStringLiteral("Date of Manufacture: No date provided"));
    card->resize(360, 180);
    CableWidgetScreenshot(card.get(), QStringLiteral("cable-card"));

    // A U that is no number gives no row; the card is the one the factory gives for a cable.
    const auto texts = CableWidgetCable({{"U", QStringLiteral("high")}, {"Um", 0.0}});
    const std::unique_ptr<CommonDRELM::DataEntryDisplayWidget> other(
        CommonDRELM::DataEntryRegisterFactorySingleton::getInstance()
            ->createRegister(texts)
            ->createEntryDisplayWidget(m_reader, QString(), nullptr));
    // Um is zero and U is text, so neither adds a row and three remain.
    EXPECT_EQ(CableCardRows(other.get()).size(), 3);
    EXPECT_FALSE(CableV1::CreateEntryDisplayWidget(m_reader, nullptr, QString(), nullptr));
}

// Checks which widget class the cable picks for a property, in the editor and in the search, and
// that paths it does not serve give a null pointer.
TEST_F(CableWidgetTest, EachPropertyGetsItsFieldAndSearch)
{
    const auto cable =
        CableWidgetCable({{"Name", QStringLiteral("feeder 12")}, {"Topology", 3ULL}});
    // A null search leaves out the query part for that property.
    const struct
    {
        const char *property;
        const char *field;
        const char *search;
    } rows[] = {
        {"Name", "StringPropertyDisplayWidget", "StringPropertySearchWidget"},
        {"Material", "StringPropertyDisplayWidget", "StringPropertySearchWidget"},
        {"TdrCalibrationRef", "StringPropertyDisplayWidget", "StringPropertySearchWidget"},
        {"DateOfManufacture", "DateTimePropertyDisplayWidget", "DateTimePropertySearchWidget"},
        {"U0", "CableVoltagePropertyDisplayWidget", "FormattedPropertySearchWidget"},
        {"Um", "CableVoltagePropertyDisplayWidget", "FormattedPropertySearchWidget"},
        {"Length", "FormattedPropertyDisplayWidget", "FormattedPropertySearchWidget"},
        {"Velocity", "FormattedPropertyDisplayWidget", "FormattedPropertySearchWidget"},
        {"Topology", "EnumerationPropertyDisplayWidget", "EnumerationPropertySearchWidget"},
        {"Cores", "CableCorePropertyDisplayWidget", nullptr},
    };
    const QString fields = QStringLiteral("CommonDRELM::Widgets::PropertyDisplayWidgets::");
    const QString searches = QStringLiteral("CommonDRELM::Widgets::QueryWidgets::");
    for (const auto &row : rows) {
        const std::unique_ptr<DataEntryPropertyDisplayWidget> field(
            CableV1::CreatePropertyDisplayWidget(m_reader, cable, QString(), row.property, false,
                                                 nullptr));
        ASSERT_TRUE(field) << row.property;
        // The meta-object names the actual class with its namespace, although the pointer is of
        // the base type; that is why the prefix is put in front of the expected name.
        EXPECT_EQ(field->metaObject()->className(), fields + row.field) << row.property;
        if (!row.search)
            continue;
        const std::unique_ptr<CommonDRELM::DataEntryPropertyQueryWidget> search(
            CableV1::CreateQueryWidget(m_reader, cable, "catalogue", "drelm", {row.property},
                                       nullptr));
        ASSERT_TRUE(search) << row.property;
        EXPECT_EQ(search->metaObject()->className(), searches + row.search) << row.property;
    }
    EXPECT_FALSE(
        CableV1::CreatePropertyDisplayWidget(m_reader, cable, QString(), "Joints", false, nullptr));
    // A query needs a path to one property of the cable itself: the empty path gives no widget,
    // and neither does the nested one from Cores to Joints.
    EXPECT_FALSE(CableV1::CreateQueryWidget(m_reader, cable, "catalogue", "drelm", {}, nullptr));
    EXPECT_FALSE(CableV1::CreateQueryWidget(m_reader, cable, "catalogue", "drelm",
                                            {"Cores", "Joints"}, nullptr));

    // Three topology choices, storing the mode ids 0, 2 and 3; the field shows the stored one.
    const std::unique_ptr<DataEntryPropertyDisplayWidget> topology(
        CableV1::CreatePropertyDisplayWidget(m_reader, cable, QString(), "Topology", false,
                                             nullptr));
    // The index in the box is not the mode id. Id 1 is not offered, so the stored 3 stands at
    // index 2.
    auto *choices = topology->findChild<QComboBox *>("cbEnumerations");
    ASSERT_EQ(choices->count(), 3);
    EXPECT_EQ(choices->itemData(0).toULongLong(), 0ULL);
    EXPECT_EQ(choices->itemData(1).toULongLong(), 2ULL);
    EXPECT_EQ(choices->itemData(2).toULongLong(), 3ULL);
    EXPECT_EQ(choices->currentIndex(), 2);
    const std::unique_ptr<CommonDRELM::DataEntryPropertyQueryWidget> topologySearch(
        CableV1::CreateQueryWidget(m_reader, cable, "catalogue", "drelm", {"Topology"}, nullptr));
    EXPECT_EQ(topologySearch->findChild<QComboBox *>("cbEnumerations")->count(), 3);
    // The search asks by the name of the mode, where the field above stores its number. Nothing
    // was chosen yet, so this is the first entry.
    EXPECT_EQ(topologySearch->getQuery(), QVariant(QStringLiteral("one_phase_single_core")));
}

// Fills one field after the other, collects their values into a new cable and sends that through
// the parser. The fields are not connected to each other here, so the test itself passes Length
// and Topology on to the cores.
TEST_F(CableWidgetTest, CableEditedThroughItsWidgetsRoundTripsIntoACable)
{
    const auto original = std::make_shared<CableV1>();
    // Keeps the fields alive until their values are collected at the end. The order of creation
    // matters, as Length is later fetched by its index 1.
    QList<std::shared_ptr<DataEntryPropertyDisplayWidget>> fields;
    const auto field = [&](const char *name) {
        fields.append(
            std::shared_ptr<DataEntryPropertyDisplayWidget>(CableV1::CreatePropertyDisplayWidget(
                m_reader, original, QString(), name, false, nullptr)));
        // The fields are shown because the test clicks and types into them, and because a child
        // only counts as visible when its parents are.
        fields.last()->show();
        return fields.last().get();
    };
    auto *name = field("Name");
    auto *edit = name->findChild<QLineEdit *>("edtProperty");
    edit->clear();
    QTest::keyClicks(edit, "feeder 12");
    // The unit is typed along and converted: 1.2 km is read back as 1200 below.
    CableWidgetType(field("Length"), "1.2 km");
    CableWidgetType(field("Velocity"), "160");
    auto *topology = field("Topology");
    auto *choices = topology->findChild<QComboBox *>("cbEnumerations");
    choices->setFocus();
    // End moves to the last entry, the topology with mode id 3, which needs the three cores
    // expected further down.
    QTest::keyClick(choices, Qt::Key_End);

    // The voltage takes an RMS value through its pop-up and stores the peak.
    auto *u0 = qobject_cast<CableVoltagePropertyDisplayWidget *>(field("U0"));
    ASSERT_TRUE(u0);
    // Clicks the field, waits for its pop-up, types into it and waits for it to close. It returns
    // an AssertionResult so that each stage can fail with its own message. The QPointer turns null
    // if the pop-up deletes itself on closing.
    const auto typeVoltage = [u0](const char *rms) {
        QTest::mouseClick(u0->findChild<Utilities::Widgets::FormattedLineEdit *>(), Qt::LeftButton);
        QPointer<QWidget> popup;
        if (!QTest::qWaitFor(
                [&popup] {
                    // The pop-up is looked up by object name among all widgets of the application.
                    // Only a visible one counts, so an input left over from an earlier call is not
                    // taken for the new one.
                    for (QWidget *widget : QApplication::allWidgets()) {
                        if (widget->isVisible() &&
                            widget->objectName() ==
                                "CommonDRELM__Widgets__"
                                "PropertyDisplayWidgets__CableVoltageInputWidget")
                            popup = widget;
                    }
                    return popup != nullptr;
                },
                5000))
            return testing::AssertionFailure() << "no voltage input opened";
        const auto inputs = popup->findChildren<Utilities::Widgets::FormattedLineEdit *>();
        // The first of the two inputs takes the RMS value. The exact count guards that choice,
        // since a changed pop-up could put another input first.
        if (inputs.size() != 2)
            return testing::AssertionFailure() << inputs.size() << " inputs";
        inputs.first()->selectAll();
        QTest::keyClicks(inputs.first(), rms);
        QTest::keyClick(inputs.first(), Qt::Key_Return);
        if (!QTest::qWaitFor([&popup] { return !popup || !popup->isVisible(); }, 5000))
            return testing::AssertionFailure() << "the input stays open after Return";
        return testing::AssertionSuccess();
    };
    EXPECT_TRUE(typeVoltage("10"));
    // The value it holds, typed again, closes the input as well.
    EXPECT_TRUE(typeVoltage("10"));
    // The field holds the peak: an RMS value of 10 becomes 10 * sqrt(2), about 14.14. Typing the
    // same value twice must not scale it twice.
    EXPECT_NEAR(u0->getPropertyValue().toDouble(), 10.0 * std::sqrt(2.0), 1e-9);

    // The cores follow the topology the editor hands on; a joint is typed into L1's table.
    auto *cores = qobject_cast<CableCorePropertyDisplayWidget *>(field("Cores"));
    ASSERT_TRUE(cores);
    // Index 1 is Length. The cores need it to judge joint offsets, and the 400 typed below is only
    // valid because it lies inside the 1200 passed on here.
    cores->handlePropertyInContextChanged("Length", fields.at(1)->getPropertyValue());
    cores->handlePropertyInContextChanged("Topology", topology->getPropertyValue());
    EXPECT_EQ(CableWidgetCoreNames(cores->getPropertyValue()), (QStringList{"L1", "L2", "L3"}));
    auto *joints = cores->findChild<QWidget *>("pageL1")->findChild<QTableWidget *>();
    // The buttons are not inside the table, so the loop climbs from parent to parent until one of
    // them contains btnAdd.
    auto *page = joints->parentWidget();
    while (page && !page->findChild<QPushButton *>("btnAdd"))
        page = page->parentWidget();
    QTest::mouseClick(page->findChild<QPushButton *>("btnAdd"), Qt::LeftButton);
    // Column 1 takes the offset, as the 400 typed into it is read back as Offset. The cell has to
    // be current before btnEdit is clicked.
    joints->setCurrentCell(0, 1);
    QTest::mouseClick(page->findChild<QPushButton *>("btnEdit"), Qt::LeftButton);
    // The table owns the cell editor and may delete it after Return. The QPointer then reads as
    // null, which the wait below accepts as closed.
    QPointer<QLineEdit> cell;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (cell = joints->findChild<QLineEdit *>()) && cell->isVisible(); }, 5000));
    cell->selectAll();
    QTest::keyClicks(cell, "400");
    QTest::keyClick(cell, Qt::Key_Return);
    // The table closes its editor from the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&cell] { return !cell || !cell->isVisible(); }, 5000));
    EXPECT_TRUE(cores->hasValidValue());

    // Starts from an empty cable, so only values that the fields give back can reach the result.
    CableV1 edited;
    for (const auto &shown : fields)
        edited.set(shown->getPropertyName(), shown->getPropertyValue());
    CommonDRELM::DataEntryParser<CableV1> parser;
    // The cable goes in by value, while reading gives a shared pointer to a cable. A result of
    // another type would leave read null and stop the test below.
    const QByteArray raw =
        parser.convertToRawData(std::make_shared<QVariant>(QVariant::fromValue(edited)));
    const auto read = parser.convertFromRawData(raw)->value<std::shared_ptr<CableV1>>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->get("Name"), QVariant(QStringLiteral("feeder 12")));
    EXPECT_DOUBLE_EQ(read->get("Length").toDouble(), 1200.0);
    EXPECT_DOUBLE_EQ(read->get("Velocity").toDouble(), 160.0);
    EXPECT_EQ(read->get("Topology").toULongLong(), 3ULL);
    EXPECT_NEAR(read->get("U0").toDouble(), 10.0 * std::sqrt(2.0), 1e-9);
    const auto readCores = read->get("Cores").value<QList<CableCoreV1>>();
    ASSERT_EQ(CableWidgetCoreNames(read->get("Cores")), (QStringList{"L1", "L2", "L3"}));
    // The three phases share their joints until the operator unchecks the box.
    for (const CableCoreV1 &core : readCores) {
        const auto coreJoints = core.get("Joints").value<QList<CableJointV1>>();
        ASSERT_EQ(coreJoints.size(), 1) << core.get("Name").toString().toStdString();
        EXPECT_DOUBLE_EQ(coreJoints.first().get("Offset").toDouble(), 400.0);
    }
}

// An offset must lie strictly between zero and the cable's length, so both ends are refused: 0 and
// 100 are invalid in a cable of 100. With a length of zero even 50 is invalid.
TEST_F(CableWidgetTest, JointOffsetsMustLieInsideTheCable)
{
    CableCorePropertyDisplayWidget cores(CableV1().getProperty("Cores"), m_reader, false, nullptr);
    const struct
    {
        double length;
        double offset;
        bool valid;
    } rows[] = {
        {100.0, 50.0, true},   {100.0, 0.0, false},   {100.0, -1.0, false},
        {100.0, 100.0, false}, {100.0, 120.0, false}, {0.0, 50.0, false},
    };
    for (const auto &row : rows) {
        // The widget is reused for all rows. Each row sets both the length and the joints, so its
        // result does not depend on the row before.
        cores.handlePropertyInContextChanged("Length", row.length);
        QList<CableCoreV1> value = CableWidgetCores({"L1"});
        value.first().set("Joints", QVariant::fromValue(CableWidgetJoints({row.offset})));
        cores.setPropertyValue(QVariant::fromValue(value));
        EXPECT_EQ(cores.hasValidValue(), row.valid) << row.length << " " << row.offset;
    }

    // The invalid offset is the cell painted when the field is marked invalid. A resize draws
    // the tables anew, so the size comes first.
    cores.resize(811, 220);
    cores.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cores));
    cores.handlePropertyInContextChanged("Length", 100.0);
    QList<CableCoreV1> value = CableWidgetCores({"L1"});
    value.first().set("Joints", QVariant::fromValue(CableWidgetJoints({20.0, 150.0})));
    cores.setPropertyValue(QVariant::fromValue(value));
    EXPECT_FALSE(cores.hasValidValue());
    // The test sets the flag itself, as an editor would on a refused value; the colours checked
    // next belong to this marked state.
    cores.setDisplayFlag(DataEntryPropertyDisplayWidget::InvalidValue, true);
    auto *table = cores.findChild<QWidget *>("pageL1")->findChild<QTableWidget *>();
    // Only the offending cell is coloured: 150 in the second row exceeds the length of 100, while
    // 20 in the first row keeps its white background.
    EXPECT_EQ(table->item(1, 1)->background().color(), QColor("#e5c6c6"));
    EXPECT_EQ(table->item(0, 1)->background().color(), QColor(Qt::white));
    CableWidgetScreenshot(&cores, QStringLiteral("cable-cores"));
}

// A stored three-core cable whose cores hold different joints lists its phases L1 to L3, shown
// or edited, and each phase shows its own joints; cores with the same joints share one table.
TEST_F(CableWidgetTest, ThreeCoreCableListsEachPhaseWithItsJoints)
{
    // Same or different joints decide about the phase buttons only while editing: an editable
    // field with equal joints hides them, and a read-only one lists the phases in either case.
    const struct
    {
        const char *name;
        bool readOnly;
        QList<QList<double>> joints;
        bool phasesListed;
    } rows[] = {
        {"shown, different joints", true, {{100.0}, {200.0, 300.0}, {}}, true},
        {"edited, different joints", false, {{100.0}, {200.0, 300.0}, {}}, true},
        {"shown, same joints", true, {{100.0}, {100.0}, {100.0}}, true},
        {"edited, same joints", false, {{100.0}, {100.0}, {100.0}}, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QList<CableCoreV1> cores = CableWidgetCores({"L1", "L2", "L3"});
        // The joint lists belong to the cores by position, so the second list goes to L2 and an
        // empty one leaves L3 without joints.
        for (int i = 0; i < cores.size(); ++i)
            cores[i].set("Joints", QVariant::fromValue(CableWidgetJoints(row.joints.at(i))));
        const auto cable = CableWidgetCable({{"Length", 1000.0},
                                             {"Topology", QVariant::fromValue(quint64(3))},
                                             {"Cores", QVariant::fromValue(cores)}});
        std::unique_ptr<DataEntryPropertyDisplayWidget> field(CableV1::CreatePropertyDisplayWidget(
            m_reader, cable, QString(), QStringLiteral("Cores"), row.readOnly, nullptr));
        ASSERT_TRUE(field);
        field->resize(811, 220);
        field->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(field.get()));
        EXPECT_EQ(CableWidgetCoreNames(field->getPropertyValue()), (QStringList{"L1", "L2", "L3"}));
        for (const char *phase : {"L1", "L2", "L3"}) {
            auto *button = field->findChild<QPushButton *>(QStringLiteral("btn") + phase);
            ASSERT_TRUE(button);
            // A child is only visible when its window is shown, so this check relies on the show
            // and the wait above.
            EXPECT_EQ(button->isVisible(), row.phasesListed) << phase;
            EXPECT_EQ(button->text(), QLatin1String(phase));
        }
        if (!row.phasesListed)
            continue;
        QTest::mouseClick(field->findChild<QPushButton *>("btnL2"), Qt::LeftButton);
        auto *pages = field->findChild<QStackedWidget *>("swCorePages");
        ASSERT_EQ(pages->currentWidget()->objectName(), QStringLiteral("pageL2"));
        // The page must show the joints of L2 and not those of the first core: two rows where the
        // joints differ, one where they are the same.
        EXPECT_EQ(pages->currentWidget()->findChild<QTableWidget *>()->rowCount(),
                  int(row.joints.at(1).size()));
        // Blanks and commas become single dashes, so "shown, same joints" ends the picture's name
        // with "shown-same-joints".
        CableWidgetScreenshot(field.get(), QStringLiteral("cable-cores-three-phases-") +
                                               QString::fromLatin1(row.name).replace(
                                                   QRegularExpression("[ ,]+"), "-"));
    }
}

// Checks two different answers to a changed topology. The field keeps as many of its cores as it
// can, whereas the property dependency builds a fresh list without joints.
TEST_F(CableWidgetTest, CoresFollowTheTopology)
{
    // Cores with the names the topology needs are kept, missing ones are added at the end and
    // surplus ones dropped, so L1 and L3 become L1, L3, L2. Foreign names survive if their number
    // fits, as A, B, C do for three phases; for one phase they give way to L1.
    const struct
    {
        const char *name;
        unsigned long long modeId;
        QStringList cores;
        QStringList expected;
    } rows[] = {
        {"three cores kept", 3, {"L1", "L2", "L3"}, {"L1", "L2", "L3"}},
        {"missing core appended", 3, {"L1", "L3"}, {"L1", "L3", "L2"}},
        {"other names, same count", 2, {"A", "B", "C"}, {"A", "B", "C"}},
        {"other names, one phase", 1, {"A", "B", "C"}, {"L1"}},
        {"fourth core dropped", 3, {"L1", "L2", "L3", "N"}, {"L1", "L2", "L3"}},
        {"unknown mode id ignored", 9, {"L1", "L3"}, {"L1", "L3"}},
    };
    for (const auto &row : rows) {
        // A new field for each row, so cores adapted for one topology are not the starting point
        // of the next.
        CableCorePropertyDisplayWidget cores(CableV1().getProperty("Cores"), m_reader, false,
                                             nullptr);
        cores.setPropertyValue(QVariant::fromValue(CableWidgetCores(row.cores)));
        cores.handlePropertyInContextChanged("Topology", row.modeId);
        EXPECT_EQ(CableWidgetCoreNames(cores.getPropertyValue()), row.expected) << row.name;
    }

    // The catalogue's editor replaces the cores of a new topology by empty ones.
    const auto &dependencies = CommonDRELM::Entries::Cable::CablePropertyDependencies();
    // Checked first because value() on a missing key would give an empty function, and calling
    // that throws.
    ASSERT_TRUE(dependencies.contains("Topology"));
    const auto topology = dependencies.value("Topology");
    // Mode 7 is unknown and still gives L1 here, unlike the field above, which leaves its cores
    // alone for the unknown mode 9.
    const struct
    {
        unsigned long long modeId;
        QStringList cores;
    } changes[] = {
        {0, {"L1"}}, {1, {"L1"}}, {2, {"L1", "L2", "L3"}}, {3, {"L1", "L2", "L3"}}, {7, {"L1"}}};
    for (const auto &change : changes) {
        // The function takes the changed property with its new value and returns pairs of a
        // property to set and the value for it. A topology change yields one pair, for Cores.
        const auto result = topology("Topology", change.modeId);
        ASSERT_EQ(result.size(), 1) << change.modeId;
        EXPECT_EQ(result.first().first, QStringLiteral("Cores"));
        EXPECT_EQ(CableWidgetCoreNames(result.first().second), change.cores) << change.modeId;
        for (const CableCoreV1 &core : result.first().second.value<QList<CableCoreV1>>())
            EXPECT_TRUE(core.get("Joints").value<QList<CableJointV1>>().isEmpty());
    }
    // Asked about another property, the same function changes nothing, even though 2 would be a
    // usable mode id.
    EXPECT_TRUE(topology("Length", 2ULL).isEmpty());
}

// A joint added to one phase of a three-phase cable: every core gets it while the phases are
// synchronised, otherwise only the first core of that phase; it is numbered by its table.
TEST_F(CableWidgetTest, AddedJointReachesEveryCoreOnlyWhileSynchronised)
{
    // The second row holds L2 twice. The joint must reach only the first of the two, hence the
    // counts 0, 1, 0.
    const struct
    {
        const char *name;
        bool synchronised;
        QStringList cores;
        QList<int> joints;
    } rows[] = {
        {"synchronised", true, {"L1", "L2", "L3"}, {1, 1, 1}},
        {"phase by phase", false, {"L1", "L2", "L2"}, {0, 1, 0}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CableCorePropertyDisplayWidget field(CableV1().getProperty("Cores"), m_reader, false,
                                             nullptr);
        field.setPropertyValue(QVariant::fromValue(CableWidgetCores(row.cores)));
        // Switches to three phases. The names L1, L2, L2 do not match the phases but their number
        // does, so the cores stay as they were set, which is asserted below.
        field.handlePropertyInContextChanged("Topology", 3ULL);
        auto *synchronise = field.findChild<QCheckBox *>("chkSynchronizeAllPhases");
        ASSERT_TRUE(synchronise->isChecked()) << "three phases start synchronised";
        if (!row.synchronised)
            synchronise->click();
        field.findChild<QWidget *>("pageL2")->findChild<QPushButton *>("btnAdd")->click();

        const QList<CableCoreV1> cores = field.getPropertyValue().value<QList<CableCoreV1>>();
        ASSERT_EQ(CableWidgetCoreNames(field.getPropertyValue()), row.cores);
        for (int i = 0; i < cores.size(); ++i) {
            const auto joints = cores.at(i).get("Joints").value<QList<CableJointV1>>();
            ASSERT_EQ(joints.size(), row.joints.at(i)) << "core " << i;
            if (!joints.isEmpty()) {
                EXPECT_EQ(joints.first().get("Index").toInt(), 1) << "core " << i;
            }
        }
        // L3 was not clicked, so its table shows whether the joint also arrives in the other
        // phases' tables and not just in the value.
        const auto *l3 = field.findChild<QWidget *>("pageL3")
                             ->findChild<FormattedMultiListPropertyDisplayWidget *>();
        EXPECT_EQ(l3->getNumberOfListElements(), row.synchronised ? 1 : 0);
    }

    // Read-only reaches the tables of the phases the topology requires, and the check box.
    const struct
    {
        unsigned long long modeId;
        QList<bool> readOnly;
    } flags[] = {{1, {true, false, false}}, {3, {true, true, true}}};
    for (const auto &row : flags) {
        CableCorePropertyDisplayWidget field(CableV1().getProperty("Cores"), m_reader, false,
                                             nullptr);
        // The topology comes before the flag, because the phases required at that moment decide
        // which tables become read-only: one for mode 1, three for mode 3.
        field.handlePropertyInContextChanged("Topology", row.modeId);
        field.setDisplayFlag(DataEntryPropertyDisplayWidget::ReadOnly, true);
        EXPECT_FALSE(field.findChild<QCheckBox *>("chkSynchronizeAllPhases")->isEnabled());
        for (int i = 0; i < 3; ++i) {
            const auto *table = field.findChild<QWidget *>(QStringLiteral("pageL%1").arg(i + 1))
                                    ->findChild<FormattedMultiListPropertyDisplayWidget *>();
            EXPECT_EQ(table->getDisplayFlag(DataEntryPropertyDisplayWidget::ReadOnly),
                      row.readOnly.at(i))
                << "mode " << row.modeId << " phase " << i + 1;
        }
    }
}

// A voltage is judged against the other two as the editor reports them, and zero stands for a
// value that is not given. U0 itself must not be zero, while U and Um may be.
TEST_F(CableWidgetTest, VoltagesAreCheckedAgainstEachOther)
{
    // The rows put U between 1.5 and 2 times U0: for U0 = 10 that is 15 to 20, so 14.9 and 20.1
    // fail. Seen from U = 20, U0 may run from 10 to about 13.33. Um may not lie below U, so 19
    // fails against 20, nor below 1.5 times U0, so 14 fails against 10.
    const struct
    {
        const char *field;
        double value;
        double u;
        double u0;
        double um;
        bool valid;
    } rows[] = {
        {"U0", 0.0, 0.0, 0.0, 0.0, false},   {"U", 0.0, 0.0, 10.0, 0.0, true},
        {"Um", 0.0, 20.0, 10.0, 0.0, true},  {"U", 15.0, 0.0, 10.0, 0.0, true},
        {"U", 20.0, 0.0, 10.0, 0.0, true},   {"U", 14.9, 0.0, 10.0, 0.0, false},
        {"U", 20.1, 0.0, 10.0, 0.0, false},  {"U", 19.0, 0.0, 10.0, 18.0, false},
        {"U0", 10.0, 20.0, 0.0, 0.0, true},  {"U0", 13.33, 20.0, 0.0, 0.0, true},
        {"U0", 9.9, 20.0, 0.0, 0.0, false},  {"U0", 13.4, 20.0, 0.0, 0.0, false},
        {"U0", 3.0, 0.0, 0.0, 0.0, true},    {"U0", 10.0, 0.0, 0.0, 14.0, false},
        {"Um", 19.0, 20.0, 0.0, 0.0, false}, {"Um", 14.0, 0.0, 10.0, 0.0, false},
        {"Um", 24.0, 20.0, 10.0, 0.0, true},
    };
    for (const auto &row : rows) {
        const CableV1 cable;
        CableVoltagePropertyDisplayWidget field(cable.getProperty(row.field), false, m_reader,
                                                nullptr);
        field.setPropertyValue(row.value);
        // The field is told about all three voltages, its own included, which each row gives as
        // 0.0. That report must not replace the value set before, or the valid U0 rows would fail
        // as zero.
        field.handlePropertyInContextChanged("U", row.u);
        field.handlePropertyInContextChanged("U0", row.u0);
        field.handlePropertyInContextChanged("Um", row.um);
        EXPECT_EQ(field.hasValidValue(), row.valid)
            << row.field << "=" << row.value << " U=" << row.u << " U0=" << row.u0
            << " Um=" << row.um;
        // The field marks itself: the test sets no flag here, so the mark has to follow from the
        // value and the reported voltages alone.
        EXPECT_EQ(field.getDisplayFlag(DataEntryPropertyDisplayWidget::InvalidValue), !row.valid)
            << row.field << "=" << row.value;
    }
}

// Checks the two instants a date search produces. They span whole days in UTC, from midnight to
// the last millisecond, and are then used to query a cable.
TEST_F(CableWidgetTest, DateSearchGivesWholeUtcYearsMonthsAndDays)
{
    using Range = QPair<QDateTime, QDateTime>;
    const auto utc = [](int year, int month, int day, int hour, int minute, int second, int ms) {
        return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC);
    };
    // Year and month use the first date only; the second is set to another year to show that it is
    // ignored. February 2024 ends on the 29th. In the last row the dates are reversed and the
    // earlier instant comes first: the end of 5 May, then the start of 10 May.
    const struct
    {
        const char *button;
        QDate from;
        QDate to;
        Range expected;
    } rows[] = {
        {"btnYear",
         {2020, 6, 15},
         {2021, 1, 1},
         {utc(2020, 1, 1, 0, 0, 0, 0), utc(2020, 12, 31, 23, 59, 59, 999)}},
        {"btnMonth",
         {2024, 2, 15},
         {2021, 1, 1},
         {utc(2024, 2, 1, 0, 0, 0, 0), utc(2024, 2, 29, 23, 59, 59, 999)}},
        {"btnRange",
         {2021, 3, 1},
         {2021, 3, 5},
         {utc(2021, 3, 1, 0, 0, 0, 0), utc(2021, 3, 5, 23, 59, 59, 999)}},
        {"btnRange",
         {2021, 5, 10},
         {2021, 5, 5},
         {utc(2021, 5, 5, 23, 59, 59, 999), utc(2021, 5, 10, 0, 0, 0, 0)}},
    };
    for (const auto &row : rows) {
        CommonDRELM::Widgets::QueryWidgets::DateTimePropertySearchWidget search(
            m_reader, "catalogue", "drelm", {"DateOfManufacture"}, nullptr);
        search.show();
        // The mode is chosen before the dates are set, so the dates are entered into the search in
        // the state that is checked.
        QTest::mouseClick(search.findChild<QToolButton *>(row.button), Qt::LeftButton);
        search.findChild<QDateEdit *>("edtFrom")->setDate(row.from);
        search.findChild<QDateEdit *>("edtTo")->setDate(row.to);
        const Range query = search.getQuery().value<Range>();
        EXPECT_EQ(query, row.expected) << row.button << " " << row.from.toString().toStdString();
        // Comparing two QDateTime values only compares the instants, so a range in local time
        // could be equal too. The time specification therefore needs a check of its own.
        EXPECT_EQ(query.first.timeSpec(), Qt::UTC);
    }
    // A cable made on that day is found by the range, one made the next day is not.
    const Range day{utc(2021, 3, 1, 0, 0, 0, 0), utc(2021, 3, 1, 23, 59, 59, 999)};
    EXPECT_TRUE(CableV1::QueryProperty(
        CableWidgetCable({{"DateOfManufacture", utc(2021, 3, 1, 22, 0, 0, 0)}}),
        "DateOfManufacture", QVariant::fromValue(day)));
    EXPECT_FALSE(CableV1::QueryProperty(
        CableWidgetCable({{"DateOfManufacture", utc(2021, 3, 2, 0, 0, 0, 0)}}), "DateOfManufacture",
        QVariant::fromValue(day)));
}

// While the search is initialised, clicks and dates change its display but publish nothing; a
// language change keeps the chosen mode.
TEST_F(CableWidgetTest, DateSearchIsQuietWhileInitialisedAndKeepsItsModeAcrossALanguageChange)
{
    CommonDRELM::Widgets::QueryWidgets::DateTimePropertySearchWidget search(
        m_reader, "catalogue", "drelm", {"DateOfManufacture"}, nullptr);
    search.show();
    // Connected before the initialisation starts, so a query published during it, or by its end,
    // would be counted.
    QSignalSpy queries(&search, &CommonDRELM::DataEntryPropertyQueryWidget::queryExecuted);
    search.startInitialization();
    QTest::mouseClick(search.findChild<QToolButton *>("btnMonth"), Qt::LeftButton);
    search.findChild<QDateEdit *>("edtFrom")->setDate({2024, 2, 15});
    search.endInitialization();
    EXPECT_EQ(queries.count(), 0);

    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(qApp, &languageChange);
    // Label, date format, hidden second date and checked button are all parts of the month mode.
    // Texts set anew must not fall back to those of another mode.
    EXPECT_EQ(search.findChild<QLabel *>("lblFrom")->text(), QStringLiteral("Select Month:"));
    EXPECT_EQ(search.findChild<QDateEdit *>("edtFrom")->displayFormat(), QStringLiteral("MM.yyyy"));
    EXPECT_FALSE(search.findChild<QDateEdit *>("edtTo")->isVisible());
    EXPECT_TRUE(search.findChild<QToolButton *>("btnMonth")->isChecked());
    EXPECT_FALSE(search.findChild<QToolButton *>("btnRange")->isChecked());

    QTest::mouseClick(search.findChild<QToolButton *>("btnYear"), Qt::LeftButton);
    // Exactly one query from one click: the search publishes again after the initialisation, and
    // nothing held back earlier is added.
    ASSERT_EQ(queries.count(), 1);
    const auto year = queries.first().at(0).value<QPair<QDateTime, QDateTime>>();
    // The year comes from the date set during the initialisation, so that date was kept although
    // it was not published.
    EXPECT_EQ(year.first.date(), QDate(2024, 1, 1));
}

// Checks how the chosen button turns the two inputs into a range. An open side becomes infinity,
// so the result has the same type in all three modes.
TEST_F(CableWidgetTest, NumberSearchGivesGreaterLessAndRanges)
{
    using Range = QPair<double, double>;
    const double infinity = std::numeric_limits<double>::infinity();
    // The input that does not belong to the mode is ignored: "greater" with 10 and 5 gives 10 to
    // infinity. A range typed as 30 and 20 is put in order, and equal limits are allowed.
    const struct
    {
        const char *button;
        const char *greater;
        const char *less;
        Range expected;
    } rows[] = {
        {"btnGreater", "10", "5", {10.0, infinity}},
        {"btnLess", "50", "20", {-infinity, 20.0}},
        {"btnRange", "30", "20", {20.0, 30.0}},
        {"btnRange", "25", "25", {25.0, 25.0}},
    };
    for (const auto &row : rows) {
        CommonDRELM::Widgets::QueryWidgets::FormattedPropertySearchWidget search(
            m_reader, "catalogue", "drelm", {"Length"}, "DrelmCableLengthConversion", nullptr);
        search.show();
        EXPECT_EQ(search.getQuery().value<Range>(), Range(0.0, 0.0)) << "before any value";
        // The range mode uses both limits, so both inputs are filled in it. The mode under test is
        // chosen only afterwards and must keep what was typed.
        QTest::mouseClick(search.findChild<QToolButton *>("btnRange"), Qt::LeftButton);
        for (const auto &typed :
             {std::make_pair("edtGreater", row.greater), std::make_pair("edtLess", row.less)}) {
            auto *edit = search.findChild<Utilities::Widgets::FormattedLineEdit *>(typed.first);
            edit->selectAll();
            QTest::keyClicks(edit, typed.second);
            QTest::keyClick(edit, Qt::Key_Return);
        }
        QTest::mouseClick(search.findChild<QToolButton *>(row.button), Qt::LeftButton);
        EXPECT_EQ(search.getQuery().value<Range>(), row.expected) << row.button;
        // For the range rows the button is clicked while already chosen; it must stay checked and
        // not toggle off.
        EXPECT_TRUE(search.findChild<QToolButton *>(row.button)->isChecked());
    }
}

// The three search buttons of a number show the property's icon under their pictogram; nothing
// is painted into a picture that cannot take it.
QStringList gCableWidgetPainterWarnings;
// Qt takes a plain function as message handler, without a place for state, so the findings go into
// the global list. Other messages are neither kept nor passed on while this handler is installed.
void CableWidgetPainterMessages(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QLatin1String("QPainter")))
        gCableWidgetPainterWarnings << message;
}

TEST_F(CableWidgetTest, NumberSearchButtonsShowTheirPictograms)
{
    gCableWidgetPainterWarnings.clear();
    // Installed before the widget is made, so that warnings from drawing the icons during its
    // construction are caught as well.
    const QtMessageHandler previous = qInstallMessageHandler(CableWidgetPainterMessages);
    std::unique_ptr<QWidget> search(CableV1::CreateQueryWidget(
        m_reader, std::make_shared<CableV1>(), CableV1::Category(), "drelm", {"Length"}, nullptr));
    ASSERT_TRUE(search);
    search->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(search.get()));
    // Grabbing renders the widget at once, so the buttons are painted while the handler is still
    // listening. The former handler comes back directly afterwards.
    const QImage shown = search->grab().toImage();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(gCableWidgetPainterWarnings.isEmpty())
        << qPrintable(gCableWidgetPainterWarnings.join(QLatin1Char('\n')));
    for (const char *name : {"btnLess", "btnGreater", "btnRange"}) {
        SCOPED_TRACE(name);
        auto *button = search->findChild<QToolButton *>(QLatin1String(name));
        ASSERT_TRUE(button);
        // Taken at the size the button uses, so the pixels counted are those of the picture an
        // operator sees.
        const QImage icon = button->icon().pixmap(button->iconSize()).toImage();
        ASSERT_FALSE(icon.isNull());
        int drawn = 0;
        int black = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) {
                const QColor pixel = icon.pixelColor(x, y);
                drawn += pixel.alpha() > 0 ? 1 : 0;
                // Counts fully opaque, nearly black pixels. An icon painted without transparency
                // would show up as mostly such pixels, so they must stay below half of the drawn
                // ones: of 200 drawn, at most 99.
                black += pixel.alpha() == 255 && pixel.lightness() < 16 ? 1 : 0;
            }
        EXPECT_GT(drawn, 0);
        EXPECT_LT(black, drawn / 2) << "a black box";
    }
    EXPECT_FALSE(shown.isNull());
    CableWidgetScreenshot(search.get(), QStringLiteral("number-search-buttons"));
}

// A property without an icon of its own is shown in the search buttons by the key of its first
// letter.
TEST(CableWidgetKeys, EveryFirstLetterHasItsKey)
{
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        SCOPED_TRACE(letter);
        const QPixmap key(QStringLiteral(":/Common/Icons/key_%1.png").arg(QLatin1Char(letter)));
        // A missing resource loads as a null pixmap of size 0 by 0, so the size check also finds a
        // letter without a picture.
        EXPECT_EQ(key.size(), QSize(24, 24));
    }
}

// The same stored numbers are shown in two ways: as voltages for the type "absolute" and as
// percentages for "relative". The type must be passed on to the steps, because the two widgets do
// not know each other here.
TEST_F(ProcedureWidgetTest, StepsFollowTheTypeChosenInTheSameEditor)
{
    using CommonDRELM::Entries::Procedure::ProcedureV1;
    auto procedure = std::make_shared<ProcedureV1>();
    procedure->set("Type", QStringLiteral("absolute"));
    procedure->set("Steps", QVariant::fromValue(QVector<double>{10000.0, 15000.0}));
    const auto *factory = CommonDRELM::DataEntryRegisterFactorySingleton::getInstance();
    // Both fields are made from the same procedure, so the steps start with its stored type
    // "absolute" before any change is reported.
    const std::unique_ptr<DataEntryPropertyDisplayWidget> type(
        factory->createNestedPropertyDisplayWidget(m_reader, procedure, QString(), {"Type"}, false,
                                                   nullptr));
    const std::unique_ptr<DataEntryPropertyDisplayWidget> steps(
        factory->createNestedPropertyDisplayWidget(m_reader, procedure, QString(), {"Steps"}, false,
                                                   nullptr));
    ASSERT_TRUE(type && steps);
    auto *choices = type->findChild<QComboBox *>("cbEnumerations");
    ASSERT_EQ(choices->count(), 2);
    EXPECT_EQ(choices->itemData(0), QVariant(QStringLiteral("absolute")));
    EXPECT_EQ(choices->currentIndex(), 0);
    const QString high = QStringLiteral("DrelmHighVoltageConversion");
    EXPECT_EQ(CableWidgetColumn(steps.get()),
              (QStringList{converted(high, 10000.0), converted(high, 15000.0)}));

    // The operator picks the other type; the editor tells the steps field.
    choices->setCurrentIndex(1);
    // Stands in for the editor: choosing an entry changes only the type field, and without this
    // call the steps would not learn of it.
    steps->handlePropertyInContextChanged("Type", type->getPropertyValue());
    const Utilities::Conversion::PercentageValueConverter percent([] { return QLocale::c(); });
    // Only the display changes. The 10000 shown as a voltage before is now put through the
    // percentage converter, and the stored value checked next is still 10000.
    EXPECT_EQ(CableWidgetColumn(steps.get()),
              (QStringList{percent.convertValue(10000.0), percent.convertValue(15000.0)}));
    EXPECT_EQ(steps->getPropertyValue().value<QVector<double>>(),
              (QVector<double>{10000.0, 15000.0}))
        << "the stored numbers stay";
    EXPECT_EQ(type->getPropertyValue(), QVariant(QStringLiteral("relative")));

    const std::unique_ptr<CommonDRELM::DataEntryPropertyQueryWidget> search(
        ProcedureV1::CreateQueryWidget(m_reader, procedure, "catalogue", "drelm", {"Type"},
                                       nullptr));
    EXPECT_EQ(search->findChild<QComboBox *>("cbEnumerations")->count(), 2);
    // The steps have no search of their own kind and are searched as text. The temporary widget
    // lives until the end of this statement, so its class name can be read in place.
    EXPECT_STREQ(std::unique_ptr<CommonDRELM::DataEntryPropertyQueryWidget>(
                     ProcedureV1::CreateQueryWidget(m_reader, procedure, "catalogue", "drelm",
                                                    {"Steps"}, nullptr))
                     ->metaObject()
                     ->className(),
                 "CommonDRELM::Widgets::QueryWidgets::StringPropertySearchWidget");
}

} // namespace TrastorTests
