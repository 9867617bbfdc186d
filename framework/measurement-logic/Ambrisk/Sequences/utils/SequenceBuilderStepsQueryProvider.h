#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceStepsQueryInterface.h>

namespace Ambrisk::Sequences::Interfaces {
class SequenceBuilderInterface;
}

namespace Ambrisk::Sequences::utils {

class SequenceBuilderProvider;

// The step builders of a sequence builder, by name and by position.
class SequenceBuilderStepsQueryProvider : public Interfaces::SequenceStepsQueryInterface
{
public:
    // Keeps the builder weakly: the builder owns this object.
    explicit SequenceBuilderStepsQueryProvider(
        const std::shared_ptr<SequenceBuilderProvider> &builder);
    ~SequenceBuilderStepsQueryProvider() override;

    int getStepCount() const override;
    QStringList getStepNames() const override;
    Interfaces::StepInterface::Ptr getStepByName(const QString &name) override;
    Interfaces::StepInterface::Ptr getStepByName(const QString &name) const override;
    Interfaces::StepInterface::Ptr getStepByIndex(const int &index) override;
    Interfaces::StepInterface::Ptr getStepByIndex(const int &index) const override;

private:
    std::weak_ptr<SequenceBuilderProvider> m_builder;
};

} // namespace Ambrisk::Sequences::utils
