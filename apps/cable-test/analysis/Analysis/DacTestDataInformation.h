#pragma once

#include <CommonDRELM/DAC/EntryTypeInstanceInfo.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QSharedData>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
}

namespace Analysis {

// The shots of one test, sorted by time, and per data category the entries that hold the test's
// further data. Filled while a test file is parsed and read from several threads: every operation
// holds the recursive mutex while it touches the fields and releases it before it asks the data
// repository.
class DacTestDataInformation
{
public:
    using ShotRecord =
        CommonDRELM::DAC::utils::EntryTypeInstanceInfo<CommonDRELM::Entries::Test::ShotV1>;
    using ElementPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>;

    DacTestDataInformation();
    DacTestDataInformation(const DacTestDataInformation &other);
    DacTestDataInformation &operator=(const DacTestDataInformation &other);
    virtual ~DacTestDataInformation();

    // Ignored without element or entry uuid; no duplicate check. In time proportional to the
    // records behind the new one: none for a shot later than all others.
    void addShot(const ShotRecord &shot);
    // As addShot for each, with one sort for all of them.
    void addShots(const QList<ShotRecord> &shots);
    void addCategoryEntry(const QString &category, const QString &entryUuid);

    int getShotCount() const;
    // By ascending time stamp.
    QStringList getShotUuids() const;
    bool containsShot(const QString &shotUuid) const;
    bool hasShot(const QString &shotUuid) const { return containsShot(shotUuid); }
    // A default shot / 0 for a uuid not in the list.
    CommonDRELM::Entries::Test::ShotV1 getShot(const QString &shotUuid) const;
    qint64 getShotTimestamp(const QString &shotUuid) const;
    // The shot's element in the data repository; null when the entry or element is not found.
    ElementPtr getShotElement(const QString &shotUuid) const;
    QStringList getShotEntryUuids() const;
    QHash<QString, QStringList> getCategoryEntries() const;
    // The active elements of the category's entries, entry by entry.
    QList<ElementPtr> getElements(const QString &category) const;
    bool isEmpty() const;

private:
    // The first record of the uuid; null when there is none. Called under the mutex.
    const ShotRecord *findShot(const QString &shotUuid) const;

    // The shots sorted by time, per uuid the position of its first record, and per entry the
    // uuids of its shots in the order they were added. Copies share it; a change of one that is
    // shared works on a copy of its own, taken when the others are known to have let go of it or
    // are left with the old one.
    struct ShotTable : QSharedData
    {
        std::vector<ShotRecord> records;
        QHash<QString, int> positions;
        QHash<QString, QStringList> shotUuidsByEntry;
    };

    // The table, made the object's own first. Called under the mutex.
    ShotTable &ownTable();

    mutable QMutex mutex;
    QExplicitlySharedDataPointer<ShotTable> shots;
    QHash<QString, QStringList> entryUuidsByCategory;
};

} // namespace Analysis

Q_DECLARE_METATYPE(Analysis::DacTestDataInformation)
