// The entries of PD recordings: the header with its upgrade and hardware information, the ring
// of the charge-over-time history, navigation, action and annotation elements.
#include "Entries/EntryComparison.h"
#include "Entries/ParserRoundTrip.h"
#include "Entries/PdEntryRows.h"

#include <CommonDRELM/DataEntryRawData.h>
#include <CommonDRELM/Devices/Channels/ChannelInformation.h>
#include <CommonDRELM/Entries/Recording/PdGlobalNavigationElementV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayHeaderV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayHeaderV2.h>
#include <CommonDRELM/Entries/Results/Space2D/QtUtDataV1.h>
#include <CommonDRELM/Hardware/HardwareDestination.h>
#include <CommonDRELM/PD/Recording/RecordingNames.h>
#include <CommonDRELM/Tools/CircularBuffer.h>

#include <QDataStream>
#include <QImage>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

namespace TrastorTests {
namespace {

using CommonDRELM::DataEntry;
using CommonDRELM::Entries::Recording::PdGlobalNavigationElementV1;
using CommonDRELM::Entries::Recording::PdReplayHeaderV1;
using CommonDRELM::Entries::Recording::PdReplayHeaderV1Ptr;
using CommonDRELM::Entries::Recording::PdReplayHeaderV2;
using CommonDRELM::Entries::Recording::PdReplayHeaderV2Ptr;
using CommonDRELM::Entries::Results::Space2D::QtUtDataV1;
using CommonDRELM::Tools::CircularBuffer;
namespace Hardware = CommonDRELM::Hardware;

// Gives the bytes that the ring's stream operator writes, so that tests can compare them with
// fixed hex text. PdRecordingRead is its counterpart.
QByteArray PdRecordingStreamed(const CircularBuffer<double> &ring)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The version is pinned because QDataStream's layout depends on it. PdRecordingRead must set
    // the same one, or the bytes could be read under other rules.
    stream.setVersion(QDataStream::Qt_5_15);
    stream << ring;
    return bytes;
}

// Hands back the stream status instead of asserting on it, so that the tests of damaged bytes can
// expect a failure. What the ring held before does not survive a read: a ring of capacity 2 comes
// back with capacity 5 when five values were stored.
QDataStream::Status PdRecordingRead(const QByteArray &bytes, CircularBuffer<double> &ring)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_15);
    stream >> ring;
    return stream.status();
}

// Lists the values through at(), where index 0 is the oldest value, not the first slot. The loop
// ends at size() rather than capacity(), so slots that were not filled yet stay out.
QVector<double> PdRecordingValues(const CircularBuffer<double> &ring)
{
    QVector<double> values;
    for (quint32 index = 0; index < ring.size(); ++index)
        values.append(ring.at(index));
    return values;
}

// Finds the row by its exact meta type name. A name that matches nothing gives a default row
// rather than a test failure here, so a misspelt name shows up only where the caller uses the row.
EntryTypeRow PdRecordingRow(const QString &metaTypeName)
{
    // The list is a temporary that lives as long as the loop. The row is returned as a copy, so
    // nothing refers to the list afterwards.
    for (const EntryTypeRow &row : PdEntryTypeRows())
        if (row.metaTypeName == metaTypeName)
            return row;
    return {};
}

TEST(PdRecordingNames, HeaderBlocksAndScopesHaveTheirNames)
{
    EXPECT_EQ(CommonDRELM::PD::Recording::cstrHeaderEntryName, "pd_replay_header");
    EXPECT_EQ(CommonDRELM::PD::Recording::cstrPeriodBlockCategory, "pd_replay_period_blocks");
    EXPECT_EQ(CommonDRELM::PD::Recording::cstrVoltageScopeCategory, "pd_replay_voltage_scope");
}

TEST(PdCircularBuffer, FullRingOverwritesItsOldestAndStreamsOldestFirst)
{
    // With five slots, the values 1 to 5 fill slots 0 to 4, then 6 replaces 1 in slot 0 and 7
    // replaces 2 in slot 1. The head is therefore 2, the slot of the oldest value 3, while
    // pushCount still counts the overwritten values and gives 7.
    CircularBuffer<double> ring(5);
    for (int value = 1; value <= 7; ++value)
        ring.push(value);
    EXPECT_EQ(PdRecordingValues(ring), (QVector<double>{3, 4, 5, 6, 7}));
    EXPECT_EQ(ring.head(), 2U);
    EXPECT_EQ(ring.size(), 5U);
    EXPECT_EQ(ring.pushCount(), 7);
    EXPECT_EQ(ring.newest(), 7.0);
    const QByteArray bytes = PdRecordingStreamed(ring);
    // A 32-bit big-endian count of 5, then five doubles of 8 bytes from 3.0 to 7.0, 44 bytes in
    // all. Neither the head nor the push count is stored.
    EXPECT_EQ(bytes.toHex(), "00000005"
                             "4008000000000000"
                             "4010000000000000"
                             "4014000000000000"
                             "4018000000000000"
                             "401c000000000000");
    // The capacity of 2 is too small on purpose: reading must take the capacity from the stored
    // count.
    CircularBuffer<double> read(2);
    EXPECT_EQ(PdRecordingRead(bytes, read), QDataStream::Ok);
    EXPECT_EQ(read.capacity(), 5U);
    // The values were written oldest first, so after reading the oldest sits in slot 0. The slots
    // differ from those of the source, whose head is 2, but the order seen through at() is the
    // same.
    EXPECT_EQ(read.head(), 0U);
    EXPECT_EQ(PdRecordingValues(read), PdRecordingValues(ring));

    // A copy has its own slots.
    CircularBuffer<double> copy = ring;
    // The copy is full too, so 8 pushes out its 3. If the slots were shared, the original would
    // lose its 3 as well.
    copy.push(8);
    EXPECT_EQ(PdRecordingValues(ring), (QVector<double>{3, 4, 5, 6, 7}));
    EXPECT_EQ(PdRecordingValues(copy), (QVector<double>{4, 5, 6, 7, 8}));
    // Clearing drops the values but keeps the slots, so the ring can be filled again.
    copy.clear();
    EXPECT_EQ(copy.size(), 0U);
    EXPECT_EQ(copy.capacity(), 5U);
}

TEST(PdCircularBuffer, ReadRingsShrinkToTheirValuesAndDamagedCountsLeaveNoRing)
{
    // Three values in ten slots: the stream carries the size 3, not the capacity 10. The ring that
    // is read has three slots and is already full.
    CircularBuffer<double> ring(10);
    for (const double value : {1.5, -2.0, 8.25})
        ring.push(value);
    CircularBuffer<double> read;
    EXPECT_EQ(PdRecordingRead(PdRecordingStreamed(ring), read), QDataStream::Ok);
    EXPECT_EQ(read.capacity(), 3U);
    EXPECT_EQ(PdRecordingValues(read), (QVector<double>{1.5, -2.0, 8.25}));

    // Nothing to take: a ring without slots ignores a push and streams as the count 0.
    CircularBuffer<double> empty;
    empty.push(4.0);
    EXPECT_EQ(empty.size(), 0U);
    EXPECT_EQ(PdRecordingStreamed(empty).toHex(), "00000000");

    // One double, 1.5, as the only value behind each damaged count. The count FFFFFFFF is -1 as a
    // signed number, the count 2 needs 16 bytes where 8 follow, and 2^31 - 1 doubles would take
    // about 16 GiB, so the count has to be checked against the bytes before slots are made for it.
    const QByteArray value = QByteArray::fromHex("3FF8000000000000");
    const struct
    {
        const char *name;
        QByteArray bytes;
    } damaged[] = {
        {"a negative count", QByteArray::fromHex("FFFFFFFF") + value},
        {"a count beyond the values", QByteArray::fromHex("00000002") + value},
        {"count 2^31 - 1", QByteArray::fromHex("7FFFFFFF") + value},
    };
    for (const auto &row : damaged) {
        SCOPED_TRACE(row.name);
        // The target starts with slots and a value, so the checks below show that a failed read
        // empties it instead of leaving the old content in place.
        CircularBuffer<double> target(4);
        target.push(1.0);
        // QDataStream keeps the first error it is given, and running out of bytes would set
        // ReadPastEnd. The ring's reader has to report corrupt data before that happens.
        EXPECT_EQ(PdRecordingRead(row.bytes, target), QDataStream::ReadCorruptData);
        EXPECT_EQ(target.capacity(), 0U);
        EXPECT_EQ(target.size(), 0U);
    }
}

TEST(PdChargeOverTime, DefaultRingsStreamAsCountZero)
{
    const QByteArray raw = WriteThroughParser(QtUtDataV1());
    // A custom type in a QVariant is streamed with its type name, including the closing zero byte.
    // The name has 42 characters, so the length 43 takes in the terminator of the literal; the
    // count 0 of an empty ring follows.
    const QByteArray emptyRing = QByteArray("CommonDRELM::Tools::CircularBuffer<double>", 43) +
                                 QByteArray::fromHex("00000000");
    // Three properties of the default entry hold such a ring. Another ring property, or one with
    // slots filled by default, changes this number.
    EXPECT_EQ(raw.count(emptyRing), 3);
}

TEST(PdNavigation, KindTravelsAsItsTypeAndA32BitValue)
{
    PdGlobalNavigationElementV1 element;
    element.set("Type", QVariant::fromValue(CommonDRELM::Entries::Recording::QtUtOverviewElement));
    const QByteArray raw = WriteThroughParser(element);
    // The name has 55 characters and its terminator makes 56. The enum value follows as 32 bits,
    // here 5, so renaming the type or renumbering its values would change the stored form.
    EXPECT_TRUE(
        raw.contains(QByteArray("CommonDRELM::Entries::Recording::PdGlobalNavigationType", 56) +
                     QByteArray::fromHex("00000005")));
    const auto read = ReadThroughParser<PdGlobalNavigationElementV1>(raw);
    ASSERT_TRUE(read);
    const QVariant type = read->get("Type");
    // The type is checked besides the value, because the property has to come back as the enum and
    // not as a plain number.
    EXPECT_EQ(type.userType(),
              qMetaTypeId<CommonDRELM::Entries::Recording::PdGlobalNavigationType>());
    EXPECT_EQ(type.value<CommonDRELM::Entries::Recording::PdGlobalNavigationType>(),
              CommonDRELM::Entries::Recording::QtUtOverviewElement);
}

// Actions keep the types of their values, unset values stay invalid; an annotation's null
// image is the marker 0.
TEST(PdActionsAndAnnotations, ValuesKeepTheirTypes)
{
    const EntryTypeRow action = PdRecordingRow("CommonDRELM::Entries::Recording::PdReplayActionV1");
    DataEntry unset = action.fresh();
    const DataEntry unsetBack = action.roundTrip(unset);
    EXPECT_FALSE(unsetBack.get("NewValue").isValid());
    EXPECT_FALSE(unsetBack.get("OldValue").isValid());
    const DataEntry switched = action.roundTrip(action.filled());
    // Comparing QVariants may convert between types, so a number could pass for true. The type
    // check rules that out.
    EXPECT_EQ(switched.get("NewValue").userType(), QMetaType::Bool);
    EXPECT_EQ(switched.get("NewValue"), true);
    EXPECT_EQ(switched.get("OldValue"), false);

    const EntryTypeRow annotation =
        PdRecordingRow("CommonDRELM::Entries::Recording::PdReplayAnnotationV1");
    DataEntry snapshot = annotation.fresh();
    snapshot.set("Name", QStringLiteral("patternImage"));
    snapshot.set("Value", QImage());
    // Written directly rather than through roundTrip, because the bytes in between are what is
    // checked here.
    const QByteArray raw = CommonDRELM::DataEntryRawData::Write(snapshot);
    // 0x46 is 70, the type id of QImage in a streamed QVariant. The next byte is the variant's
    // null flag, which stays 0 although the image is null, and the last four bytes are the image's
    // own marker.
    EXPECT_TRUE(raw.contains(QByteArray::fromHex("00000046"
                                                 "00"
                                                 "00000000")));
    const DataEntry back = annotation.read(raw);
    EXPECT_EQ(back.get("Value").userType(), QMetaType::QImage);
    EXPECT_TRUE(back.get("Value").value<QImage>().isNull());
}

TEST(PdRecordingHeaders, UpgradeCopiesValuesFixesTheTvChannelAndCountsChannels)
{
    // value() relies on a converter registered between the two header types. Without one it would
    // return a default header and report no error, so the checks below look at concrete values.
    const PdReplayHeaderV2 fromDefault =
        QVariant::fromValue(PdReplayHeaderV1()).value<PdReplayHeaderV2>();
    EXPECT_EQ(fromDefault.get("Title"), QString());
    EXPECT_EQ(fromDefault.get("TV_GainLevels"), QStringLiteral("0"));
    EXPECT_EQ(fromDefault.get("TV_MinMaxGainIndex"), QStringLiteral("0"));
    EXPECT_EQ(fromDefault.get("TV_AutorangeMode"), QStringLiteral("full"));
    EXPECT_EQ(fromDefault.get("TV_AttenuatorIndex"), 1);
    EXPECT_EQ(fromDefault.get("TV_CalibrationFactor"), 1.0);
    EXPECT_EQ(fromDefault.get("TV_CalibrationTarget"), 1.0);
    EXPECT_EQ(fromDefault.get("TV_CalibrationStatus"), QStringLiteral("calibrated"));
    // The upgrade leaves the source empty. The default "extern" comes from reading through the
    // parser, as the test of the second version's source shows.
    EXPECT_EQ(fromDefault.get("TV_SynchronisationSource"), QString());
    EXPECT_TRUE(fromDefault.get("PD_ChannelName").toStringList().isEmpty());
    EXPECT_TRUE(fromDefault.get("PD_ChannelDataPath").value<QVector<int>>().isEmpty());

    PdReplayHeaderV1 first;
    // Split at the semicolons, this text has four pieces, one of them empty. The upgrade must give
    // three channels: not four, and not two as the gain levels have. Keep ChannelEnabled at three
    // flags when changing this text.
    first.set("Device_AvailableHighSpeedAdcChannels", QStringLiteral("HADC-0;HADC-1;;nonsense"));
    first.set("PDDuration", 125);
    first.set("GainLevels", QVariant::fromValue(QVector<int>{1, 10}));
    first.set("ChannelEnabled", QVariant::fromValue(QVector<bool>{true, false, true}));
    first.set("Title", QStringLiteral("replay"));
    // Pointers convert separately from values, so this covers another converter. The pointer gets
    // a copy of the header, and "first" is used again further down.
    const PdReplayHeaderV2Ptr upgraded =
        QVariant::fromValue(std::make_shared<PdReplayHeaderV1>(first)).value<PdReplayHeaderV2Ptr>();
    ASSERT_TRUE(upgraded);
    // The channel lists are built to one length, with names numbered by position from 0, data path
    // 1 and the external relay off.
    EXPECT_EQ(upgraded->get("PD_ChannelName").toStringList(),
              (QStringList{"PD Channel 0", "PD Channel 1", "PD Channel 2"}));
    EXPECT_EQ(upgraded->get("PD_ChannelDataPath").value<QVector<int>>(), (QVector<int>{1, 1, 1}));
    EXPECT_EQ(upgraded->get("PD_ChannelExternRelaisEnabled").value<QVector<bool>>(),
              (QVector<bool>{false, false, false}));
    // These values move to new names: PDDuration to File_Duration, GainLevels to PD_GainLevels and
    // ChannelEnabled to PD_ChannelEnabled. Title keeps its name.
    EXPECT_EQ(upgraded->get("File_Duration"), 125);
    EXPECT_EQ(upgraded->get("PD_GainLevels").value<QVector<int>>(), (QVector<int>{1, 10}));
    EXPECT_EQ(upgraded->get("PD_ChannelEnabled").value<QVector<bool>>(),
              (QVector<bool>{true, false, true}));
    EXPECT_EQ(upgraded->get("Title"), QStringLiteral("replay"));
    EXPECT_EQ(upgraded->get("Device_HardwareOptions").userType(), QMetaType::QStringList);

    // A null first header gives a new default one; base pointers copy, upgrade or default.
    const auto fromNull = QVariant::fromValue(PdReplayHeaderV1Ptr()).value<PdReplayHeaderV2Ptr>();
    ASSERT_TRUE(fromNull);
    EXPECT_TRUE(EntriesEqual(*fromNull, PdReplayHeaderV2()));
    PdReplayHeaderV2 second;
    second.set("Title", QStringLiteral("second"));
    // The parameter type matters: it makes the variant hold a base pointer, so the conversion must
    // find out from the entry itself which header it has. A pointer to the derived type passed
    // straight to fromValue would test another converter.
    const auto base = [](const CommonDRELM::DataEntryPtr &entry) {
        return QVariant::fromValue(entry).value<PdReplayHeaderV2>();
    };
    EXPECT_TRUE(EntriesEqual(base(std::make_shared<PdReplayHeaderV2>(second)), second));
    EXPECT_EQ(base(std::make_shared<PdReplayHeaderV1>(first)).get("File_Duration"), 125);
    EXPECT_TRUE(EntriesEqual(base(nullptr), PdReplayHeaderV2()));
    // An entry that is no header at all gives a default header, just as a null pointer does.
    EXPECT_TRUE(EntriesEqual(
        QVariant::fromValue(CommonDRELM::DataEntryConstPtr(std::make_shared<QtUtDataV1>()))
            .value<PdReplayHeaderV2>(),
        PdReplayHeaderV2()));
}

TEST(PdRecordingHeaders, SecondVersionReadsAnEmptySynchronisationSourceAsExtern)
{
    // The parser puts "extern" in place of an empty source and leaves a stored one alone. A
    // missing property, bytes of another entry type and no bytes at all still give a header, with
    // the same default.
    const struct
    {
        const char *name;
        std::function<QByteArray()> raw;
        QString source;
    } rows[] = {
        {"intern stays",
         [] {
             PdReplayHeaderV2 header;
             header.set("TV_SynchronisationSource", QStringLiteral("intern"));
             return WriteThroughParser(header);
         },
         "intern"},
        {"stored empty", [] { return WriteThroughParser(PdReplayHeaderV2()); }, "extern"},
        {"not stored",
         [] {
             // Built by hand with the second version's guid and a Title alone, to get bytes of the
             // right type that lack the source property.
             return CommonDRELM::DataEntryRawData::Write(DataEntry(
                 PdReplayHeaderV2::Guid(),
                 {{QStringLiteral("Title"), QStringLiteral("t"), false, QIcon(), QString()}}));
         },
         "extern"},
        {"another type", [] { return WriteThroughParser(PdReplayHeaderV1()); }, "extern"},
        {"no bytes", [] { return QByteArray(); }, "extern"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto read = ReadThroughParser<PdReplayHeaderV2>(row.raw());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->get("TV_SynchronisationSource"), row.source);
    }
    // The first version reads without that default.
    const auto first = ReadThroughParser<PdReplayHeaderV1>(WriteThroughParser(PdReplayHeaderV1()));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->getPropertyNames().contains("TV_SynchronisationSource"));
}

// Builds the expected text with the library's own classes, so the tests do not repeat its format.
// The index serves both as the channel's number and as the number within its source, and the
// synchronisation is always the external one.
QString PdRecordingChannel(const int index, const Hardware::Coupling coupling,
                           const Hardware::Function function, const Hardware::Source source,
                           const QString &name)
{
    return CommonDRELM::Devices::Channels::ChannelInformation(
               index, coupling, function, Hardware::ExternSynchronisation,
               Hardware::HardwareDestination(source, index), name)
        .getChannelInformationString();
}

TEST(PdRecordingHeaders, FirstVersionHardwareInformationHasSevenOptions)
{
    PdReplayHeaderV1 header;
    header.set("Device_FPGAVersion", QStringLiteral("f1"));
    header.set("Device_SerialNumber", QStringLiteral("sn"));
    header.set("Device_AvailableHighSpeedAdcChannels", QStringLiteral("HADC-0"));
    const auto information = header.getGenericHardwareInformation();
    ASSERT_TRUE(information);
    const auto options = information->getAvailableHardwareOptions();
    // Compares the keys in the order the map gives them, so a new option has to be entered at its
    // place in that order.
    EXPECT_EQ(options.keys(),
              (QList<Hardware::HardwareOption>{
                  Hardware::ProductClass, Hardware::ProductName,
                  Hardware::AvailableHighSpeedAdcChannels, Hardware::FoundHighSpeedAdcChannels,
                  Hardware::SerialNumber, Hardware::FirmwareVersion, Hardware::SoftwareVersion}));
    // The found channels are filled from the header's property for the available ones.
    EXPECT_EQ(options.value(Hardware::FoundHighSpeedAdcChannels), QStringLiteral("HADC-0"));
    EXPECT_EQ(options.value(Hardware::FirmwareVersion), QStringLiteral("f1"));
    // An unset product name gives an empty text. A missing key would give the same here; the key
    // list above proves that the option is present.
    EXPECT_EQ(options.value(Hardware::ProductName), QString());
}

TEST(PdRecordingHeaders, SecondVersionHardwareInformationTakesListedOptionsOnce)
{
    const QString hadc2 =
        Hardware::HardwareDestination(Hardware::HadcSource, 2).getHardwareDestinationString();
    const QString tv = PdRecordingChannel(0, Hardware::DefaultCoupling, Hardware::VoltageFunction,
                                          Hardware::LadcSource, QString());
    // An option is split at its first equals sign, so "GPIOs=a=b" gives "a=b", and the later
    // "GPIOs=second" is dropped. The header's own serial number wins over a listed one. Without a
    // listed housing, uhf coupling gives "pelicase" and the other cases "rack". In "Sensor %1" the
    // channel's number 2 is filled in. An unusable coupling or no channels leave the PD
    // configuration present but empty, while the voltage channel does not depend on the channel
    // text.
    const struct
    {
        const char *name;
        QString channels;
        QStringList options;
        // Holds just the options that matter to the row. Others in the result are not compared,
        // apart from the two that the loop requires to be absent.
        QMap<Hardware::HardwareOption, QString> expected;
    } rows[] = {
        {"listed options, first wins, own identity kept",
         hadc2,
         {"SerialNumber=other", "HousingType=monitoring", "GPIOs=a=b", "GPIOs=second",
          "NoSuchOption=1", "no equals sign"},
         {{Hardware::SerialNumber, "own"},
          {Hardware::HousingType, "monitoring"},
          {Hardware::GPIOs, "a=b"},
          {Hardware::FoundHighSpeedAdcChannels, hadc2},
          {Hardware::PdChannelConfig,
           PdRecordingChannel(2, Hardware::DefaultCoupling, Hardware::PdFunction,
                              Hardware::HadcSource, QString())},
          {Hardware::TvChannelConfig, tv}}},
        {"uhf coupling and a channel name",
         hadc2,
         {"DeviceCoupling=uhf", "ChannelName=Sensor %1"},
         {{Hardware::HousingType, "pelicase"},
          {Hardware::PdChannelConfig,
           PdRecordingChannel(2, Hardware::UhfCoupling, Hardware::PdFunction, Hardware::HadcSource,
                              "Sensor 2")},
          {Hardware::TvChannelConfig, tv}}},
        {"a coupling that names none",
         hadc2,
         {"DeviceCoupling=none"},
         {{Hardware::HousingType, "rack"}, {Hardware::PdChannelConfig, QString()}}},
        {"no channels",
         QString(),
         {},
         {{Hardware::AvailableHighSpeedAdcChannels, QString()},
          {Hardware::FoundHighSpeedAdcChannels, QString()},
          {Hardware::HousingType, "rack"},
          {Hardware::PdChannelConfig, QString()},
          {Hardware::TvChannelConfig, tv}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PdReplayHeaderV2 header;
        header.set("Device_SerialNumber", QStringLiteral("own"));
        header.set("Device_AvailableHighSpeedAdcChannels", row.channels);
        header.set("Device_HardwareOptions", row.options);
        const auto options = header.getGenericHardwareInformation()->getAvailableHardwareOptions();
        for (auto it = row.expected.cbegin(); it != row.expected.cend(); ++it)
            EXPECT_EQ(options.value(it.key(), "<none>"), it.value()) << int(it.key());
        // Coupling and channel name shape the housing and the PD configuration but are not passed
        // on as options themselves, even when the header lists them.
        EXPECT_FALSE(options.contains(Hardware::DeviceCoupling));
        EXPECT_FALSE(options.contains(Hardware::ChannelName));
    }
}

} // namespace
} // namespace TrastorTests
