/*
 * Drives the two band edit widgets through simulated mouse and keyboard input and checks the
 * result on the band itself. A test builds a plot, a band on that plot and a widget that gets a
 * raw pointer to the band, so an edit is proved by reading the band's getters after the input. The
 * square band tests share one fixture that prepares colours, pen and range, shows the widget and
 * picks the edit target by its visible text. Child controls are found by object name, which ties
 * these tests to the names used in the widgets' forms.
 */
#include "ToolTestSupport.h"

#include <ToolsProvider/utils/RangeBand/RangeBand.h>
#include <ToolsProvider/utils/RangeBand/SquareRangeBand.h>
#include <Widgets/RangeBandEditWidget.h>
#include <Widgets/SquareRangeBandEditWidget.h>

#include "Testing/LogCapture.h"

#include <Shared/Diagrams/Specification/RangeBandSpecification.h>
#include <Shared/Diagrams/Specification/SquareRangeBandSpecification.h>
#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/Widgets/FormattedLineEdit.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QStackedWidget>

#include <QtColorWidgets/color_line_edit.hpp>
#include <QtColorWidgets/color_wheel.hpp>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

using SorvindTesting::TestPlot;
using ToolsProvider::utils::RangeBand::RangeBand;
using ToolsProvider::utils::RangeBand::SquareRangeBand;

// Every call makes a new reader object with the same single prefix, so two widgets in one test do
// not share an instance.
Shared::GuiContexts::ReaderInterface::ConstPtr EditWidgetContext()
{
    return std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
        QStringList{QStringLiteral("band_edit_widgets")});
}

TEST(RangeBandEditWidget, CheckBoxNamesTheBandAndSwitchesOnlyTheBand)
{
    // Plot, band and widget are declared in the order they depend on each other; destruction runs
    // backwards, so the widget goes before the band it points to.
    TestPlot plot;
    RangeBand band(plot.plot(), Qt::Vertical);
    // The map holds just a "default" entry, and its text "Limits" is what follows "Activate " on
    // the check box.
    const auto specification =
        std::make_shared<const Shared::Diagrams::Specification::RangeBandSpecification>(
            "rangeband", "b", true, Qt::Vertical, QPen(), QPen(), QBrush(),
            QMap<QString, QString>{{"default", "Limits"}}, QIcon(), QwtPlot::xBottom,
            QwtPlot::yLeft, false, false, false, Shared::Diagrams::Specification::MousePatternMap(),
            QMap<QString, QVariant>());
    Widgets::RangeBandEditWidget widget(EditWidgetContext(), specification, &band, nullptr);
    auto *check = widget.findChild<QCheckBox *>("cbActive");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), "Activate Limits");
    EXPECT_TRUE(check->isChecked());
    widget.show();
    // Without a position, mouseClick hits the middle of the check box.
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_FALSE(band.isActive());

    // The capture has to exist before the widget is built, because the message is logged during
    // construction.
    Testing::LogCapture capture;
    // A null specification is accepted: the widget logs the message and uses "RangeBand" as the
    // name.
    Widgets::RangeBandEditWidget without(EditWidgetContext(), nullptr, &band, nullptr);
    EXPECT_TRUE(capture.contains("RangeBandEditWidget::retranslateUi() is called without a valid "
                                 "range band specification"));
    EXPECT_EQ(without.findChild<QCheckBox *>("cbActive")->text(), "Activate RangeBand");
}

// The edit widget of a vertical square range band with a blue brush and red rulers.
struct SquareBandEditing
{
    TestPlot plot;
    SquareRangeBand band{plot.plot(), Shared::Diagrams::VerticalRangeBand};
    // Declared last so that it is destroyed first, while the band and plot are still alive.
    std::unique_ptr<Widgets::SquareRangeBandEditWidget> widget;

    SquareBandEditing()
    {
        band.setRangeBrush(QBrush(Qt::blue));
        band.setRulerPen(Shared::Diagrams::FirstVerticalRuler, QPen(Qt::red, 1, Qt::DashLine));
        // The rectangle runs from x 20 to x 60 with zero height.
        band.setRange(QRectF(QPointF(20.0, 0.0), QPointF(60.0, 0.0)));
        const auto specification =
            std::make_shared<const Shared::Diagrams::Specification::SquareRangeBandSpecification>(
                "squarerangeband");
        widget = std::make_unique<Widgets::SquareRangeBandEditWidget>(
            EditWidgetContext(), specification, &band, nullptr);
        widget->show();
    }
    // Gives null when no child has both this type and this object name; most callers use the
    // result unchecked, so a renamed control crashes the test instead of failing an expectation.
    template<typename Child> Child *child(const char *name)
    {
        return widget->findChild<Child *>(name);
    }
    // findText gives -1 for an unknown text, and setCurrentIndex(-1) clears the selection without
    // failing, so a misspelt target shows up only in later expectations.
    void selectTarget(const QString &text)
    {
        auto *targets = child<QComboBox>("comboBoxTargetSelector");
        targets->setCurrentIndex(targets->findText(text));
    }
};

TEST(SquareRangeBandEditWidget, OffersTheTargetsOfTheBandsRulers)
{
    SquareBandEditing editing;
    auto *targets = editing.child<QComboBox>("comboBoxTargetSelector");
    QStringList texts;
    for (int index = 0; index < targets->count(); ++index)
        texts << targets->itemText(index);
    EXPECT_EQ(texts, (QStringList{"Range Band Brush", "Range Band Border", "First Vertical Ruler",
                                  "Second Vertical Ruler"}));
    // Targets and ruler modes travel as item data of their registered types.
    for (int index = 0; index < targets->count(); ++index)
        EXPECT_EQ(targets->itemData(index).userType(), QMetaType::type("TargetRole"));
    // Index 2 is "First Vertical Ruler", and its item data also reads as 2.
    EXPECT_EQ(targets->itemData(2).toInt(), 2);
    auto *modes = editing.child<QComboBox>("comboBoxRulerMode");
    // The count is asserted first, since the loop below would pass on an empty box.
    ASSERT_EQ(modes->count(), 3);
    for (int index = 0; index < modes->count(); ++index)
        EXPECT_EQ(modes->itemData(index).userType(),
                  QMetaType::type("Shared::Diagrams::RangeBandRulerMode"));
}

TEST(SquareRangeBandEditWidget, RulerPageMovesAndWidensTheSelectedRuler)
{
    SquareBandEditing editing;
    editing.selectTarget("First Vertical Ruler");
    auto *pages = editing.child<QStackedWidget>("stackedWidget");
    EXPECT_EQ(pages->currentWidget()->objectName(), "pageRuler");
    // rgb() is compared because QColor's own comparison also tells apart equal colours stored in
    // different models, such as HSV and RGB.
    EXPECT_EQ(editing.child<color_widgets::ColorWheel>("widgetColor")->color().rgb(),
              QColor(Qt::red).rgb());
    // The mode choice shows the ruler's mode and sets the one picked.
    auto *modes = editing.child<QComboBox>("comboBoxRulerMode");
    EXPECT_EQ(modes->currentData().toInt(),
              int(editing.band.getRulerMode(Shared::Diagrams::FirstVerticalRuler)));
    modes->setCurrentIndex(modes->findText("auto"));
    EXPECT_EQ(editing.band.getRulerMode(Shared::Diagrams::FirstVerticalRuler),
              Shared::Diagrams::RulerModeAuto);

    auto *width = editing.child<QSpinBox>("spinBoxWidthRuler");
    width->setFocus();
    // Selecting the text makes the typed 3 replace the old width instead of joining it. The pen
    // changes without Return being pressed.
    width->selectAll();
    QTest::keyClicks(width, "3");
    const QPen pen = editing.band.getRulerPen(Shared::Diagrams::FirstVerticalRuler);
    EXPECT_EQ(pen.width(), 3);
    // Colour and dash style come from the fixture's pen and must survive a change of width.
    EXPECT_EQ(pen.color(), QColor(Qt::red));
    EXPECT_EQ(pen.style(), Qt::DashLine);
    // Four steps down from 3 give 2, then 1, then stay at 1, so the spin box does not go below 1.
    for (int step = 0; step < 4; ++step)
        QTest::keyClick(width, Qt::Key_Down);
    EXPECT_EQ(width->value(), 1);
    EXPECT_EQ(editing.band.getRulerPen(Shared::Diagrams::FirstVerticalRuler).width(), 1);

    auto *position = editing.child<Utilities::Widgets::FormattedLineEdit>("lineEditRulerPos");
    position->selectAll();
    // -3.5 lies outside the band's range of 20 to 60 and is still accepted as typed.
    QTest::keyClicks(position, "-3.5");
    QTest::keyClick(position, Qt::Key_Return);
    EXPECT_EQ(editing.band.getRulerPosition(Shared::Diagrams::FirstVerticalRuler), -3.5);
}

TEST(SquareRangeBandEditWidget, BrushTargetHidesThePagesAndRecoloursOnlyTheBrush)
{
    SquareBandEditing editing;
    editing.selectTarget("Range Band Brush");
    // isHidden() reports the widget's own hidden state, whereas isVisible() would also depend on
    // its parents.
    EXPECT_TRUE(editing.child<QStackedWidget>("stackedWidget")->isHidden());
    auto *wheel = editing.child<color_widgets::ColorWheel>("widgetColor");
    EXPECT_EQ(wheel->color().rgb(), QColor(Qt::blue).rgb());
    auto *line = editing.child<color_widgets::ColorLineEdit>("lineEditColor");
    line->selectAll();
    QTest::keyClicks(line, "#00ff00");
    QTest::keyClick(line, Qt::Key_Return);
    // Qt::green is #00ff00, so the typed text must reach both the wheel and the band's brush.
    EXPECT_EQ(wheel->color().rgb(), QColor(Qt::green).rgb());
    EXPECT_EQ(editing.band.getRangeBrush().color().rgb(), QColor(Qt::green).rgb());
    EXPECT_EQ(editing.band.getRulerPen(Shared::Diagrams::FirstVerticalRuler).color(),
              QColor(Qt::red));
}

} // namespace
} // namespace SorvindTests
