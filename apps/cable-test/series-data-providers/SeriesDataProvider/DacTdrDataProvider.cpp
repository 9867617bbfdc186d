/*
 * Turns one calibration element into either its recorded signal or an exponential curve computed
 * from its damping parameters. The source name decides both which curve is drawn and whether the
 * element comes from the entry's newest one or from a selection attribute. Slots and selection
 * handler change the held element and ask for a refresh; getDataSamples() then computes scaled
 * values and publishes the time axis. readSamplePoint() combines that axis with the buffer and
 * does no value scaling of its own.
 */
#include "SeriesDataProvider/DacTdrDataProvider.h"

#include <SeriesDataProvider/utils/StringOption.h>

#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/DacTdrDampingCurveInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>

#include <cmath>

namespace SeriesDataProvider {
namespace {

// The order within both lists matters: drawsDampingCurve() compares the source with the last name,
// so the damping name has to stay last.
const QStringList cLiveTdrSources{QStringLiteral("dactdrdata"),
                                  QStringLiteral("dactdrdampingdata")};
const QStringList cSelectedTdrSources{QStringLiteral("dacanalysistdrdata"),
                                      QStringLiteral("dacanalysistdrdampingdata")};

QString TdrOption(const DacTdrDataProvider &provider, const char *key)
{
    return utils::GetStringOption(provider, QString::fromLatin1(key), QString());
}

} // namespace

DacTdrDataProvider::DacTdrDataProvider(const QString &name)
    : QObject(nullptr)
    , SeriesCurveDataProvider(name, true)
    , m_timeTransform(Shared::ScaleTransform(1.0, 0.0))
{}

DacTdrDataProvider::~DacTdrDataProvider() = default;

bool DacTdrDataProvider::initializeProvider(const QMap<QString, QVariant> &options)
{
    // Released before the new options are checked, so a failed initialization does not keep
    // following the former calibration.
    m_element.stop();
    m_element.disconnectSlots(this);
    m_calibrationSelection.reset();
    setOptions(options);
    const QString classification = TdrOption(*this, "classification");
    const QString name = TdrOption(*this, "name");
    const bool live = cLiveTdrSources.contains(getSource());
    if (!live && !cSelectedTdrSources.contains(getSource()))
        return false;
    // Only the selecting sources need this path. It stays empty for the live ones, and the check
    // below does not ask them for it.
    const QString selectionPath =
        live ? QString() : TdrOption(*this, "selected_tdr_calibration_uuid");
    if (classification.isEmpty() || name.isEmpty() || (!live && selectionPath.isEmpty()))
        return false;
    m_element.follow(classification, name);
    if (live) {
        m_element.takeNewest();
        m_element.connectSlots(this, &DacTdrDataProvider::onNewDataElementReceived,
                               &DacTdrDataProvider::onDataElementUpdateReceived);
        return true;
    }
    m_calibrationSelection =
        std::make_shared<Utilities::NotificationWrapper>(selectionPath, true, false);
    m_calibrationSelection->connectUpdateHandler<QString>(
        [this](const QString &uuid) { refreshSelection(uuid); });
    m_calibrationSelection->setActive(true);
    // The handler serves later changes, so the calibration that is already selected is read once
    // here. An empty attribute selects nothing and is still a valid start.
    QVariant selected;
    utils::ReadConfigurationValue(selectionPath, selected);
    if (!selected.toString().isEmpty())
        m_element.select(selected.toString());
    return true;
}

bool DacTdrDataProvider::isValid() const
{
    const utils::ElementConstPtr element = m_element.current();
    return element && element->getQueryInterface();
}

quint64 DacTdrDataProvider::getLastDataTimeStamp() const
{
    return isValid() ? m_element.timeStamp() : 0;
}

bool DacTdrDataProvider::drawsDampingCurve() const
{
    return getSource() == cLiveTdrSources.last() || getSource() == cSelectedTdrSources.last();
}

int DacTdrDataProvider::getDataSamples(QVector<double> &samples,
                                       const Shared::Diagrams::QwtRegion &) const
{
    using namespace CommonDRELM::Entries::Results::Space2D;
    namespace TdrNames = CommonDRELM::Entries::Calibration::CalibrationPropertyNames::Tdr;
    samples.clear();
    if (!isValid())
        return 0;
    const CommonDRELM::DataEntryConstPtr calibration =
        utils::ElementDataEntry(m_element.current(), QStringLiteral("DacTdrDataProvider"));
    // The property names are checked first, so an entry of another kind without calibration data
    // draws nothing.
    if (!calibration || !calibration->getPropertyNames().contains(TdrNames::CalibrationData.name()))
        return 0;
    const double microsecondsPerSample =
        utils::MicrosecondsPerSample(*calibration, TdrNames::SampleRate);
    m_timeTransform.change([microsecondsPerSample](Shared::ScaleTransform &changed) {
        changed.setScale(microsecondsPerSample);
    });

    const auto signal =
        calibration->variant(TdrNames::CalibrationData).value<SampleInformationV1ConstPtr>();
    QVector<SampleData> recorded;
    // The signal is needed for the damping curve as well, which takes its length and its starting
    // amplitude from it.
    if (!signal || !signal->getSampleData(recorded))
        return 0;
    double absoluteMaximum = 0.0;
    double saturation = 0.0;
    // A maximum of 0 would scale every value to infinity.
    if (!utils::ReadEntryDouble(*signal,
                                SampleInformationPropertyNames::AbsoluteMaximumValue.name(),
                                absoluteMaximum) ||
        !utils::ReadEntryDouble(*calibration, TdrNames::Saturation.name(), saturation) ||
        absoluteMaximum == 0.0)
        return 0;
    // With a saturation of 100 and a maximum of 32000, a recorded value of 16000 becomes 50.
    const double factor = saturation / absoluteMaximum;

    if (!drawsDampingCurve()) {
        samples.reserve(recorded.size());
        for (const SampleData &sample : std::as_const(recorded))
            samples.append(factor * sample.value);
        return samples.size();
    }
    const auto dampingCurve = calibration->variant(TdrNames::DampingCurve)
                                  .value<DacTdrDampingCurveInformationV1ConstPtr>();
    if (!dampingCurve)
        return 0;
    // A failed conversion returns 0, which is also a legal start index and a legal damping factor.
    // The flags tell the two cases apart.
    bool startRead = false;
    bool alphaRead = false;
    const quint64 start = dampingCurve->variant(DacPeakPropertyNames::DampingCurve::StartIndex)
                              .toULongLong(&startRead);
    const double alpha =
        dampingCurve->variant(DacPeakPropertyNames::DampingCurve::DampingFactorAlpha)
            .toDouble(&alphaRead);
    if (!startRead || !alphaRead)
        return 0;
    // The buffer leaves out the samples before the start, so its index 0 stands for sample
    // "start". The offset carries this shift to the time axis, which would otherwise begin the
    // curve at the start of the signal.
    m_timeTransform.change(
        [start](Shared::ScaleTransform &changed) { changed.setOffset(double(start)); });
    const quint64 count = quint64(recorded.size());
    // Compared in 64 bits before the index is narrowed to int, which keeps the access below in
    // range. With 100 samples, a start of 99 gives one point and a start of 100 gives none.
    if (start >= count)
        return 0;
    // The curve begins on the recorded signal itself: at index = start the exponent is 0 and the
    // point equals the scaled sample. The damping factor counts per sample, not per microsecond,
    // so with 0.01 the curve has fallen to about 37 percent after 100 samples.
    const double amplitude = recorded.at(int(start)).value;
    samples.reserve(int(count - start));
    for (quint64 index = start; index < count; ++index)
        samples.append(factor * amplitude * std::exp(-alpha * double(index - start)));
    return samples.size();
}

QPointF DacTdrDataProvider::readSamplePoint(const int &index, const QVector<double> &samples)
{
    // An index outside the buffer reads as 0.0 instead of failing, as value() checks the range.
    return QPointF(m_timeTransform.get()->transform(index), samples.value(index));
}

void DacTdrDataProvider::onNewDataElementReceived(const QString &uuid)
{
    if (m_element.takeAdded(uuid))
        triggerRefresh();
}

void DacTdrDataProvider::onDataElementUpdateReceived(const QString &uuid)
{
    if (m_element.takeUpdated(uuid))
        triggerRefresh();
}

void DacTdrDataProvider::refreshSelection(const QString &uuid)
{
    // A cleared selection is ignored, so the last selected calibration stays drawn.
    if (!uuid.isEmpty() && m_element.select(uuid))
        triggerRefresh();
}

} // namespace SeriesDataProvider
