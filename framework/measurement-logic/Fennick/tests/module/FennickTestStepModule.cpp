// A second step-type module for the Fennick tests: one step type under two identifiers,
// registered through the process's registration instance as Fennick registers its own.
#include <Ambrisk/MeasurementLogic/InterfaceHash.h>
#include <Ambrisk/StepTypes/Interfaces/StepTypeRepositoryInterface.h>

#include <Shared/VersionInformation/VersionInformation.h>

#include <Utilities/MeasurementLogic/PlainStepTypeProvider.h>
#include <Utilities/MeasurementLogic/StepTypeSelfRegistration.h>

namespace FennickTesting {
namespace {

// Answers the same under either identifier: the step ignores its execution container and sets one
// constant result, so a test can tell from that result that this module's step ran.
class SecondModuleStep : public Utilities::MeasurementLogic::PlainStepTypeProvider
{
public:
    QRegExp getParameterRegExp(const QString &) const override { return QRegExp(); }

private:
    bool executeStepInternal(const StepExecutionContainer &) override
    {
        setResult(QStringLiteral("SECOND"));
        return true;
    }
};

// Constructed during the module's static initialization, so it exists before a loader can call
// registerStepTypes. Both identifiers stand for the one class.
const Utilities::MeasurementLogic::StepTypeSelfRegistration<SecondModuleStep>
    SecondModuleRegistration(
        {QStringLiteral("second.step"), QStringLiteral("second.alias")},
        Shared::Singleton<
            Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance());

} // namespace
} // namespace FennickTesting

extern "C" {

// C linkage keeps the exported name unmangled, so it can be looked up by its plain name. The
// version list is left untouched.
Q_DECL_EXPORT int
registerStepTypes(QList<Shared::VersionInformation::VersionInformation> &,
                  Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface *repository,
                  const QString &interfaceHash)
{
    // Compared before the repository is used: on a mismatch it returns 0 and the repository
    // pointer is never touched.
    if (interfaceHash != QLatin1String(Ambrisk::MeasurementLogic::InterfaceHash))
        return 0;
    return Shared::Singleton<
               Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance()
        ->registerProductsIntoStepTypeRepository(repository, QStringLiteral(MODULE_NAME));
}

// Takes no interface hash. It must pass the same MODULE_NAME as registerStepTypes, since both go
// through the same singleton.
Q_DECL_EXPORT int
unregisterStepTypes(Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface *repository)
{
    return Shared::Singleton<
               Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance()
        ->unregisterProductsFromStepTypeRepository(repository, QStringLiteral(MODULE_NAME));
}
}
