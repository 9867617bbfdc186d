#pragma once

#include <Analysis/DacAnalysisContextVisitor.h>

namespace Analysis::Calculators {

// Base of every calculator of an analysis instance: the way to the instance's context, and the
// hook called once the context is loaded and published.
class DacAbstractBaseCalculator : public DacAnalysisContextVisitor
{
public:
    DacAbstractBaseCalculator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                              const QString &analysisName);
    ~DacAbstractBaseCalculator() override = 0;

    virtual void initialize();
};

} // namespace Analysis::Calculators
