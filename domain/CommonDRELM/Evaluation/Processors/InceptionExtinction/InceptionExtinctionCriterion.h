#pragma once

#include <utility>
#include <vector>

namespace CommonDRELM::Evaluation::Processors::InceptionExtinction {

// Decides from the largest charge of each period when partial discharges start (inception) and
// stop again (extinction), latching the test voltage at each decision.
class InceptionExtinctionCriterion
{
public:
    InceptionExtinctionCriterion(double inceptionThreshold, double extinctionThreshold);
    InceptionExtinctionCriterion(const InceptionExtinctionCriterion &other);
    virtual ~InceptionExtinctionCriterion();

    bool isInInception() const;
    // True when the value changed the state.
    virtual bool addValue(const double &charge, const double &voltage) = 0;
    virtual double getInceptionValue() const = 0;
    virtual double getExtinctionValue() const = 0;

protected:
    bool m_inInception = false;
    double m_inceptionThreshold;
    double m_extinctionThreshold;
};

// Inception when at least X of the last Y charges lie above the inception threshold, extinction
// when at least X of them lie below the extinction threshold; no decision before Y values came.
// The latched voltage is that of the X-th qualifying period of the window in time order.
class XYCriterion : public InceptionExtinctionCriterion
{
public:
    XYCriterion(unsigned requiredCount, unsigned windowLength, double inceptionThreshold,
                double extinctionThreshold);
    XYCriterion(const XYCriterion &other);
    ~XYCriterion() override;

    // A window of length 0 holds nothing and never decides.
    bool addValue(const double &charge, const double &voltage) override;
    double getInceptionValue() const override;
    double getExtinctionValue() const override;

private:
    unsigned m_requiredCount;
    unsigned m_windowLength;
    double m_inceptionVoltage = 0.0;
    double m_extinctionVoltage = 0.0;
    // (charge, voltage) pairs; m_position is one past the newest.
    std::vector<std::pair<double, double>> m_ring;
    unsigned m_filled = 0;
    // Values added since construction.
    unsigned m_addedCount = 0;
    unsigned m_position = 0;
};

} // namespace CommonDRELM::Evaluation::Processors::InceptionExtinction
