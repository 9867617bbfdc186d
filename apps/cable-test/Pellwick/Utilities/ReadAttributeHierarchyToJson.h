#pragma once

#include <QJsonDocument>
#include <QString>

namespace Utilities {

// The attributes below the path as one JSON object, nested at the "." of their paths: with
// relative, the path's own elements are left out ("b.from" below the path gives {"b": {"from":
// ...}}). An empty document without configuration repository.
QJsonDocument ReadAttributeHierarchyToJson(const QString &path, const bool &relative);

} // namespace Utilities
