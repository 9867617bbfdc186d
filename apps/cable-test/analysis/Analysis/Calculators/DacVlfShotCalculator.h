#pragma once

#include "DacGenericShotCalculator.h"

namespace Analysis::Calculators {

// The shot calculator of VLF shots: no offset removal, first period after the device's cut-off
// time.
class DacVlfShotCalculator : public DacGenericShotCalculator
{
    Q_OBJECT

public:
    DacVlfShotCalculator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                         const QString &analysisName);
    ~DacVlfShotCalculator() override;

protected:
    void analyzeShot(const QString &shotUuid,
                     const CommonDRELM::Entries::Test::ShotV1 &shot) override;
};

} // namespace Analysis::Calculators
