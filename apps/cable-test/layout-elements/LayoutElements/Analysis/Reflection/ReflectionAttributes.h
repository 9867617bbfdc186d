#pragma once

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>

#include <QList>
#include <QString>
#include <QVariant>

namespace LayoutElements::Analysis {

// The reflection view's reads of the configuration repository; each answers nothing while the
// repository is not there.

// True when the attribute exists and gave its value as the type.
bool ReflectionReadAttribute(const QString &path, QVariant &value, int type);
// The path of the child named below the path.
QString ReflectionChildPath(const QString &path, const QString &name);
// The attributes one level below the path, in the order the repository returns them (its
// wildcard query also returns deeper ones).
QList<Bramlet::AppConfig::Interfaces::AttributeInterface::Ptr>
ReflectionDirectChildren(const QString &path);

} // namespace LayoutElements::Analysis
