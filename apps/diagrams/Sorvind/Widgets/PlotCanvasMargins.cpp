// Qwt 6.1's plot layout header defaults a QFlags argument to 0, which the Qt deprecation cut of
// this build refuses: this file alone includes it and is built without that cut.
#include "Widgets/PlotCanvasMargins.h"

#include <QList>
#include <QPair>

#include <qwt_plot.h>
#include <qwt_plot_layout.h>

namespace Widgets {

void SetPlotCanvasMargins(QwtPlot *plot, const QMargins &margins)
{
    const QList<QPair<int, int>> sides{{QwtPlot::yLeft, margins.left()},
                                       {QwtPlot::yRight, margins.right()},
                                       {QwtPlot::xTop, margins.top()},
                                       {QwtPlot::xBottom, margins.bottom()}};
    for (const auto &side : sides) {
        plot->plotLayout()->setCanvasMargin(side.second, side.first);
        plot->plotLayout()->setAlignCanvasToScale(side.first, side.second == 0);
    }
}

} // namespace Widgets
