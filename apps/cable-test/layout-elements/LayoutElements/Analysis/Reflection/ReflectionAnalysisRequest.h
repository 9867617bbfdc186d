#pragma once

#include <Shared/Interval.h>

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}

namespace LayoutElements::Analysis {

// A reflection search is asked for by a request element in an entry of its own below the test;
// the analysis answers each shot of it with an analysis response.

// A new request entry of the test; null when it cannot be made.
std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
CreateReflectionRequestEntry(const QString &testUuid);

// The phase ranges of a search, lower end first: the ruler positions of each band below the path.
QVector<Shared::DoubleInterval> ReflectionPhaseRanges(const QString &bandsPath);
// The band's value, or the first child's that has it; 0 when none has.
double readBandRulerPosition(const QString &bandPath, const QString &valueName);

// Appends the request of a search over the shots to the entry.
void AppendReflectionRequest(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry,
    const QStringList &shots, const QVector<Shared::DoubleInterval> &phaseRanges, int ratio,
    qulonglong deadTime);

} // namespace LayoutElements::Analysis
