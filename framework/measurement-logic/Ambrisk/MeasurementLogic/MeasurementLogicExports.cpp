#include "MeasurementLogicExports.h"

#include <Ambrisk/AmbriskImplementation.h>
#include <Ambrisk/ExecutionContexts/ExecutionContext.h>
#include <Ambrisk/MeasurementLogic/InterfaceHash.h>
#include <Ambrisk/StepTypes/StepTypePlugins.h>
#include <Ambrisk/StepTypes/utils/StepTypeRepositoryProvider.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Shared/Logging/Log.h>
#include <Shared/Logging/LogHandler.h>

#include <Utilities/CoreLibrary.h>

#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <cerrno>
#include <dlfcn.h>

namespace Ambrisk::MeasurementLogic {
namespace {

// What the exports share for the life of the process.
struct MeasurementLogicExportsState
{
    QMutex lock;
    bool initialized = false;
    QStringList searchPaths;
};

MeasurementLogicExportsState &MeasurementLogicExportsGetState()
{
    static MeasurementLogicExportsState state;
    return state;
}

// The file of the module that holds this code; empty when it cannot be found.
QFileInfo GetLibraryFileInfo()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&GetLibraryFileInfo), &info) == 0)
        return QFileInfo();
    if (!info.dli_fname || !*info.dli_fname) {
        MODULE_LOG().warning() << "GetModuleFileName failed with error: " << errno;
        return QFileInfo();
    }
    return QFileInfo(QFile::decodeName(info.dli_fname));
}

Shared::VersionInformation::VersionInformation MeasurementLogicExportsOwnVersion()
{
    const QFileInfo file = GetLibraryFileInfo();
    return Shared::VersionInformation::VersionInformation(
        QStringLiteral("Ambrisk"), QStringLiteral(":/MeasurementLogic.vft"),
        file.filePath().isEmpty() ? QString() : file.absoluteFilePath());
}

// True when version keys are presented below the path.
bool MeasurementLogicExportsRecordStored(
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &repository,
    const QString &path)
{
    const auto query = repository->getAttributesQueryInterface();
    return query &&
           !query->queryAttributes(repository->getPathFromPathElements({path, QStringLiteral("*")}))
                .isEmpty();
}

// Stores each record as a "version" backend at measurement_logic.modules.<identifier>.version;
// true when every record with an identifier is stored.
bool RegisterModuleVersions(const StepTypes::VersionInformationList &records)
{
    if (records.isEmpty())
        return true;
    const auto repository = ::Utilities::GetAppConfigRepositoryInterface();
    const auto backends = repository ? repository->getBackendInterface() : nullptr;
    if (!backends)
        return false;
    bool stored = true;
    for (const auto &record : records) {
        const QString identifier = record.getVersionIdentifier();
        if (identifier.isEmpty())
            continue;
        const QString path = repository->getPathFromPathElements(
            {QStringLiteral("measurement_logic"), QStringLiteral("modules"), identifier,
             QStringLiteral("version")});
        Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
        details.data = QVariant::fromValue(record);
        details.accessFlags = Bramlet::AppConfig::ReadWriteAccess;
        // Waited for, so that the result tells whether the record is there; one stored before
        // (a repeated start, a plug-in found on two paths) counts as stored.
        const bool created = backends->createBackend(QStringLiteral("version"), path, details,
                                                     Bramlet::Notification::PostCreate) ||
                             MeasurementLogicExportsRecordStored(repository, path);
        stored = created && stored;
    }
    return stored;
}

} // namespace
} // namespace Ambrisk::MeasurementLogic

int initializeLibrary()
{
    auto &state = Ambrisk::MeasurementLogic::MeasurementLogicExportsGetState();
    QMutexLocker locker(&state.lock);
    if (state.initialized)
        return 1;
    Shared::Logging::LogHandler::SetLogIdentification(QStringLiteral("MEAS"));
    Ambrisk::ExecutionContexts::ExecutionContext::AllowExecutions();
    state.initialized = Ambrisk::MeasurementLogic::RegisterModuleVersions(
        {Ambrisk::MeasurementLogic::MeasurementLogicExportsOwnVersion()});
    return state.initialized ? 0 : -1;
}

int uninitializeLibrary()
{
    auto &state = Ambrisk::MeasurementLogic::MeasurementLogicExportsGetState();
    QMutexLocker locker(&state.lock);
    if (!state.initialized)
        return 1;
    // 1. No execution starts any more and every execution ends, its threads joined: their
    // steps use the step types and the framework core, which go after this.
    Ambrisk::ExecutionContexts::ExecutionContext::EndAllExecutions();
    // 2. The step types of the plug-ins.
    Ambrisk::StepTypes::unloadExternalStepTypes();
    state.initialized = false;
    return 0;
}

void endExecutions()
{
    // Without the library lock: a step that ends meanwhile may ask the library for a context.
    Ambrisk::ExecutionContexts::ExecutionContext::EndAllExecutions();
}

int addPluginSearchPath(const QString &path)
{
    if (path.isEmpty())
        return -2;
    auto &state = Ambrisk::MeasurementLogic::MeasurementLogicExportsGetState();
    QMutexLocker locker(&state.lock);
    if (state.searchPaths.contains(path))
        return -2;
    state.searchPaths.append(path);
    Ambrisk::StepTypes::VersionInformationList versions;
    Ambrisk::StepTypes::LoadStepTypePlugins(
        path, {QStringLiteral("*.dll"), QStringLiteral("*.so")},
        QStringLiteral("registerStepTypes"), &versions,
        Ambrisk::StepTypes::utils::StepTypeRepositoryProvider::getInstance(),
        QString::fromLatin1(Ambrisk::MeasurementLogic::InterfaceHash));
    return Ambrisk::MeasurementLogic::RegisterModuleVersions(versions) ? 0 : -1;
}

bool getLibraryHash(QString *hash)
{
    if (!hash)
        return false;
    *hash = QString::fromLatin1(Ambrisk::MeasurementLogic::InterfaceHash);
    return true;
}

bool getVersionInformation(const int *index, QString *value, QString *identifier, int *count)
{
    const Shared::VersionInformation::IdentifierMapping mapping;
    if (count)
        *count = mapping.getIdentifiers().size();
    if (!value)
        return count != nullptr;
    if (!index)
        return false;
    const auto version = Ambrisk::MeasurementLogic::MeasurementLogicExportsOwnVersion();
    *value = version.getVersionInformationByIdentifier(mapping.getIdentifierByIndex(*index));
    if (identifier)
        *identifier = mapping.getIdentifierStringByIndex(*index);
    return true;
}

bool getMeasurementLogicInterface(
    const QString &name, Ambrisk::MeasurementLogic::MeasurementLogicInterfacePtr *measurementLogic)
{
    using Ambrisk::MeasurementLogic::MeasurementLogicInterface;
    using Ambrisk::MeasurementLogic::MeasurementLogicInterfaceWeakPtr;
    auto &state = Ambrisk::MeasurementLogic::MeasurementLogicExportsGetState();
    QMutexLocker locker(&state.lock);
    if (!state.initialized || name.isEmpty() || !measurementLogic)
        return false;
    const auto repository = ::Utilities::GetAppConfigRepositoryInterface();
    if (!repository)
        return false;
    const QString basePath = repository->getPathFromPathElements(
        {QStringLiteral("measurement_logic"), QStringLiteral("contexts")});
    const QString path = repository->getPathFromPathElements({basePath, name});

    const auto query = repository->getAttributesQueryInterface();
    const auto attribute = query ? query->getAttribute(path) : nullptr;
    if (attribute && attribute->isValid()) {
        QVariant value;
        attribute->readValue(value, 0);
        if (!value.canConvert<MeasurementLogicInterfaceWeakPtr>()) {
            MODULE_LOG().critical()
                << "getCoreInterface() found an incompatible data type. path=" << path;
            return false;
        }
        const auto weak = value.value<MeasurementLogicInterfaceWeakPtr>();
        if (weak.expired()) {
            MODULE_LOG().critical() << "getCoreInterface() found an expired weakptr. path=" << path;
            return false;
        }
        const auto locked = weak.lock();
        if (!locked) {
            MODULE_LOG().critical() << "getCoreInterface() found an empty weakptr. path=" << path;
            return false;
        }
        *measurementLogic = locked;
        return true;
    }

    const std::weak_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> weakRepository =
        repository;
    const Ambrisk::MeasurementLogic::MeasurementLogicInterfacePtr context(
        new Ambrisk::AmbriskImplementation(basePath, name),
        [weakRepository, path](MeasurementLogicInterface *object) {
            delete object;
            const auto repository = weakRepository.lock();
            const auto manipulation =
                repository ? repository->getAttributesManipulationInterface() : nullptr;
            // Waited for: a new request for the name right after the release finds no stale
            // entry.
            if (manipulation)
                manipulation->deleteAttribute(path, Bramlet::Notification::PostDelete);
        });
    const auto manipulation = repository->getAttributesManipulationInterface();
    if (!manipulation ||
        !manipulation->createAttribute(
            path, QVariant::fromValue(MeasurementLogicInterfaceWeakPtr(context)),
            Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess)) {
        MODULE_LOG().critical() << "getCoreInterface() could not create attribute for handle. path="
                                << path;
        return false;
    }
    *measurementLogic = context;
    return true;
}
