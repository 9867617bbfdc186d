/*
 * Drives steps that record curves over time while a test runs. Each pass compares the device's
 * current test and running flag with what earlier passes kept, and calls createDataElements(),
 * updateContainers() and finishCurves() according to the differences. A derived class calls
 * initializeTimeConverter() before it asks for publishing times, and its createDataElements() is
 * expected to set m_currentTest, which the comparison relies on.
 */
#include "Measurement/StepTypes/utils/OverTimeEvaluation.h"

#include <Measurement/StepTypes/utils/ControllerMessages.h>
#include <Measurement/StepTypes/utils/DeviceAttributes.h>
#include <Measurement/StepTypes/utils/StepConverters.h>

#include <Shared/Logging/Log.h>

namespace Measurement::StepTypes::utils {

OverTimeEvaluation::OverTimeEvaluation()
{
    setStepResultOverwriteMethod(ExitOnModeSwitchRequest());
}

OverTimeEvaluation::~OverTimeEvaluation() = default;

bool OverTimeEvaluation::initializeTimeConverter()
{
    const auto provider = getDeviceRequestResponseProvider();
    if (!provider)
        return false;
    m_timeConverter =
        MakeStepConverter(provider->getContext(), QStringLiteral("DrelmTdrTimeConversion"));
    return true;
}

template<typename T>
T OverTimeEvaluation::readDevice(const QStringList &elements, const T &defaultValue)
{
    return ReadDeviceValue<T>(getDeviceRequestResponseProvider(), elements, defaultValue);
}

// The template's body is visible only here, so other translation units can link just these three
// types; a further type needs its own instantiation.
template bool OverTimeEvaluation::readDevice<bool>(const QStringList &, const bool &);
template double OverTimeEvaluation::readDevice<double>(const QStringList &, const double &);
template QString OverTimeEvaluation::readDevice<QString>(const QStringList &, const QString &);

// Reads a step parameter as a time with unit and returns milliseconds. An absent parameter, a
// missing converter, unparsable text or a time below 1 ms gives the default.
qint64 OverTimeEvaluation::publishingTime(const QString &parameter,
                                          const qint64 &defaultValue) const
{
    const QVariant value = getStepExecutionContainer().typeParameters.value(parameter);
    if (!value.isValid() || !m_timeConverter)
        return defaultValue;
    double parsed = 0.0;
    Shared::Conversion::UnitConversion::SiPrefix prefix;
    if (!m_timeConverter->parseStringAndConvertValueToInputPrefix(value.toString(), parsed, &prefix,
                                                                  nullptr, nullptr))
        return defaultValue;
    // The cast drops fractions: 1.9 ms becomes 1, while 0.4 ms becomes 0 and is refused below.
    const qint64 milliseconds =
        qint64(Shared::Conversion::UnitConversion::ConvertValueToTargetPrefix(
            parsed, m_timeConverter->getSpecification().getUnitSpecification().getInputPrefix(),
            Shared::Conversion::UnitConversion::Milli));
    // Intervals divide the minute of the detailed curves; a zero one is no interval.
    if (milliseconds < 1) {
        MODULE_LOG().warning() << "OverTimeEvaluation::publishingTime() refused " << parameter
                               << "=" << value.toString() << ", using " << defaultValue << "ms";
        return defaultValue;
    }
    return milliseconds;
}

qint64 OverTimeEvaluation::getDetailedPublishingTime() const
{
    return publishingTime(QStringLiteral("detailed_publishing_time"),
                          defaultDetailedPublishingTime());
}

qint64 OverTimeEvaluation::getOverviewPublishingTime() const
{
    return publishingTime(QStringLiteral("overview_publishing_time"), 30000);
}

// Empty by default, so a derived step with nothing to flush need not override it.
void OverTimeEvaluation::finishCurves()
{}

void OverTimeEvaluation::updateExtremes(const double &value)
{
    m_extremes.update(value, 0);
}

void OverTimeEvaluation::resetExtremes()
{
    m_extremes = CommonDRELM::MinMaxCalculator<double>();
}

bool OverTimeEvaluation::customStepLogic()
{
    using CommonDRELM::MeasurementLogic::ResultMasking::NEXT;
    if (!getDeviceRequestResponseProvider()) {
        setStepResult(NEXT, QStringLiteral("no device request response provider available"));
        return false;
    }
    const QString test = readDevice<QString>(
        {QStringLiteral("catalog"), QStringLiteral("test"), QStringLiteral("current")}, QString());
    // Without a current test the kept running flag and the curves stay untouched.
    if (!test.isEmpty()) {
        const bool running = readDevice<bool>({QStringLiteral("start_stop_test")}, false);
        const bool acquisition = readDevice<bool>(
            {QStringLiteral("request"), QStringLiteral("start_acquisition")}, false);
        // Acts on the change of the flag and not on its state, so a running test does not open new
        // curves at every pass.
        if (running != m_running) {
            m_running = running;
            if (running)
                createDataElements(test);
            else {
                // The last sample has to go in before the curves are closed, and is taken even
                // when acquisition is already off.
                updateContainers();
                finishCurves();
            }
        }
        // Also true on the first pass with a test, and after a creation that left the name
        // cleared. On a change from test A to B, A's curves get their last sample and are closed
        // before B's are opened; the reverse order would put that sample into B.
        if (test != m_currentTest) {
            updateContainers();
            finishCurves();
            createDataElements(test);
        }
        // Comes after the creation above, so new curves get a reading in the same pass.
        if (acquisition)
            updateContainers();
    }
    setStepResult(NEXT, QString());
    return true;
}

} // namespace Measurement::StepTypes::utils
