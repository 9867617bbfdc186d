/*
 * Turns the text values of a legacy measurement folder into cable, location, procedure, meta
 * information, calibration and test entries. Small helpers parse numbers, dates, joints and
 * velocity, and the build functions write the results into entries passed by reference, keeping no
 * state between calls. The build functions do not call one another, but their inputs are linked:
 * buildTdrCalibration() needs the cable length that buildCable() parses, and buildTest() takes the
 * filled meta information. A false return can leave an entry partly filled, so the caller has to
 * check it before using the entry.
 */
#include "LegacyEntryBuilders.h"

#include <Analysis/utils/StorageEntryHelpers.h>

#include <CommonDRELM/Calibration/DacTdrCalibrationCalculator.h>
#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Location/LocationPropertyNames.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedurePropertyNames.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>
#include <CommonDRELM/Entries/Results/Space2D/RawDataPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Shared/Logging/Log.h>

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVector>
#include <QtMath>

#include <cmath>

namespace TestNames = CommonDRELM::Entries::Test::TestPropertyNames;

namespace Analysis::Import {

namespace {

namespace CableNames = CommonDRELM::Entries::Cable::CablePropertyNames;
namespace ProcedureNames = CommonDRELM::Entries::Procedure::ProcedurePropertyNames;
namespace SampleNames = CommonDRELM::Entries::Results::Space2D::SampleInformationPropertyNames;
namespace TdrNames = CommonDRELM::Entries::Calibration::CalibrationPropertyNames::Tdr;

// Outside input repeats a step at most this often in all: a count of billions would exhaust
// memory.
constexpr int LegacyMaximumProcedureSteps = 10000;

// A finite number read with the C locale.
bool LegacyNumber(const QString &text, double &value)
{
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

// A missing key reads as empty text, so callers cannot tell it from a key without a value.
QString LegacyText(const LegacySection &section, const char *key)
{
    return section.value(QLatin1String(key)).toString();
}

// The first ";"-field of the velocity text.
bool LegacyVelocity(const LegacySection &cal, double &velocity)
{
    // "172.5;x" gives 172.5. Splitting an empty text still yields one empty field, so first() is
    // valid and the number test fails.
    return LegacyNumber(LegacyText(cal, LegacyKeys::Velocity).split(QLatin1Char(';')).first(),
                        velocity);
}

// January 1 of the year the text names, or now (with a warning) when it names none.
QDateTime LegacyManufactureDate(const QString &text)
{
    double year = 0.0;
    // The limit is tested first because converting a double outside the int range is undefined.
    // "1998.7" is cut to 1998, while "0" falls through to the warning, since QDate has no year 0.
    if (LegacyNumber(text, year) && std::fabs(year) < 1e6) {
        const QDate date(int(std::trunc(year)), 1, 1);
        if (date.isValid())
            return QDateTime(date, QTime(0, 0));
    }
    MODULE_LOG().warning() << "Analysis::Import::buildCable() Cannot parse value for year of "
                              "installation: " +
                                  text +
                                  " may be in incompatible encoding, set DateOfManufacture to "
                                  "current date time";
    return QDateTime::currentDateTime();
}

// The topology of a known configuration text; 0 for any other.
CommonDRELM::DAC::DacCableTopology LegacyTopology(const QString &configuration)
{
    using namespace CommonDRELM::DAC;
    // The comparison is exact, including case and blanks.
    if (configuration == QLatin1String("1PhaseSingleCore"))
        return OnePhaseSingleCoreAlternative;
    if (configuration == QLatin1String("3PhaseSingleCore"))
        return ThreePhaseSingleCore;
    if (configuration == QLatin1String("ThreeCore"))
        return ThreeCore;
    return DacCableTopology(0);
}

// The joints of one phase value; false on a point whose position is no number. Missing fields
// of a token read as empty.
bool LegacyJoints(const QString &value, const QDateTime &manufactured,
                  QList<CommonDRELM::Entries::Cable::CableJointV1> &joints)
{
    // The material carries over between tokens: a token with an empty first field sets it for the
    // joints that follow. "{;;;XLPE{0;Termination{120.5;Joint{300;Termination" gives one joint
    // with index 0, offset 120.5 and material XLPE.
    QString material;
    quint64 index = 0;
    const QStringList parts = value.split(QLatin1Char('{'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QStringList fields = part.split(QLatin1Char(';'));
        if (fields.first().isEmpty()) {
            material = fields.value(3);
            continue;
        }
        // Terminations are skipped before their position is parsed, so that position may be any
        // text, and they use up no joint index.
        if (fields.value(1) == QLatin1String("Termination"))
            continue;
        double offset = 0.0;
        if (!LegacyNumber(fields.first(), offset))
            return false;
        CommonDRELM::Entries::Cable::CableJointV1 joint;
        joint.setValue(CableNames::Index, index++);
        joint.setValue(CableNames::Offset, offset);
        joint.setValue(CableNames::DateOfManufacture, manufactured);
        joint.setValue(CableNames::Material, material);
        joints.append(joint);
    }
    return true;
}

} // namespace

bool setPropertyFromSection(CommonDRELM::DataEntry &entry, const QString &property,
                            const LegacySection &section, const QString &key)
{
    // The end test comes first so that && keeps the iterator of a missing key from being
    // dereferenced.
    const auto found = section.constFind(key);
    return found != section.cend() && entry.set(property, found.value());
}

bool buildCable(const LegacySection &gi, const LegacySection &inst, const LegacySection &cal,
                CommonDRELM::Entries::Cable::CableV1 &cable)
{
    const QString number = QLatin1String(LegacyKeys::CableNumber);
    // A missing or empty cable number gives the translated default name instead of a failure.
    const bool named = LegacyText(gi, LegacyKeys::CableNumber).isEmpty()
                           ? cable.setValue(CableNames::Name, QObject::tr("Imported Cable"))
                           : setPropertyFromSection(cable, CableNames::Name.name(), gi, number);
    if (!named)
        return false;

    // One date serves the cable and all its joints; when the year is unreadable, this gives them
    // the same fallback time.
    const QDateTime manufactured =
        LegacyManufactureDate(LegacyText(gi, LegacyKeys::InstallationYear));
    cable.setValue(CableNames::DateOfManufacture, manufactured);

    double length = 0.0;
    if (!LegacyNumber(LegacyText(gi, LegacyKeys::CableLength), length))
        return false;
    cable.setValue(CableNames::Length, length);

    // The cable holds peak voltages in volts; the file gives U0 as RMS in kilovolts.
    double u0Rms = 0.0;
    if (!LegacyNumber(LegacyText(gi, LegacyKeys::U0Rms), u0Rms))
        return false;
    // Example: 12 kV RMS gives U0 = 12 × 1.41421 × 1000 ≈ 16970.6 V, U = √3 × U0 ≈ 29393.9 V and
    // Um = 3 × U0 ≈ 50911.7 V.
    const double u0 = u0Rms * M_SQRT2 * 1000.0;
    cable.setValue(CableNames::U0, u0);
    cable.setValue(CableNames::U, std::sqrt(3.0) * u0);
    cable.setValue(CableNames::Um, 3.0 * u0);

    const auto topology = LegacyTopology(LegacyText(gi, LegacyKeys::CableConfiguration));
    cable.setValue(CableNames::Topology,
                   quint64(CommonDRELM::DAC::utils::ConvertDacCableTopologyToModeId(topology)));

    QList<CommonDRELM::Entries::Cable::CableCoreV1> cores;
    // A phase without a key gets no core, while a key with empty text gets a core without joints.
    for (const char *phase : {"L1", "L2", "L3"}) {
        const auto found = inst.constFind(QLatin1String(phase));
        if (found == inst.cend())
            continue;
        QList<CommonDRELM::Entries::Cable::CableJointV1> joints;
        if (!LegacyJoints(found.value().toString(), manufactured, joints))
            return false;
        CommonDRELM::Entries::Cable::CableCoreV1 core;
        core.setValue(CableNames::Name, QLatin1String(phase));
        core.setValue(CableNames::Joints, joints);
        cores.append(core);
    }
    cable.setValue(CableNames::Cores, cores);

    // The velocity comes last, so an unreadable one fails the step with the other cable values
    // already set and the velocity set to 0.
    double velocity = 0.0;
    const bool known = LegacyVelocity(cal, velocity);
    cable.setValue(CableNames::Velocity, known ? velocity : 0.0);
    return known;
}

bool buildLocation(const LegacySection &gi, CommonDRELM::Entries::Location::LocationV1 &location)
{
    namespace LocationNames = CommonDRELM::Entries::Location::LocationPropertyNames;
    // Separate variables keep a missing place from short-circuiting the two substations.
    const bool place = setPropertyFromSection(location, LocationNames::Location.name(), gi,
                                              QLatin1String(LegacyKeys::Location));
    const bool near = setPropertyFromSection(location, LocationNames::SubStationNear.name(), gi,
                                             QLatin1String(LegacyKeys::SubstationNearEnd));
    const bool far = setPropertyFromSection(location, LocationNames::SubStationFar.name(), gi,
                                            QLatin1String(LegacyKeys::SubstationFarEnd));
    return place && near && far;
}

bool buildProcedure(const LegacySection &gi, const LegacySection &prc,
                    CommonDRELM::Entries::Procedure::ProcedureV1 &procedure)
{
    if (!setPropertyFromSection(procedure, ProcedureNames::Name.name(), gi,
                                QLatin1String(LegacyKeys::Comments)))
        return false;
    // A missing key fails here, whereas an empty text passes and gives an empty step list.
    const QVariant value = prc.value(QLatin1String(LegacyKeys::Procedure));
    if (!value.isValid() || !value.canConvert<QString>())
        return false;

    QVector<double> steps;
    const QStringList tokens = value.toString().split(QLatin1Char('{'), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        const QStringList fields = token.split(QLatin1Char(';'));
        // "{2;1.0{1;1.5" gives the steps 1.0, 1.0 and 1.5. A third field, even an empty one after
        // a closing ";", rejects the procedure.
        if (fields.size() != 2)
            return false;
        bool counted = false;
        const int count = fields.first().toInt(&counted, 10);
        double step = 0.0;
        if (!counted || !LegacyNumber(fields.last(), step))
            return false;
        // Comparing with the room left avoids the int overflow that adding count to the size could
        // cause. With 9990 steps present, a count of 10 passes and 11 fails; a count of 0 or less
        // passes and adds nothing.
        if (count > LegacyMaximumProcedureSteps - steps.size())
            return false;
        for (int i = 0; i < count; ++i)
            steps.append(step);
    }
    procedure.setSteps(steps);
    procedure.setType(CommonDRELM::DAC::utils::ConvertDacProcedureTypeToString(
        CommonDRELM::DAC::RelativeVoltageLevel));
    return true;
}

bool buildMetaInformation(const LegacySection &gi,
                          CommonDRELM::Entries::Test::MetaInformationV1 &meta)
{
    const QDateTime date =
        QDateTime::fromString(LegacyText(gi, LegacyKeys::TestDate), QStringLiteral("yyyy/MM/dd"));
    namespace MetaNames = TestNames::MetaInformation;
    // The date pattern has no time part, so start and end are the same midnight.
    meta.setValue(MetaNames::Start, date);
    meta.setValue(MetaNames::End, date);
    meta.setValue(MetaNames::Status, 0);
    // The result is ignored: a missing comment does not fail this step.
    setPropertyFromSection(meta, MetaNames::Comment.name(), gi,
                           QLatin1String(LegacyKeys::Comments));
    meta.setValue(MetaNames::InfoText, QObject::tr("Imported Measurement V1"));
    meta.setValue(MetaNames::Flags, 1);
    return true;
}

bool buildTdrCalibration(const LegacySection &cal, const double &length,
                         CommonDRELM::Entries::Calibration::DacTdrCalibrationV1 &calibration)
{
    using Calculator = CommonDRELM::Calibration::DacTdrCalibrationCalculator;
    const QVariant graphValue = cal.value(QLatin1String(LegacyKeys::Graph));
    if (!graphValue.isValid() || !graphValue.canConvert<QVector<double>>())
        return false;
    QVector<double> graph = graphValue.value<QVector<double>>();
    // A file without graph (no marker) holds no calibration.
    if (graph.isEmpty())
        return false;
    // The scaling precedes FillSampleInformation(), so the stored samples and the peak calculation
    // below both work on the ×100 values.
    for (double &value : graph)
        value *= 100.0;

    CommonDRELM::Entries::Results::Space2D::SampleInformationV1 samples;
    if (!Analysis::utils::FillSampleInformation(samples, graph) ||
        !calibration.setValue(TdrNames::CalibrationData, samples))
        return false;
    if (!setPropertyFromSection(calibration, TdrNames::SampleRate.name(), cal,
                                QLatin1String(LegacyKeys::SampleRate)))
        return false;
    calibration.setPdHardwareCorrection(1.0);
    // The 12 stands in for a missing key, not for an unusable value.
    if (cal.contains(QLatin1String(LegacyKeys::Gain)))
        setPropertyFromSection(calibration, TdrNames::Gain.name(), cal,
                               QLatin1String(LegacyKeys::Gain));
    else
        calibration.setGain(12);

    // Without a positive velocity and sample rate the round trip, and so the minimum distance
    // of the reflection, is no usable number.
    double velocity = 0.0;
    double sampleRate = 0.0;
    if (!LegacyVelocity(cal, velocity) || velocity <= 0.0 ||
        !LegacyNumber(LegacyText(cal, LegacyKeys::SampleRate), sampleRate) || sampleRate <= 0.0)
        return false;
    // Half the velocity accounts for the pulse running to the cable end and back. With length
    // 1000, velocity 200 and sample rate 100000000, the round trip is 1000 / 100 = 10 and one
    // sample lasts 0.01, which makes 1000 samples and a minimum distance of 0.9 × 1000 = 900. The
    // factor 0.9 leaves room for a reflection somewhat earlier than calculated.
    const double roundTrip = length / (velocity * 0.5);
    const double roundTripSamples = roundTrip / (1000000.0 / sampleRate);
    const double distance = std::ceil(0.9 * roundTripSamples);
    // Extreme inputs can end in infinity, for instance a velocity so small that half of it becomes
    // 0.
    if (!std::isfinite(distance))
        return false;
    // A negative length gives a negative distance, which becomes 0. The upper bound, 2^53, keeps
    // the value within quint64, since converting a double outside that range is undefined.
    const quint64 minimumDistance = quint64(qBound(0.0, distance, 9007199254740992.0));
    MODULE_LOG().log() << "##### " + QString::number(sampleRate) + " " +
                              QString::number(roundTrip) + " " + QString::number(roundTripSamples) +
                              " " + QString::number(minimumDistance);

    QVector<CommonDRELM::Entries::Results::Space2D::SampleData> data;
    // The calculator takes the samples as SampleData, so they are read back from the entry filled
    // above.
    samples.getSampleData(data);
    Calculator::PeakInformation signal;
    Calculator::PeakInformation reflection;
    Calculator::DampingCurveInformation damping;
    Calculator::CalculateTdr(data, 0.0, sampleRate, length, velocity, 1.0, 2.5, minimumDistance,
                             signal, reflection, damping);

    // The factor 0.01 takes back the ×100 applied to the graph, so the saturation is on the scale
    // of the file.
    calibration.setSaturation(samples.value(SampleNames::AbsoluteMaximumValue) * 0.01);
    calibration.setValue(TdrNames::DampingCurve, damping);
    calibration.setValue(TdrNames::PeakDataSignal, signal);
    calibration.setValue(TdrNames::PeakDataReflection, reflection);
    return true;
}

// The configuration references are not set here; CorbanetImporter::commitTestDataIntoStorage()
// adds them once the uuids exist.
bool buildTest(const CommonDRELM::Entries::Test::MetaInformationV1 &meta,
               CommonDRELM::Entries::Test::TestV1 &test)
{
    test.setValue(TestNames::MetaData, meta);
    test.setValue(TestNames::UsedDevices, QStringList{QStringLiteral("Import Device")});
    test.setValue(TestNames::MeasureMode, CommonDRELM::DAC::utils::ConvertDacDeviceModeToString(
                                              CommonDRELM::DAC::DacMeasurementMode));
    return true;
}

} // namespace Analysis::Import
