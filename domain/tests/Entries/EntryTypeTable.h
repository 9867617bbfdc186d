#pragma once

#include "Entries/EntryComparison.h"
#include "Entries/ParserRoundTrip.h"
#include "Entries/TestEntries.h"

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/DataEntryParser.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPair>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace TrastorTests {

// One entry type: what names it in the stored form, its properties with their defaults, and an
// entry of it with every value other than its default.
struct EntryTypeRow
{
    QString metaTypeName;
    QString guid;
    QString category;
    QString version;
    QStringList properties;
    QVariantList defaults;
    std::function<CommonDRELM::DataEntry()> fresh;
    std::function<CommonDRELM::DataEntry()> filled;
    // Checks the type's static names, meta types and parser against the row.
    std::function<void(const EntryTypeRow &)> checkType;
    // A round trip of the entry through the type's parser; a foreign GUID gives the defaults.
    std::function<CommonDRELM::DataEntry(const CommonDRELM::DataEntry &)> roundTrip;
    std::function<CommonDRELM::DataEntry(const QByteArray &)> read;
};

template<typename T>
inline EntryTypeRow MakeEntryTypeRow(const char *guid, const char *category, const char *version,
                                     const QList<QPair<QString, QVariant>> &properties,
                                     const std::function<void(T &)> &fill)
{
    EntryTypeRow row;
    row.metaTypeName = QString::fromLatin1(QMetaType::typeName(qMetaTypeId<T>()));
    row.guid = QString::fromLatin1(guid);
    row.category = QString::fromLatin1(category);
    row.version = QString::fromLatin1(version);
    for (const auto &property : properties) {
        row.properties << property.first;
        row.defaults << property.second;
    }
    row.fresh = [] { return CommonDRELM::DataEntry(T()); };
    row.filled = [fill] {
        T entry;
        fill(entry);
        return CommonDRELM::DataEntry(entry);
    };
    row.checkType = [](const EntryTypeRow &expected) {
        EXPECT_EQ(T::Guid(), expected.guid);
        EXPECT_EQ(T().getGuid(), expected.guid);
        EXPECT_EQ(T::Category(), expected.category);
        EXPECT_EQ(T::Version(), expected.version);
        EXPECT_EQ(CommonDRELM::DataEntryParserKey<T>(),
                  expected.category + QLatin1Char('_') + expected.version);
        const QString name = expected.metaTypeName;
        EXPECT_EQ(QMetaType::type(name.toLatin1()), qMetaTypeId<T>());
        EXPECT_EQ(QMetaType::type((name + "Ptr").toLatin1()), qMetaTypeId<std::shared_ptr<T>>());
        EXPECT_EQ(QMetaType::type((name + "ConstPtr").toLatin1()),
                  qMetaTypeId<std::shared_ptr<const T>>());
        EXPECT_EQ(QMetaType::type(("QList<" + name + ">").toLatin1()), qMetaTypeId<QList<T>>());
        EXPECT_TRUE(QVariant::fromValue(std::make_shared<T>())
                        .template canConvert<CommonDRELM::DataEntryConstPtr>());
    };
    row.roundTrip = [](const CommonDRELM::DataEntry &entry) {
        T typed;
        for (const QString &name : entry.getPropertyNames())
            typed.set(name, entry.get(name));
        const auto parsed = ReadThroughParser<T>(WriteThroughParser(typed));
        return parsed ? CommonDRELM::DataEntry(*parsed) : CommonDRELM::DataEntry();
    };
    row.read = [](const QByteArray &raw) {
        const auto parsed = ReadThroughParser<T>(raw);
        return parsed ? CommonDRELM::DataEntry(*parsed) : CommonDRELM::DataEntry();
    };
    return row;
}

// The rows name these meta types in this order; each type has its names, meta types, property
// names and defaults as its row says.
inline void ExpectEntryTypes(const QList<EntryTypeRow> &rows, const QStringList &expectedNames)
{
    ASSERT_EQ(rows.size(), expectedNames.size());
    for (int index = 0; index < rows.size(); ++index) {
        const EntryTypeRow &row = rows.at(index);
        SCOPED_TRACE(row.metaTypeName.toStdString());
        EXPECT_EQ(row.metaTypeName, expectedNames.at(index));
        row.checkType(row);
        const CommonDRELM::DataEntry entry = row.fresh();
        EXPECT_FALSE(entry.isDefault());
        EXPECT_EQ(entry.getPropertyNames(), row.properties);
        for (int property = 0; property < row.properties.size(); ++property) {
            const QString &name = row.properties.at(property);
            EXPECT_TRUE(ValuesEqual(entry.get(name), row.defaults.at(property)))
                << name.toStdString() << " holds " << entry.get(name).typeName();
        }
    }
}

// Filled and fresh entries come back whole through their parser; raw data of another type
// give the defaults.
inline void ExpectRoundTrips(const QList<EntryTypeRow> &rows)
{
    const QByteArray foreign = WriteThroughParser(MakeInner(QStringLiteral("foreign"), 9.0));
    for (const EntryTypeRow &row : rows) {
        SCOPED_TRACE(row.metaTypeName.toStdString());
        const CommonDRELM::DataEntry fresh = row.fresh();
        const CommonDRELM::DataEntry filled = row.filled();
        for (const QString &name : row.properties)
            EXPECT_FALSE(ValuesEqual(filled.get(name), fresh.get(name)))
                << name.toStdString() << " is still at its default";
        EXPECT_TRUE(EntriesEqual(row.roundTrip(filled), filled));
        EXPECT_TRUE(EntriesEqual(row.roundTrip(fresh), fresh));
        EXPECT_TRUE(EntriesEqual(row.read(foreign), fresh));
    }
}

// No property is searchable or has an icon; a property shows the caption keyed
// "<class>/<property>", or else its name.
inline void ExpectPlainPropertiesWithCaptions(const QList<EntryTypeRow> &rows,
                                              const QMap<QString, QString> &captions)
{
    for (const EntryTypeRow &row : rows) {
        const CommonDRELM::DataEntry entry = row.fresh();
        for (const QString &name : row.properties) {
            const QString key = row.metaTypeName.section(QStringLiteral("::"), -1) + "/" + name;
            const CommonDRELM::DataEntryProperty property = entry.getProperty(name);
            EXPECT_FALSE(property.isSearchable()) << key.toStdString();
            EXPECT_TRUE(property.getIcon().isNull()) << key.toStdString();
            EXPECT_EQ(property.getDescription(), captions.value(key, name)) << key.toStdString();
        }
    }
}

} // namespace TrastorTests
