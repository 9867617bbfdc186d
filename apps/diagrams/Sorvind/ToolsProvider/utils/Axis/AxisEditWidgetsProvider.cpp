/*
 * Watches an axis's scale widget and answers a mouse button release with a pop-up scaling editor.
 * The filter takes the axis side from the specification once, at construction, and later uses it
 * to choose where the pop-up goes. Other events pass through untouched.
 */
#include "ToolsProvider/utils/Axis/AxisEditWidgetsProvider.h"

#include "Widgets/AxisScalingEditWidget.h"

#include <Shared/Widgets/FloatingInputWidget.h>

#include <QEvent>

#include <qwt_plot.h>

namespace ToolsProvider::utils {
namespace {

// The side of the axis where the plot lies.
Shared::Widgets::FloatingInputWidget::Placement AxisEditPlacement(int axis)
{
    using Floating = Shared::Widgets::FloatingInputWidget;
    // The pop-up opens towards the canvas: a bottom axis has the plot above it, a left axis has it
    // to the right.
    switch (axis) {
    case QwtPlot::xBottom:
        return Floating::PlaceAbove;
    case QwtPlot::xTop:
        return Floating::PlaceBelow;
    case QwtPlot::yRight:
        return Floating::PlaceLeft;
    case QwtPlot::yLeft:
        return Floating::PlaceRight;
    default:
        return Floating::PlaceCentered;
    }
}

} // namespace

// A null axis is recorded as axisCnt, which is no real axis, so the placement falls to the
// centered default.
AxisEditWidgetsProvider::AxisEditWidgetsProvider(
    QObject *scaleWidget, const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Diagrams::Specification::AxisSpecificationConstPtr &axis)
    : QObject(scaleWidget)
    , GuiContextVisitor(context)
    , m_axis(axis)
    , m_axisIdentification(axis ? int(axis->getAxisIdentification()) : int(QwtPlot::axisCnt))
{
    if (scaleWidget)
        scaleWidget->installEventFilter(this);
}

AxisEditWidgetsProvider::~AxisEditWidgetsProvider() = default;

bool AxisEditWidgetsProvider::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    auto *editor = new Widgets::AxisScalingEditWidget(getContext(), m_axis, nullptr);
    // Deletes itself, and the editor with it, when either closes or hides.
    new Shared::Widgets::FloatingInputWidget(
        qobject_cast<QWidget *>(watched), editor, AxisEditPlacement(m_axisIdentification),
        Shared::Widgets::FloatingInputWidget::RelativeToWidget,
        Shared::Widgets::FloatingInputWidget::AlignToCenter, 9,
        Qt::Popup | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint, Qt::WindowModal,
        QMargins(0, 0, 0, 0));
    // Returning true keeps the release from reaching the scale widget.
    return true;
}

} // namespace ToolsProvider::utils
