#include "CommonDRELM/DataEntryTypeRegistration.h"

#include "CommonDRELM/CountedRecordStream.h"

#include <QPointF>
#include <QVector>

namespace CommonDRELM {
namespace {

template<typename T> void RegisterValueTypeStreamOperators()
{
    qRegisterMetaType<T>();
    qRegisterMetaTypeStreamOperators<T>();
}

// Qt's vector form (a 32-bit count, then the elements), read all or nothing; a count that the
// remaining bytes cannot hold (each element takes its own size) is damage, found before anything
// is reserved.
template<typename T> void SaveGuardedVector(QDataStream &stream, const void *vector)
{
    stream << *static_cast<const QVector<T> *>(vector);
}

template<typename T> void LoadGuardedVector(QDataStream &stream, void *vector)
{
    ReadCountedRecords(stream, *static_cast<QVector<T> *>(vector), qint64(sizeof(T)),
                       [](QDataStream &in, T &element) { in >> element; });
}

template<typename T> void RegisterGuardedVectorStreamOperators()
{
    static_assert(sizeof(T) == 1 || sizeof(T) == 4 || sizeof(T) == 8, "streamed at their size");
    QMetaType::registerStreamOperators(qRegisterMetaType<QVector<T>>(), SaveGuardedVector<T>,
                                       LoadGuardedVector<T>);
}

// Entries' values of these types travel in raw data; their stream operators are there from the
// moment the library is loaded, whichever entries a process builds.
[[maybe_unused]] const bool DataEntryBaseTypesRegistered = [] {
    RegisterDataEntryBaseTypes();
    return true;
}();

} // namespace

void RegisterDataEntryBaseTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<DataEntry>();
        qRegisterMetaType<DataEntryPtr>();
        qRegisterMetaType<DataEntryConstPtr>();
        QMetaType::registerConverter<DataEntryPtr, DataEntryConstPtr>(
            [](const DataEntryPtr &entry) { return DataEntryConstPtr(entry); });
        RegisterGuardedVectorStreamOperators<double>();
        RegisterGuardedVectorStreamOperators<int>();
        RegisterGuardedVectorStreamOperators<bool>();
        RegisterValueTypeStreamOperators<QVector<QPointF>>();
        RegisterValueTypeStreamOperators<QList<double>>();
        RegisterValueTypeStreamOperators<QList<uchar>>();
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace CommonDRELM
