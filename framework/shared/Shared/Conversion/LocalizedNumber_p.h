#pragma once

#include <QString>

namespace Shared::Conversion {

// Reads a number whose locale is unknown: the first locale of the distinct-locale list that
// accepts the whole text gives the value. Internal to the conversion code.
double ReadLocalizedNumber(const QString &text, bool *ok);

} // namespace Shared::Conversion
