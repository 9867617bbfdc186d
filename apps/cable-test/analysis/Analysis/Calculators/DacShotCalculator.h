#pragma once

#include "DacGenericShotCalculator.h"

namespace Analysis::Calculators {

// The shot calculator of DAC shots: offset removed unless the test was imported, first period by
// zero crossings.
class DacShotCalculator : public DacGenericShotCalculator
{
    Q_OBJECT

public:
    DacShotCalculator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                      const QString &analysisName);
    ~DacShotCalculator() override;

protected:
    void analyzeShot(const QString &shotUuid,
                     const CommonDRELM::Entries::Test::ShotV1 &shot) override;
};

} // namespace Analysis::Calculators
