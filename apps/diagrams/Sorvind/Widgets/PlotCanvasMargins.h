#pragma once

#include <QMargins>

class QwtPlot;

namespace Widgets {

// Canvas margin per side (left, right, top, bottom); a side with margin 0 is aligned to its
// scale.
void SetPlotCanvasMargins(QwtPlot *plot, const QMargins &margins);

} // namespace Widgets
