#pragma once

#include <Bramlet/Notification/NotificationPoints.h>

#include <QStringList>

namespace Ambrisk::utils {

// Appends the texts to the list held as one text at the path (split at the configured list
// separator, empty parts dropped) and writes it back; true when the write succeeded.
bool AppendElementsToAttributeList(const QStringList &pathElements, const QStringList &elements,
                                   const Bramlet::Notification::UpdatePoint &point);

} // namespace Ambrisk::utils
