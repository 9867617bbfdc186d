#pragma once

#include "Series/PointSeriesData.h"

#include <Shared/Diagrams/Interfaces/SeriesCurveDataProviderInterface.h>

#include <QVariant>

#include <atomic>
#include <functional>

namespace Series {

// What the point series kinds (curves, elliptic curves, bars) keep beside their plot item.
struct PointSeriesState
{
    Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterfacePtr provider;
    quint64 lastTimeStamp = 0;
    // Raised by the provider's refresh receiver, from any thread.
    std::atomic<bool> outOfDate{false};
    bool autoHide = true;
    bool directRefresh = false;

    // Point index and raw samples to point through the provider; (0, 0) without one.
    SampleReader makeSampleReader() const { return ProviderSampleReader{provider}; }

    // Registers the receiver when the provider announces new data itself; true when registered.
    bool registerRefresh(const std::function<void()> &onRefresh)
    {
        if (!provider || !provider->hasRefreshSignal())
            return false;
        return provider->registerRefreshSignalReceiver([this, onRefresh] {
            outOfDate = true;
            onRefresh();
        });
    }
    void unregisterRefresh(const bool &registered)
    {
        if (registered && provider)
            provider->registerRefreshSignalReceiver({});
    }

    // Reloads from the provider when its stamp changed or it signalled; an answer without
    // samples clears an existing data object. True when the provider was asked.
    // Out of line, with AcceptSamples: their warnings log under the library's module name, also
    // when a test or benchmark of another module name includes this header.
    bool refresh(const char *kind, const Shared::Diagrams::QwtRegion &region,
                 PointSeriesData *existing,
                 const std::function<bool(const QVector<double> &, int)> &setSeriesData);

    // False, with the warning, for no samples.
    static bool AcceptSamples(const char *kind, const QVector<double> &samples, const int &count);

    // Attributes 2 (auto hide) and 3 (direct refresh), also handed to the data object.
    bool applyLoadAttribute(const int &key, const QVariant &value, PointSeriesData *data)
    {
        if (!value.canConvert<bool>())
            return false;
        const bool flag = value.toBool();
        if (key == 2) {
            autoHide = flag;
            if (data)
                data->setAutoHide(flag);
        } else {
            directRefresh = flag;
            if (data)
                data->setDirectRefresh(flag);
        }
        return true;
    }
};

} // namespace Series
