#pragma once

#include <CommonDRELM/EnumerationTexts.h>
#include <QObject>
#include <QPointer>
#include <QVector>

class QTimer;

namespace CommonDRELM::Data {

// A calibration as a small state machine: started with the known target, it collects measured
// data until the required amount is reached, then computes the factor. A timer ends a
// calibration that does not collect enough in time.
class Calibration : public QObject
{
    Q_OBJECT

public:
    enum InternalState : int {
        Idle = 0,
        Started = 1,
        Running = 2,
        Failed = 3,
        Finished = 4,
        TimedOut = 5
    };

    ~Calibration() override;

    CalibrationProcess getCalibrationProcess() const;
    double getCurrentCalibrationFactor() const;
    CalibrationStatus getCurrentCalibrationStatus() const;

    virtual bool canProcessData() const;
    virtual void resetCalibration();
    virtual bool startCalibrationProcess(const double &targetValue);
    // Adds a block of values worth the amount; computes the factor once the required amount is
    // collected.
    virtual bool processCalibrationData(const double &amount, const QVector<double> &data);

    void initializeCalibration();

Q_SIGNALS:
    void calibrationProcessStateChanged(const CommonDRELM::CalibrationProcess &state);
    void calibrationFinished(const CommonDRELM::CalibrationStatus &status, const double &newFactor);

protected:
    Calibration(const double &requiredAmount, const double &timeout);

    virtual bool addCalibrationData(const QVector<double> &data) = 0;
    // Sets the internal state to failed or finished.
    virtual double calculateCalibrationFactor() = 0;

    double m_targetValue = 0.0;
    InternalState m_internalState = Idle;
    QVector<double> m_calibrationData;

private Q_SLOTS:
    void onCalibrationTimedOut();
    void stopTimer();

private:
    void reset();
    void stopTimerSoon();

    double m_timeout;
    double m_requiredAmount;
    double m_collectedAmount = 0.0;
    QPointer<QTimer> m_timer;
    double m_currentFactor = 0.0;
    CalibrationStatus m_currentStatus = NotCalibrated;
};

// Calibrator pulses of a known charge: the factor is target / mean when every value lies
// within 10 % of the mean.
class PdCalibration : public Calibration
{
    Q_OBJECT

public:
    explicit PdCalibration(const double &requiredAmount = 2000, const double &timeout = 10000);
    ~PdCalibration() override;

private:
    bool addCalibrationData(const QVector<double> &data) override;
    double calculateCalibrationFactor() override;
};

// A test voltage of known RMS value: the factor is sqrt(2) x target / peak amplitude of the
// latest block.
class TvCalibration : public Calibration
{
    Q_OBJECT

public:
    TvCalibration(const double &requiredAmount, const double &timeout);
    ~TvCalibration() override;

private:
    bool addCalibrationData(const QVector<double> &data) override;
    double calculateCalibrationFactor() override;
};

} // namespace CommonDRELM::Data
