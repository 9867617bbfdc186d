#pragma once

#include "DacReflectionDiagram.h"

#include "ui_DacReflectionDiagram.h"

#include <QStringList>

namespace LayoutElements::Analysis {

// The cores whose windows the reflection view shows, each with its mapping and noise series.
inline const QStringList ReflectionCoreNames{QStringLiteral("L1"), QStringLiteral("L2"),
                                             QStringLiteral("L3")};
// What a window's list item holds beside its text.
inline constexpr int ReflectionUuidRole = Qt::UserRole;
inline constexpr int ReflectionCoreRole = Qt::UserRole + 1;
inline constexpr int ReflectionActiveRole = Qt::UserRole + 2;

} // namespace LayoutElements::Analysis
