/*
 * Wraps a plot pointer in a QVariant; the plot itself is neither copied nor owned.
 */
#include "AbstractDataSource.h"

#include <qwt_plot.h>

namespace ReportGeneration {

QVariant PlotValue(QwtPlot *plot)
{
    return QVariant::fromValue(plot);
}

} // namespace ReportGeneration
