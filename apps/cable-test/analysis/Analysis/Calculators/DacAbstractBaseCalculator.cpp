/*
 * Passes the reader and analysis name on to the context visitor and defines the pure virtual
 * destructor, which derived destructors still call.
 */
#include "DacAbstractBaseCalculator.h"

namespace Analysis::Calculators {

DacAbstractBaseCalculator::DacAbstractBaseCalculator(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &analysisName)
    : DacAnalysisContextVisitor(reader, analysisName)
{}

DacAbstractBaseCalculator::~DacAbstractBaseCalculator() = default;

void DacAbstractBaseCalculator::initialize()
{}

} // namespace Analysis::Calculators
