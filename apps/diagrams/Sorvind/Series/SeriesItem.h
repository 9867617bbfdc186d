#pragma once

#include "Series/PointSeries_p.h"
#include "utils/BaseSeries.h"

#include <QObject>
#include <QRectF>

#include <qwt_plot_item.h>

namespace Series {

// The parts of a series that every kind answers from its plot item alone. The kinds put Q_OBJECT
// in their own class.
template<typename Item> class SeriesItem : public QObject, public Item, public utils::BaseSeries
{
public:
    explicit SeriesItem(const QString &title) : QObject(), Item(title) {}

    QwtPlotItem *getPlotItem() override { return this; }
    int getXAxis() override { return Item::xAxis(); }
    int getYAxis() override { return Item::yAxis(); }
    void detach() override { QwtPlotItem::detach(); }
};

// A series of points (curves and bars): reloads from its curve data provider into its data object
// of type Data.
template<typename Item, typename Data> class PointSeriesItem : public SeriesItem<Item>
{
public:
    PointSeriesItem(
        const QString &title,
        const Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterfacePtr &provider,
        const char *kind)
        : SeriesItem<Item>(title), m_kind(kind)
    {
        m_state.provider = provider;
        m_refreshRegistered = m_state.registerRefresh([this] { announceChange(); });
    }
    ~PointSeriesItem() override { m_state.unregisterRefresh(m_refreshRegistered); }

    // Of the drawn points while the item holds its data object, else empty.
    QRectF boundingRect() const override
    {
        const Data *data = getSeriesData();
        return data ? data->boundingRect() : QRectF();
    }
    // The extent of all samples of the last load (y is the largest y).
    QRectF boundingRect() override
    {
        const Data *data = getSeriesData();
        return data ? data->getExtentRect() : QRectF();
    }
    bool refreshSeriesData(const Shared::Diagrams::QwtRegion &regionOfInterest) override
    {
        return m_state.refresh(m_kind, regionOfInterest, getSeriesData(),
                               [this](const QVector<double> &samples, int count) {
                                   return setSeriesData(samples, count);
                               });
    }
    bool setSeriesData(const QVector<double> &samples, int count)
    {
        if (!PointSeriesState::AcceptSamples(m_kind, samples, count))
            return false;
        Data *data = getSeriesData();
        if (!data) {
            data = createSeriesData(m_state.makeSampleReader(), m_state.autoHide,
                                    m_state.directRefresh);
            Item::setData(data);
        }
        data->loadSamples(samples, count);
        return true;
    }
    bool settleSeriesData(const QDeadlineTimer &deadline, bool recompute) override
    {
        Data *data = getSeriesData();
        return !data || data->settle(deadline, recompute);
    }
    bool applySeriesAttribute(int key, const QVariant &value) override
    {
        switch (key) {
        case 0:
            return applyColour(value);
        case 1: {
            if (!value.canConvert<double>())
                return false;
            bool ok = false;
            const double baseline = value.toDouble(&ok);
            Item::setBaseline(ok ? baseline : 0.0);
            return true;
        }
        case 2:
        case 3:
            return m_state.applyLoadAttribute(key, value, getSeriesData());
        case 4:
            return true;
        default:
            return false;
        }
    }
    Data *getSeriesData() const
    {
        return dynamic_cast<Data *>(const_cast<PointSeriesItem *>(this)->Item::data());
    }

protected:
    // A new data object of the item, connected to the kind's change signal.
    virtual Data *createSeriesData(const SampleReader &reader, const bool &autoHide,
                                   const bool &directRefresh) = 0;
    virtual bool applyColour(const QVariant &value) = 0;
    // Emits the kind's change signal; called from any thread.
    virtual void announceChange() = 0;

private:
    const char *m_kind;
    PointSeriesState m_state;
    bool m_refreshRegistered = false;
};

} // namespace Series
