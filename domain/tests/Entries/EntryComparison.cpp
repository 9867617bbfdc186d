#include "Entries/EntryComparison.h"

namespace TrastorTests {
namespace {

template<typename T> bool SameValues(const QVariant &left, const QVariant &right)
{
    return left.value<T>() == right.value<T>();
}

template<typename Entry> bool SameEntryLists(const QVariant &left, const QVariant &right)
{
    const auto first = left.value<QList<Entry>>();
    const auto second = right.value<QList<Entry>>();
    if (first.size() != second.size())
        return false;
    for (int index = 0; index < first.size(); ++index)
        if (!EntriesEqual(first.at(index), second.at(index)))
            return false;
    return true;
}

} // namespace

bool ValuesEqual(const QVariant &left, const QVariant &right)
{
    const int type = left.userType();
    if (type != right.userType())
        return false;
    if (type == qMetaTypeId<InnerEntryV1>() || type == qMetaTypeId<OuterEntryV1>() ||
        type == qMetaTypeId<OtherEntryV1>())
        return EntriesEqual(CommonDRELM::DataEntry::FromVariant(left),
                            CommonDRELM::DataEntry::FromVariant(right));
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
    return left == right;
}

bool EntriesEqual(const CommonDRELM::DataEntry &left, const CommonDRELM::DataEntry &right)
{
    if (left.getGuid() != right.getGuid() || left.getPropertyNames() != right.getPropertyNames())
        return false;
    for (const QString &name : left.getPropertyNames())
        if (!ValuesEqual(left.get(name), right.get(name)))
            return false;
    return true;
}

} // namespace TrastorTests
