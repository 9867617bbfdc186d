#include "Bindings/BindingsTestSupport.h"
#include "Conversion/PinnedLocale.h"

#include <Shared/GuiContexts/GuiContexts.h>
#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/GuiContextVisitor.h>
#include <Utilities/Widgets/FormattedLineEdit.h>
#include <Utilities/Widgets/NumericLineEdit.h>

#include "Testing/LogCapture.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Utilities::Widgets::FormattedLineEdit;
using Utilities::Widgets::NumericLineEdit;

const char *const LineEditTestsEditing = "QLineEdit { background-color: #eaf9d3; }";
const char *const LineEditTestsValid = "QLineEdit { background-color: white; }";
const char *const LineEditTestsInvalid = "QLineEdit { background-color: #e5c6c6; }";

} // namespace

// The fixtures stand outside the anonymous namespace: the test classes derive from them.
// A GUI context of its own whose voltage specification (0 V to 20 kV, in volts or kilovolts) is
// loaded from a folder; numbers are written in the C locale.
class LineEditTestsContext : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(BindingsTests::FrameworkCoreLoaded());
        static int counter = 0;
        context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
            QStringList{"line_edit_tests", QStringLiteral("case_%1").arg(counter++)});
        QFile file(folder.filePath("voltage.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"LineEditVoltage": {
            "unit": {"baseUnit": "V", "inputPrefix": "", "allowedSiPrefixes": ["k", ""],
                     "minimum": "0", "maximum": "20000"},
            "format": {"default": "0;f;1"},
            "visualization": {"availableRepresentations": ["bestFit", "fixedPrefix"]}}})");
        file.close();
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            context, {folder.path()});
    }

    ConversionTesting::PinnedLocale pinned;
    QTemporaryDir folder;
    Shared::GuiContexts::ReaderInterface::ConstPtr context;
};

// The voltage attribute of that context, created at 1.5 kV, and an edit to bind to it.
class NumericLineEditBound : public LineEditTestsContext
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LineEditTestsContext::SetUp());
        path = Utilities::GuiContextVisitor(context).getAttributePath(Shared::GuiContexts::Settings,
                                                                      "voltage");
        ASSERT_TRUE(BindingsTests::CreateAttribute(path, 1500.0));
    }

    void bind(NumericLineEdit &target, const double &increaseStep = 0.5,
              const double &decreaseStep = 0.5,
              const NumericLineEdit::ReadOnlyFlags &flags = NumericLineEdit::NotReadOnly) const
    {
        target.initialize<double>(context, context, Shared::GuiContexts::Settings, "voltage",
                                  "LineEditVoltage", false, false, increaseStep, decreaseStep,
                                  flags);
    }

    double stored() const { return BindingsTests::ReadAttribute(path).toDouble(); }

    QString path;
    NumericLineEdit edit;
};

// A formatted line edit with the voltage converter of that context.
class FormattedLineEditWithUnit : public LineEditTestsContext
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LineEditTestsContext::SetUp());
        edit.setConverter(context, "LineEditVoltage");
    }

    FormattedLineEdit edit;
};

QToolButton *NumericLineEditTestsButton(NumericLineEdit &edit, const char *name)
{
    return edit.findChild<QToolButton *>(name);
}

namespace {

// After a commit the edit shows the canonical text twice: once itself, once when the report of
// its write arrives. Later steps must not meet that report.
bool NumericLineEditTestsSettled(const QSignalSpy &texts, const QString &text)
{
    return Testing::WaitUntil([&] {
        int shown = 0;
        for (const QList<QVariant> &arguments : texts)
            shown += arguments.first().toString() == text ? 1 : 0;
        return shown >= 2;
    });
}

QString NumericLineEditTestsStyle(const NumericLineEdit &edit)
{
    return edit.getLineEdit()->styleSheet();
}

} // namespace

TEST(NumericLineEdit, DoesNothingUntilInitialized)
{
    NumericLineEdit edit;
    QSignalSpy values(&edit, &NumericLineEdit::valueChanged);
    QSignalSpy texts(&edit, &NumericLineEdit::textChanged);

    QTest::keyClicks(edit.getLineEdit(), "12");
    QTest::keyClick(edit.getLineEdit(), Qt::Key_Return);
    NumericLineEditTestsButton(edit, "tbIncrease")->click();
    NumericLineEditTestsButton(edit, "tbDecrease")->click();
    edit.setMaximum(5.0);

    EXPECT_EQ(texts.count(), 2) << "typed text is still reported";
    EXPECT_TRUE(values.isEmpty());
    EXPECT_TRUE(NumericLineEditTestsStyle(edit).isEmpty());
    EXPECT_FALSE(edit.hasValidInput());
    EXPECT_FALSE(edit.setValue(3.0));
    EXPECT_EQ(edit.getValue<double>(), 0.0);

    EXPECT_FALSE(edit.setEditTimeout(499));
    EXPECT_TRUE(edit.setEditTimeout(500));
}

TEST_F(NumericLineEditBound, ShowsItsAttributeAndFollowsItsChanges)
{
    QSignalSpy texts(&edit, &NumericLineEdit::textChanged);
    bind(edit);
    EXPECT_FALSE(edit.getConverter().isDefault());
    EXPECT_EQ(edit.getLineEdit()->text(), "1.5 kV");
    ASSERT_EQ(texts.count(), 1);
    EXPECT_EQ(texts.first().first().toString(), "1.5 kV");
    EXPECT_EQ(edit.getValue<double>(), 1500.0);

    ASSERT_EQ(BindingsTests::WriteAttribute(path, 2500.0), Bramlet::Notification::UpdateSucceeded);
    EXPECT_TRUE(Testing::WaitUntil([&] { return edit.getLineEdit()->text() == "2.5 kV"; }));
    EXPECT_EQ(edit.getValue<double>(), 2500.0);
    EXPECT_TRUE(NumericLineEditTestsStyle(edit).isEmpty())
        << "texts of the attribute are neither coloured nor committed";
}

TEST_F(NumericLineEditBound, TextsWithUnitInTheAttributeAreReadByTheConverter)
{
    // Device parameters hold their values as texts with unit.
    ASSERT_EQ(BindingsTests::WriteAttribute(path, QStringLiteral("2 kV")),
              Bramlet::Notification::UpdateSucceeded);
    bind(edit);
    EXPECT_EQ(edit.getLineEdit()->text(), "2.0 kV");
    EXPECT_EQ(edit.getValue<double>(), 2000.0);
    const struct
    {
        const char *stored;
        const char *shown;
    } rows[] = {{"750 V", "750.0 V"}, {"3.5 kV", "3.5 kV"}, {"1200", "1.2 kV"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.stored);
        ASSERT_EQ(BindingsTests::WriteAttribute(path, QString::fromLatin1(row.stored)),
                  Bramlet::Notification::UpdateSucceeded);
        EXPECT_TRUE(Testing::WaitUntil([&] { return edit.getLineEdit()->text() == row.shown; }))
            << edit.getLineEdit()->text().toStdString();
    }
}

TEST_F(NumericLineEditBound, CommitsTypedTextAfterThePauseOrOnReturn)
{
    bind(edit);
    ASSERT_TRUE(edit.setEditTimeout(500));
    QSignalSpy values(&edit, &NumericLineEdit::valueChanged);
    QSignalSpy texts(&edit, &NumericLineEdit::textChanged);
    QLineEdit *line = edit.getLineEdit();

    // Typed text waits for the pause.
    line->clear();
    QTest::keyClicks(line, "2 kV");
    EXPECT_EQ(NumericLineEditTestsStyle(edit), LineEditTestsEditing);
    EXPECT_TRUE(values.isEmpty());
    EXPECT_TRUE(Testing::WaitUntil([&] { return !values.isEmpty(); }));
    EXPECT_EQ(NumericLineEditTestsStyle(edit), LineEditTestsValid);
    EXPECT_EQ(line->text(), "2.0 kV");
    EXPECT_EQ(values.first().first().toDouble(), 2000.0);
    EXPECT_TRUE(NumericLineEditTestsSettled(texts, "2.0 kV"));
    EXPECT_TRUE(Testing::WaitUntil([&] { return stored() == 2000.0; }));

    // Return commits at once; a bare number is taken in volts.
    values.clear();
    texts.clear();
    line->setText("750");
    QTest::keyClick(line, Qt::Key_Return);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.first().first().toDouble(), 750.0);
    const QString canonical = line->text();
    EXPECT_TRUE(NumericLineEditTestsSettled(texts, canonical));
    EXPECT_TRUE(Testing::WaitUntil([&] { return stored() == 750.0; }));

    // The same value in another form only rewrites the text.
    values.clear();
    line->setText("0.75 kV");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_TRUE(values.isEmpty());
    EXPECT_EQ(line->text(), canonical);
    EXPECT_EQ(NumericLineEditTestsStyle(edit), LineEditTestsValid);
    EXPECT_TRUE(edit.hasValidInput());

    // Text that is no value of the unit is refused.
    line->setText("12 A");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_TRUE(values.isEmpty());
    EXPECT_EQ(line->text(), "12 A");
    EXPECT_EQ(NumericLineEditTestsStyle(edit), LineEditTestsInvalid);
    EXPECT_FALSE(edit.hasValidInput());
    EXPECT_EQ(stored(), 750.0);
}

TEST_F(NumericLineEditBound, TextBeyondTheLimitsWritesTheLimitOnce)
{
    bind(edit);
    edit.setMaximum(10000.0);
    QSignalSpy values(&edit, &NumericLineEdit::valueChanged);

    edit.getLineEdit()->setText("15 kV");
    QTest::keyClick(edit.getLineEdit(), Qt::Key_Return);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.first().first().toDouble(), 10000.0);
    EXPECT_EQ(edit.getLineEdit()->text(), "10.0 kV");
    EXPECT_TRUE(Testing::WaitUntil([&] { return stored() == 10000.0; }));

    // Beyond the unit's own range the converter clips first.
    values.clear();
    edit.setMaximum(30000.0);
    edit.getLineEdit()->setText("25 kV");
    QTest::keyClick(edit.getLineEdit(), Qt::Key_Return);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.first().first().toDouble(), 20000.0);
}

TEST_F(NumericLineEditBound, CustomSetterTakesThePlaceOfTheAttributeWrite)
{
    bind(edit);
    QList<QPair<QString, QVariant>> calls;
    edit.setCustomSetter([&calls](const QString &text, const QVariant &value) {
        calls.append({text, value});
    });
    QSignalSpy values(&edit, &NumericLineEdit::valueChanged);

    edit.getLineEdit()->setText("2 kV");
    QTest::keyClick(edit.getLineEdit(), Qt::Key_Return);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().first, "2.0 kV");
    EXPECT_EQ(calls.first().second.toDouble(), 2000.0);
    EXPECT_EQ(values.count(), 1);
    EXPECT_EQ(edit.getValue<double>(), 2000.0);
    EXPECT_EQ(stored(), 1500.0);
}

TEST_F(NumericLineEditBound, NewLimitsBringTheValueBackInside)
{
    bind(edit);
    QSignalSpy values(&edit, &NumericLineEdit::valueChanged);

    edit.setMinimum(1000.0);
    EXPECT_TRUE(values.isEmpty()) << "the value lies inside";
    edit.setMaximum(1200.0);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.first().first().toDouble(), 1200.0);
    EXPECT_TRUE(Testing::WaitUntil([&] { return stored() == 1200.0; }));
    edit.setMaximum(20000.0);
    EXPECT_EQ(values.count(), 1);
    edit.setMinimum(1400.0);
    ASSERT_EQ(values.count(), 2);
    EXPECT_EQ(values.last().first().toDouble(), 1400.0);
}

TEST_F(NumericLineEditBound, ButtonsStepInTheShownPrefixAndStopAtTheLimits)
{
    bind(edit, 0.1, 1.0);
    QToolButton *increase = NumericLineEditTestsButton(edit, "tbIncrease");
    QToolButton *decrease = NumericLineEditTestsButton(edit, "tbDecrease");

    // The text shows kilovolts: a step of 0.1 is 100 V.
    // Each click's write is queued by the widget: it is awaited before the next value, so that
    // it cannot land after it.
    increase->click();
    EXPECT_EQ(edit.getValue<double>(), 1600.0);
    EXPECT_TRUE(Testing::WaitUntil([&] { return stored() == 1600.0; }));
    EXPECT_TRUE(Testing::WaitUntil([&] { return edit.getLineEdit()->text() == "1.6 kV"; }));
    EXPECT_EQ(NumericLineEditTestsStyle(edit), LineEditTestsValid);

    decrease->click();
    EXPECT_TRUE(Testing::WaitUntil([&] { return stored() == 600.0; }));
    EXPECT_TRUE(Testing::WaitUntil([&] { return edit.getLineEdit()->text() == "600.0 V"; }));
    // Now in volts: 1 V per step, but not below the minimum.
    edit.setMinimum(599.5);
    decrease->click();
    EXPECT_EQ(edit.getValue<double>(), 599.5);
    EXPECT_TRUE(Testing::WaitUntil([&] { return stored() == 599.5; }));

    ASSERT_EQ(BindingsTests::WriteAttribute(path, 19900.0), Bramlet::Notification::UpdateSucceeded);
    EXPECT_TRUE(Testing::WaitUntil([&] { return edit.getLineEdit()->text() == "19.9 kV"; }));
    increase->click();
    EXPECT_EQ(edit.getValue<double>(), 20000.0);
    EXPECT_TRUE(Testing::WaitUntil([&] { return stored() == 20000.0; }));
    EXPECT_TRUE(Testing::WaitUntil([&] { return edit.getLineEdit()->text() == "20.0 kV"; }));
    increase->click();
    EXPECT_EQ(edit.getValue<double>(), 20000.0) << "the maximum holds";
}

TEST_F(NumericLineEditBound, StepsOfZeroHideTheirButtonsAndFlagsLockTheEdit)
{
    const struct
    {
        const char *name;
        double increase;
        double decrease;
        NumericLineEdit::ReadOnlyFlags flags;
        bool increaseShown;
        bool decreaseShown;
        bool buttonsEnabled;
        bool lineReadOnly;
    } rows[] = {
        {"both", 1, 1, NumericLineEdit::NotReadOnly, true, true, true, false},
        {"no increase", 0, 1, NumericLineEdit::ReadOnlyButtons, false, true, false, false},
        {"no decrease", 1, 0, NumericLineEdit::ReadOnlyLineEdit, true, false, true, true},
        {"nan counts", qQNaN(), 0,
         NumericLineEdit::ReadOnlyButtons | NumericLineEdit::ReadOnlyLineEdit, true, false, false,
         true},
        {"none", 0, 0, NumericLineEdit::NotReadOnly, false, false, true, false},
    };
    for (const auto &row : rows) {
        NumericLineEdit rowEdit;
        bind(rowEdit, row.increase, row.decrease, row.flags);
        QToolButton *increase = NumericLineEditTestsButton(rowEdit, "tbIncrease");
        QToolButton *decrease = NumericLineEditTestsButton(rowEdit, "tbDecrease");
        EXPECT_EQ(!increase->isHidden(), row.increaseShown) << row.name;
        EXPECT_EQ(!decrease->isHidden(), row.decreaseShown) << row.name;
        EXPECT_EQ(increase->isEnabled(), row.buttonsEnabled) << row.name;
        EXPECT_EQ(decrease->isEnabled(), row.buttonsEnabled) << row.name;
        EXPECT_EQ(rowEdit.getLineEdit()->isReadOnly(), row.lineReadOnly) << row.name;
        EXPECT_EQ(rowEdit.getReadOnlyFlags(), row.flags) << row.name;
    }
}

// An integer attribute of that context, created at 3, shown through a formatter between 0 and 11.
class NumericLineEditFormatted : public LineEditTestsContext
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LineEditTestsContext::SetUp());
        path = Utilities::GuiContextVisitor(context).getAttributePath(Shared::GuiContexts::Settings,
                                                                      "level");
        ASSERT_TRUE(BindingsTests::CreateAttribute(path, 3));
        edit.initialize<int>(
            context, context, Shared::GuiContexts::Settings, "level", 1, 2, 0, 11,
            [](const int &index) { return QStringLiteral("level %1").arg(index * 10); });
        ASSERT_TRUE(edit.setEditTimeout(500));
    }

    QVariant stored() const { return BindingsTests::ReadAttribute(path); }

    QString path;
    NumericLineEdit edit;
};

TEST_F(NumericLineEditFormatted, ShowsTheFormattedAttributeAndFollowsIt)
{
    EXPECT_EQ(edit.getLineEdit()->text(), "level 30");
    EXPECT_EQ(edit.getValue<int>(), 3);
    EXPECT_EQ(stored(), QVariant(3)) << "binding writes nothing";

    ASSERT_EQ(BindingsTests::WriteAttribute(path, 7), Bramlet::Notification::UpdateSucceeded);
    EXPECT_TRUE(Testing::WaitUntil([&] { return edit.getLineEdit()->text() == "level 70"; }));
    EXPECT_EQ(edit.getValue<int>(), 7);
}

TEST_F(NumericLineEditFormatted, ButtonsStepByTheirStepsAndStopAtTheGivenLimits)
{
    QToolButton *increase = NumericLineEditTestsButton(edit, "tbIncrease");
    QToolButton *decrease = NumericLineEditTestsButton(edit, "tbDecrease");
    const struct
    {
        QToolButton *button;
        int stored;
    } clicks[] = {{decrease, 1}, {decrease, 0}, {decrease, 0}, {increase, 1}, {increase, 2}};
    for (const auto &click : clicks) {
        click.button->click();
        EXPECT_TRUE(Testing::WaitUntil([&] { return stored() == QVariant(click.stored); }))
            << click.stored;
        EXPECT_TRUE(Testing::WaitUntil([&] {
            return edit.getLineEdit()->text() == QStringLiteral("level %1").arg(click.stored * 10);
        }));
    }

    ASSERT_EQ(BindingsTests::WriteAttribute(path, 10), Bramlet::Notification::UpdateSucceeded);
    EXPECT_TRUE(Testing::WaitUntil([&] { return edit.getLineEdit()->text() == "level 100"; }));
    for (const int expected : {11, 11}) {
        increase->click();
        EXPECT_EQ(edit.getValue<int>(), expected);
        EXPECT_TRUE(Testing::WaitUntil([&] { return stored() == QVariant(expected); }));
    }
    EXPECT_EQ(stored().userType(), QMetaType::Int) << "an integer attribute stays one";
}

TEST_F(NumericLineEditFormatted, TypedNumbersAreClippedToTheLimitsAndOtherTextRefused)
{
    QLineEdit *line = edit.getLineEdit();
    const struct
    {
        const char *typed;
        int stored;
        QString shown;
    } rows[] = {{"5", 5, "level 50"}, {"40", 11, "level 110"}, {"-2", 0, "level 0"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        line->setText(QString::fromLatin1(row.typed));
        QTest::keyClick(line, Qt::Key_Return);
        EXPECT_TRUE(Testing::WaitUntil([&] { return stored() == QVariant(row.stored); }));
        EXPECT_TRUE(Testing::WaitUntil([&] { return line->text() == row.shown; }));
    }

    line->setText("five");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(NumericLineEditTestsStyle(edit), LineEditTestsInvalid);
    EXPECT_FALSE(edit.hasValidInput());
    EXPECT_EQ(stored(), QVariant(0));
}

TEST_F(FormattedLineEditWithUnit, CommitsTypedTextWithinItsLimits)
{
    EXPECT_EQ(edit.getConverter()->getIdentification(), "LineEditVoltage");
    QSignalSpy values(&edit, &FormattedLineEdit::valueChanged);

    // A new limit commits the empty text: refused.
    edit.setMinimum(0);
    edit.setMaximum(10);
    EXPECT_TRUE(values.isEmpty());
    EXPECT_EQ(edit.styleSheet(), LineEditTestsInvalid);
    EXPECT_FALSE(edit.hasValidInput());

    QTest::keyClicks(&edit, "15");
    EXPECT_EQ(edit.styleSheet(), LineEditTestsEditing);
    QTest::keyClick(&edit, Qt::Key_Return);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.first().first().toDouble(), 10.0);
    EXPECT_EQ(edit.text(), edit.getConverter()->convertValue(10));
    EXPECT_EQ(edit.styleSheet(), LineEditTestsValid);
    EXPECT_EQ(edit.getValue(), 10.0);

    // After the pause.
    edit.setEditTimeout(100);
    edit.selectAll();
    QTest::keyClicks(&edit, "7");
    EXPECT_TRUE(Testing::WaitUntil([&] { return values.count() == 2; }));
    EXPECT_EQ(values.last().first().toDouble(), 7.0);

    Testing::LogCapture capture;
    edit.setText("seven");
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(values.count(), 2);
    EXPECT_EQ(edit.styleSheet(), LineEditTestsInvalid);
    EXPECT_TRUE(capture.contains("FormattedLineEdit::getValueConvertedToInputPrefix() input "
                                 "string=seven is not a valid value for the "
                                 "converter=LineEditVoltage"));
    EXPECT_EQ(edit.getValue(), 7.0) << "the value stays";
}

TEST_F(FormattedLineEditWithUnit, NewMaximumCommitsTheShownTextAgain)
{
    edit.setValue(8000);
    EXPECT_EQ(edit.text(), "8.0 kV");
    QSignalSpy values(&edit, &FormattedLineEdit::valueChanged);

    edit.setMaximum(5000);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.first().first().toDouble(), 5000.0);
    EXPECT_EQ(edit.text(), "5.0 kV");
}

TEST_F(FormattedLineEditWithUnit, CustomTextShowsAtOnceWhileTheColourFollowsTheValue)
{
    edit.setValue(1500);
    edit.setCustomTextMethod(
        [](const FormattedLineEdit::ConverterPtr &converter, const double &value) {
            return QStringLiteral("about ") + converter->convertValue(value);
        });
    EXPECT_EQ(edit.text(), "about 1.5 kV");
    EXPECT_EQ(edit.styleSheet(), LineEditTestsValid);
    EXPECT_TRUE(edit.hasValidInput());
    EXPECT_EQ(edit.getValue(), 1500.0);
}
