/*
 * Runs the shared shot analysis in its DAC form, which passes true to analyzeAndStore.
 */
#include "DacShotCalculator.h"

namespace Analysis::Calculators {

DacShotCalculator::DacShotCalculator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                     const QString &analysisName)
    : DacGenericShotCalculator(reader, analysisName, nullptr)
{}

DacShotCalculator::~DacShotCalculator()
{
    // Called here because virtual calls no longer reach this class's analyzeShot once the base
    // destructor runs.
    stopAndWait();
}

void DacShotCalculator::analyzeShot(const QString &shotUuid,
                                    const CommonDRELM::Entries::Test::ShotV1 &shot)
{
    analyzeAndStore(shotUuid, shot, true);
}

} // namespace Analysis::Calculators
