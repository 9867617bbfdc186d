#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/DataEntryRawData.h>
#include <CommonDRELM/Export.h>

#include <Bramlet/AppData/Interfaces/DataElementParserInterface.h>

#include <QByteArray>
#include <QVariant>

#include <memory>
#include <type_traits>

namespace CommonDRELM {

// What an element without raw data parses to: the entry's defaults. An entry type whose
// reading adds to what it reads overloads this for its own type, in its own namespace.
inline void ReadEmptyRawData(DataEntry &)
{}

// Logs that convertToRawData got a value that holds no entry.
TRASTOR_EXPORT void WarnDataEntryParserInvalidValue(const QVariant &value);

// The data repository's parser of the elements of one entry type T: a value holding a T (by
// value or through a pointer, of T or of the base) becomes T's raw data, and raw data becomes a
// QVariant holding a new std::shared_ptr<T>. Stateless; any thread may use it.
// The bytes are a QDataStream at version Qt 5.15, big-endian: GUID, qint64 count, then per
// property name, value (QVariant), searchable, icon, caption. Records are written in declaration
// order (readers match by name); the icon slot always holds the null icon's form and an icon
// found there is skipped unbuilt (parsers run on the repository's threads, where no pixmap may
// be made); a foreign GUID still has its records read and dropped, so an enclosing entry stays
// in step; the first damaged record ends the read and keeps its default, as do those after it,
// with one warning; values of Qt GUI types are refused as damage; a value without stream
// operators fails the write, so nothing is stored that no reader can get past. Writing and
// reading reuse one stream per thread; nested use on a thread gets a fresh one.
template<typename T, typename Base = DataEntry>
class DataEntryParser : public Bramlet::AppData::Interfaces::DataElementParserInterface
{
    static_assert(std::is_base_of<Base, T>::value, "a parser reads entries");

public:
    QByteArray convertToRawData(const std::shared_ptr<QVariant> &data) override
    {
        if (!data)
            return QByteArray();
        // T, std::shared_ptr<T> and std::shared_ptr<const T> convert to the const pointer.
        if (data->canConvert<std::shared_ptr<const T>>()) {
            const auto entry = data->value<std::shared_ptr<const T>>();
            return entry ? DataEntryRawData::Write(*entry) : QByteArray();
        }
        // A base pointer converts to T: a copy of a T, else T's defaults.
        if (data->canConvert<T>())
            return DataEntryRawData::Write(data->value<T>());
        WarnDataEntryParserInvalidValue(*data);
        return QByteArray();
    }

    std::shared_ptr<QVariant> convertFromRawData(const QByteArray &rawData) override
    {
        QString damage;
        return convertFromRawDataNotingDamage(rawData, damage);
    }

    std::shared_ptr<QVariant> convertFromRawDataNotingDamage(const QByteArray &rawData,
                                                             QString &damage) override
    {
        const auto entry = std::make_shared<T>();
        damage.clear();
        // The overloads of T's own load operator and ReadEmptyRawData, when it has them, are
        // chosen here.
        if (rawData.isEmpty())
            ReadEmptyRawData(*entry);
        else if (!DataEntryRawData::Read(rawData,
                                         [&entry](QDataStream &stream) { stream >> *entry; }))
            damage = DataEntryRawData::Damage(*entry);
        return std::make_shared<QVariant>(QVariant::fromValue(entry));
    }
};

} // namespace CommonDRELM
