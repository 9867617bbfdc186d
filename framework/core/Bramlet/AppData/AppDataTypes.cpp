#include "AppDataTypes.h"

#include <Shared/Logging/Log.h>

namespace Bramlet::AppData {

QString ConvertDataEntryLoadStatusToString(const LoadStatus &status)
{
    switch (status) {
    case UnknownLoadStatus:
        return QStringLiteral("unknown");
    case CurrentlyLoading:
        return QStringLiteral("currently_loading");
    case CurrentlyUnloading:
        return QStringLiteral("currently_unloading");
    case Loaded:
        return QStringLiteral("loaded");
    case NotLoaded:
        return QStringLiteral("not_loaded");
    }
    MODULE_LOG().critical()
        << "ConvertDataEntryLoadStatusToString() callled with unkown load status="
        << QString::number(static_cast<int>(status));
    return QString();
}

} // namespace Bramlet::AppData
