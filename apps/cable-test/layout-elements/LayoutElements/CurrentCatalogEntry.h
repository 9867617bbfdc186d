#pragma once

#include <Widgets/DeviceElementFrame.h>

#include <Catalog/CatalogAttributes.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <memory>

namespace LayoutElements {

// The catalogue's current entry of the type (<modules>/catalog/dac/<type>/entry and current) as
// T; a default T when the entry, its element or its value is missing.
template<typename T>
T GetCurrentCatalogEntry(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                         const char *type)
{
    const QString entryId = Widgets::Frame::ReadText(
        Catalog::CatalogTypePath(context, QLatin1String(type), Catalog::Attributes::cEntry));
    const QString currentId = Widgets::Frame::ReadText(
        Catalog::CatalogTypePath(context, QLatin1String(type), Catalog::Attributes::cCurrent));
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    const auto entry =
        appData ? appData->getDataEntryInterface()->getDataEntryByUuid(entryId) : nullptr;
    const auto element =
        entry ? entry->getQueryInterface()->getDataElementByUuid(currentId) : nullptr;
    const auto query = element ? element->getQueryInterface() : nullptr;
    const auto data = query ? query->getParsedData() : nullptr;
    if (!data)
        return T();
    if (data->userType() == qMetaTypeId<T>())
        return data->template value<T>();
    QVariant converted = *data;
    // Catalogue elements hold their entry by (base) pointer; the entry types convert from it.
    if (converted.convert(qMetaTypeId<T>()))
        return converted.template value<T>();
    return T();
}

} // namespace LayoutElements
