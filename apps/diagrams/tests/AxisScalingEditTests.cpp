/*
 * Tests the scales of a diagram and the pop-up editor that a mouse click on a scale opens. Each
 * test builds its own AxisEditDiagram, which creates a shown diagram from JSON, and sends it Qt
 * events or simulated input. Results are then read from two sides: the state of the editor's
 * widgets, found by object name, and the attributes the editor writes. Changes to attributes are
 * waited for, because they need not be there when the input call returns. Renaming a widget of the
 * editor or changing the JSON limits therefore breaks expectations here.
 */
#include "ToolDiagram.h"

#include <Widgets/AxisScalingEditWidget.h>

#include <Shared/Widgets/FloatingInputWidget.h>

#include <Utilities/Diagrams/AxisScaleDraw.h>
#include <Utilities/Diagrams/AxisScalingTypeSelection.h>
#include <Utilities/Widgets/NumericLineEdit.h>

#include <QBitmap>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <qwt_scale_widget.h>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

using SorvindTesting::JsonObjectFromText;
using Utilities::Widgets::NumericLineEdit;

// Four enabled axes: a fixed bottom axis, an adjustable left axis with both ranges, symmetry
// to its maximum and two scaling types, a top axis without a minimum range that starts
// autoscaled, and a time axis on the right.
struct AxisEditDiagram
{
    // Members are destroyed in reverse order: the diagram pointer goes first, then the
    // repositories, then the home. Keep the diagram last.
    SorvindTesting::TemporaryHome home;
    SorvindTesting::PublishedTestRepositories published;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr diagram;

    explicit AxisEditDiagram(const QString &id)
    {
        diagram = published.create(id, JsonObjectFromText(R"({
            "title": {"default": "Axes"},
            "axis": {
                "bottom": {"enable_axis": true, "domain": "numeric", "scalings": ["linear"],
                           "provider": ["fixed"], "title": {"default": "Distance"},
                           "options": {"fixed_minimum": "0", "fixed_maximum": "10"}},
                "left": {"enable_axis": true, "domain": "numeric", "title": {"default": "Level"},
                         "scalings": ["linear", "logarithmic"],
                         "provider": ["adjustable", "automatic"],
                         "options": {"minimum_range": {"lower": "-100", "upper": "0"},
                                     "maximum_range": {"lower": "0", "upper": "200"},
                                     "symmetry": {"enabled": true,
                                                  "reference": "maximum_range"}}},
                "top": {"enable_axis": true, "domain": "numeric", "scalings": ["linear"],
                        "provider": ["automatic", "adjustable"],
                        "options": {"maximum_range": {"lower": "0", "upper": "50"}}},
                "right": {"enable_axis": true, "domain": "time",
                          "scalings": ["linear", "logarithmic"], "provider": ["adjustable"]}},
            "series": {"s": {"x_axis": "bottom", "y_axis": "left", "data": {"provider": "table"}}}
        })"));
        // The widget has to be shown at a real size, since the tests click on scales and compare
        // positions on the screen. A missing diagram is left to the ASSERT_TRUE at the start of
        // each test.
        if (auto *widget = SorvindTesting::WidgetOf(diagram)) {
            widget->resize(600, 450);
            widget->show();
            static_cast<void>(QTest::qWaitForWindowExposed(widget));
        }
    }
    // Null without a diagram; scale() does not check for that, so call it only after the diagram
    // was asserted.
    QwtPlot *plot() const { return diagram ? diagram->getPlot() : nullptr; }
    QwtScaleWidget *scale(QwtPlot::Axis axis) const { return plot()->axisWidget(axis); }
    // The instance id is fixed, whatever id the constructor got: a test that reads attributes has
    // to create its diagram as "axis_edit". For example, ("left", "maximum") leads to axes, left,
    // maximum below that instance.
    QString attribute(const QString &axis, const QString &name) const
    {
        return published.instancePath(QStringLiteral("axis_edit"), {"axes", axis, name});
    }
    // Releases the mouse on the axis as the user does; the pop-up that opens, or null.
    Shared::Widgets::FloatingInputWidget *open(QwtPlot::Axis axis) const
    {
        // The pop-up is looked up among the descendants of the scale right after the release, so
        // it has to open within the release event. An earlier pop-up of the same scale that still
        // exists could be found instead.
        QwtScaleWidget *widget = scale(axis);
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        auto *popup = widget->findChild<Shared::Widgets::FloatingInputWidget *>();
        if (popup)
            static_cast<void>(QTest::qWaitForWindowExposed(popup));
        return popup;
    }
};

// Looks through all descendants for both name and type, and gives null when either does not match.
// Most callers use the result unchecked, so a renamed widget shows up as a crash rather than a
// failed expectation.
template<typename T> T *Part(QWidget *editor, const char *name)
{
    return editor->findChild<T *>(QString::fromLatin1(name));
}

// True only if the inner line edit is read-only and the flags are exactly buttons plus line edit.
// A half-locked limit, such as one with only its buttons disabled, counts as not read-only.
bool LimitReadOnly(QWidget *editor, const char *name)
{
    auto *edit = Part<NumericLineEdit>(editor, name);
    return edit->getLineEdit()->isReadOnly() &&
           edit->getReadOnlyFlags() ==
               NumericLineEdit::ReadOnlyFlags(NumericLineEdit::ReadOnlyButtons |
                                              NumericLineEdit::ReadOnlyLineEdit);
}

// Icons have no comparison of their own. Rendering them at one size and in one pixel format lets
// the images be compared pixel by pixel.
QImage IconImage(const QIcon &icon)
{
    return icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(AxisScaling, HoveringAScaleHighlightsItsLabels)
{
    AxisEditDiagram test("axis_edit");
    ASSERT_TRUE(test.diagram);
    // The plot hands out the base class of the scale draw; the cast gives null if the diagram did
    // not install its own kind.
    auto *draw = dynamic_cast<Utilities::Diagrams::AxisScaleDraw *>(
        test.plot()->axisScaleDraw(QwtPlot::yLeft));
    ASSERT_NE(draw, nullptr);
    QEvent enter(QEvent::Enter);
    // sendEvent() delivers before it returns, so the highlighting can be checked without waiting
    // and without moving a real pointer.
    QCoreApplication::sendEvent(test.scale(QwtPlot::yLeft), &enter);
    EXPECT_TRUE(draw->getHighlighting());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(test.scale(QwtPlot::yLeft), &leave);
    EXPECT_FALSE(draw->getHighlighting());
}

TEST(AxisScaling, EveryScaleShowsTheScaleCursorWithItsMaskAndHotSpot)
{
    AxisEditDiagram test("axis_cursor");
    ASSERT_TRUE(test.diagram);
    // One bit per pixel, the same format the cursor's bitmap and mask are converted to below;
    // otherwise equal pictures could compare as different.
    const QImage bitmap = QImage(QStringLiteral(":/Sorvind/Resources/cursor_scale.bmp"))
                              .convertToFormat(QImage::Format_Mono);
    const QImage mask = QImage(QStringLiteral(":/Sorvind/Resources/cursor_scale_mask.bmp"))
                            .convertToFormat(QImage::Format_Mono);
    ASSERT_FALSE(bitmap.isNull());
    // The loop below reads the mask at the bitmap's coordinates, which needs equal sizes.
    ASSERT_EQ(bitmap.size(), mask.size());
    // The hot spot lies on the drawn cursor, and every drawn pixel is shown.
    ASSERT_TRUE(bitmap.rect().contains(11, 19));
    EXPECT_EQ(bitmap.pixelColor(11, 19), QColor(Qt::black));
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (bitmap.pixelColor(x, y) == QColor(Qt::black)) {
                // In a two-colour cursor a pixel is drawn black only where bitmap and mask are
                // both set. A black bitmap pixel outside the mask would not show as plain black.
                ASSERT_EQ(mask.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
            }
    for (const auto axis : {QwtPlot::yLeft, QwtPlot::yRight, QwtPlot::xBottom, QwtPlot::xTop}) {
        const QCursor cursor = test.scale(axis)->cursor();
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << axis;
        EXPECT_EQ(cursor.hotSpot(), QPoint(11, 19)) << axis;
        EXPECT_EQ(cursor.bitmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_Mono),
                  bitmap)
            << axis;
        EXPECT_EQ(cursor.mask(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_Mono),
                  mask)
            << axis;
    }
}

TEST(AxisScaling, ReleaseOnAnAxisOpensItsEditorOnThePlotSide)
{
    AxisEditDiagram test("axis_edit");
    ASSERT_TRUE(test.diagram);
    // One row per tested axis. The editor is expected above the bottom axis, below the top axis
    // and right of the left axis, so each function subtracts the facing edges in the order that
    // makes a correct gap positive.
    const struct
    {
        QwtPlot::Axis axis;
        // The gap from the scale to the pop-up on the side of the plot. (Left of the right axis the
        // pop-up would not fit on the test screen, which moves it.)
        std::function<int(const QRect &scale, const QRect &popup)> gap;
    } rows[] = {
        {QwtPlot::xBottom, [](const QRect &s, const QRect &p) { return s.top() - p.bottom(); }},
        {QwtPlot::xTop, [](const QRect &s, const QRect &p) { return p.top() - s.bottom(); }},
        {QwtPlot::yLeft, [](const QRect &s, const QRect &p) { return p.left() - s.right(); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.axis);
        // A QPointer, because the close button is expected to delete the pop-up and the pointer
        // then turns null, which the end of the round waits for.
        QPointer<Shared::Widgets::FloatingInputWidget> popup = test.open(row.axis);
        ASSERT_TRUE(popup);
        ASSERT_NE(popup->findChild<Widgets::AxisScalingEditWidget *>(), nullptr);
        // The scale is a child widget and knows its position only within its parent; mapping it to
        // the screen makes it comparable with the pop-up's geometry.
        const QRect scale(test.scale(row.axis)->mapToGlobal(QPoint(0, 0)),
                          test.scale(row.axis)->size());
        const int gap = row.gap(scale, popup->geometry());
        // QRect's bottom() and right() name the last pixel inside, so the difference is one more
        // than the free pixels: a scale top of 500 and a pop-up bottom of 490 give 10, with nine
        // free rows between. One pixel of play is allowed.
        EXPECT_GE(gap, 9);
        EXPECT_LE(gap, 10);
        if (row.axis == QwtPlot::xBottom)
            SorvindTesting::SaveShot(popup, "axis-scaling-editor-fixed");
        // The close button takes the pop-up and its editor away.
        QTest::mouseClick(Part<QToolButton>(popup, "btnClose"), Qt::LeftButton);
        EXPECT_TRUE(Testing::WaitUntil([&] { return popup.isNull(); }));
    }
}

// The steps build on one another in a single pop-up: each starts from the attribute values that
// the step before has left.
TEST(AxisScaling, AdjustableAxisEditsLimitsAutoScalingSymmetryAndDefaults)
{
    AxisEditDiagram test("axis_edit");
    ASSERT_TRUE(test.diagram);
    const auto read = [&](const char *name) {
        return SorvindTesting::Read(test.attribute("left", name));
    };
    // This axis lists "adjustable" before "automatic" and starts without autoscaling; the top axis
    // lists them the other way round and starts with it.
    ASSERT_EQ(read("auto_scaling"), QVariant(false));
    QPointer<Shared::Widgets::FloatingInputWidget> popup = test.open(QwtPlot::yLeft);
    ASSERT_TRUE(popup);
    auto *auto_ = Part<QCheckBox>(popup, "chkAutoScaling");
    auto *symmetric = Part<QPushButton>(popup, "btnSymmetric");
    EXPECT_EQ(Part<QStackedWidget>(popup, "scalingTypes")->currentWidget()->objectName(),
              "pageAutomatic");
    // The name in the text is the axis title from the JSON, "Level".
    EXPECT_EQ(auto_->text(), "Autoscale Level axis");
    EXPECT_TRUE(auto_->isEnabled());
    EXPECT_FALSE(auto_->isChecked());
    EXPECT_FALSE(Part<QToolButton>(popup, "btnReset")->isHidden());
    EXPECT_FALSE(symmetric->isHidden());
    EXPECT_NE(popup->findChild<Utilities::Diagrams::AxisScalingTypeSelection *>(), nullptr);
    EXPECT_FALSE(LimitReadOnly(popup, "wEditMinimum"));
    EXPECT_FALSE(LimitReadOnly(popup, "wEditMaximum"));
    SorvindTesting::SaveShot(popup, "axis-scaling-editor");

    // A typed maximum is written on Return.
    QLineEdit *maximum = Part<NumericLineEdit>(popup, "wEditMaximum")->getLineEdit();
    // Selecting everything first makes the typed digits replace the old value instead of adding to
    // it. 150 lies within the maximum range of 0 to 200.
    maximum->selectAll();
    QTest::keyClicks(maximum, "150");
    QTest::keyClick(maximum, Qt::Key_Return);
    EXPECT_TRUE(Testing::WaitUntil([&] { return read("maximum").toDouble() == 150.0; }));

    // Automatic scaling makes both limits read-only until it is switched off.
    QTest::mouseClick(auto_, Qt::LeftButton, Qt::NoModifier, QPoint(4, auto_->height() / 2));
    EXPECT_TRUE(Testing::WaitUntil([&] { return read("auto_scaling") == QVariant(true); }));
    EXPECT_TRUE(LimitReadOnly(popup, "wEditMinimum"));
    EXPECT_TRUE(LimitReadOnly(popup, "wEditMaximum"));
    QTest::mouseClick(auto_, Qt::LeftButton, Qt::NoModifier, QPoint(4, auto_->height() / 2));
    EXPECT_TRUE(Testing::WaitUntil([&] { return read("auto_scaling") == QVariant(false); }));
    EXPECT_FALSE(LimitReadOnly(popup, "wEditMinimum"));
    EXPECT_FALSE(LimitReadOnly(popup, "wEditMaximum"));

    // Symmetric scaling, on from the start, keeps only the reference limit, the maximum, and
    // shows the link; a click breaks it.
    EXPECT_EQ(read("symmetrical"), QVariant(true));
    EXPECT_TRUE(symmetric->isChecked());
    // isHidden() tells whether the widget itself was hidden, regardless of its parents. Both the
    // minimum's edit and its label have to go, while the maximum stays and the button shows the
    // closed link.
    const auto symmetricShown = [&] {
        return Part<NumericLineEdit>(popup, "wEditMinimum")->isHidden() &&
               Part<QLabel>(popup, "lblMinimum")->isHidden() &&
               !Part<NumericLineEdit>(popup, "wEditMaximum")->isHidden() &&
               IconImage(symmetric->icon()) == IconImage(QIcon(":/Sorvind/Resources/link.png"));
    };
    EXPECT_TRUE(symmetricShown());
    QTest::mouseClick(symmetric, Qt::LeftButton);
    EXPECT_TRUE(Testing::WaitUntil([&] { return read("symmetrical") == QVariant(false); }));
    EXPECT_FALSE(Part<NumericLineEdit>(popup, "wEditMinimum")->isHidden());
    EXPECT_FALSE(Part<QLabel>(popup, "lblMinimum")->isHidden());
    EXPECT_EQ(IconImage(symmetric->icon()), IconImage(QIcon(":/Sorvind/Resources/link_break.png")));
    // Switches symmetry back on, so the reset below runs with the minimum's edit hidden and still
    // has to write both limits.
    QTest::mouseClick(symmetric, Qt::LeftButton);
    EXPECT_TRUE(Testing::WaitUntil([&] { return read("symmetrical") == QVariant(true); }));
    EXPECT_TRUE(symmetricShown());

    // The defaults are the upper ends of both ranges.
    QTest::mouseClick(Part<QToolButton>(popup, "btnReset"), Qt::LeftButton);
    EXPECT_TRUE(Testing::WaitUntil(
        [&] { return read("maximum").toDouble() == 200.0 && read("minimum").toDouble() == 0.0; }));

    // Escape closes the pop-up; the attributes stay as written.
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_TRUE(Testing::WaitUntil([&] { return popup.isNull(); }));
    // Still 200 from the reset: closing with Escape does not undo what was written.
    EXPECT_EQ(read("maximum").toDouble(), 200.0);
}

// Goes through the three axes that restrict editing. Each block opens the editor of a different
// scale, so a pop-up closed before but not yet deleted cannot be mistaken for the next one.
TEST(AxisScaling, LimitsWithoutAChoiceStayReadOnly)
{
    AxisEditDiagram test("axis_edit");
    ASSERT_TRUE(test.diagram);
    {
        // Fixed: the note, both limits read-only with their values, no reset, no symmetry.
        QPointer<Shared::Widgets::FloatingInputWidget> popup = test.open(QwtPlot::xBottom);
        ASSERT_TRUE(popup);
        EXPECT_EQ(Part<QStackedWidget>(popup, "scalingTypes")->currentWidget()->objectName(),
                  "pageFixed");
        EXPECT_EQ(Part<QLabel>(popup, "labelFixed")->text(),
                  "The limits are fixed and cannot be changed!");
        EXPECT_TRUE(Part<QToolButton>(popup, "btnReset")->isHidden());
        EXPECT_TRUE(Part<QPushButton>(popup, "btnSymmetric")->isHidden());
        EXPECT_FALSE(Part<QWidget>(popup, "wMinimum")->isHidden());
        EXPECT_TRUE(LimitReadOnly(popup, "wEditMinimum"));
        EXPECT_TRUE(LimitReadOnly(popup, "wEditMaximum"));
        // The values come from fixed_minimum "0" and fixed_maximum "10" in the JSON.
        EXPECT_EQ(Part<NumericLineEdit>(popup, "wEditMinimum")->getValue<double>(), 0.0);
        EXPECT_EQ(Part<NumericLineEdit>(popup, "wEditMaximum")->getValue<double>(), 10.0);
        // With "linear" as the only scaling there is nothing to select; the left and right axes
        // offer two types and get the selection.
        EXPECT_EQ(popup->findChild<Utilities::Diagrams::AxisScalingTypeSelection *>(), nullptr);
        popup->close();
    }
    {
        // No minimum range: the minimum stays read-only also without automatic scaling.
        QPointer<Shared::Widgets::FloatingInputWidget> popup = test.open(QwtPlot::xTop);
        ASSERT_TRUE(popup);
        auto *auto_ = Part<QCheckBox>(popup, "chkAutoScaling");
        // Asserted, since the click below toggles: from an unchecked box it would turn autoscaling
        // on and reverse the meaning of the checks after it.
        ASSERT_TRUE(auto_->isChecked());
        EXPECT_TRUE(LimitReadOnly(popup, "wEditMaximum"));
        QTest::mouseClick(auto_, Qt::LeftButton, Qt::NoModifier, QPoint(4, auto_->height() / 2));
        // Only the maximum has a range to move in, 0 to 50, so only its edit opens. The edits are
        // expected to follow the click at once, without waiting for an attribute.
        EXPECT_FALSE(LimitReadOnly(popup, "wEditMaximum"));
        EXPECT_TRUE(LimitReadOnly(popup, "wEditMinimum"));
        EXPECT_TRUE(Part<QPushButton>(popup, "btnSymmetric")->isHidden());
        popup->close();
    }
    {
        // Time: only the note, the close button and the choice of scaling types.
        QPointer<Shared::Widgets::FloatingInputWidget> popup = test.open(QwtPlot::yRight);
        ASSERT_TRUE(popup);
        EXPECT_EQ(Part<QStackedWidget>(popup, "scalingTypes")->currentWidget()->objectName(),
                  "pageFixed");
        // The four names belong to widgets of different classes, so they are looked up by their
        // common base class.
        for (const char *hidden : {"wMinimum", "wMaximum", "btnSymmetric", "btnReset"})
            EXPECT_TRUE(Part<QWidget>(popup, hidden)->isHidden()) << hidden;
        EXPECT_FALSE(Part<QToolButton>(popup, "btnClose")->isHidden());
        EXPECT_NE(popup->findChild<Utilities::Diagrams::AxisScalingTypeSelection *>(), nullptr);
        popup->close();
    }
}

} // namespace
} // namespace SorvindTests
