/*
 * Turns voltage readings into an idealised square wave and stores it in four curves. The base
 * class drives it: createDataElements() opens the curves for a test, updateContainers() adds one
 * sample to each per acquisition pass, and finishCurves() closes the test's pair. The measured
 * voltage only decides the polarity, while the height comes from the device's target voltage.
 * Detailed curves get the signed value, overviews the largest magnitude since the live overview
 * last reported a point. customInitialize() has to succeed before the curves can be opened, as it
 * creates the containers.
 */
#include "Measurement/StepTypes/Vlf/EvaluateVlf.h"

#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>
#include <Measurement/StepTypes/utils/StepConverters.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/Entries/Test/VlfVoltageOverTimeV1.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

namespace Measurement::StepTypes::Vlf {
namespace {

const utils::PellwickStepTypeSelfRegistration<EvaluateVlf>
    EvaluateVlfRegistration(QStringLiteral("VLF.EvaluateVlf"), utils::RegistrationInstance());

// The square wave of the detailed curves: 5 ms flanks, 10 s period; flanks off for overviews.
constexpr double cVlfFlankTime = 5.0;
constexpr double cVlfPeriod = 10000.0;
// In milliseconds, to compare with QElapsedTimer::elapsed(); it equals one full period.
constexpr qint64 cVlfHeldTargetRefresh = 10000;

} // namespace

EvaluateVlf::EvaluateVlf() = default;

EvaluateVlf::~EvaluateVlf() = default;

// Fallback in milliseconds for a step whose parameter is absent or refused.
qint64 EvaluateVlf::defaultDetailedPublishingTime() const
{
    return 100;
}

bool EvaluateVlf::customInitialize()
{
    // Has to come first: without the time converter the publishing times below would fall back to
    // their defaults. It also fails without a provider, so the provider can be used unchecked in
    // the next step.
    if (!initializeTimeConverter())
        return false;
    m_voltageConverter = utils::MakeStepConverter(getDeviceRequestResponseProvider()->getContext(),
                                                  QStringLiteral("DrelmHighVoltageConversion"));
    m_detailedPublishingTime = getDetailedPublishingTime();
    const qint64 overview = getOverviewPublishingTime();
    // The division is whole-numbered and cannot be by zero, because publishing times below 1 ms
    // are refused. An interval of 100 ms gives 600 for the live minute, 250 ms gives 240.
    m_liveDetailed = std::make_shared<utils::VlfTimeDataContainer>(
        m_detailedPublishingTime, 60000 / m_detailedPublishingTime, false, cVlfFlankTime,
        cVlfPeriod);
    m_liveOverview = std::make_shared<utils::VlfTimeDataContainer>(overview, 0, true, -1.0, -1.0);
    m_testDetailed = std::make_shared<utils::VlfTimeDataContainer>(m_detailedPublishingTime, 0,
                                                                   true, cVlfFlankTime, cVlfPeriod);
    m_testOverview = std::make_shared<utils::VlfTimeDataContainer>(overview, 0, true, -1.0, -1.0);
    return true;
}

// Takes the last value of the element at index 0 of the voltage entry. The device status is read
// only when the repository, entry or element is missing; an element without values gives 0.0 and
// not the status voltage.
double EvaluateVlf::presentVoltage()
{
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    const auto entry = appData ? appData->getDataEntryInterface()->getDataEntryByName(
                                     QStringLiteral("current_voltage_data"),
                                     getDeviceRequestResponseProvider()->getDeviceIdentification())
                               : nullptr;
    const auto element = entry ? entry->getQueryInterface()->getDataElementByIndex(0) : nullptr;
    if (!element)
        return readDevice<double>({QStringLiteral("response"), QStringLiteral("device_status"),
                                   QStringLiteral("voltage")},
                                  0.0);
    const auto parsed = element->getQueryInterface()->getParsedData();
    const QVector<double> values = parsed ? parsed->value<QVector<double>>() : QVector<double>();
    return values.isEmpty() ? 0.0 : values.last();
}

// The attribute holds text, which the converter turns into a number in its input prefix. A missing
// converter or text it cannot parse gives 0.0.
double EvaluateVlf::targetVoltage()
{
    double value = 0.0;
    const QString text = readDevice<QString>(
        {QStringLiteral("response"), QStringLiteral("target_voltage")}, QString());
    if (!m_voltageConverter || !m_voltageConverter->parseStringAndConvertValueToInputPrefix(
                                   text, value, nullptr, nullptr, nullptr))
        return 0.0;
    return value;
}

bool EvaluateVlf::updateContainers()
{
    if (!getDeviceRequestResponseProvider() || !m_liveDetailed || !m_liveOverview)
        return false;
    const double present = presentVoltage();
    const double target = targetVoltage();
    // Polarity follows the moving average and not the single reading, so one outlier is less
    // likely to flip the curve. An average of exactly 0.5 or less counts as the negative
    // half-wave.
    const double average = m_movingAverage.add(present);
    // The negative half-wave shows the target of the last positive one, refreshed every 10 s.
    if (average > 0.5 || !m_heldTargetTimer.isValid() ||
        m_heldTargetTimer.elapsed() > cVlfHeldTargetRefresh) {
        m_heldTargetVoltage = target;
        m_heldTargetTimer.restart();
    }
    // With a target of 20 and an average of 18 the sample is 20 and 20 is held. If the average
    // then falls to -18 while the target changes to 25, the sample is -20 until the hold time has
    // passed.
    const double value = average > 0.5 ? target : -m_heldTargetVoltage;
    updateExtremes(value);
    // The extremes gather signed samples, so -20 followed by 15 still gives 20. They are reset
    // only when the live overview's addSample() returns true, which lets a short peak reach the
    // overview.
    const double magnitude = m_extremes.absoluteMaximum();
    m_liveDetailed->addSample(value);
    m_testDetailed->addSample(value);
    m_testOverview->addSample(magnitude);
    if (m_liveOverview->addSample(magnitude))
        resetExtremes();
    return true;
}

// Only the test's own curves are flushed; the live ones are left as they are.
void EvaluateVlf::finishCurves()
{
    if (m_testDetailed)
        m_testDetailed->flush();
    if (m_testOverview)
        m_testOverview->flush();
}

bool EvaluateVlf::createDataElements(const QString &test)
{
    using CommonDRELM::Entries::Test::VlfVoltageOverTimeV1;
    // Cleared first so that a failed creation leaves a name that differs from the test, which
    // makes customStepLogic() try again on its next pass.
    m_currentTest.clear();
    if (!getDeviceRequestResponseProvider())
        return false;
    const QString storage = readDevice<QString>(
        {QStringLiteral("catalog"), QStringLiteral("current_dac_storage")}, QString());
    const QString core = readDevice<QString>({QStringLiteral("cable_core_name")}, QString());
    const QString detailed = VlfVoltageOverTimeV1::Category() + QStringLiteral("_detailed");
    const QString overview = VlfVoltageOverTimeV1::Category() + QStringLiteral("_overview");
    const QString live = CommonDRELM::StorageEntryName;
    // All four creations are attempted even if an earlier one fails, since their results are
    // combined only afterwards.
    const bool liveDetailed =
        m_liveDetailed->createNewDataElement(QString(), detailed, live, test, core);
    const bool liveOverview =
        m_liveOverview->createNewDataElement(QString(), overview, live, test, core);
    const bool testDetailed =
        m_testDetailed->createNewDataElement(storage, detailed, test, test, core);
    const bool testOverview =
        m_testOverview->createNewDataElement(storage, overview, test, test, core);
    // The live pair alone decides whether the test counts as current; a failed test curve shows
    // only in the return value.
    if (liveDetailed && liveOverview) {
        m_currentTest = test;
        // Loaded now because the restart below makes the timer valid: a test that begins in the
        // negative half-wave would otherwise show the former target for up to 10 s.
        m_heldTargetVoltage = targetVoltage();
        for (const auto &container :
             {m_liveDetailed, m_liveOverview, m_testDetailed, m_testOverview})
            container->addSample(0.0);
    }
    m_heldTargetTimer.restart();
    return liveDetailed && liveOverview && testDetailed && testOverview;
}

} // namespace Measurement::StepTypes::Vlf
