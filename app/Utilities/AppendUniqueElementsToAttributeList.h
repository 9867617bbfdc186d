#pragma once

#include <Bramlet/Notification/NotificationPoints.h>

#include <QString>
#include <QStringList>

// Changes of list attributes (texts joined with the configured list separator). Each reads the
// list, changes it and writes it back (also when nothing changed); empty parts of the stored
// text are dropped. True exactly when the write succeeded; without configuration repository a
// warning and false.
namespace Utilities {

// Appends the elements the list does not hold yet.
bool AppendUniqueElementsToAttributeList(const QString &path, const QStringList &elements,
                                         const Bramlet::Notification::UpdatePoint &point);
// Appends every element, also those the list holds already.
bool AppendElementsToAttributeList(const QString &path, const QStringList &elements,
                                   const Bramlet::Notification::UpdatePoint &point);
// Removes every occurrence of the elements.
bool RemoveElementsFromAttributeList(const QString &path, const QStringList &elements,
                                     const Bramlet::Notification::UpdatePoint &point);

} // namespace Utilities
