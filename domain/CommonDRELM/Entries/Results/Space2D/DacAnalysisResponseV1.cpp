#include "CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h"

#include <CommonDRELM/DataEntryRawData.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/AnalysisResponsePropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisRequestV1.h>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

using AnalysisReflectionCandidate = DacAnalysisResponseV1::ReflectionCandidate;

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacAnalysisResponseV1>
    DacAnalysisResponseV1Registration;

void WriteReflectionCandidate(QDataStream &stream, const AnalysisReflectionCandidate &candidate)
{
    stream << candidate.leadingFlag << candidate.signalPeak << candidate.reflectionPeak
           << qint64(candidate.window.lower) << qint64(candidate.window.upper)
           << candidate.window.borderFlags << candidate.windowSamples << candidate.dampingCurve
           << candidate.calibrationDampingCurve;
}

void ReadReflectionCandidate(QDataStream &stream, AnalysisReflectionCandidate &candidate)
{
    qint64 lower = 0;
    qint64 upper = 0;
    stream >> candidate.leadingFlag >> candidate.signalPeak >> candidate.reflectionPeak >> lower >>
        upper >> candidate.window.borderFlags >> candidate.windowSamples >>
        candidate.dampingCurve >> candidate.calibrationDampingCurve;
    candidate.window.lower = quint64(lower);
    candidate.window.upper = quint64(upper);
}

} // namespace

DacAnalysisResponseV1::ReflectionCandidate::ReflectionCandidate() = default;

DacAnalysisResponseV1::ReflectionCandidate::ReflectionCandidate(const ReflectionCandidate &other) =
    default;

DacAnalysisResponseV1::ReflectionCandidate::ReflectionCandidate(
    ReflectionCandidate &&other) noexcept = default;

DacAnalysisResponseV1::ReflectionCandidate &
DacAnalysisResponseV1::ReflectionCandidate::operator=(const ReflectionCandidate &other) = default;

DacAnalysisResponseV1::ReflectionCandidate &DacAnalysisResponseV1::ReflectionCandidate::operator=(
    ReflectionCandidate &&other) noexcept = default;

DacAnalysisResponseV1::ReflectionCandidate::~ReflectionCandidate() = default;

DacAnalysisResponseV1::DacAnalysisResponseV1()
    : DataEntry(Guid(), AnalysisResponsePropertyNames::Reference,
                AnalysisResponsePropertyNames::ShotDataRef,
                AnalysisResponsePropertyNames::PeriodIndex,
                AnalysisResponsePropertyNames::PeriodBeginSampleIndex,
                AnalysisResponsePropertyNames::PeriodEndSampleIndex,
                AnalysisResponsePropertyNames::SearchedPhaseRanges,
                AnalysisResponsePropertyNames::ReflectionCandidates)
{}

QString DacAnalysisResponseV1::Category()
{
    return QStringLiteral("drelm_dac_analysis_response");
}

QString DacAnalysisResponseV1::Version()
{
    return QStringLiteral("v1");
}

QString DacAnalysisResponseV1::Guid()
{
    return QStringLiteral("{C127A524-6D28-1014-9CDB-D50BAED66B7C}");
}

QDataStream &operator<<(QDataStream &stream,
                        const QVector<DacAnalysisResponseV1::ReflectionCandidate> &candidates)
{
    return Shared::WriteStreamVector(stream, candidates, WriteReflectionCandidate);
}

QDataStream &operator>>(QDataStream &stream,
                        QVector<DacAnalysisResponseV1::ReflectionCandidate> &candidates)
{
    return Shared::ReadStreamVector(stream, candidates, ReadReflectionCandidate);
}

QString DacAnalysisResponseV1::reference() const
{
    return value(AnalysisResponsePropertyNames::Reference);
}

void DacAnalysisResponseV1::setReference(const QString &value)
{
    setValue(AnalysisResponsePropertyNames::Reference, value);
}

QString DacAnalysisResponseV1::shotDataRef() const
{
    return value(AnalysisResponsePropertyNames::ShotDataRef);
}

void DacAnalysisResponseV1::setShotDataRef(const QString &value)
{
    setValue(AnalysisResponsePropertyNames::ShotDataRef, value);
}

int DacAnalysisResponseV1::periodIndex() const
{
    return value(AnalysisResponsePropertyNames::PeriodIndex);
}

void DacAnalysisResponseV1::setPeriodIndex(const int value)
{
    setValue(AnalysisResponsePropertyNames::PeriodIndex, value);
}

qlonglong DacAnalysisResponseV1::periodBeginSampleIndex() const
{
    return value(AnalysisResponsePropertyNames::PeriodBeginSampleIndex);
}

void DacAnalysisResponseV1::setPeriodBeginSampleIndex(const qlonglong value)
{
    setValue(AnalysisResponsePropertyNames::PeriodBeginSampleIndex, value);
}

qlonglong DacAnalysisResponseV1::periodEndSampleIndex() const
{
    return value(AnalysisResponsePropertyNames::PeriodEndSampleIndex);
}

void DacAnalysisResponseV1::setPeriodEndSampleIndex(const qlonglong value)
{
    setValue(AnalysisResponsePropertyNames::PeriodEndSampleIndex, value);
}

QVector<Shared::DoubleInterval> DacAnalysisResponseV1::searchedPhaseRanges() const
{
    return value(AnalysisResponsePropertyNames::SearchedPhaseRanges);
}

void DacAnalysisResponseV1::setSearchedPhaseRanges(const QVector<Shared::DoubleInterval> &value)
{
    setValue(AnalysisResponsePropertyNames::SearchedPhaseRanges, value);
}

QVector<DacAnalysisResponseV1::ReflectionCandidate>
DacAnalysisResponseV1::reflectionCandidates() const
{
    return value(AnalysisResponsePropertyNames::ReflectionCandidates);
}

void DacAnalysisResponseV1::setReflectionCandidates(const QVector<ReflectionCandidate> &value)
{
    setValue(AnalysisResponsePropertyNames::ReflectionCandidates, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
