#pragma once

#include <Bramlet/Notification/NotificationPoints.h>

#include <QString>
#include <QStringList>

namespace utils {

// Appends the elements, duplicates included, to the list attribute at the path; true when the
// write succeeded. Without configuration repository a warning of this module and false.
bool AppendElementsToAttributeList(const QString &path, const QStringList &elements,
                                   const Bramlet::Notification::UpdatePoint &point);

} // namespace utils
