#pragma once

#include <Shared/AtomicExchange.h>

#include <Utilities/FrameworkVisitor.h>

#include <QObject>

#include <atomic>
#include <memory>

namespace Utilities {
class NotificationWrapper;
}

namespace CommonDRELM::Evaluation::Calculation {

// The quasi-peak charge of a stream of per-period charges: a peak hold that decays with tau1,
// followed by two first-order smoothing stages with tau2 (seconds). Steps run in one thread;
// time constants and reset values from other threads are posted and taken over by the next step.
class QiecCalculator : public QObject, public Utilities::FrameworkVisitor
{
    Q_OBJECT

public:
    // The coefficients of a step: k1 = exp(-dt/tau1), k2 = 1 - exp(-dt/tau2).
    struct QiecTimeConstants
    {
        double k1 = 0.0;
        double k2 = 0.0;
        bool operator==(const QiecTimeConstants &other) const
        {
            return k1 == other.k1 && k2 == other.k2;
        }
    };

    static constexpr double DefaultTau1 = 0.44;
    static constexpr double DefaultTau2 = 0.5;

    // Starts at the value of the reset-value attribute (0 when missing) and follows all three
    // attributes.
    QiecCalculator(const QString &tau1Path, const QString &tau2Path, const QString &resetValuePath);
    explicit QiecCalculator(const QString &tau1Path = QString(),
                            const QString &tau2Path = QString(), const double &initialValue = 0.0);
    ~QiecCalculator() override;

    // One step of dt seconds with the charge; the new quasi-peak value.
    double addValue(const double &value, const double &dt);
    // Takes a posted reset value over and returns the last value.
    double getValue();
    void setResetPending(const double &value);
    void updateTau1(const double &tau1);
    void updateTau2(const double &tau2);

private:
    // Shared with the watchers' handlers, which may outlive the calculator briefly.
    struct Constants
    {
        std::atomic<double> tau1{DefaultTau1};
        std::atomic<double> tau2{DefaultTau2};
        std::atomic<double> lastDt{0.0};
        Shared::AtomicExchange<QiecTimeConstants> coefficients;
        Shared::AtomicExchange<double> resetValue;
        void postCoefficients(const double &dt);
        void setTimeConstant(std::atomic<double> Constants::*tau, const double &value);
    };

    void initialize(const double &value, const QString &tau1Path, const QString &tau2Path);
    // A watcher that sets the time constant on every change; none for an empty path.
    std::shared_ptr<Utilities::NotificationWrapper>
    watchTimeConstant(const QString &path, std::atomic<double> Constants::*tau);
    void checkDeltaTForRefresh(const double &dt);
    double calculate(const double &value);
    void reset(const double &value);
    void takeOverReset();

    std::shared_ptr<Utilities::NotificationWrapper> m_tau1Watcher;
    std::shared_ptr<Utilities::NotificationWrapper> m_tau2Watcher;
    std::shared_ptr<Utilities::NotificationWrapper> m_resetWatcher;
    double m_value = 0.0;
    std::shared_ptr<Constants> m_constants = std::make_shared<Constants>();
    double m_k1 = 0.0;
    double m_k2 = 0.0;
    double m_peak = 0.0;
    double m_stage1 = 0.0;
    double m_stage2 = 0.0;
};

} // namespace CommonDRELM::Evaluation::Calculation
