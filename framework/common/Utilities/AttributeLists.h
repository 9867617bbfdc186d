#pragma once

#include <Shared/Export.h>

#include <Bramlet/Notification/NotificationPoints.h>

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

// Changes of list attributes. Each reads the list, changes it and writes it back (also when
// nothing changed); empty parts of the stored text are dropped. True exactly when the write
// succeeded; without configuration repository a warning and false.

// Appends the elements the list does not hold yet.
QUENBY_EXPORT bool
AppendUniqueElementsToAttributeList(const QString &path, const QStringList &elements,
                                    const Bramlet::Notification::UpdatePoint &point);
// Appends every element, also those the list holds already.
QUENBY_EXPORT bool AppendElementsToAttributeList(const QString &path, const QStringList &elements,
                                                 const Bramlet::Notification::UpdatePoint &point);
// Removes every occurrence of the elements; a missing list (or one that is no text) is a warning
// and false, nothing written.
QUENBY_EXPORT bool RemoveElementsFromAttributeList(const QString &path, const QStringList &elements,
                                                   const Bramlet::Notification::UpdatePoint &point);

} // namespace Utilities
