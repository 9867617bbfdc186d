#pragma once

#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>
#include <QVector>

#include <memory>

namespace CommonDRELM {

// The edge a voltage scope's period starts on; other values behave as the rising edge.
enum TriggerType : int { RisingEdgeTrigger = 1, FallingEdgeTrigger = 2 };

} // namespace CommonDRELM

namespace CommonDRELM::Data {

// One period of a recorded test-voltage waveform: cut between the first two rising zero
// crossings after removing the DC offset, with its extremes and frequency.
class VoltageScope
{
public:
    VoltageScope();
    VoltageScope(const VoltageScope &other) = default;
    VoltageScope &operator=(const VoltageScope &other) = default;
    virtual ~VoltageScope();

    // True when a period was extracted; a null entry or unreadable samples change nothing.
    bool processVoltageScope(
        const std::shared_ptr<const Entries::Results::Space2D::VoltageScopeV1> &entry);

    bool isValid() const;
    bool isCalibrated() const;
    QVector<double> getScopeData() const;
    QVector<int> getZeroCrossingRawDataList() const;
    double getMinimum() const;
    double getMaximum() const;
    double getPeakPeakValue() const;
    double getOffset() const;
    double getFrequency() const;
    double getSampleRate() const;
    // The device's time stamp of the scope; 0 when it has none.
    quint64 getTimeStamp() const;
    void setTimeStamp(const quint64 &timeStamp);

private:
    bool setScopeRawDataInternal(const QVector<double> &samples, const double &sampleRate,
                                 double *offsetOutput = nullptr);
    static QVector<int> provideZeroCrossing(const QVector<double> &samples,
                                            const TriggerType &trigger);
    static double calculateOffset(const QVector<double> &samples, const int &first,
                                  const int &second);
    static void offsetCompensation(QVector<double> &samples, const double &offset);
    bool calculatePeriodData(const QVector<double> &samples, const QVector<int> &crossings,
                             const double &offset, const double &sampleRate);
    bool findMinimumMaximumIndex();
    void clearPeriod();
    void applyCorrection(const double &factor);
    double sampleAt(const quint64 &index) const;

    bool m_valid = false;
    quint64 m_minimumIndex = 0;
    quint64 m_maximumIndex = 0;
    double m_offset = 0.0;
    double m_frequency = 0.0;
    double m_sampleRate = 0.0;
    QVector<double> m_scopeData;
    QVector<int> m_zeroCrossings;
    bool m_calibrated = false;
    quint64 m_timeStamp = 0;
};

} // namespace CommonDRELM::Data
