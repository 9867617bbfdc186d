#include "DateTimeFormattingType.h"

namespace Shared::Conversion::DateTime {

namespace {

// In enumeration order; type 0 has no label.
const char *const DateTimeFormattingTypeLabels[] = {nullptr,
                                                    "text",
                                                    "iso",
                                                    "systemlocaleshort",
                                                    "systemlocalelong",
                                                    "defaultlocaleshort",
                                                    "defaultlocalelong",
                                                    "rfc2822",
                                                    "duration"};

} // namespace

DateTimeFormattingType ConvertStringToDateTimeFormattingType(const QString &label, bool *ok)
{
    if (ok)
        *ok = true;
    if (label.isEmpty())
        return IsoDateTimeFormatting;
    const QString lower = label.toLower();
    int type = 0;
    for (const char *typeLabel : DateTimeFormattingTypeLabels) {
        if (typeLabel && lower == QLatin1String(typeLabel))
            return DateTimeFormattingType(type);
        ++type;
    }
    if (ok)
        *ok = false;
    return NoDateTimeFormatting;
}

} // namespace Shared::Conversion::DateTime
