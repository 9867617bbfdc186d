#include "InternalSettings.h"

#include <Bramlet/AppConfig/Backends/AutomaticConstraintsBackendLoader.h>
#include <Bramlet/AppConfig/Backends/VersionInformationBackend.h>
#include <Bramlet/AppConfig/Validation/AttributeValidationRepository.h>
#include <Bramlet/AppConfig/utils/RepositoryBackendProvider.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/AppData/Data/Elements/ElementDeserializeInformation.h>
#include <Bramlet/AppData/Data/Elements/ElementSerializeInformation.h>
#include <Bramlet/AppData/Data/Elements/ElementUpdateData.h>
#include <Bramlet/AppData/Data/Entries/EntryCategory.h>
#include <Bramlet/AppData/Data/Entries/EntryDeserializeInformation.h>
#include <Bramlet/AppData/Data/Entries/EntrySerializeInformation.h>
#include <Bramlet/AppData/MemoryStrategy/MemoryStrategyRepository.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>
#include <Bramlet/AppData/utils/RepositoryProvider.h>
#include <Bramlet/Core/CoreMetaTypes.h>
#include <Bramlet/Core/HierarchyHelpers.h>
#include <Bramlet/Core/HierarchyListPattern.h>
#include <Bramlet/Core/InterfaceHash.h>
#include <Bramlet/Core/LibraryState.h>

#include <Shared/Hierarchy/HierarchyStringPathLink.h>
#include <Shared/SettingsWrapper/SettingsWrapper.h>
#include <Shared/VersionInformation/VersionInformation.h>

#include <QDir>
#include <QThread>

namespace Bramlet::Core {

namespace {

using InternalSettingsAppConfig = AppConfig::utils::RepositoryProvider;

Shared::Hierarchy::HierarchyNode::Ptr InternalSettingsNode()
{
    return InternalSettingsAppConfig::getInstance()->getInternalSettings()->getRootNode().lock();
}

// Lists every type not listed yet as "<prefix><type>"; false when the list is missing.
bool InternalSettingsPublishTypes(const QString &group, const QStringList &types,
                                  const QString &prefix)
{
    const auto list =
        InternalSettingsAppConfig::getInstance()->getInternalList(group, QStringLiteral("types"));
    if (!list)
        return false;
    for (const QString &type : types) {
        if (!list->hasListElement(type))
            list->addElementToList(type, prefix + type, false);
    }
    return true;
}

template<typename T> QPair<int, QString> InternalSettingsMetaType(const char *name)
{
    return {qRegisterMetaType<T>(name), QString::fromLatin1(name)};
}

} // namespace

bool WriteRepositorySettings()
{
    const QString section = QStringLiteral("repository");
    auto *provider = InternalSettingsAppConfig::getInstance();
    const auto settings = provider->getInternalSettings();
    bool written = settings->setValue<unsigned int>(section, QStringLiteral("update_threads"),
                                                    unsigned(QThread::idealThreadCount()));
    written &=
        settings->setValue<bool>(section, QStringLiteral("automatic_create_through_updates"), true);
    written &=
        settings->setValue<QString>(section, QStringLiteral("path_separator"), QStringLiteral("."));
    written &= settings->setValue<QString>(section, QStringLiteral("list_separators"),
                                           QStringLiteral(";"));
    written &= settings->setValue<QString>(section, QStringLiteral("library_hash"),
                                           QString::fromLatin1(InterfaceHash));
    written &= settings->setValue<bool>(section, QStringLiteral("names_ignore_case"), true);

    QWriteLocker locker(GetAppConfigRepositoryLock());
    const auto node = InternalSettingsNode();
    written &= provider->addNodeLink(QStringLiteral("internal"), node, true);
    AppConfig::Backends::AutomaticConstraintsBackendLoader(
        QDir(GetModuleFileInfo().path()).filePath(QStringLiteral("constraints.ini")),
        QStringLiteral("constraints"), node);
    return written;
}

bool AttachInternalLists()
{
    QWriteLocker locker(GetAppConfigRepositoryLock());
    const auto node = InternalSettingsNode();
    bool attached = true;
    for (const auto &list : InternalSettingsAppConfig::getInstance()->getInternalLists()) {
        const auto group = GetOrCreateNodeByRelativePath(node, list.first);
        attached &= group && group->addChild(list.second, nullptr);
    }
    return attached;
}

bool PublishRegisteredTypes()
{
    QWriteLocker locker(GetAppConfigRepositoryLock());
    bool found = InternalSettingsPublishTypes(
        QStringLiteral("backends"),
        InternalSettingsAppConfig::getInstance()->getRegisteredProductIdentifier(),
        QStringLiteral("Backend: "));
    {
        QWriteLocker dataLocker(GetAppDataRepositoryLock());
        found |= InternalSettingsPublishTypes(
            QStringLiteral("storages"),
            AppData::utils::RepositoryProvider::getInstance()->getRegisteredProductIdentifier(),
            QStringLiteral("Storage: "));
    }
    found |= InternalSettingsPublishTypes(
        QStringLiteral("validations"),
        AppConfig::Validation::AttributeValidationRepository::getInstance()
            ->getRegisteredProductIdentifier(),
        QStringLiteral("Validation: "));
    found |= InternalSettingsPublishTypes(
        QStringLiteral("memory_strategy"),
        AppData::MemoryStrategy::MemoryStrategyRepository::getInstance()
            ->getRegisteredProductIdentifier(),
        QStringLiteral("MemoryStrategy: "));
    return found;
}

bool PublishVersionInformation(
    const QList<Shared::VersionInformation::VersionInformation *> &versions)
{
    QWriteLocker locker(GetAppConfigRepositoryLock());
    auto *provider = InternalSettingsAppConfig::getInstance();
    const QString type = AppConfig::Backends::VersionInformationBackend::GetTypeNameList().value(0);
    const auto backends = std::dynamic_pointer_cast<AppConfig::utils::RepositoryBackendProvider>(
        provider->getRepositoryBackendProvider());
    const auto names =
        provider->getInternalList(QStringLiteral("modules"), QStringLiteral("names"));
    if (!backends)
        return true;
    const auto node = InternalSettingsNode();
    for (const auto *version : versions) {
        const QString identifier = version ? version->getVersionIdentifier() : QString();
        if (identifier.isEmpty())
            continue;
        const QString name = provider->getPathFromPathElements(
            {QStringLiteral("modules"), QStringLiteral("information"), identifier});
        AppConfig::Backends::BackendCreateDataDetails details;
        details.data = QVariant::fromValue(*version);
        details.description = QStringLiteral("Created version information");
        details.accessFlags = AppConfig::ReadWriteAccess;
        const auto observer =
            backends->startCreateBackendBelow(type, name, details, node, Notification::PostCreate);
        if (!observer)
            continue;
        observer->wait(-1);
        if (!observer->getLastValue().second || !names)
            continue;
        if (const auto backendNode = node->findChildByRelativePath(name)) {
            names->addElementToList(identifier,
                                    QVariant::fromValue(Shared::Hierarchy::HierarchyStringPathLink(
                                        backendNode->getNodePath())),
                                    true);
        }
    }
    return true;
}

QList<QPair<int, QString>> GetFrameworkMetaTypes()
{
    namespace Elements = AppData::Data::Elements;
    namespace Entries = AppData::Data::Entries;
    return {
        InternalSettingsMetaType<Notification::UpdateResult>("Bramlet::Notification::UpdateResult"),
        InternalSettingsMetaType<Notification::UpdatePoint>("Bramlet::Notification::UpdatePoint"),
        InternalSettingsMetaType<Notification::CreatePoint>("Bramlet::Notification::CreatePoint"),
        InternalSettingsMetaType<Notification::DeletePoint>("Bramlet::Notification::DeletePoint"),
        InternalSettingsMetaType<Notification::CreateObserver::ResultType>(
            "Bramlet::Notification::CreateObserver::ResultType"),
        InternalSettingsMetaType<Notification::UpdateObserver::ResultType>(
            "Bramlet::Notification::UpdateObserver::ResultType"),
        InternalSettingsMetaType<Notification::DeleteObserver::ResultType>(
            "Bramlet::Notification::DeleteObserver::ResultType"),
        InternalSettingsMetaType<Entries::EntryCategory>(
            "Bramlet::AppData::Data::Entries::EntryCategory"),
        InternalSettingsMetaType<Elements::ElementSerializeInformation>(
            "Bramlet::AppData::Data::Elements::ElementSerializeInformation"),
        InternalSettingsMetaType<Elements::ElementsSerializeInformation>(
            "Bramlet::AppData::Data::Elements::ElementsSerializeInformation"),
        InternalSettingsMetaType<Elements::ElementDeserializeInformation>(
            "Bramlet::AppData::Data::Elements::ElementDeserializeInformation"),
        InternalSettingsMetaType<Elements::ElementsDeserializeInformation>(
            "Bramlet::AppData::Data::Elements::ElementsDeserializeInformation"),
        InternalSettingsMetaType<Elements::ElementUpdateData>(
            "Bramlet::AppData::Data::Elements::ElementUpdateData"),
        InternalSettingsMetaType<Entries::EntryDeserializeInformation>(
            "Bramlet::AppData::Data::Entries::EntryDeserializeInformation"),
        InternalSettingsMetaType<Entries::EntrySerializeInformation>(
            "Bramlet::AppData::Data::Entries::EntrySerializeInformation"),
        InternalSettingsMetaType<AppData::Storages::StorageCreateData>(
            "Bramlet::AppData::Storages::StorageCreateData"),
        InternalSettingsMetaType<AppData::LoadStatus>("Bramlet::AppData::LoadStatus"),
        InternalSettingsMetaType<AppData::LoadDataHint>("Bramlet::AppData::LoadDataHint"),
    };
}

bool PublishMetaTypes()
{
    QWriteLocker locker(GetAppConfigRepositoryLock());
    const QList<QPair<int, QString>> types = GetFrameworkMetaTypes();
    const auto list = InternalSettingsAppConfig::getInstance()->getInternalList(
        QStringLiteral("repository"), QStringLiteral("metatypes"));
    if (!list)
        return true;
    bool added = true;
    for (const auto &type : types)
        added &= list->addElementToList(QStringLiteral("%1").arg(type.first), type.second, true);
    return added;
}

void ClearInternalSettings()
{
    QWriteLocker locker(GetAppConfigRepositoryLock());
    if (const auto node = InternalSettingsNode()) {
        for (const auto &child : node->getChildren(false))
            DismantleSubtree(child);
    }
}

} // namespace Bramlet::Core
