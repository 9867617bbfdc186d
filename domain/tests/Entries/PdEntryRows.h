#pragma once

#include "Entries/EntryTypeTable.h"

#include <CommonDRELM/Entries/Results/Space2D/PeakData.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV2.h>

#include <QList>
#include <QVariant>
#include <QVector>

namespace TrastorTests {

// Peaks of the amplitudes, with voltages, positions beyond 2^32 and the gate flag set.
QVector<CommonDRELM::Entries::Results::Space2D::PeakData>
PdEntryPeaks(const QVector<qint32> &amplitudes);
// A period starting at the sample, calibrated, with the peaks of the amplitudes and their
// statistics.
CommonDRELM::Entries::Results::Space2D::PeriodV2Ptr
PdEntryPeriodV2(qint64 start, const QVector<qint32> &amplitudes);
// The PD entry types, each with an entry of every value away from its default.
QList<EntryTypeRow> PdEntryTypeRows();
// A row of an entry type that the library keeps to itself, reached through its meta type: its
// round trip is the raw-data form that its parser reads and writes.
EntryTypeRow MakeRegisteredEntryTypeRow(const char *metaTypeName, const char *guid,
                                        const char *category, const char *version,
                                        const QList<QPair<QString, QVariant>> &properties,
                                        const std::function<void(CommonDRELM::DataEntry &)> &fill);
// The entry as a value of the row's type, which the type's parser writes.
QVariant PdEntryTypedValue(const EntryTypeRow &row, const CommonDRELM::DataEntry &entry);

} // namespace TrastorTests
