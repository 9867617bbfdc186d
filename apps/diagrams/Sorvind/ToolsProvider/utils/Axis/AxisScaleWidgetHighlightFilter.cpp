/*
 * Turns enter and leave events of a scale widget into one boolean signal that drives the
 * highlighting of the scale draw.
 */
#include "ToolsProvider/utils/Axis/AxisScaleWidgetHighlightFilter.h"

#include <Utilities/Diagrams/AxisScaleDraw.h>

#include <QEvent>

namespace ToolsProvider::utils {

AxisScaleWidgetHighlightFilter::AxisScaleWidgetHighlightFilter(QObject *scaleWidget,
                                                               QObject *scaleDraw)
    : QObject(scaleWidget)
{
    if (scaleWidget)
        scaleWidget->installEventFilter(this);
    // A scale draw of another type, or null, fails the cast; the signal is then still emitted but
    // not connected here.
    if (auto *draw = qobject_cast<Utilities::Diagrams::AxisScaleDraw *>(scaleDraw))
        connect(this, &AxisScaleWidgetHighlightFilter::highlightingChanged, draw,
                &Utilities::Diagrams::AxisScaleDraw::onScaleDrawHighlightingChanged);
}

AxisScaleWidgetHighlightFilter::~AxisScaleWidgetHighlightFilter() = default;

bool AxisScaleWidgetHighlightFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter)
        Q_EMIT highlightingChanged(true);
    else if (event->type() == QEvent::Leave)
        Q_EMIT highlightingChanged(false);
    // Enter and leave are passed on too, so the filter only observes.
    return QObject::eventFilter(watched, event);
}

} // namespace ToolsProvider::utils
