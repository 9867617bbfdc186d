#pragma once

#include <CommonDRELM/CountedRecordStream.h>
#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/DataEntryParser.h>
#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/DataEntryRawData.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace CommonDRELM {

// Registers the meta types of the entry base and the stream operators of the value types that
// entries hold. Runs when the library loads; later calls do nothing.
TRASTOR_EXPORT void RegisterDataEntryBaseTypes();

// The parser key of an entry type: its category and version, "<category>_<version>".
template<typename T> QString DataEntryParserKey()
{
    return QStringLiteral("%1_%2").arg(T::Category(), T::Version());
}

// Hands T's parser to the data repository under the key.
template<typename T> void RegisterDataEntryParserKey(const QString &parserKey)
{
    DataEntryParserRegistry::getInstance()->registerParser(
        parserKey, [] { return std::make_shared<DataEntryParser<T>>(); });
}

namespace DataEntryTypeRegistrationDetail {

// The smallest stream form of an entry: an empty GUID and a count of records.
constexpr qint64 SmallestEntryBytes = 4 + 8;

template<typename From, typename To, typename Function>
void RegisterConverterOnce(Function function)
{
    if (!QMetaType::hasRegisteredConverterFunction<From, To>())
        QMetaType::registerConverter<From, To>(function);
}

// A copy of the pointed entry when it is a T, else T's defaults.
template<typename T, typename Pointer> T EntryFromBasePointer(const Pointer &pointer)
{
    if (const auto entry = std::dynamic_pointer_cast<const T>(pointer))
        return *entry;
    return T();
}

template<typename T, typename Pointer> T EntryFromPointer(const Pointer &pointer)
{
    return pointer ? T(*pointer) : T();
}

} // namespace DataEntryTypeRegistrationDetail

// Makes entry type T usable: T and QList<T> stream as raw data inside QVariant values, T, its
// pointers and the base's pointers convert into each other, and T's parser goes to the data
// repository under T's parser key. T declares its meta types with Q_DECLARE_METATYPE under
// their qualified names (T, its Ptr and ConstPtr aliases); the names of T and QList<T> are part
// of the stored format.
template<typename T> void RegisterEntryType()
{
    using Ptr = std::shared_ptr<T>;
    using ConstPtr = std::shared_ptr<const T>;
    namespace Detail = DataEntryTypeRegistrationDetail;

    RegisterDataEntryBaseTypes();
    qRegisterMetaType<T>();
    qRegisterMetaTypeStreamOperators<T>();
    RegisterCountedListStreamOperators<QList<T>, Detail::SmallestEntryBytes>();
    qRegisterMetaType<Ptr>();
    qRegisterMetaType<ConstPtr>();

    Detail::RegisterConverterOnce<T, DataEntry>([](const T &entry) { return DataEntry(entry); });
    Detail::RegisterConverterOnce<Ptr, ConstPtr>([](const Ptr &entry) { return ConstPtr(entry); });
    Detail::RegisterConverterOnce<Ptr, DataEntryPtr>(
        [](const Ptr &entry) { return DataEntryPtr(entry); });
    Detail::RegisterConverterOnce<Ptr, DataEntryConstPtr>(
        [](const Ptr &entry) { return DataEntryConstPtr(entry); });
    Detail::RegisterConverterOnce<ConstPtr, DataEntryConstPtr>(
        [](const ConstPtr &entry) { return DataEntryConstPtr(entry); });
    Detail::RegisterConverterOnce<Ptr, T>(
        [](const Ptr &entry) { return Detail::EntryFromPointer<T>(entry); });
    Detail::RegisterConverterOnce<ConstPtr, T>(
        [](const ConstPtr &entry) { return Detail::EntryFromPointer<T>(entry); });
    Detail::RegisterConverterOnce<T, Ptr>(
        [](const T &entry) { return std::make_shared<T>(entry); });
    Detail::RegisterConverterOnce<T, ConstPtr>(
        [](const T &entry) { return std::make_shared<const T>(entry); });
    Detail::RegisterConverterOnce<DataEntryPtr, T>(
        [](const DataEntryPtr &entry) { return Detail::EntryFromBasePointer<T>(entry); });
    Detail::RegisterConverterOnce<DataEntryConstPtr, T>(
        [](const DataEntryConstPtr &entry) { return Detail::EntryFromBasePointer<T>(entry); });
    Detail::RegisterConverterOnce<T, DataEntryPtr>(
        [](const T &entry) { return DataEntryPtr(std::make_shared<T>(entry)); });
    Detail::RegisterConverterOnce<T, DataEntryConstPtr>(
        [](const T &entry) { return DataEntryConstPtr(std::make_shared<const T>(entry)); });

    RegisterDataEntryParserKey<T>(DataEntryParserKey<T>());
}

// The static object of an entry type that registers it when its library loads. With a second
// category, T's parser also reads the elements stored under "<second category>_<version>".
template<typename T> struct DataEntryTypeSelfRegistration
{
    DataEntryTypeSelfRegistration() { RegisterEntryType<T>(); }
    explicit DataEntryTypeSelfRegistration(const QString &secondCategory)
    {
        RegisterEntryType<T>();
        RegisterDataEntryParserKey<T>(QStringLiteral("%1_%2").arg(secondCategory, T::Version()));
    }
};

} // namespace CommonDRELM
