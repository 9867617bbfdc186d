#pragma once

#include <Shared/Export.h>

#include <QString>

namespace Shared::Conversion {

// A number text in an unknown locale: the application's current language first, then every
// distinct way of writing numbers, so a decimal point and a decimal comma both read. The
// default value when no locale reads the whole text (ok false).
QUENBY_EXPORT double ParseDoubleInDistinctLocales(const QString &text, const double &defaultValue,
                                                  bool *ok = nullptr);

} // namespace Shared::Conversion
