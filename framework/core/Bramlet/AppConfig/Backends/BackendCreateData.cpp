/*
 * Holds the description of a backend to be created and makes it a Qt meta type, so that it can
 * travel in a QVariant.
 */
#include "BackendCreateData.h"

namespace Bramlet::AppConfig::Backends {

BackendCreateData::BackendCreateData() = default;

// Flags of 2 become 3 and 0 becomes 1; flags that contain the read bit are taken over unchanged,
// other bits included.
BackendCreateData::BackendCreateData(const QString &type, const QString &name,
                                     const BackendCreateDataDetails &details)
    : type(type)
    , name(name)
    , data(details.data)
    , description(details.description)
    , accessFlags(details.accessFlags & ReadAccess
                      ? details.accessFlags
                      : (details.accessFlags & WriteAccess) | ReadAccess)
{}

BackendCreateData::BackendCreateData(const BackendCreateData &other) = default;

BackendCreateData &BackendCreateData::operator=(const BackendCreateData &other) = default;

BackendCreateData::~BackendCreateData() = default;

int BackendCreateData::GetMetaTypeId()
{
    // The static makes the registration run once, on the first call.
    static const int id =
        qRegisterMetaType<BackendCreateData>("Bramlet::AppConfig::Backends::BackendCreateData");
    return id;
}

} // namespace Bramlet::AppConfig::Backends
