#pragma once

#include <CommonDRELM/Export.h>

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

namespace CommonDRELM::Entries::Cable {

// The property changes that follow from a changed cable property: (name, value) pairs.
using CablePropertyDependency =
    std::function<QList<QPair<QString, QVariant>>(QString propertyName, QVariant newValue)>;

// What an editor of a cable applies after each property it stores: a new "Topology" replaces
// the cores by new, empty cores for that topology.
TRASTOR_EXPORT const QHash<QString, CablePropertyDependency> &CablePropertyDependencies();

} // namespace CommonDRELM::Entries::Cable
