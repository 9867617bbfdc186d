#include "CommonDRELM/SeriesDataProvider/DrelmCosineRectangleProvider.h"

#include <CommonDRELM/SeriesDataProvider/ProviderSupport.h>

#include <cmath>

namespace CommonDRELM::SeriesDataProvider {
namespace {

struct CosineRectangleOption
{
    const char *name;
    double defaultValue;
};

const CosineRectangleOption cCosineRectangleOptions[] = {
    {"delta", 0.5}, {"max_value", 1.0}, {"max_count", 20.0}, {"number_periods", 2.0}};

} // namespace

DrelmCosineRectangleProvider::DrelmCosineRectangleProvider(const QString &source)
    : SeriesCurveDataProvider(source, false)
{}

DrelmCosineRectangleProvider::DrelmCosineRectangleProvider(
    const DrelmCosineRectangleProvider &other) = default;

DrelmCosineRectangleProvider::~DrelmCosineRectangleProvider() = default;

bool DrelmCosineRectangleProvider::initializeProvider(const QMap<QString, QVariant> &options)
{
    setOptions(options);
    double values[4];
    for (int index = 0; index < 4; ++index) {
        const CosineRectangleOption &option = cCosineRectangleOptions[index];
        values[index] = ParseLocalizedDouble(GetStringOption(*this, QLatin1String(option.name)),
                                             option.defaultValue);
    }
    const double delta = values[0];
    const double amplitude = values[1];
    const double harmonics = values[2];
    const double periods = values[3];
    m_points.clear();
    // Also refuses a delta that is no number, and one too small to count the points of.
    if (!(delta > 0.0 && delta <= 360.0) || 360.0 / delta > 1e8)
        return true;
    const int count = int(360.0 / delta);
    m_points.resize(2 * count);
    const double twoPi = 6.283185307179586;
    const double fourOverPi = 1.2732395447351628;
    for (int index = 0; index < count; ++index) {
        double sum = 0.0;
        for (int k = 0; k < harmonics; ++k) {
            const double order = 2 * k + 1;
            sum += amplitude * std::sin(order * twoPi * index / (360.0 / delta) * periods) / order;
        }
        m_points[index] = index * delta;
        m_points[count + index] = fourOverPi * sum;
    }
    return true;
}

bool DrelmCosineRectangleProvider::isValid() const
{
    for (const CosineRectangleOption &option : cCosineRectangleOptions) {
        bool ok = false;
        ParseLocalizedDouble(GetStringOption(*this, QLatin1String(option.name)), 0.0, &ok);
        if (!ok)
            return false;
    }
    return true;
}

quint64 DrelmCosineRectangleProvider::getLastDataTimeStamp() const
{
    return 1;
}

int DrelmCosineRectangleProvider::getDataSamples(QVector<double> &samples,
                                                 const Shared::Diagrams::QwtRegion &) const
{
    samples = m_points;
    return m_points.size() / 2;
}

QPointF DrelmCosineRectangleProvider::readSamplePoint(const int &index,
                                                      const QVector<double> &samples)
{
    const int half = samples.size() / 2;
    if (index < 0 || index >= half)
        return QPointF(0.0, 0.0);
    return QPointF(samples.at(index), samples.at(index + half));
}

} // namespace CommonDRELM::SeriesDataProvider
