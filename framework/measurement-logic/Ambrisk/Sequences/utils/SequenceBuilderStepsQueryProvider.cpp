/*
 * Answers step queries from the sequence builder's current list. Each call first locks the weak
 * pointer, which keeps the builder alive until the call ends; once the builder is gone, the
 * answers are zero, an empty list or null.
 */
#include "SequenceBuilderStepsQueryProvider.h"

#include <Ambrisk/Sequences/utils/SequenceBuilderProvider.h>

namespace Ambrisk::Sequences::utils {

SequenceBuilderStepsQueryProvider::SequenceBuilderStepsQueryProvider(
    const std::shared_ptr<SequenceBuilderProvider> &builder)
    : m_builder(builder)
{}

SequenceBuilderStepsQueryProvider::~SequenceBuilderStepsQueryProvider() = default;

int SequenceBuilderStepsQueryProvider::getStepCount() const
{
    const auto builder = m_builder.lock();
    return builder ? builder->getStepBuilders().size() : 0;
}

QStringList SequenceBuilderStepsQueryProvider::getStepNames() const
{
    const auto builder = m_builder.lock();
    return builder ? builder->getStepNames() : QStringList();
}

Interfaces::StepInterface::Ptr SequenceBuilderStepsQueryProvider::getStepByName(const QString &name)
{
    // The cast selects the const overload; without it this method would call itself without end.
    return static_cast<const SequenceBuilderStepsQueryProvider *>(this)->getStepByName(name);
}

Interfaces::StepInterface::Ptr
SequenceBuilderStepsQueryProvider::getStepByName(const QString &name) const
{
    const auto builder = m_builder.lock();
    // The step builder itself is handed out as a step, so its holder sees later changes to it.
    return builder ? builder->getStep(name) : nullptr;
}

Interfaces::StepInterface::Ptr SequenceBuilderStepsQueryProvider::getStepByIndex(const int &index)
{
    return static_cast<const SequenceBuilderStepsQueryProvider *>(this)->getStepByIndex(index);
}

Interfaces::StepInterface::Ptr
SequenceBuilderStepsQueryProvider::getStepByIndex(const int &index) const
{
    const auto builder = m_builder.lock();
    if (!builder)
        return nullptr;
    const auto steps = builder->getStepBuilders();
    // With three steps the indexes 0 to 2 are valid; -1 and 3 give null.
    if (index < 0 || index >= steps.size())
        return nullptr;
    return steps.at(index);
}

} // namespace Ambrisk::Sequences::utils
