#include "SequenceStepsQueryProvider.h"

#include <Ambrisk/Sequences/Step.h>
#include <Ambrisk/utils/AttributeReading.h>

namespace Ambrisk::Sequences::utils {

SequenceStepsQueryProvider::SequenceStepsQueryProvider(
    const Ambrisk::utils::MeasurementLogicContextContainer &container)
    : MeasurementLogicContextContainer(container)
{}

SequenceStepsQueryProvider::~SequenceStepsQueryProvider() = default;

int SequenceStepsQueryProvider::getStepCount() const
{
    return getStepNames().size();
}

QStringList SequenceStepsQueryProvider::getStepNames() const
{
    return Ambrisk::utils::ReadChildNames(*this, getContextPath());
}

Interfaces::StepInterface::Ptr SequenceStepsQueryProvider::getStepByName(const QString &name)
{
    return static_cast<const SequenceStepsQueryProvider *>(this)->getStepByName(name);
}

Interfaces::StepInterface::Ptr SequenceStepsQueryProvider::getStepByName(const QString &name) const
{
    const auto query = Ambrisk::utils::GetQueryInterface(*this);
    if (!query || !query->getAttribute(getAbsolutePath(name)))
        return nullptr;
    return std::make_shared<Step>(createSubContainer(name));
}

Interfaces::StepInterface::Ptr SequenceStepsQueryProvider::getStepByIndex(const int &)
{
    return nullptr;
}

Interfaces::StepInterface::Ptr SequenceStepsQueryProvider::getStepByIndex(const int &) const
{
    return nullptr;
}

} // namespace Ambrisk::Sequences::utils
