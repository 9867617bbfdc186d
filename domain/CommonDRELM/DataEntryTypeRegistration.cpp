#include "CommonDRELM/DataEntryTypeRegistration.h"

#include "CommonDRELM/CountedRecordStream.h"

#include <QPoint>
#include <QPointF>
#include <QVector>

namespace CommonDRELM {
namespace {

// Qt's list form, read all or nothing; each element takes its own size.
template<typename List> void RegisterElementSizedListStreamOperators()
{
    using Element = typename List::value_type;
    static_assert(sizeof(Element) == 1 || sizeof(Element) == 4 || sizeof(Element) == 8,
                  "streamed at their size");
    RegisterCountedListStreamOperators<List, qint64(sizeof(Element))>();
}

} // namespace

void RegisterDataEntryBaseTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<DataEntry>();
        qRegisterMetaType<DataEntryPtr>();
        qRegisterMetaType<DataEntryConstPtr>();
        QMetaType::registerConverter<DataEntryPtr, DataEntryConstPtr>(
            [](const DataEntryPtr &entry) { return DataEntryConstPtr(entry); });
        RegisterElementSizedListStreamOperators<QVector<double>>();
        RegisterElementSizedListStreamOperators<QVector<int>>();
        RegisterElementSizedListStreamOperators<QVector<bool>>();
        RegisterElementSizedListStreamOperators<QList<double>>();
        RegisterElementSizedListStreamOperators<QList<uchar>>();
        // A point is two doubles, an integer point two 32-bit integers.
        RegisterCountedListStreamOperators<QVector<QPointF>, 16>();
        RegisterCountedListStreamOperators<QVector<QPoint>, 8>();
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace CommonDRELM
