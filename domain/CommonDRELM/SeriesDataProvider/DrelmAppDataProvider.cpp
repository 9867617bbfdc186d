#include "CommonDRELM/SeriesDataProvider/DrelmAppDataProvider.h"

#include <QPoint>

#include <algorithm>

namespace CommonDRELM::SeriesDataProvider {
namespace {

enum AppDataSampleFormat : int {
    AppDataNoFormat = 0,
    AppDataYOnly = 1,
    AppDataXy = 2,
    AppDataPoint = 3,
    AppDataPointF = 4,
    AppDataVectorXyxy = 5,
    AppDataVectorYxyx = 6,
    AppDataVectorXxyy = 7,
    AppDataVectorYyxx = 8
};

int AppDataSampleFormatFromText(const QString &text)
{
    static const QHash<QString, int> formats{{QStringLiteral("y-only"), AppDataYOnly},
                                             {QStringLiteral("xy"), AppDataXy},
                                             {QStringLiteral("point"), AppDataPoint},
                                             {QStringLiteral("pointf"), AppDataPointF},
                                             {QStringLiteral("vectorxyxy"), AppDataVectorXyxy},
                                             {QStringLiteral("vectoryxyx"), AppDataVectorYxyx},
                                             {QStringLiteral("vectorxxyy"), AppDataVectorXxyy},
                                             {QStringLiteral("vectoryyxx"), AppDataVectorYyxx}};
    return formats.value(text, AppDataXy);
}

QVector<double> AppDataDoubles(const QVariant &value)
{
    return value.canConvert<QVector<double>>() ? value.value<QVector<double>>() : QVector<double>();
}

// y of every point, then x of every point.
template<typename Points> void AppDataAppendPoints(const QVariant &value, QVector<double> &samples)
{
    const Points points = value.value<Points>();
    samples.resize(2 * points.size());
    for (int index = 0; index < points.size(); ++index) {
        samples[index] = points.at(index).y();
        samples[points.size() + index] = points.at(index).x();
    }
}

} // namespace

DrelmAppDataProvider::DrelmAppDataProvider(const QString &source) : CachedEntryCurveProvider(source)
{}

DrelmAppDataProvider::~DrelmAppDataProvider() = default;

bool DrelmAppDataProvider::initializeProvider(const QMap<QString, QVariant> &options)
{
    if (!startFollowing(options, true))
        return false;
    m_sampleFormat = AppDataSampleFormatFromText(GetStringOption(*this, QStringLiteral("format")));
    if (getCurrentDataElement())
        triggerRefreshAsynchronous();
    return true;
}

bool DrelmAppDataProvider::isValid() const
{
    return bool(getCurrentDataElement());
}

QPointF DrelmAppDataProvider::readSamplePoint(const int &index, const QVector<double> &samples)
{
    const int half = samples.size() / 2;
    const auto point = [&samples](const int &x, const int &y) {
        if (x < 0 || y < 0 || x >= samples.size() || y >= samples.size())
            return QPointF(0.0, 0.0);
        return QPointF(samples.at(x), samples.at(y));
    };
    switch (m_sampleFormat) {
    case AppDataYOnly:
        return index >= 0 && index < samples.size() ? QPointF(index, samples.at(index))
                                                    : QPointF(0.0, 0.0);
    case AppDataXy:
    case AppDataPoint:
    case AppDataPointF:
    case AppDataVectorYyxx:
        return point(index + half, index);
    case AppDataVectorXyxy:
        return point(2 * index, 2 * index + 1);
    case AppDataVectorYxyx:
        return point(2 * index + 1, 2 * index);
    case AppDataVectorXxyy:
        return point(index, index + half);
    default:
        return QPointF(0.0, 0.0);
    }
}

void DrelmAppDataProvider::getDataSamplesAsynchronous(SampleCache &cache) const
{
    QMutexLocker locker(&cache.mutex);
    // Replaced, not cleared in place: a curve load on another thread may still read the samples
    // it took from the cache.
    cache.samples = QVector<double>();
    cache.sampleCount = 0;
    if (!isValid())
        return;
    const DataEntryConstPtr entry = follower().currentEntry(
        "DrelmAppDataProvider::getDataSamplesAsynchronous() retrieve nullptr data for element "
        "uuid=",
        "DrelmAppDataProvider::getDataSamplesAsynchronous() retrieved invalid DataEntryConstPtr "
        "from ");
    if (!entry)
        return;
    const QList<QString> &properties = entry->getPropertyNames();
    const auto property = [&](const char *option, QVariant &value) {
        const QString name = GetStringOption(*this, QLatin1String(option));
        if (!properties.contains(name))
            return false;
        value = entry->get(name);
        return true;
    };
    QVariant first;
    QVariant second;
    switch (m_sampleFormat) {
    case AppDataYOnly:
        if (property("y_property_name", first)) {
            cache.samples = AppDataDoubles(first);
            cache.sampleCount = cache.samples.size();
        }
        break;
    case AppDataXy:
        if (property("y_property_name", first) && property("x_property_name", second)) {
            const QVector<double> y = AppDataDoubles(first);
            const QVector<double> x = AppDataDoubles(second);
            // Point i pairs x[i] with y[i], so both are cut to the shorter one.
            const int count = std::min(y.size(), x.size());
            cache.samples = y.mid(0, count) + x.mid(0, count);
            cache.sampleCount = count;
        }
        break;
    case AppDataPoint:
    case AppDataPointF:
        if (property("value_property_name", first)) {
            if (m_sampleFormat == AppDataPoint)
                AppDataAppendPoints<QVector<QPoint>>(first, cache.samples);
            else
                AppDataAppendPoints<QVector<QPointF>>(first, cache.samples);
            cache.sampleCount = cache.samples.size() / 2;
        }
        break;
    case AppDataVectorXyxy:
    case AppDataVectorYxyx:
    case AppDataVectorXxyy:
    case AppDataVectorYyxx:
        if (property("value_property_name", first)) {
            cache.samples = AppDataDoubles(first);
            cache.sampleCount = cache.samples.size() / 2;
        }
        break;
    default:
        break;
    }
}

} // namespace CommonDRELM::SeriesDataProvider
