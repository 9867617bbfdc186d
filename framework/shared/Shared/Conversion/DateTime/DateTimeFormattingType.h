#pragma once

#include <Shared/Export.h>

#include <QString>

namespace Shared::Conversion::DateTime {

// How a point in time or a duration is printed; the labels appear in diagram specifications.
enum DateTimeFormattingType : int {
    NoDateTimeFormatting = 0,
    TextDateTimeFormatting = 1,       // "text": a custom format, else Qt's text date
    IsoDateTimeFormatting = 2,        // "iso"
    SystemLocaleShortFormatting = 3,  // "systemlocaleshort"
    SystemLocaleLongFormatting = 4,   // "systemlocalelong"
    DefaultLocaleShortFormatting = 5, // "defaultlocaleshort"
    DefaultLocaleLongFormatting = 6,  // "defaultlocalelong"
    Rfc2822Formatting = 7,            // "rfc2822"
    DurationFormatting = 8            // "duration"
};

// The type whose label equals the text ignoring case; the empty text gives "iso", a text
// that is no label gives 0 with the flag false.
QUENBY_EXPORT DateTimeFormattingType ConvertStringToDateTimeFormattingType(const QString &label,
                                                                           bool *ok = nullptr);

} // namespace Shared::Conversion::DateTime
