#pragma once

#include <QString>

namespace Testing {

// What the compiled-in catalogue ":/Translations/<name>_<locale>.qm" gives for the source text
// in the translation context: empty when it holds no translation of it, "<no catalogue>" when
// there is no such catalogue.
QString CatalogueTranslation(const QString &name, const QString &locale, const char *context,
                             const char *source);

// Whether the compiled-in catalogue exists, loads and holds no messages.
bool CatalogueHoldsNoMessages(const QString &name, const QString &locale);

} // namespace Testing
