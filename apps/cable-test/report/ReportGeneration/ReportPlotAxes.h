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
// that vary by less than the least share of their magnitude are shown over that share around
// their middle (zero over 1).
FittedReportScale FittedReportInterval(double from, double to, double least = 0.1);

// Asks the plot renderer to scale the axes (QwtPlot::Axis) to the data of the series on them
// when it prints the plot.
void FitReportAxesWhenPrinted(QwtPlot *plot, const QList<int> &axes);

// Scales each axis marked for it to the data of the visible series on it, over a wider share of
// their magnitude while two labels would print alike; an axis without data keeps its scale.
void FitMarkedReportAxes(QwtPlot *plot);

} // namespace ReportGeneration
