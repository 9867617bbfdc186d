#pragma once

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/Export.h>

#include <QString>

namespace Bramlet::AppData::Interfaces {

// The category of a data entry: a type and a free detail text.
class BRAMLET_INTERFACE DataEntryCategoryInterface
{
public:
    virtual CategoryType getCategoryType() const = 0;
    virtual QString getCategoryDetail() const = 0;
    virtual ~DataEntryCategoryInterface() = default;
};

} // namespace Bramlet::AppData::Interfaces
