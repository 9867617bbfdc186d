#pragma once

#include <Ambrisk/StepTypes/Interfaces/StepTypeRepositoryInterface.h>
#include <Ambrisk/utils/MeasurementLogicContextContainer.h>

class QReadWriteLock;

namespace Ambrisk::StepTypes::utils {

// A context's front of the process-wide step-type registry: forwards every call under the
// step-type lock.
class StepTypeManagedRepository : public Interfaces::StepTypeRepositoryInterface,
                                  public Ambrisk::utils::MeasurementLogicContextContainer
{
public:
    StepTypeManagedRepository(const Ambrisk::utils::MeasurementLogicContextContainer &container,
                              QReadWriteLock *stepTypeLock);
    ~StepTypeManagedRepository() override;

    QStringList getStepTypeNames() override;
    Interfaces::StepTypeInterface::Ptr createStepTypeByName(const QString &name) override;
    bool registerStepTypeByName(const QString &name,
                                const Interfaces::StepTypeCreator &creator) override;
    bool unregisterStepTypeByName(const QString &name) override;

private:
    QReadWriteLock *m_stepTypeLock;
};

} // namespace Ambrisk::StepTypes::utils
