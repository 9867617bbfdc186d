/*
 * Finds or creates the catalogue entry that holds a type's values in a storage, and turns encoded
 * texts and settings sections into plain, merged maps. The entry templates in the header end in
 * GetOrCreateCatalogueEntry, which searches the storage's entry information first and adds an
 * entry only when nothing matches. The text functions change the caller's container in place,
 * while the merge functions leave their inputs alone and return a new map. Nothing is cached here
 * between calls.
 */
#include "StorageEntryHelpers.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/StorageManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/StorageQueryInterface.h>

#include <Utilities/FrameworkVisitor.h>

#include <QtEndian>

namespace Analysis::utils {

QString decodeEncodedText(const QString &text)
{
    // Characters outside the alphabet are skipped, as the earlier program wrote them.
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    // "//5BAA==" decodes to FF FE 41 00, which is one unit, "A".
    if (bytes.startsWith("\xFF\xFE")) {
        // Halving drops an odd last byte, and the mark alone gives an empty text.
        const int units = (bytes.size() - 2) / 2;
        QString plain(units, Qt::Uninitialized);
        for (int i = 0; i < units; ++i)
            plain[i] = QChar(qFromLittleEndian<quint16>(bytes.constData() + 2 + 2 * i));
        return plain;
    }
    // Without a zero byte indexOf gives -1, and the whole array is taken. Only this branch stops
    // at a zero; the UTF-16 one keeps zero units.
    const int end = bytes.indexOf('\0');
    return QString::fromUtf8(bytes.constData(), end < 0 ? bytes.size() : end);
}

namespace {

template<typename Container>
void DecodeEncodedTextsOf(Container &container, const QStringList &keys)
{
    for (const QString &key : keys) {
        // A missing key reads as an empty text and fails the test below, so no key is ever added.
        const QString text = container.value(key).toString();
        // "/" is the base64 digit for six set bits, so any text whose bytes start with FF FE
        // begins with "//".
        if (!text.startsWith(QLatin1String("//")))
            continue;
        container.insert(key, decodeEncodedText(text));
    }
}

} // namespace

QString FindClassificationName(const QString &classification, const QString &name,
                               const EntryInformation &information)
{
    const QPair<QString, QString> wanted(classification, name);
    // The hash is keyed by uuid, so a search by value has to walk it.
    for (auto it = information.cbegin(); it != information.cend(); ++it)
        if (it.value() == wanted)
            return it.key();
    return {};
}

std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> GetOrCreateCatalogueEntry(
    const std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> &repository,
    const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage,
    const QString &classification, const QString &version, const qint64 &timeoutMs,
    const Bramlet::AppData::LoadDataHint &hint)
{
    if (!repository || !storage)
        return nullptr;
    const auto entries = repository->getDataEntryInterface();
    EntryInformation information;
    storage->getQueryInterface()->getDataEntriesInformation(information);
    const QString uuid =
        FindClassificationName(classification, CommonDRELM::StorageEntryName, information);
    if (!uuid.isEmpty()) {
        if (auto entry = entries->getDataEntryByUuid(uuid))
            return entry;
        // A listed entry that does not arrive in time ends here and never reaches the creation
        // below, which would add a second entry of the same classification and name.
        return CommonDRELM::DAC::utils::WaitForDataEntry(entries, storage, uuid, timeoutMs, hint);
    }
    const QHash<QString, QVariant> specification{
        {QStringLiteral("classification"), classification},
        {QStringLiteral("name"), CommonDRELM::StorageEntryName},
        {QStringLiteral("category_type"), QVariant::fromValue(Bramlet::AppData::CategoryType(1))},
        {QStringLiteral("category_detail"), QStringLiteral("%1_%2").arg(classification, version)},
        {QStringLiteral("persistence"), QVariant::fromValue(Bramlet::AppData::PersistenceType(1))},
        {QStringLiteral("capacity"), 0},
    };
    return entries->addDataEntryExtended(storage->getName(), specification);
}

std::shared_ptr<Bramlet::AppData::Interfaces::RepositoryInterface> StorageHelpersRepository()
{
    return Utilities::FrameworkVisitor().getAppData();
}

void decodeEncodedTexts(QHash<QString, QVariant> &container, const QStringList &keys)
{
    DecodeEncodedTextsOf(container, keys);
}

void decodeEncodedTexts(QMap<QString, QVariant> &container, const QStringList &keys)
{
    DecodeEncodedTextsOf(container, keys);
}

QMap<QString, QVariant> mergeProperties(const QMap<QString, QVariant> &base,
                                        const QMap<QString, QVariant> &overlay,
                                        const std::function<bool(const QVariant &)> &predicate)
{
    QMap<QString, QVariant> merged = base;
    for (auto it = overlay.cbegin(); it != overlay.cend(); ++it) {
        // Read from base, not from merged, so each decision rests on the original value.
        const QVariant baseValue = base.value(it.key());
        // With a predicate that accepts invalid and empty values, base {a: "", b: 5} and overlay
        // {a: 1, b: 2, c: 3} give {a: 1, b: 5, c: 3}. A predicate that refuses invalid values
        // stores an invalid value for c.
        merged.insert(it.key(), predicate(baseValue) ? it.value() : baseValue);
    }
    return merged;
}

QMap<QString, QVariant> MergeSection(const QMap<QString, QVariant> &overrideSection,
                                     const QMap<QString, QVariant> &baseSection,
                                     const std::function<bool(const QVariant &)> &predicate)
{
    // The order of the sections decides who wins: an override of 7 stays over a base value of 9,
    // and only an empty one gives way to it.
    return mergeProperties(overrideSection, baseSection, predicate);
}

bool FillSampleInformation(CommonDRELM::Entries::Results::Space2D::SampleInformationV1 &information,
                           const QVector<double> &values)
{
    // Nothing is checked here: an empty vector is passed on too, and the result is setSampleData's
    // own.
    return information.setSampleData(values);
}

} // namespace Analysis::utils
