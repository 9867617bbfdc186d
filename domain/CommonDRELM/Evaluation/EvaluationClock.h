#pragma once

#include <QtGlobal>

#include <atomic>
#include <memory>

namespace CommonDRELM::Evaluation {

// The wall clock that the time rules of PD evaluation read: the voltage-scope time-out, the
// publishing and display intervals and the time stamps of device results. The system clock
// unless another one is installed for the process (tests install a manual one).
class EvaluationClock
{
public:
    using Ptr = std::shared_ptr<EvaluationClock>;

    virtual ~EvaluationClock();
    virtual qint64 currentMSecsSinceEpoch() const = 0;

    // Milliseconds since the epoch on the installed clock.
    static qint64 Now();
    // Installs the clock for the whole process; null returns to the system clock.
    static void Install(const Ptr &clock);
};

// A clock that moves only when told to.
class ManualEvaluationClock : public EvaluationClock
{
public:
    explicit ManualEvaluationClock(const qint64 &start);
    qint64 currentMSecsSinceEpoch() const override;
    void advance(const qint64 &milliseconds);

private:
    std::atomic<qint64> m_now;
};

} // namespace CommonDRELM::Evaluation
