#include "Bramlet/AppData/AppDataTypes.h"
#include "Bramlet/AppData/Data/Elements/ElementData.h"
#include "Bramlet/AppData/Data/Elements/ElementUpdateData.h"
#include "Bramlet/AppData/Data/Entries/EntryCategory.h"
#include "Bramlet/AppData/Data/Entries/EntryInfo.h"
#include "Bramlet/AppData/Storages/StorageCreateData.h"

namespace Bramlet::AppData {

namespace {

// The value types of the data repository travel in variants across modules; they are known
// under their full names from the moment the library is loaded.
struct AppDataMetaTypesRegistration
{
    AppDataMetaTypesRegistration()
    {
        using namespace Data;
        qRegisterMetaType<CategoryType>();
        qRegisterMetaType<PersistenceType>();
        qRegisterMetaType<LoadStatus>();
        qRegisterMetaType<LoadDataHint>();
        qRegisterMetaType<Entries::EntryCategory>();
        qRegisterMetaType<Entries::EntrySerializeInformation>();
        qRegisterMetaType<Entries::EntryDeserializeInformation>();
        qRegisterMetaType<QList<Entries::EntryDeserializeInformation>>();
        qRegisterMetaType<Entries::EntryInfoContainer>();
        qRegisterMetaType<Elements::ElementSerializeInformation>();
        qRegisterMetaType<Elements::ElementsSerializeInformation>(
            "Bramlet::AppData::Data::Elements::ElementsSerializeInformation");
        qRegisterMetaType<Elements::ElementDeserializeInformation>();
        qRegisterMetaType<Elements::ElementsDeserializeInformation>(
            "Bramlet::AppData::Data::Elements::ElementsDeserializeInformation");
        qRegisterMetaType<Elements::ElementData>();
        Elements::ElementUpdateData::metaTypeId();
        qRegisterMetaType<Elements::ElementsCreateData>();
        qRegisterMetaType<Storages::StorageCreateData>();
    }
};

const AppDataMetaTypesRegistration appDataMetaTypesRegistration;

} // namespace

} // namespace Bramlet::AppData
