/*
 * Draws a calibration pulse by letting the base provider load the samples and adding scales read
 * from the same element. A load in getDataSamples() publishes the time scale and both parts of the
 * value factor, and readSamplePoint() applies the last published set to the point that the base
 * returns. The buffer therefore holds unscaled values, and until a first load succeeds all scales
 * are 1.
 */
#include "SeriesDataProvider/DacPdCalibrationDataProvider.h"

#include <SeriesDataProvider/utils/CurveProviderSupport.h>

#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>

#include <cmath>

namespace SeriesDataProvider {

DacPdCalibrationDataProvider::DacPdCalibrationDataProvider(const QString &name)
    : DrelmAppDataProvider(name), m_scales(Scales())
{}

DacPdCalibrationDataProvider::~DacPdCalibrationDataProvider() = default;

bool DacPdCalibrationDataProvider::initializeProvider(const QMap<QString, QVariant> &options)
{
    const bool initialized = DrelmAppDataProvider::initializeProvider(options);
    // Looked up on the provider itself, not in the argument, so it has to follow the base call
    // that receives the options.
    m_useAbsoluteValues = utils::GetBoolOption(*this, QStringLiteral("use_absolute_values"));
    return initialized;
}

int DacPdCalibrationDataProvider::getDataSamples(
    QVector<double> &samples, const Shared::Diagrams::QwtRegion &regionOfInterest) const
{
    samples.clear();
    if (!isValid())
        return 0;
    const int count = DrelmAppDataProvider::getDataSamples(samples, regionOfInterest);
    const utils::ElementConstPtr element = getCurrentDataElement();
    const std::shared_ptr<QVariant> value =
        element ? element->getQueryInterface()->getParsedData() : nullptr;
    const CommonDRELM::DataEntryConstPtr calibration =
        value ? value->value<CommonDRELM::DataEntryConstPtr>() : nullptr;
    if (!calibration)
        return 0;
    namespace PdNames = CommonDRELM::Entries::Calibration::CalibrationPropertyNames::Pd;
    Scales scales;
    scales.time.setScale(utils::MicrosecondsPerSample(*calibration, PdNames::SampleRate));
    utils::ReadEntryDouble(*calibration, PdNames::Saturation.name(), scales.numerator);
    utils::ReadEntryDouble(*calibration, PdNames::AbsoluteMaximumValue.name(), scales.denominator);
    // A maximum of 0 counts as unreadable: it would scale every point to infinity.
    if (scales.denominator == 0.0)
        scales.denominator = 1.0;
    m_scales.set(scales);
    return count;
}

QPointF DacPdCalibrationDataProvider::readSamplePoint(const int &index,
                                                      const QVector<double> &samples)
{
    const QPointF point = DrelmAppDataProvider::readSamplePoint(index, samples);
    const double y = m_useAbsoluteValues ? std::abs(point.y()) : point.y();
    // One snapshot serves both coordinates, so a load that ends in between cannot mix two sets of
    // scales. With a saturation of 80 and a maximum of 4000, a sample of 2000 gives 80 / 4000 x
    // 2000 = 40.
    const auto scales = m_scales.get();
    return QPointF(scales->time.transform(point.x()), scales->numerator / scales->denominator * y);
}

} // namespace SeriesDataProvider
