#pragma once

#include <QList>

class QwtPlot;

namespace ReportGeneration {

struct FittedReportScale
{
    double from = 0.0;
    double to = 1.0;
    double step = 0.0;
};

// The printed scale of data from..to: the data with a twentieth of their extent on either side,
// not below zero for data that are not, rounded out to its steps of about six major ticks. Data
// that vary by less than a tenth of their magnitude are shown over that tenth around their
// middle (zero over 1).
FittedReportScale FittedReportInterval(double from, double to);

// Asks the plot renderer to scale the axes (QwtPlot::Axis) to the data of the series on them
// when it prints the plot.
void FitReportAxesWhenPrinted(QwtPlot *plot, const QList<int> &axes);

// Scales each axis marked for it to the data of the visible series on it; an axis without data
// keeps its scale.
void FitMarkedReportAxes(QwtPlot *plot);

} // namespace ReportGeneration
