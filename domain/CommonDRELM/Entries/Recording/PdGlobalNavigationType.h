#pragma once

#include <QDataStream>
#include <QMetaType>
#include <QtGlobal>

namespace CommonDRELM::Entries::Recording {

// The kind of element a global navigation element announces.
enum PdGlobalNavigationType : qint32 {
    PatternSnapshotElement = 0,
    TimeNavigationElement = 1,
    PeriodBlockElement = 2,
    VoltageScopeElement = 3,
    ConfigChangeElement = 4,
    QtUtOverviewElement = 5,
};

// Stored as a signed 32-bit value.
QDataStream &operator<<(QDataStream &stream, PdGlobalNavigationType type);
QDataStream &operator>>(QDataStream &stream, PdGlobalNavigationType &type);

} // namespace CommonDRELM::Entries::Recording

Q_DECLARE_METATYPE(CommonDRELM::Entries::Recording::PdGlobalNavigationType)
