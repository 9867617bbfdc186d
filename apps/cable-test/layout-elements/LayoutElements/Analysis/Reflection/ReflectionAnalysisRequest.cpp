/*
 * Builds the requests that ask for a reflection analysis of a set of shots. The phase ranges come
 * from ruler positions stored as attributes below a bands path, one range for each direct child.
 * They go into a request together with the shot references, the ratio and the dead time, and the
 * request is appended to an entry as a new element. The entry is created separately for a test and
 * has to exist before a request is appended.
 */
#include "ReflectionAnalysisRequest.h"

#include "ReflectionAttributes.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Results/Space2D/AnalysisRequestPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/AnalysisResponsePropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisRequestV1.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <algorithm>

namespace LayoutElements::Analysis {

namespace {

using ReflectionRequest = CommonDRELM::Entries::Results::Space2D::DacAnalysisRequestV1;
namespace ReflectionRequestNames =
    CommonDRELM::Entries::Results::Space2D::AnalysisRequestPropertyNames;

} // namespace

std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
CreateReflectionRequestEntry(const QString &testUuid)
{
    return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        ReflectionRequest::Category(), Bramlet::AppData::CategoryType(1),
        QStringLiteral("%1_%2").arg(ReflectionRequest::Category(), ReflectionRequest::Version()),
        testUuid, QString(), Bramlet::AppData::PersistenceType(2), 1);
}

// Looks for the value on the band itself first, then on its direct children, where the first
// successful read wins. If none has it, the position is 0.
double readBandRulerPosition(const QString &bandPath, const QString &valueName)
{
    QVariant value(0.0);
    if (ReflectionReadAttribute(ReflectionChildPath(bandPath, valueName), value, QMetaType::Double))
        return value.toDouble();
    for (const auto &child : ReflectionDirectChildren(bandPath)) {
        QVariant childValue(0.0);
        if (ReflectionReadAttribute(ReflectionChildPath(child->getPath(), valueName), childValue,
                                    QMetaType::Double))
            return childValue.toDouble();
    }
    return 0.0;
}

// Rulers may be stored in either order: 270 and 90 give the range 90 to 270. A band without
// readable rulers still adds a range, from 0 to 0.
QVector<Shared::DoubleInterval> ReflectionPhaseRanges(const QString &bandsPath)
{
    QVector<Shared::DoubleInterval> ranges;
    for (const auto &band : ReflectionDirectChildren(bandsPath)) {
        const double first =
            readBandRulerPosition(band->getPath(), QStringLiteral("first_ruler_pos"));
        const double second =
            readBandRulerPosition(band->getPath(), QStringLiteral("second_ruler_pos"));
        ranges.append({std::min(first, second), std::max(first, second), 0});
    }
    return ranges;
}

// The entry is used without a check, so it must not be null. Each call adds another element and
// leaves earlier requests in place.
void AppendReflectionRequest(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry,
    const QStringList &shots, const QVector<Shared::DoubleInterval> &phaseRanges, const int ratio,
    const qulonglong deadTime)
{
    ReflectionRequest request;
    request.setValue(ReflectionRequestNames::ShotDataRefs, shots);
    request.setValue(ReflectionRequestNames::PhaseRanges, phaseRanges);
    request.setValue(ReflectionRequestNames::Ratio, ratio);
    request.setValue(ReflectionRequestNames::ReflectionDeadTime, deadTime);
    entry->getManipulationInterface()->appendDataElement(
        CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
        QVariant::fromValue(request), Bramlet::Notification::AnyCreatePoint);
}

} // namespace LayoutElements::Analysis
