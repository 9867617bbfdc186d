// The initialisation steps of the measure modes; they differ only in their starting parameters.
#include "Measurement/StepTypes/Initialization/DacInitializeMeasurement.h"

#include <Measurement/StepTypes/utils/DeviceAttributes.h>
#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>

#include <DacUtils/DacTables.h>

#include <CommonDRELM/DAC/PeakUtilities.h>

#include <algorithm>

namespace Measurement::StepTypes::Initialization {
namespace {

using SiPrefix = Shared::Conversion::UnitConversion::SiPrefix;

// Attenuator positions, taken once when the module loads.
const int cInitializeHighAttenuation = DacUtils::GetAttenuatorIndex(22);
// Only the leakage current mode takes this position; its argument is the smallest of the three.
// Like its neighbours it is a plain int that stays fixed until the program ends.
const int cInitializeLowAttenuation = DacUtils::GetAttenuatorIndex(-66);
const int cInitializeNoAttenuation = DacUtils::GetAttenuatorIndex(0);

// Builds the values that the modes share as a starting point. sampleTime counts in the unit that
// prefix names, so 2 with Milli means 0.002 of the base unit. The set is returned by value, so a
// mode can add keys to its own copy without touching another mode's.
DacInitializeMeasurement::Parameters InitializeParameters(int attenuatorIndex, double sampleTime,
                                                          SiPrefix prefix)
{
    DacInitializeMeasurement::Parameters parameters;
    parameters.values.insert(QStringLiteral("attenuator_index"), attenuatorIndex);
    // EvaluatePdCalibration divides the shot's sample rate by the factor the device reports under
    // this name; a factor of 1 leaves that rate as it is.
    parameters.values.insert(QStringLiteral("decimation_factor"), 1);
    parameters.sampleTime = sampleTime;
    parameters.sampleTimePrefix = prefix;
    return parameters;
}

} // namespace
} // namespace Measurement::StepTypes::Initialization

namespace Measurement::StepTypes::DoubleSide {

// Supplies nothing but the starting values; the work of the step stays in the base class. The
// values equal those of the single side mode, yet each mode needs its own type because each is
// registered under its own name.
class InitializeDoubleSideMeasurement : public Initialization::DacInitializeMeasurement
{
    Parameters parameters() override
    {
        return Initialization::InitializeParameters(Initialization::cInitializeHighAttenuation,
                                                    0.01875,
                                                    Shared::Conversion::UnitConversion::NoPrefix);
    }
};

namespace {
// The object exists for its constructor, which runs during static initialisation and registers the
// type. The string, not the class name, is the registered name, so a renamed class keeps its name
// there while a changed string does not.
const utils::PellwickStepTypeSelfRegistration<InitializeDoubleSideMeasurement>
    InitializeDoubleSideRegistration(QStringLiteral("DoubleSide.InitializeDoubleSideMeasurement"),
                                     utils::RegistrationInstance());
} // namespace

} // namespace Measurement::StepTypes::DoubleSide

namespace Measurement::StepTypes::SingleSide {

class InitializeSingleSideMeasurement : public Initialization::DacInitializeMeasurement
{
    Parameters parameters() override
    {
        return Initialization::InitializeParameters(Initialization::cInitializeHighAttenuation,
                                                    0.01875,
                                                    Shared::Conversion::UnitConversion::NoPrefix);
    }
};

namespace {
// Nothing else here refers to the class, so this object is its one link to the program; without it
// the step type would not be registered.
const utils::PellwickStepTypeSelfRegistration<InitializeSingleSideMeasurement>
    InitializeSingleSideRegistration(QStringLiteral("SingleSide.InitializeSingleSideMeasurement"),
                                     utils::RegistrationInstance());
} // namespace

} // namespace Measurement::StepTypes::SingleSide

namespace Measurement::StepTypes::LeakageCurrent {

class InitializeLeakageCurrentMeasurement : public Initialization::DacInitializeMeasurement
{
    Parameters parameters() override
    {
        // A sample time of 1 with Milli is 0.001 of the base unit, far shorter than the 0.01875
        // without prefix of the two modes above.
        return Initialization::InitializeParameters(Initialization::cInitializeLowAttenuation, 1,
                                                    Shared::Conversion::UnitConversion::Milli);
    }
};

namespace {
const utils::PellwickStepTypeSelfRegistration<InitializeLeakageCurrentMeasurement>
    InitializeLeakageCurrentRegistration(
        QStringLiteral("LeakageCurrent.InitializeLeakageCurrentMeasurement"),
        utils::RegistrationInstance());
} // namespace

} // namespace Measurement::StepTypes::LeakageCurrent

namespace Measurement::StepTypes::Vlf {

// Takes the position looked up for 0 and twice the sample time of the leakage current mode.
class InitializeVlfMeasurement : public Initialization::DacInitializeMeasurement
{
    Parameters parameters() override
    {
        return Initialization::InitializeParameters(Initialization::cInitializeNoAttenuation, 2,
                                                    Shared::Conversion::UnitConversion::Milli);
    }
};

namespace {
const utils::PellwickStepTypeSelfRegistration<InitializeVlfMeasurement>
    InitializeVlfRegistration(QStringLiteral("VLF.InitializeVlfMeasurement"),
                              utils::RegistrationInstance());
} // namespace

} // namespace Measurement::StepTypes::Vlf

namespace Measurement::StepTypes::PdCalibration {

class InitializePdCalibration : public Initialization::DacInitializeMeasurement
{
    Parameters parameters() override
    {
        // The attenuator index is asked for at each call, unlike the constants taken at load.
        // Inside this body the local variable hides the method of the same name.
        Parameters parameters = Initialization::InitializeParameters(
            calibrationAttenuatorIndex(), 21, Shared::Conversion::UnitConversion::Milli);
        parameters.values.insert(QStringLiteral("target_voltage"), QStringLiteral("0.0 kV"));
        // The calibration's evaluation reads the reported trigger level as a percentage of full
        // scale, so a reported 0 gives a detection threshold of 0.
        parameters.values.insert(QStringLiteral("trigger_level"), 0);
        return parameters;
    }
};

namespace {
const utils::PellwickStepTypeSelfRegistration<InitializePdCalibration>
    InitializePdCalibrationRegistration(QStringLiteral("PdCalibration.InitializePdCalibration"),
                                        utils::RegistrationInstance());
} // namespace

} // namespace Measurement::StepTypes::PdCalibration

namespace Measurement::StepTypes::TdrCalibration {

// The one mode here whose sample time depends on device values: it follows from the cable length
// and the propagation velocity, both read afresh at each call.
class InitializeTdrCalibration : public Initialization::DacInitializeMeasurement
{
    Parameters parameters() override
    {
        const auto provider = getDeviceRequestResponseProvider();
        const double length = utils::ReadDeviceValue<double>(
            provider, {QStringLiteral("tdr"), QStringLiteral("tdr_estimated_length")}, 0.0);
        const double velocity = utils::ReadDeviceValue<double>(
            provider, {QStringLiteral("tdr"), QStringLiteral("tdr_velocity")}, 0.0);
        // The sample time covers the way to the cable end and back. Length 700 and velocity 175
        // give 1400 / 175 = 8 with Micro; velocity 0 is raised to 140 and gives 10. The lower
        // bound also keeps the divisor away from zero. CheckTdrParameter uses the same formula, so
        // a change here has to be made there too.
        Parameters parameters = Initialization::InitializeParameters(
            calibrationAttenuatorIndex(), 2.0 * length / std::max(140.0, velocity),
            Shared::Conversion::UnitConversion::Micro);
        // Derived from the same length as the sample time, so that both belong to the same cable.
        parameters.values.insert(
            QStringLiteral("energy_criterion_search_time"),
            CommonDRELM::DAC::utils::CalculateSearchTimeFromCableLength(length));
        parameters.values.insert(QStringLiteral("target_voltage"), QStringLiteral("0.0 kV"));
        parameters.values.insert(QStringLiteral("trigger_level"), 10);
        return parameters;
    }
};

namespace {
const utils::PellwickStepTypeSelfRegistration<InitializeTdrCalibration>
    InitializeTdrCalibrationRegistration(QStringLiteral("TdrCalibration.InitializeTdrCalibration"),
                                         utils::RegistrationInstance());
} // namespace

} // namespace Measurement::StepTypes::TdrCalibration
