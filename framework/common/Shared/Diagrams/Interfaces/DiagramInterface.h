#pragma once

#include <Shared/Diagrams/Interfaces/SeriesInterface.h>
#include <Shared/Export.h>

#include <QList>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <qwt_interval.h>
#include <qwt_plot.h>

#include <memory>

class QwtPlotItem;
class QWidget;

namespace Shared::Diagrams::Interfaces {

// A created diagram.
//
// Some callers name these slots differently; they mean the same slots:
//   0  getSeriesByPlotItem: getSeries
//   3  getWidget (not const): getObject
//   4  setSingleShotPlot: setSingleShotReplot
//   7  getSeriesBoundingRect: getBoundingRect
//   8  getSeriesInterval: getAxisInterval
//   9  queryToolProviders: isAxisChangeAllowed, checkZoomState
//   11 replot: refresh
class QUENBY_INTERFACE DiagramInterface
{
public:
    DiagramInterface() {}
    DiagramInterface(const DiagramInterface &) {}
    DiagramInterface &operator=(const DiagramInterface &) { return *this; }

    // The series whose plot item is the item; empty if none.
    virtual SeriesInterfacePtr getSeriesByPlotItem(const QwtPlotItem *item) = 0;
    virtual QString getTitle() = 0;
    virtual const QWidget *getWidget() const = 0;
    virtual QWidget *getWidget() = 0;
    // True holds the next plot's picture until called with false.
    virtual void setSingleShotPlot(const bool &hold) = 0;
    virtual QwtPlot *getPlot() = 0;
    // The series with the axis as their x or y axis, in series order.
    virtual QList<SeriesInterfacePtr> getSeriesByAxis(const int &axis) = 0;
    QList<SeriesInterfacePtr> getSeriesOnAxis(const int &axis) { return getSeriesByAxis(axis); }
    // The union of the series' valid rectangles; null when none is valid.
    virtual QRectF getSeriesBoundingRect() = 0;
    virtual QwtInterval getSeriesInterval(const QwtPlot::Axis &axis) = 0;
    // The AND of every tool provider's queryTool; true without providers.
    virtual bool queryToolProviders(const int &request, const QVariant &value) = 0;
    // Kind 2 adds a tool (the JSON request), kind 3 removes tools (uuids); others are false.
    virtual bool handleElementRequest(const int &kind, const QVariant &data) = 0;
    // Replots at most once per painted frame.
    virtual void replot() = 0;

protected:
    virtual ~DiagramInterface() = 0;
};

inline DiagramInterface::~DiagramInterface()
{}

using DiagramInterfacePtr = std::shared_ptr<DiagramInterface>;
using DiagramInterfaceConstPtr = std::shared_ptr<const DiagramInterface>;

} // namespace Shared::Diagrams::Interfaces
