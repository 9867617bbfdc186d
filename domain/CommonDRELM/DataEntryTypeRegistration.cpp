#include "CommonDRELM/DataEntryTypeRegistration.h"

#include <QPointF>
#include <QVector>

namespace CommonDRELM {
namespace {

template<typename T> void RegisterValueTypeStreamOperators()
{
    qRegisterMetaType<T>();
    qRegisterMetaTypeStreamOperators<T>();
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
        RegisterValueTypeStreamOperators<QVector<double>>();
        RegisterValueTypeStreamOperators<QVector<int>>();
        RegisterValueTypeStreamOperators<QVector<QPointF>>();
        RegisterValueTypeStreamOperators<QList<double>>();
        RegisterValueTypeStreamOperators<QList<uchar>>();
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace CommonDRELM
