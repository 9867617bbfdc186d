/*
 * Decides whether two entries, or two variants taken from their properties, are equal by content.
 * EntriesEqual compares GUIDs and property names, then passes the two values of a name to
 * ValuesEqual. That function picks a comparison by metatype id and calls EntriesEqual again for
 * nested entries, so the two recurse as deep as the entries are nested. The container helpers
 * unpack both variants to one type and rely on ValuesEqual having matched the types first. Nothing
 * is kept between calls.
 */
#include "Entries/EntryComparison.h"

#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleData.h>
#include <CommonDRELM/Tools/CircularBuffer.h>

#include <Shared/Interval.h>

#include <algorithm>

namespace TrastorTests {
namespace {

// value<T>() returns a default T for a variant it cannot convert, so two variants of a wrong type
// would count as equal here. The caller has to match the types first.
template<typename T> bool SameValues(const QVariant &left, const QVariant &right)
{
    return left.value<T>() == right.value<T>();
}

template<typename Entry> bool SameEntryLists(const QVariant &left, const QVariant &right)
{
    const auto first = left.value<QList<Entry>>();
    const auto second = right.value<QList<Entry>>();
    // With unequal sizes second.at(index) could run past the end, so the loop starts after this
    // check.
    if (first.size() != second.size())
        return false;
    for (int index = 0; index < first.size(); ++index)
        if (!EntriesEqual(first.at(index), second.at(index)))
            return false;
    return true;
}

using ComparedCandidate =
    CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate;

// The fields are listed by hand: one added to ReflectionCandidate stays out of the comparison
// until it is added here. Nested entries go through EntriesEqual, the other fields through their
// own operator==.
bool SameCandidate(const ComparedCandidate &left, const ComparedCandidate &right)
{
    return left.leadingFlag == right.leadingFlag &&
           EntriesEqual(left.signalPeak, right.signalPeak) &&
           EntriesEqual(left.reflectionPeak, right.reflectionPeak) &&
           left.distanceCheck == right.distanceCheck &&
           left.classification == right.classification &&
           left.windowSpectrum == right.windowSpectrum &&
           left.calibrationSpectrum == right.calibrationSpectrum && left.window == right.window &&
           EntriesEqual(left.windowSamples, right.windowSamples) &&
           left.searchRange == right.searchRange &&
           EntriesEqual(left.dampingCurve, right.dampingCurve) &&
           left.hasCalibration == right.hasCalibration &&
           left.hasMalformedSamples == right.hasMalformedSamples &&
           EntriesEqual(left.calibrationDampingCurve, right.calibrationDampingCurve) &&
           EntriesEqual(left.calibrationSamples, right.calibrationSamples) &&
           EntriesEqual(left.calibrationSignalPeak, right.calibrationSignalPeak) &&
           EntriesEqual(left.calibrationReflectionPeak, right.calibrationReflectionPeak) &&
           left.travelTimeLocation == right.travelTimeLocation;
}

using ComparedPeriods = QVector<CommonDRELM::Entries::Results::Space2D::PeriodV2Ptr>;

// Periods compared by what they hold; a null period equals only a null one.
bool SamePeriods(const QVariant &left, const QVariant &right)
{
    const auto first = left.value<ComparedPeriods>();
    const auto second = right.value<ComparedPeriods>();
    // This form of std::equal takes both ends and returns false for lists of unequal length, so no
    // size check is needed.
    return std::equal(first.begin(), first.end(), second.begin(), second.end(),
                      [](const auto &one, const auto &other) {
                          // The periods are dereferenced when both pointers are set. Otherwise the
                          // pointers themselves are compared, which avoids reading through a null.
                          return one && other ? EntriesEqual(*one, *other) : one == other;
                      });
}

bool SameRings(const QVariant &left, const QVariant &right)
{
    const auto first = left.value<CommonDRELM::Tools::CircularBuffer<double>>();
    const auto second = right.value<CommonDRELM::Tools::CircularBuffer<double>>();
    // Capacity counts as well as content: two rings holding the same three values, one with room
    // for 4 and one for 8, are unequal.
    if (first.capacity() != second.capacity() || first.size() != second.size())
        return false;
    for (quint32 index = 0; index < first.size(); ++index)
        if (first.at(index) != second.at(index))
            return false;
    return true;
}

bool SameCandidates(const QVariant &left, const QVariant &right)
{
    const auto first = left.value<QVector<ComparedCandidate>>();
    const auto second = right.value<QVector<ComparedCandidate>>();
    return std::equal(first.begin(), first.end(), second.begin(), second.end(), SameCandidate);
}

} // namespace

bool CandidatesEqual(const ComparedCandidate &left, const ComparedCandidate &right)
{
    return SameCandidate(left, right);
}

bool ValuesEqual(const QVariant &left, const QVariant &right)
{
    const int type = left.userType();
    // Samples kept plain in memory equal their stored form when its bytes are the same.
    const int plain = qMetaTypeId<CommonDRELM::Entries::Results::Space2D::PlainSampleImage>();
    // This has to come before the type check below: a plain image on one side and a byte array on
    // the other have different type ids and can still be equal.
    if (type == plain || right.userType() == plain)
        return left.toByteArray() == right.toByteArray();
    if (type != right.userType())
        return false;
    if (type == qMetaTypeId<InnerEntryV1>() || type == qMetaTypeId<OuterEntryV1>() ||
        type == qMetaTypeId<OtherEntryV1>())
        return EntriesEqual(CommonDRELM::DataEntry::FromVariant(left),
                            CommonDRELM::DataEntry::FromVariant(right));
    // Entry types of the library convert to the base; compare them property by property.
    if (type >= QMetaType::User &&
        QMetaType::hasRegisteredConverterFunction(type, qMetaTypeId<CommonDRELM::DataEntry>()))
        return EntriesEqual(CommonDRELM::DataEntry::FromVariant(left),
                            CommonDRELM::DataEntry::FromVariant(right));
    if (type == qMetaTypeId<QVector<Shared::DoubleInterval>>())
        return SameValues<QVector<Shared::DoubleInterval>>(left, right);
    if (type == qMetaTypeId<QVector<ComparedCandidate>>())
        return SameCandidates(left, right);
    if (type == qMetaTypeId<QVector<CommonDRELM::Entries::Results::Space2D::PeakData>>())
        return SameValues<QVector<CommonDRELM::Entries::Results::Space2D::PeakData>>(left, right);
    if (type == qMetaTypeId<QVector<CommonDRELM::Entries::Results::Space2D::SampleData>>())
        return SameValues<QVector<CommonDRELM::Entries::Results::Space2D::SampleData>>(left, right);
    if (type == qMetaTypeId<CommonDRELM::Tools::CircularBuffer<double>>())
        return SameRings(left, right);
    if (type == qMetaTypeId<QVector<bool>>())
        return SameValues<QVector<bool>>(left, right);
    if (type == qMetaTypeId<ComparedPeriods>())
        return SamePeriods(left, right);
    if (type == qMetaTypeId<QList<InnerEntryV1>>())
        return SameEntryLists<InnerEntryV1>(left, right);
    if (type == qMetaTypeId<QVector<double>>())
        return SameValues<QVector<double>>(left, right);
    if (type == qMetaTypeId<QVector<int>>())
        return SameValues<QVector<int>>(left, right);
    if (type == qMetaTypeId<QVector<QPointF>>())
        return SameValues<QVector<QPointF>>(left, right);
    if (type == qMetaTypeId<QList<double>>())
        return SameValues<QList<double>>(left, right);
    if (type == qMetaTypeId<QList<uchar>>())
        return SameValues<QList<uchar>>(left, right);
    // Left for types that QVariant compares by value, such as numbers and strings. A further
    // container type held in an entry needs a branch of its own above.
    return left == right;
}

bool EntriesEqual(const CommonDRELM::DataEntry &left, const CommonDRELM::DataEntry &right)
{
    // Since the names match, going through those of the left entry covers the right one too.
    // Entries without properties are equal by GUID alone.
    if (left.getGuid() != right.getGuid() || left.getPropertyNames() != right.getPropertyNames())
        return false;
    for (const QString &name : left.getPropertyNames())
        if (!ValuesEqual(left.get(name), right.get(name)))
            return false;
    return true;
}

} // namespace TrastorTests
