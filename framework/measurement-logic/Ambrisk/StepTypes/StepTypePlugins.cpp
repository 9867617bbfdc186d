#include "StepTypePlugins.h"

#include <Ambrisk/StepTypes/utils/StepTypeRepositoryProvider.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>

#include <QDir>
#include <QLibrary>

namespace Ambrisk::StepTypes {

int LoadStepTypePlugins(const QString &path, const QStringList &nameFilters,
                        const QString &exportName, VersionInformationList *versions,
                        Interfaces::StepTypeRepositoryInterface *repository,
                        const QString &interfaceHash)
{
    int registered = 0;
    const QFileInfoList files =
        QDir(path).entryInfoList(nameFilters, QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo &file : files) {
        QLibrary library(file.absoluteFilePath());
        if (!library.load())
            continue;
        const auto registerStepTypes =
            reinterpret_cast<RegisterStepTypesFunction>(library.resolve(exportName.toLatin1()));
        if (registerStepTypes)
            registered += registerStepTypes(versions, repository, interfaceHash);
    }
    return registered;
}

void unloadExternalStepTypes()
{
    const auto repository = ::Utilities::GetAppConfigRepositoryInterface();
    if (!repository) {
        MODULE_LOG().warning() << "unloadExternalStepTypes() Bramlet library already unloaded, no "
                                  "step types unloaded";
        return;
    }
    const QString pattern = repository->getPathFromPathElements(
        {QStringLiteral("measurement_logic"), QStringLiteral("modules"), QStringLiteral("*"),
         QStringLiteral("version"),
         Shared::VersionInformation::VersionInformation::GetModuleStringPath()});
    const auto query = repository->getAttributesQueryInterface();
    if (!query)
        return;
    for (const auto &attribute : query->queryAttributes(pattern)) {
        if (!attribute) {
            MODULE_LOG().warning()
                << "unloadExternalStepTypes() get attribute nullptr in path=" << pattern;
            continue;
        }
        QVariant modulePath;
        if (!attribute->readValue(modulePath, QMetaType::QString) ||
            modulePath.toString().isEmpty())
            continue;
        QLibrary library(QFileInfo(modulePath.toString()).absoluteFilePath());
        if (!library.load())
            continue;
        const auto unregisterStepTypes =
            reinterpret_cast<UnregisterStepTypesFunction>(library.resolve("unregisterStepTypes"));
        if (unregisterStepTypes)
            unregisterStepTypes(utils::StepTypeRepositoryProvider::getInstance());
    }
}

} // namespace Ambrisk::StepTypes
