#pragma once

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QHash>
#include <QVariant>

#include <memory>

namespace DacUtils {

// The entry of the class with the name, found by the class's category, else added to the storage
// (an empty name: no storage) with the persistence and single-element flag given; null when it
// can neither be found nor added.
template<typename Entry>
std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
GetOrCreateDataEntry(const QString &name, const QString &storageName,
                     const Bramlet::AppData::PersistenceType &persistence,
                     const bool &singleElement)
{
    const auto repository = Utilities::GetAppDataRepositoryInterface();
    const auto entries = repository ? repository->getDataEntryInterface() : nullptr;
    if (!entries)
        return nullptr;
    if (auto entry = entries->getDataEntryByName(Entry::Category(), name))
        return entry;
    const QHash<QString, QVariant> specification{
        {QStringLiteral("classification"), Entry::Category()},
        {QStringLiteral("name"), name},
        {QStringLiteral("category_type"), QVariant::fromValue(Bramlet::AppData::Custom)},
        {QStringLiteral("category_detail"),
         QStringLiteral("%1_%2").arg(Entry::Category(), Entry::Version())},
        {QStringLiteral("persistence"), QVariant::fromValue(persistence)},
        {QStringLiteral("single_element"), singleElement}};
    return entries->addDataEntryExtended(storageName, specification);
}

} // namespace DacUtils
