#pragma once

#include <Shared/Export.h>

#include <QString>
#include <QStringList>

namespace Utilities {

// The separator of list-valued attributes as the framework core publishes it, else the default.
QUENBY_EXPORT QString GetApplicationConfigListSeparator(const QString &defaultSeparator);
// Replaces elements by the list held as text at the path, empty parts dropped; false (and an
// empty list) when the attribute is missing or cannot be read. Without configuration
// repository false and elements untouched.
QUENBY_EXPORT bool GetElementsFromAttributeList(const QString &attributePath,
                                                QStringList &elements);

} // namespace Utilities
