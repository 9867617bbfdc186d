/*
 * Generates sine samples of amplitude 1 once during initialisation and scales them when a point is
 * read. A change of the amplitude therefore needs no new samples: the notification handler stores
 * the value in m_maximumValue and raises the time stamp, and readSamplePoint() takes the value
 * over into m_amplitude. Samples are stored as all x values followed by all y values, which
 * getDataSamples() and readSamplePoint() both rely on.
 */
#include "SeriesDataProvider/ArtificialSineWaveDataProvider.h"
#include "SeriesDataProvider/utils/ProviderOptions.h"

#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace SeriesDataProvider {

namespace {

// Keeps the count and its double within int. A point takes two doubles, so the limit stands for
// 160 MB of samples.
constexpr double cvSineWaveMaximumPoints = 1e7;

double SineWaveAmplitude(const double &value)
{
    // At least 1.0; NaN also gives 1.0, since the comparison fails.
    return value > 1.0 ? value : 1.0;
}

} // namespace

ArtificialSineWaveDataProvider::ArtificialSineWaveDataProvider(const QString &source)
    : SeriesCurveDataProvider(source, false), Utilities::FrameworkVisitor(), m_maximumValue(1.0)
{}

ArtificialSineWaveDataProvider::~ArtificialSineWaveDataProvider() = default;

QVector<double> ArtificialSineWaveDataProvider::GenerateSineWave(const double &delta,
                                                                 const double &from,
                                                                 const double &to)
{
    const double span = to - from;
    const double steps = std::max(1.0, span / delta);
    // Negated so that a NaN delta is refused as well. The checks must precede the conversion to
    // int, which is undefined for values that int cannot hold.
    if (!(delta > 0.0) || !std::isfinite(steps) || steps > cvSineWaveMaximumPoints)
        return {};
    // The end of the range gets no point: 0 to 360 with delta 90 gives x 0, 90, 180, 270 and y 0,
    // 1, 0, -1. An empty range still gives one point, through the minimum of 1 step.
    const int count = int(steps);
    QVector<double> samples(2 * count);
    for (int index = 0; index < count; ++index) {
        samples[index] = index * delta + from;
        samples[count + index] =
            std::sin(index * (span / 360.0) * 2.0 * M_PI / count + (from / 360.0) * 2.0 * M_PI);
    }
    return samples;
}

bool ArtificialSineWaveDataProvider::initializeProvider(const QMap<QString, QVariant> &options)
{
    setOptions(options);
    const double delta = utils::GetNumberOption(options, QStringLiteral("delta"), 1.0);
    // A fixed maximum takes precedence; the path is looked at only without one.
    if (options.contains(QStringLiteral("max_value"))) {
        m_maximumValue.setValue(
            SineWaveAmplitude(utils::GetNumberOption(options, QStringLiteral("max_value"), 1.0)));
    } else if (options.contains(QStringLiteral("max_value_path"))) {
        const QString path = utils::GetStringOption(options, QStringLiteral("max_value_path"));
        m_valueNotification = std::make_shared<Utilities::NotificationWrapper>(path, true, false);
        m_valueNotification->connectUpdateHandler<QVariant>(
            std::function<void(const QVariant &)>([this](const QVariant &value) {
                bool ok = false;
                const double maximum = value.toDouble(&ok);
                m_maximumValue.setValue(ok ? maximum : 0.0);
                // Raised after the value is stored, so whoever sees the new stamp through
                // getLastDataTimeStamp() finds the value already there.
                m_timeStamp.fetchAndAddOrdered(1);
            }));
        m_valueNotification->setActive(true);
        // Remains 1.0 if there is no configuration repository, which gives the amplitude 1.
        QVariant current(1.0);
        if (const auto repository = getAppConfig())
            repository->getAttributesQueryInterface()->readAttributeValue(path, current,
                                                                          QMetaType::Double);
        m_maximumValue.setValue(SineWaveAmplitude(current.toDouble()));
    }
    double start = 0.0;
    double end = 360.0;
    if (options.contains(QStringLiteral("start")) && options.contains(QStringLiteral("end"))) {
        start = utils::GetNumberOption(options, QStringLiteral("start"), 0.0);
        end = utils::GetNumberOption(options, QStringLiteral("end"), 360.0);
    }
    // Start and end may be given in either order: 360 to 0 gives the same samples as 0 to 360.
    m_samples = GenerateSineWave(delta, std::min(start, end), std::max(start, end));
    // True even if no samples came out; isValid() reports that case.
    return true;
}

bool ArtificialSineWaveDataProvider::isValid() const
{
    bool deltaIsNumber = false;
    // Only the flag is of interest here; the number itself was used when the samples were
    // generated.
    utils::GetNumberOption(getOptions(), QStringLiteral("delta"), 1.0, &deltaIsNumber);
    return deltaIsNumber && !m_samples.isEmpty() && std::abs(m_amplitude) > 1e-12;
}

quint64 ArtificialSineWaveDataProvider::getLastDataTimeStamp() const
{
    return quint64(m_timeStamp.loadAcquire());
}

int ArtificialSineWaveDataProvider::getDataSamples(QVector<double> &samples,
                                                   const Shared::Diagrams::QwtRegion &) const
{
    samples = m_samples;
    return samples.size() / 2;
}

QPointF ArtificialSineWaveDataProvider::readSamplePoint(const int &index,
                                                        const QVector<double> &samples)
{
    const int count = samples.size() / 2;
    if (index < 0 || index >= count)
        return QPointF();
    // m_amplitude is a plain double that is written only here, on the reading side; the handler
    // passes its value through m_maximumValue instead of touching it.
    if (m_maximumValue.exchange()) {
        m_amplitude = m_maximumValue.value();
        m_maximumValue.release();
    }
    return QPointF(samples.at(index), samples.at(index + count) * m_amplitude);
}

} // namespace SeriesDataProvider
