#pragma once

#include <Bramlet/Notification/NotificationPoints.h>

#include <QString>
#include <QStringList>

namespace Utilities {

// Appends to the list attribute at the path the elements it does not hold yet and writes the
// list back (also when nothing was added); empty parts of the stored text are dropped. True
// exactly when the write succeeded.
bool AppendUniqueElementsToAttributeList(const QString &path, const QStringList &elements,
                                         const Bramlet::Notification::UpdatePoint &point);

} // namespace Utilities
