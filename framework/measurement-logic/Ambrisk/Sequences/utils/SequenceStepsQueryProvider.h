#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceStepsQueryInterface.h>
#include <Ambrisk/utils/AttributeReading.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>

#include <QHash>
#include <QMutex>

namespace Ambrisk::Sequences::utils {

// The steps below a loaded sequence's "steps" node; found by name only. A step found is kept
// (with the paths it reads, joined once) and handed out again while its node is there.
class SequenceStepsQueryProvider : public Interfaces::SequenceStepsQueryInterface,
                                   public Ambrisk::utils::MeasurementLogicContextContainer
{
public:
    explicit SequenceStepsQueryProvider(
        const Ambrisk::utils::MeasurementLogicContextContainer &container);
    ~SequenceStepsQueryProvider() override;

    int getStepCount() const override;
    QStringList getStepNames() const override;
    Interfaces::StepInterface::Ptr getStepByName(const QString &name) override;
    Interfaces::StepInterface::Ptr getStepByName(const QString &name) const override;
    Interfaces::StepInterface::Ptr getStepByIndex(const int &index) override;
    Interfaces::StepInterface::Ptr getStepByIndex(const int &index) const override;

private:
    struct KeptStep
    {
        QString path;
        Interfaces::StepInterface::Ptr step;
        // The step's node as last found at the path; guarded by m_mutex.
        Ambrisk::utils::KeptAttribute node;
    };

    mutable QMutex m_mutex;
    mutable QHash<QString, std::shared_ptr<KeptStep>> m_steps;
};

} // namespace Ambrisk::Sequences::utils
