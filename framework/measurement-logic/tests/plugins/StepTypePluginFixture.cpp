// A tiny step-type plug-in for the plug-in scan tests. It registers two step types named after
// itself; STEP_TYPE_PLUGIN_FIXTURE_NO_EXPORTS leaves out both exports.
#include "FixtureStepType.h"

#include <Ambrisk/MeasurementLogic/InterfaceHash.h>
#include <Ambrisk/StepTypes/Interfaces/StepTypeRepositoryInterface.h>

#include <Shared/VersionInformation/VersionInformation.h>

namespace {

[[maybe_unused]] QStringList StepTypePluginFixtureNames()
{
    return {QStringLiteral(MODULE_NAME ".echo"), QStringLiteral(MODULE_NAME ".second")};
}

} // namespace

extern "C" {

#ifndef STEP_TYPE_PLUGIN_FIXTURE_NO_EXPORTS
Q_DECL_EXPORT int
registerStepTypes(QList<Shared::VersionInformation::VersionInformation> *versions,
                  Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface *repository,
                  const QString &hash)
{
    if (hash != QLatin1String(Ambrisk::MeasurementLogic::InterfaceHash) || !repository)
        return 0;
    if (versions) {
        versions->append(Shared::VersionInformation::VersionInformation(
            QStringLiteral(MODULE_NAME), QStringLiteral(":/StepTypePluginFixture.vft"), QString()));
    }
    int registered = 0;
    for (const QString &name : StepTypePluginFixtureNames()) {
        if (repository->registerStepTypeByName(
                name, [] { return std::make_shared<AmbriskTesting::FixtureStepType>(); }))
            ++registered;
    }
    return registered;
}

Q_DECL_EXPORT int
unregisterStepTypes(Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface *repository)
{
    if (!repository)
        return 0;
    int unregistered = 0;
    for (const QString &name : StepTypePluginFixtureNames()) {
        if (repository->unregisterStepTypeByName(name))
            ++unregistered;
    }
    return unregistered;
}
#endif
}
