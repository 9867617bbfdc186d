#include "FennickExports.h"

#include <Ambrisk/MeasurementLogic/InterfaceHash.h>

#include <Shared/Logging/Log.h>

#include <Utilities/MeasurementLogic/StepTypeRegistrationInstance.h>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dlfcn.h>

namespace StepTypePlugins::Fennick {
namespace {

// The absolute path of the library file that holds this code; empty when it cannot be found.
QString FennickExportsModuleFilePath()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&FennickExportsModuleFilePath), &info) == 0)
        return QString();
    if (!info.dli_fname || !*info.dli_fname) {
        MODULE_LOG().warning() << "GetModuleFileName failed with error: "
                               << static_cast<unsigned int>(errno);
        return QString();
    }
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

} // namespace
} // namespace StepTypePlugins::Fennick

int registerStepTypes(QList<Shared::VersionInformation::VersionInformation> &versions,
                      Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface *repository,
                      const QString &interfaceHash)
{
    if (interfaceHash != QLatin1String(Ambrisk::MeasurementLogic::InterfaceHash)) {
        MODULE_LOG().critical() << "Failed to load '" << MODULE_NAME
                                << "' due to mismatching interface hash";
        return 0;
    }
    if (!repository) {
        MODULE_LOG().critical() << "Failed to load '" << MODULE_NAME
                                << "' due to mismatching step type repository";
        return 0;
    }
    Shared::VersionInformation::VersionInformation version;
    version.addVersionInformationData(QStringLiteral(MODULE_NAME),
                                      QStringLiteral(":/%1.vft").arg(QStringLiteral(MODULE_NAME)),
                                      StepTypePlugins::Fennick::FennickExportsModuleFilePath());
    versions.append(version);
    // The module is named here: a literal in a default argument of a shared header is one
    // object for the whole process, so it would name whichever module used it first.
    return Shared::Singleton<
               Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance()
        ->registerProductsIntoStepTypeRepository(repository, QStringLiteral(MODULE_NAME));
}

int unregisterStepTypes(Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface *repository)
{
    if (!repository) {
        MODULE_LOG().critical() << "Failed to unload '" << MODULE_NAME
                                << "' due to mismatching step type repository";
        return 0;
    }
    return Shared::Singleton<
               Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance()
        ->unregisterProductsFromStepTypeRepository(repository, QStringLiteral(MODULE_NAME));
}
