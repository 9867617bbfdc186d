#include "CommonDRELM/DataEntryParser.h"

#include <Shared/Logging/Log.h>

namespace CommonDRELM {

void WarnDataEntryParserInvalidValue(const QVariant &value)
{
    MODULE_LOG().warning() << "DataEntryParser::convertToRawData() failed to convert parsed data, "
                              "received invalid"
                           << " data type=" << QString::fromLatin1(value.typeName());
}

} // namespace CommonDRELM
