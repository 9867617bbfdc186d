#pragma once

#include <CommonDRELM/DateTimeClock.h>

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/StorageInterface.h>

#include <QHash>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {
class SampleInformationV1;
}

namespace Analysis::utils {

// The entry information of a storage: entry uuid to (classification, name).
using EntryInformation = QHash<QString, QPair<QString, QString>>;

// The uuid of the first entry, in the hash's order, whose classification and name equal the
// given ones (case-sensitive); empty when there is none.
QString FindClassificationName(const QString &classification, const QString &name,
                               const EntryInformation &information);

// The catalogue entry (name "drelm") of the classification in the storage: found through the
// storage's entry information (loaded when it is not and waited for, blocking, up to the
// time-out; up to 100 ms for a time-out of 0 or less), or created as a persistent custom entry with
// the detail "<classification>_<version>" and no capacity limit. Null without repository or
// storage, or when neither works.
std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> GetOrCreateCatalogueEntry(
    const std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> &repository,
    const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage,
    const QString &classification, const QString &version, const qint64 &timeoutMs,
    const Bramlet::AppData::LoadDataHint &hint);

// The repository the framework offers to every visitor.
std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> StorageHelpersRepository();

template<typename T>
std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> getOrCreateStorageEntry(
    const std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> &repository,
    const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage,
    const qint64 &timeoutMs, const Bramlet::AppData::LoadDataHint &hint)
{
    return GetOrCreateCatalogueEntry(repository, storage, T::Category(), T::Version(), timeoutMs,
                                     hint);
}

// Appends the value to the storage's catalogue entry of T, stamped now, and waits until the
// element exists; its uuid, empty without entry.
template<typename T>
QString
appendEntryElement(const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage,
                   const T &value)
{
    const auto entry = getOrCreateStorageEntry<T>(StorageHelpersRepository(), storage, 0,
                                                  Bramlet::AppData::LoadNoData);
    if (!entry)
        return QString();
    return entry->getManipulationInterface()->appendDataElement(
        CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
        QVariant::fromValue(value), Bramlet::Notification::PostCreate);
}

// The same for the entries an import stores.
template<typename T>
QString
AppendEntryToStorage(const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage,
                     const T &entry)
{
    return appendEntryElement(storage, entry);
}

// Texts of the earlier program that begin with "//" are the base64 of their bytes (characters
// outside the alphabet skipped): UTF-16 little endian behind the mark FF FE, else UTF-8 up to
// the first zero byte. Those of the listed keys are replaced by their plain text; other values
// stay.
void decodeEncodedTexts(QHash<QString, QVariant> &container, const QStringList &keys);
// The plain text of one base64 text as above, without the "//" test.
QString decodeEncodedText(const QString &text);
void decodeEncodedTexts(QMap<QString, QVariant> &container, const QStringList &keys);
// The same for every key of a section.
inline void DecodeSectionValues(QHash<QString, QVariant> &section)
{
    decodeEncodedTexts(section, section.keys());
}
inline void DecodeSectionValues(QMap<QString, QVariant> &section)
{
    decodeEncodedTexts(section, section.keys());
}

// A copy of base in which every key of overlay takes the overlay's value when the predicate
// accepts the base's value (invalid when base lacks the key), else the base's value.
QMap<QString, QVariant> mergeProperties(const QMap<QString, QVariant> &base,
                                        const QMap<QString, QVariant> &overlay,
                                        const std::function<bool(const QVariant &)> &predicate);

// mergeProperties with the override section as the base: every key of baseSection takes the base
// value when the predicate calls the override's value (invalid when it lacks the key) empty.
QMap<QString, QVariant> MergeSection(const QMap<QString, QVariant> &overrideSection,
                                     const QMap<QString, QVariant> &baseSection,
                                     const std::function<bool(const QVariant &)> &predicate);

// Stores the values, truncated to whole numbers, as the samples with their statistics.
bool FillSampleInformation(CommonDRELM::Entries::Results::Space2D::SampleInformationV1 &information,
                           const QVector<double> &values);

} // namespace Analysis::utils
