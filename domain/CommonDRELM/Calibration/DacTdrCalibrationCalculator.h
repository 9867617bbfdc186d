#pragma once

#include <CommonDRELM/Calibration/DacCalibrationCalculator.h>
#include <CommonDRELM/Calibration/SignalAverager.h>
#include <CommonDRELM/DAC/PeakUtilities.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacTdrDampingCurveInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleData.h>
#include <CommonDRELM/Export.h>

#include <Utilities/GuiContextVisitor.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>

#include <QString>
#include <QVector>

#include <memory>

namespace CommonDRELM::Calibration {

// Averages the TDR calibration shots of one device and finds the injected pulse, its reflection
// and the damping between them in the averaged window. Options are read anew on every use from
// the attributes below the modules context of the given GUI context. One thread at a time.
class TRASTOR_EXPORT DacTdrCalibrationCalculator : public DacCalibrationCalculator
{
public:
    using SampleData = Entries::Results::Space2D::SampleData;
    using PeakInformation = Entries::Results::Space2D::DacPeakInformationV1;
    using DampingCurveInformation = Entries::Results::Space2D::DacTdrDampingCurveInformationV1;

    // The TDR options; an attribute that is missing and one that cannot be read each have their
    // own fallback.
    class TRASTOR_EXPORT DacTdrCalibrationOptions : public Utilities::GuiContextVisitor
    {
    public:
        using AttributePtr = Bramlet::AppConfig::Interfaces::AttributeInterface::ConstPtr;

        explicit DacTdrCalibrationOptions(
            const Shared::GuiContexts::ReaderInterface::ConstPtr &context);

        // Null when the attribute does not exist.
        AttributePtr getAttribute(const QString &key) const;
        // A count of shots; 0 (also for a negative value) keeps the averager's depth.
        int getAverageDepth() const;
        // Microseconds, at most 2.5.
        double getEnergyCriterionSearchTime() const;
        // Percent of full scale.
        double getReflectionLevel() const;
        // Twice the estimated length's run time at the velocity (at least 140 m/us) in samples,
        // at least 500, plus 51.
        quint64 getSampleWindowLength(const double &sampleRate) const;

        // The attribute's value as T: missing when it does not exist, unreadable when it
        // cannot be read as T.
        template<typename T> T read(const QString &key, const T &missing, const T &unreadable) const
        {
            const AttributePtr attribute = getAttribute(key);
            if (!attribute)
                return missing;
            bool ok = false;
            const T value = attribute->getValue<T>(unreadable, &ok);
            return ok ? value : unreadable;
        }
    };

    DacTdrCalibrationCalculator(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                const QString &entryName, const quint64 &pulseLeadSamples);
    DacTdrCalibrationCalculator(const DacTdrCalibrationCalculator &other);
    ~DacTdrCalibrationCalculator() override;

    // The peaks without options: the highest candidate above the threshold is the signal, the
    // next highest at least minimumReflectionDistance samples after it the reflection. False,
    // outputs untouched, when there is no such pair. The two values after the sample rate are
    // accepted for callers and not used.
    static bool CalculateTdr(const QVector<SampleData> &samples, const double &threshold,
                             const double &sampleRate, const double &, const double &,
                             const double &hardwareCorrection, const double &searchTime,
                             const quint64 &minimumReflectionDistance, PeakInformation &signal,
                             PeakInformation &reflection, DampingCurveInformation &dampingCurve);

    // Whether the calibration equals a new one, which stands for no calibration (an entry of a
    // type reports itself valid from its construction on).
    static bool IsDefaultCalibration(const Entries::Calibration::DacTdrCalibrationV1 &calibration);

    // Adds the current shot to the average and returns the calibration of the average; a
    // default entry, with a warning, when the shot holds no PD samples.
    Entries::Calibration::DacTdrCalibrationV1 extractTdrCalibrationFromCurrentShot();
    // The stored calibration with its peaks found again under the current options; the stored
    // one unchanged when it is invalid, holds no samples or yields no peak pair.
    Entries::Calibration::DacTdrCalibrationV1
    recalculateTdrCalibrationFromCurrentTdr(const QString &calibrationUuid);

private:
    bool calculateTdr(const QVector<SampleData> &samples, const double &threshold,
                      const double &sampleRate, const double &hardwareCorrection,
                      PeakInformation &signal, PeakInformation &reflection,
                      DampingCurveInformation &dampingCurve) const;
    bool getPeakIndexValues(DAC::utils::PeakList candidates, quint64 &signalIndex,
                            quint64 &reflectionIndex) const;
    quint64 getMinimumReflectionSampleDistance(const quint64 &windowLength) const;

    DacTdrCalibrationOptions m_tdrOptions;
    quint64 m_pulseLeadSamples = 0;
    quint32 m_lastGain = 0;
    SignalAverager m_shotAverager;
    QVector<SampleData> m_averagedSamples;
};

} // namespace CommonDRELM::Calibration
