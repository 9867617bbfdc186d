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
    // Without a query interface no node is found.
    std::shared_ptr<KeptStep> kept;
    {
        QMutexLocker locker(&m_mutex);
        kept = m_steps.value(name);
    }
    if (kept) {
        // Handed out again only while its node is there.
        return Ambrisk::utils::KeptAttributeAt(*this, kept->path, kept->node, m_mutex) ? kept->step
                                                                                       : nullptr;
    }
    kept = std::make_shared<KeptStep>();
    kept->path = getAbsolutePath(name);
    if (!Ambrisk::utils::KeptAttributeAt(*this, kept->path, kept->node, m_mutex))
        return nullptr;
    kept->step = std::make_shared<Step>(createSubContainer(name));
    QMutexLocker locker(&m_mutex);
    // Only names of steps that were there are kept; a sequence changed again and again may
    // leave more of them than it holds.
    if (m_steps.size() >= 1024)
        m_steps.clear();
    m_steps.insert(name, kept);
    return kept->step;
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
