#pragma once

#include <QList>
#include <QSizeF>

class QwtPlot;

namespace ReportGeneration {

struct FittedReportScale
{
    double from = 0.0;
    double to = 1.0;
    double step = 0.0;
};

// The printed scale of data from..to: the data with a twentieth of their extent on either side,
// not below zero for data that are not, rounded out to the steps of at most maxMajor ticks. Data
// that vary by less than the least share of their magnitude are shown over that share around
// their middle (zero over 1).
FittedReportScale FittedReportInterval(double from, double to, double least = 0.1,
                                       int maxMajor = 6);

// Asks the plot renderer to scale the axes (QwtPlot::Axis) to the data of the series on them
// when it prints the plot.
void FitReportAxesWhenPrinted(QwtPlot *plot, const QList<int> &axes);

// Scales each axis marked for it to the data of the visible series on it, with fewer ticks or
// over a wider share of their magnitude while the labels would not fit the print size (plot
// pixels) or two would print alike; an axis without data keeps its scale.
void FitMarkedReportAxes(QwtPlot *plot, const QSizeF &printSize);

} // namespace ReportGeneration
