#pragma once

#include <Ambrisk/StepTypes/Interfaces/StepTypeRepositoryInterface.h>

#include <Shared/Factory.h>
#include <Shared/Singleton.h>

#include <QReadWriteLock>

namespace Ambrisk::StepTypes::utils {

// The process-wide registry of step-type creators. Every operation takes the step-type lock,
// shared for look-ups and creation, exclusive for registrations; creators run under the shared
// lock and must not register or unregister.
class StepTypeRepositoryProvider
    : public Interfaces::StepTypeRepositoryInterface,
      public Shared::Singleton<StepTypeRepositoryProvider>,
      public Shared::Factory<Interfaces::StepTypeInterface, QString,
                             Interfaces::StepTypeInterface::Ptr, Interfaces::StepTypeCreator>
{
public:
    // Defined in the library, so that every caller reaches the library's one instance.
    static StepTypeRepositoryProvider *getInstance();

    // The library's recursive step-type lock.
    QReadWriteLock *getStepTypeLock();

    QStringList getStepTypeNames() override;
    Interfaces::StepTypeInterface::Ptr createStepTypeByName(const QString &name) override;
    // The name is also appended to the process's list of registered names, which keeps every
    // name ever registered; the result is that append's.
    bool registerStepTypeByName(const QString &name,
                                const Interfaces::StepTypeCreator &creator) override;
    bool unregisterStepTypeByName(const QString &name) override;

protected:
    StepTypeRepositoryProvider();
    ~StepTypeRepositoryProvider() override;

private:
    QReadWriteLock m_lock{QReadWriteLock::Recursive};
};

} // namespace Ambrisk::StepTypes::utils
