/*
 * Registers the core's value types with Qt's meta-type system, in one group for the data
 * repository and one for the configuration. A constant at namespace scope triggers this while the
 * library's static objects are initialized, and later calls of the public function find the work
 * done.
 */
#include "Bramlet/BramletMetaTypes.h"

#include "Bramlet/AppConfig/Attributes/AttributeCreateData.h"
#include "Bramlet/AppConfig/Backends/BackendCreateData.h"
#include "Bramlet/AppConfig/Backends/ObjectPropertiesBackend.h"
#include "Bramlet/AppConfig/Backends/RemoteBackendToAttributeMapper.h"
#include "Bramlet/AppConfig/Backends/VersionInformationBackend.h"
#include "Bramlet/AppData/AppDataTypes.h"
#include "Bramlet/AppData/Data/Elements/ElementData.h"
#include "Bramlet/AppData/Data/Elements/ElementUpdateData.h"
#include "Bramlet/AppData/Data/Entries/EntryCategory.h"
#include "Bramlet/AppData/Data/Entries/EntryInfo.h"
#include "Bramlet/AppData/Storages/StorageCreateData.h"

#include <QPointer>
#include <QWebSocket>

namespace Bramlet {
namespace {

// The value types of the data repository travel in variants across modules; they are known
// under their full names from the moment the library is loaded.
void RegisterBramletAppDataTypes()
{
    using namespace AppData;
    using namespace AppData::Data;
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
    // Registered under the name spelled out here, so a lookup by exactly this string finds the
    // type.
    qRegisterMetaType<Elements::ElementsSerializeInformation>(
        "Bramlet::AppData::Data::Elements::ElementsSerializeInformation");
    qRegisterMetaType<Elements::ElementDeserializeInformation>();
    qRegisterMetaType<Elements::ElementsDeserializeInformation>(
        "Bramlet::AppData::Data::Elements::ElementsDeserializeInformation");
    qRegisterMetaType<Elements::ElementData>();
    // Called for the registration it performs; the returned id is not needed. The same goes for
    // the calls in the configuration group.
    Elements::ElementUpdateData::metaTypeId();
    qRegisterMetaType<Elements::ElementsCreateData>();
    qRegisterMetaType<Storages::StorageCreateData>();
}

// The values of attributes, backends and the remote repository's queued signals.
void RegisterBramletAppConfigTypes()
{
    using namespace AppConfig;
    Attributes::AttributeCreateData::GetListMetaTypeId();
    Backends::BackendCreateData::GetMetaTypeId();
    Backends::ObjectPropertiesBackend::GetPropertySelectionMetaTypeId();
    Backends::RemoteBackendToAttributeMapper::ClientMetaTypeId();
    Backends::VersionInformationBackend::GetVersionInformationMetaTypeId();
    // Qt has to copy the arguments of a queued signal into an event, which it can do only for
    // types registered at run time.
    qRegisterMetaType<QPointer<QWebSocket>>();
}

// The comma expression runs the registration and then yields true, which gives the constant its
// value. The variable exists for this side effect, hence maybe_unused.
[[maybe_unused]] const bool BramletMetaTypesRegisteredAtLoad = (RegisterBramletMetaTypes(), true);

} // namespace

void RegisterBramletMetaTypes()
{
    // A function-local static is initialized once, even when several threads arrive together; the
    // others wait until it is done. It also works if another static initializer calls this
    // function first.
    static const bool registered = [] {
        RegisterBramletAppDataTypes();
        RegisterBramletAppConfigTypes();
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace Bramlet
