/*
 * Runs the shared shot analysis in its VLF form, which passes false to analyzeAndStore.
 */
#include "DacVlfShotCalculator.h"

namespace Analysis::Calculators {

DacVlfShotCalculator::DacVlfShotCalculator(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &analysisName)
    : DacGenericShotCalculator(reader, analysisName, nullptr)
{}

DacVlfShotCalculator::~DacVlfShotCalculator()
{
    // Called here because once this destructor ends, virtual calls no longer reach this
    // analyzeShot.
    stopAndWait();
}

void DacVlfShotCalculator::analyzeShot(const QString &shotUuid,
                                       const CommonDRELM::Entries::Test::ShotV1 &shot)
{
    analyzeAndStore(shotUuid, shot, false);
}

} // namespace Analysis::Calculators
