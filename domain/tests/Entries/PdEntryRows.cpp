/*
 * Builds the table that describes recording and result entry types: identity, property names,
 * expected defaults, and closures that make, fill, check, write and read an entry. Most rows are
 * created from the C++ type, while a few are created from a registered meta type name. The
 * closures build on one another: filled and read start from fresh, and roundTrip writes an entry
 * and hands the bytes to read. The helpers at the top supply fixed, repeatable values for the fill
 * functions. Entries are handled as plain DataEntry objects until PdEntryTypedValue copies one
 * into an object of its concrete type.
 */
#include "Entries/PdEntryRows.h"

#include <CommonDRELM/DataEntryRawData.h>
#include <CommonDRELM/Entries/Recording/PdGlobalNavigationElementV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayHeaderV1.h>
#include <CommonDRELM/Entries/Recording/PdReplayHeaderV2.h>
#include <CommonDRELM/Entries/Recording/PdTimeNavigationElementV1.h>
#include <CommonDRELM/Entries/Results/Space1D/SignalValueV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedPeriodV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DisplayedVoltageScopeV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PdPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PdPeakInformationV2.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodBlockV1.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV1.h>
#include <CommonDRELM/Entries/Results/Space2D/QtUtDataV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV2.h>
#include <CommonDRELM/Entries/Results/Space2D/VoltageScopeV1.h>
#include <CommonDRELM/Entries/Results/Space3D/PatternV1.h>
#include <CommonDRELM/StatisticsCalculator.h>
#include <CommonDRELM/Tools/CircularBuffer.h>

#include <QImage>
#include <QMap>

namespace TrastorTests {
namespace {

using CommonDRELM::MinMaxCalculator;
using CommonDRELM::Entries::Recording::PdGlobalNavigationElementV1;
using CommonDRELM::Entries::Recording::PdReplayHeaderV1;
using CommonDRELM::Entries::Recording::PdReplayHeaderV2;
using CommonDRELM::Entries::Recording::PdTimeNavigationElementV1;
using CommonDRELM::Entries::Results::Space1D::SignalValueV1;
using CommonDRELM::Entries::Results::Space2D::DisplayedPeriodV1;
using CommonDRELM::Entries::Results::Space2D::DisplayedVoltageScopeV1;
using CommonDRELM::Entries::Results::Space2D::PdPeakInformationV1;
using CommonDRELM::Entries::Results::Space2D::PdPeakInformationV2;
using CommonDRELM::Entries::Results::Space2D::PeakData;
using CommonDRELM::Entries::Results::Space2D::PeriodBlockV1;
using CommonDRELM::Entries::Results::Space2D::PeriodV1;
using CommonDRELM::Entries::Results::Space2D::PeriodV2;
using CommonDRELM::Entries::Results::Space2D::PeriodV2Ptr;
using CommonDRELM::Entries::Results::Space2D::QtUtDataV1;
using CommonDRELM::Entries::Results::Space2D::SampleData;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV1;
using CommonDRELM::Entries::Results::Space2D::SampleInformationV2;
using CommonDRELM::Entries::Results::Space2D::VoltageScopeV1;
using CommonDRELM::Entries::Results::Space3D::PatternV1;
using CommonDRELM::Tools::CircularBuffer;
using P = QList<QPair<QString, QVariant>>;

// The values are pushed in order, so the last one is the newest. The table passes exactly as many
// values as the capacity, three into a ring of three, so no push meets a full ring.
CircularBuffer<double> PdEntryRing(const quint32 capacity, const QVector<double> &values)
{
    CircularBuffer<double> ring(capacity);
    for (const double value : values)
        ring.push(value);
    return ring;
}

// An 8-bit indexed image of the size with a colour table, every pixel its own index.
QImage PdEntryIndexedImage(const int width, const int height)
{
    // This constructor leaves the pixels uninitialised; the loops below write each of them. As an
    // 8-bit index reaches no further than 255, width times height must not exceed 256; the largest
    // image in the table is 6 by 4, which needs 24.
    QImage image(width, height, QImage::Format_Indexed8);
    QVector<QRgb> colours;
    // One colour per pixel, with the remainder taken before the subtraction so that each channel
    // stays within 0 to 255. Index 7 gives red 280 % 256 = 24, green 255 - 140 = 115 and blue 49.
    for (int index = 0; index < width * height; ++index)
        colours.append(qRgb(index * 40 % 256, 255 - index * 20 % 256, index * 7 % 256));
    // The table has to be in place before the pixels are written, because setPixel on an indexed
    // image rejects an index that lies beyond the colour table.
    image.setColorTable(colours);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint(y * width + x));
    return image;
}

// The header's properties as built: every value at its default.
P PdEntryHeaderDefaults(const CommonDRELM::DataEntry &header)
{
    // The expected values come from a header constructed directly, so the header rows compare an
    // object made through the meta type system with one made by its constructor. The list keeps
    // the order of getPropertyNames.
    P properties;
    for (const QString &name : header.getPropertyNames())
        properties.append({name, header.get(name)});
    return properties;
}

// A value other than the default for every property, of the default's type.
void PdEntryFillHeader(CommonDRELM::DataEntry &header)
{
    // The counter is raised before its first use, so the first property gets 2, the second 3 and
    // so on. Neighbouring numbers therefore differ, and a mix-up between two properties becomes
    // visible.
    int counter = 1;
    for (const QString &name : header.getPropertyNames()) {
        const QVariant value = header.get(name);
        ++counter;
        // The branch follows the type of the current value, so the replacement has the same type.
        // A property whose type matches no branch keeps its value, which means a header property
        // of a new type needs a branch here.
        switch (value.userType()) {
        case QMetaType::QString:
            // This one property gets a fixed word; other strings join the name and the counter, so
            // a property \"Name\" reached at counter 4 becomes \"Name-4\".
            header.set(name, name == "TV_SynchronisationSource"
                                 ? QStringLiteral("intern")
                                 : name + "-" + QString::number(counter));
            break;
        case QMetaType::Int:
            header.set(name, counter);
            break;
        case QMetaType::Double:
            header.set(name, counter + 0.5);
            break;
        case QMetaType::QStringList:
            header.set(name, QStringList{name, QString::number(counter)});
            break;
        default:
            // The ids of these vector types are looked up at run time and cannot serve as case
            // labels, hence the comparisons. With counter 3 the vectors are {true, false}, {3, -3}
            // and {0.75, -1.0}; the doubles are exact in binary, so they can be compared for
            // equality.
            if (value.userType() == qMetaTypeId<QVector<bool>>())
                header.set(name, QVariant::fromValue(QVector<bool>{true, counter % 2 == 0}));
            else if (value.userType() == qMetaTypeId<QVector<int>>())
                header.set(name, QVariant::fromValue(QVector<int>{counter, -counter}));
            else if (value.userType() == qMetaTypeId<QVector<double>>())
                header.set(name, QVariant::fromValue(QVector<double>{counter * 0.25, -1.0}));
        }
    }
}

} // namespace

// Makes a row for a type known just by its meta type name, so no class definition is needed here.
// The fill function gets the DataEntry base and must set values by property name.
EntryTypeRow MakeRegisteredEntryTypeRow(const char *metaTypeName, const char *guid,
                                        const char *category, const char *version,
                                        const QList<QPair<QString, QVariant>> &properties,
                                        const std::function<void(CommonDRELM::DataEntry &)> &fill)
{
    EntryTypeRow row;
    row.metaTypeName = QString::fromLatin1(metaTypeName);
    row.guid = QString::fromLatin1(guid);
    row.category = QString::fromLatin1(category);
    row.version = QString::fromLatin1(version);
    // The pairs are split into two parallel lists: the default at an index belongs to the property
    // name at the same index.
    for (const auto &property : properties) {
        row.properties << property.first;
        row.defaults << property.second;
    }
    // The closure owns a copy of the name, so it doesn't depend on the caller's pointer. The type
    // is looked up at each call, not when the row is made, so it has to be registered by the time
    // fresh runs. The null copy pointer makes QVariant default-construct the object.
    const QByteArray name(metaTypeName);
    row.fresh = [name] {
        const int type = QMetaType::type(name);
        return CommonDRELM::DataEntry::FromVariant(QVariant(type, nullptr));
    };
    // The closures capture copies of the functions they use rather than the row, which is a local
    // and is returned by value. They keep working after the row has been copied or moved. Each
    // call fills a new entry.
    row.filled = [fresh = row.fresh, fill] {
        CommonDRELM::DataEntry entry = fresh();
        fill(entry);
        return entry;
    };
    // Besides the type itself, the names with the suffixes Ptr and ConstPtr and the QList of the
    // type must be registered. EXPECT macros don't stop at a failure, so one run reports each
    // missing name. The row comes in as an argument, so nothing here refers back to the local row.
    row.checkType = [](const EntryTypeRow &expected) {
        const QByteArray type = expected.metaTypeName.toLatin1();
        EXPECT_NE(QMetaType::type(type), QMetaType::UnknownType);
        EXPECT_NE(QMetaType::type(type + "Ptr"), QMetaType::UnknownType);
        EXPECT_NE(QMetaType::type(type + "ConstPtr"), QMetaType::UnknownType);
        EXPECT_NE(QMetaType::type("QList<" + type + ">"), QMetaType::UnknownType);
        EXPECT_EQ(expected.fresh().getGuid(), expected.guid);
    };
    // Streaming starts from a fresh entry of the row's type, which gives the stream operator an
    // object of the right kind to load into. The callback holds a reference to the local entry, so
    // it has to run before Read returns.
    row.read = [fresh = row.fresh](const QByteArray &raw) {
        CommonDRELM::DataEntry entry = fresh();
        CommonDRELM::DataEntryRawData::Read(raw,
                                            [&entry](QDataStream &stream) { stream >> entry; });
        return entry;
    };
    // The result is built from a fresh entry and the written bytes alone, so a property that is
    // lost in the raw data shows up as its default instead of the filled value.
    row.roundTrip = [read = row.read](const CommonDRELM::DataEntry &entry) {
        return read(CommonDRELM::DataEntryRawData::Write(entry));
    };
    return row;
}

// The size is read before the append, so it equals the index of the new peak. {5, -7} gives {5,
// 10, 0, 16} and {-7, -14, 8589934592, 16}. From the second peak on, the third value needs more
// than 32 bits, so storing it in a narrower field would be noticed. The cast must come before the
// shift, since an int can't be shifted by 33.
QVector<PeakData> PdEntryPeaks(const QVector<qint32> &amplitudes)
{
    QVector<PeakData> peaks;
    for (const qint32 amplitude : amplitudes)
        peaks.append(PeakData{amplitude, amplitude * 2, qint64(peaks.size()) << 33, 16});
    return peaks;
}

// The period runs from start to start + 2000, so a start of 10 ends at 2010. An empty amplitude
// list is allowed and yields a period without peaks.
PeriodV2Ptr PdEntryPeriodV2(const qint64 start, const QVector<qint32> &amplitudes)
{
    auto period = std::make_shared<PeriodV2>();
    period->set("StartTime", start);
    period->set("EndTime", start + 2000);
    period->set("PdCalibration", 2.0);
    // The calculator is fed from the same list as the peaks, each amplitude with its position, so
    // the two arguments of setPeakData describe the same data. For {12, -9} it gets 12 at 0 and -9
    // at 1. With no amplitudes it is passed on without an update.
    MinMaxCalculator<int> statistics;
    for (int index = 0; index < amplitudes.size(); ++index)
        statistics.update(amplitudes.at(index), quint64(index));
    period->setPeakData(PdEntryPeaks(amplitudes), statistics);
    return period;
}

// Two versions of an entry can share a category and then differ in version and GUID, as the period
// rows do. This isn't a general rule: the two sample information rows have different categories. A
// property added to a type needs both its default in the list and a value in the fill function.
QList<EntryTypeRow> PdEntryTypeRows()
{
    const QVariant noPeaks = QVariant::fromValue(QVector<PeakData>());
    const QVariant noSamples = QVariant::fromValue(QVector<SampleData>());
    const QVariant doubles = QVariant::fromValue(QVector<double>());
    const QVariant ring = QVariant::fromValue(CircularBuffer<double>());
    // Shared by both sample information versions, which differ in the default of Samples: a byte
    // array in v1, an empty vector in v2. The literals fix the expected variant types: the extreme
    // values are ints here, whereas the period defaults below use doubles.
    const auto statistics = [](const QVariant &samples) {
        return P{{"Samples", samples},
                 {"MaximumIndex", qulonglong(0)},
                 {"MaximumValue", 0},
                 {"MinimumIndex", qulonglong(0)},
                 {"MinimumValue", 0},
                 {"AbsoluteMaximumIndex", qulonglong(0)},
                 {"AbsoluteMaximumValue", 0},
                 {"AbsoluteMinimumIndex", qulonglong(0)},
                 {"AbsoluteMinimumValue", 0},
                 {"Count", qulonglong(0)},
                 {"Average", 0.0}};
    };
    // The first version expects a nested peak information entry as Peaks and a trailing Average;
    // the second expects an empty peak vector and no Average. The flag and the peaks argument must
    // therefore be chosen together.
    const auto period = [](const QVariant &peaks, const bool average) {
        P properties{{"StartTime", qint64(0)},
                     {"EndTime", qint64(0)},
                     {"SampleRate", 0U},
                     {"PdHardwareCorrection", 0.0},
                     {"PdCalibration", 0.0},
                     {"TvHardwareCorrection", 0.0},
                     {"TvCalibration", 0.0},
                     {"Flags", 0U},
                     {"Peaks", peaks},
                     {"MaximumIndex", quint64(0)},
                     {"MaximumValue", 0.0},
                     {"MinimumIndex", quint64(0)},
                     {"MinimumValue", 0.0},
                     {"AbsoluteMaximumIndex", quint64(0)},
                     {"AbsoluteMaximumValue", 0.0},
                     {"AbsoluteMinimumIndex", quint64(0)},
                     {"AbsoluteMinimumValue", 0.0},
                     {"Count", quint64(0)}};
        if (average)
            properties.append({"Average", 0.0});
        return properties;
    };
    // Every property away from its default: the setter's, then the rest by name.
    const auto fillPeriod = [](CommonDRELM::DataEntry &entry) {
        // 1 << 40 is 1099511627776, too large for 32 bits, so a shortened time would not survive
        // the comparison. The cast widens the operand before the shift.
        entry.set("StartTime", qint64(1) << 40);
        entry.set("EndTime", (qint64(1) << 40) + 20000);
        entry.set("SampleRate", 1000000U);
        entry.set("PdHardwareCorrection", 1.5);
        entry.set("PdCalibration", 0.25);
        entry.set("TvHardwareCorrection", 3.0);
        entry.set("TvCalibration", 12.5);
        entry.set("Flags", 9U);
        entry.set("Count", quint64(3));
    };
    return {
        MakeEntryTypeRow<PdPeakInformationV1>("{2BA8DAFB-6BF7-1014-BBD1-698F14A04EF6}",
                                              "drelm_pd_peak_information", "v1",
                                              P{{"Peaks", QByteArray()}},
                                              [](PdPeakInformationV1 &entry) {
                                                  entry.setPeakData(PdEntryPeaks({5, -7}));
                                              }),
        MakeEntryTypeRow<PdPeakInformationV2>("{95E20D81-6C00-1014-ADDA-0E1E7F47A826}",
                                              "drelm_pd_peak_information", "v2",
                                              P{{"Peaks", noPeaks}},
                                              [](PdPeakInformationV2 &entry) {
                                                  entry.setPeakData(PdEntryPeaks({5, -7}));
                                              }),
        MakeEntryTypeRow<SampleInformationV1>(
            "{CAF28A73-6BF3-1014-AFCB-DACD7E47A826}", "drelm_dac_sample_information", "v1",
            statistics(QByteArray()),
            [](SampleInformationV1 &entry) {
                // This version takes whole numbers, while the next one takes doubles with
                // fractions.
                entry.setSampleData(QVector<qint32>{12, -9, 4, 20});
            }),
        MakeEntryTypeRow<SampleInformationV2>(
            "{3D167FC7-6C01-1014-8DE7-761F7F47A826}", "drelm_sample_information", "v2",
            statistics(noSamples),
            [](SampleInformationV2 &entry) {
                entry.setSampleData(QVector<double>{-9.5, 4.0, 12.25});
                // The extremes are whole numbers like their defaults, so 12.25 appears as 12 and
                // -9.5 as -9. The indices are nonzero and thus distinguishable from the default 0.
                entry.set("MaximumIndex", qulonglong(2));
                entry.set("MaximumValue", 12);
                entry.set("MinimumIndex", qulonglong(1));
                entry.set("MinimumValue", -9);
                entry.set("AbsoluteMaximumIndex", qulonglong(2));
                entry.set("AbsoluteMaximumValue", 12);
                entry.set("AbsoluteMinimumIndex", qulonglong(1));
                entry.set("AbsoluteMinimumValue", 4);
                // The mean of the three samples: (-9.5 + 4.0 + 12.25) / 3 = 6.75 / 3 = 2.25.
                entry.set("Average", 2.25);
            }),
        MakeEntryTypeRow<PeriodV1>("{D2CAEB84-6BF5-1014-AF6E-D98614A04EF6}", "drelm_pd_period",
                                   "v1", period(QVariant::fromValue(PdPeakInformationV1()), true),
                                   [fillPeriod](PeriodV1 &entry) {
                                       fillPeriod(entry);
                                       // fillPeriod doesn't touch Peaks, so they are supplied
                                       // here. This version takes just the peak list; the second
                                       // version also expects a calculator.
                                       entry.setPeakData(PdEntryPeaks({12, -9, 4, 20}));
                                   }),
        MakeEntryTypeRow<PeriodV2>("{F9B6F3F3-6C02-1014-8BAC-AE337F47A826}", "drelm_pd_period",
                                   "v2", period(noPeaks, false),
                                   [fillPeriod](PeriodV2 &entry) {
                                       fillPeriod(entry);
                                       // The helper's period brings in the peaks and their
                                       // statistics, but also its own times, 1 and 2001, and a
                                       // PdCalibration of 2.0.
                                       entry = *PdEntryPeriodV2(1, {12, -9, 4, 20});
                                       // Applied after the assignment, this replaces those times
                                       // and the calibration and sets the properties the helper
                                       // leaves alone, such as SampleRate and Flags. Count ends up
                                       // as 3, although four amplitudes were given.
                                       fillPeriod(entry);
                                   }),
        MakeEntryTypeRow<PeriodBlockV1>(
            "{823B00AA-6BF5-1014-90B8-2DDAE0E2FBA6}", "drelm_pd_period_block", "v1",
            P{{"Periods", QVariant::fromValue(QVector<PeriodV2Ptr>())}},
            [](PeriodBlockV1 &entry) {
                // The second period starts at 2010, where the first ends, and has no peaks, so the
                // block covers both a filled and an empty period.
                entry.set("Periods", QVariant::fromValue(QVector<PeriodV2Ptr>{
                                         PdEntryPeriodV2(10, {4, -6}), PdEntryPeriodV2(2010, {})}));
            }),
        MakeEntryTypeRow<DisplayedPeriodV1>(
            "{ADC66009-6BFF-1014-A8DC-F6067F47A826}", "drelm_pd_displayed_period", "v1",
            P{{"Flags", 0U},
              {"Signal", doubles},
              {"Phase", doubles},
              {"V", doubles},
              {"GatedSignal", doubles},
              {"GatedPhase", doubles},
              {"GatedV", doubles}},
            [](DisplayedPeriodV1 &entry) {
                entry.set("Flags", 5U);
                // The three plain vectors have three values each and the gated ones a single
                // value, with different contents throughout, so swapped properties or lengths
                // would be noticed.
                entry.set("Signal", QVariant::fromValue(QVector<double>{1.5, -2.25, 3.0}));
                entry.set("Phase", QVariant::fromValue(QVector<double>{0.0, 90.5, 359.0}));
                entry.set("V", QVariant::fromValue(QVector<double>{1e3, -1e3, 0.5}));
                entry.set("GatedSignal", QVariant::fromValue(QVector<double>{7.0}));
                entry.set("GatedPhase", QVariant::fromValue(QVector<double>{180.0}));
                entry.set("GatedV", QVariant::fromValue(QVector<double>{-4.0}));
            }),
        MakeEntryTypeRow<DisplayedVoltageScopeV1>(
            "{6F9EF034-32EE-11E6-82DF-5003ED155E66}", "drelm_pd_displayed_voltage_scope", "v1",
            P{{"Frequency", 0.0},
              {"MinimumValue", 0.0},
              {"MaximumValue", 0.0},
              {"PeakPeakValue", 0.0},
              {"Resolution", 0.0},
              {"Start", 0.0},
              {"VoltageSamples", doubles}},
            [](DisplayedVoltageScopeV1 &entry) {
                entry.set("Frequency", 50.0);
                entry.set("MinimumValue", -2.25);
                entry.set("MaximumValue", 1.5);
                // Consistent with the two values above: 1.5 - (-2.25) = 3.75. The samples set
                // below contain exactly these two extremes.
                entry.set("PeakPeakValue", 3.75);
                entry.set("Resolution", 1e-4);
                entry.set("Start", 1);
                entry.set("VoltageSamples", QVariant::fromValue(QVector<double>{1.5, -2.25}));
            }),
        MakeEntryTypeRow<VoltageScopeV1>("{0BBBBB7A-32C5-11E6-8FEF-27D8EC155E66}",
                                         "drelm_pd_voltage_scope", "v1",
                                         P{{"SampleRate", 0.0},
                                           {"Samples", QVariant::fromValue(SampleInformationV2())},
                                           {"HardwareCorrection", 0.0},
                                           {"Calibration", 0.0}},
                                         [](VoltageScopeV1 &entry) {
                                             // Samples holds a complete entry, so this row also
                                             // covers one entry nested in another. It must be
                                             // filled before fromValue, which stores a copy.
                                             SampleInformationV2 samples;
                                             samples.setSampleData(QVector<double>{3.0, -4.0, 5.0});
                                             entry.set("SampleRate", 1e6);
                                             entry.set("Samples", QVariant::fromValue(samples));
                                             entry.set("HardwareCorrection", 0.5);
                                             entry.set("Calibration", 2.5);
                                         }),
        MakeEntryTypeRow<PatternV1>("{23925467-6BF5-1014-88E2-817114A04EF6}", "drelm_pd_pattern",
                                    "v1",
                                    P{{"Image", QImage()},
                                      {"Overflow", QImage()},
                                      {"MaxScaleY", 0.0},
                                      {"Bipolar", false},
                                      {"AxisScaling", 0U}},
                                    [](PatternV1 &entry) {
                                        // The images differ in height, giving 24 and 6 indices
                                        // with colour tables of the same lengths, so exchanging
                                        // the two properties would show.
                                        entry.set("Image", PdEntryIndexedImage(6, 4));
                                        entry.set("Overflow", PdEntryIndexedImage(6, 1));
                                        entry.set("MaxScaleY", 120.5);
                                        entry.set("Bipolar", true);
                                        entry.set("AxisScaling", 3U);
                                    }),
        MakeEntryTypeRow<QtUtDataV1>(
            "{4292FDE7-6C00-1014-8FD0-3A1E7F47A826}", "drelm_qt_ut_data", "v1",
            P{{"Voltage", ring}, {"Qiec", ring}, {"Timestamp", ring}, {"SampleRate", 0U}},
            [](QtUtDataV1 &entry) {
                // Full rings replace the default-constructed ones, and each has its own values, so
                // contents and order can both be compared.
                entry.set("Voltage", QVariant::fromValue(PdEntryRing(3, {1.0, 2.0, 3.0})));
                entry.set("Qiec", QVariant::fromValue(PdEntryRing(3, {4.5, 5.5, 6.5})));
                entry.set("Timestamp", QVariant::fromValue(PdEntryRing(3, {0.0, 100.0, 200.0})));
                entry.set("SampleRate", 100U);
            }),
        MakeRegisteredEntryTypeRow(
            "CommonDRELM::Entries::Recording::PdReplayQtUtOverviewV1",
            "{B1644E88-6565-11E7-B517-2F7C8D5A2A9B}", "pd_replay_qtut_overview", "v1",
            P{{"Voltage", 0.0}, {"Qiec", 0.0}, {"Timestamp", 0.0}, {"SampleRate", 0U}},
            [](CommonDRELM::DataEntry &entry) {
                // The property names match those of the row above, but the first three hold single
                // numbers instead of rings. The numbers are the last elements of those rings: 3.0,
                // 6.5 and 200.0.
                entry.set("Voltage", 3.0);
                entry.set("Qiec", 6.5);
                entry.set("Timestamp", 200.0);
                entry.set("SampleRate", 100U);
            }),
        MakeEntryTypeRow<PdGlobalNavigationElementV1>(
            "{793296C2-617E-11E7-9B46-058B48BFCB33}", "pd_global_navigation_element", "v1",
            P{{"Type",
               QVariant::fromValue(CommonDRELM::Entries::Recording::PatternSnapshotElement)},
              {"Classification", QString()},
              {"Name", QString()},
              {"EntryUuid", QString()},
              {"ElementUuid", QString()}},
            [](PdGlobalNavigationElementV1 &entry) {
                // fromValue keeps the enumeration type in the variant; passing the enumerator
                // directly would store a plain int. The default above is wrapped the same way, so
                // both have the same type.
                entry.set("Type", QVariant::fromValue(
                                      CommonDRELM::Entries::Recording::ConfigChangeElement));
                entry.set("Classification", QStringLiteral("pd_replay_action"));
                entry.set("Name", QStringLiteral("device_#3"));
                entry.set("EntryUuid", QStringLiteral("{entry}"));
                entry.set("ElementUuid", QStringLiteral("{element}"));
            }),
        MakeEntryTypeRow<PdTimeNavigationElementV1>(
            "{A9F1E322-6178-11E7-AEE6-AB8448BFCB33}", "pd_time_navigation_element", "v1",
            P{{"Index", 0U},
              {"StartingSecond", 0U},
              {"GlobalIndex", 0U},
              {"PeriodBlockUuid", QString()},
              {"PeriodOffset", 0U},
              {"Qiec", QVariant::fromValue(SignalValueV1())}},
            [](PdTimeNavigationElementV1 &entry) {
                SignalValueV1 qiec;
                // The nested value is completed first, because the variant stored in Qiec below
                // holds a copy and would not follow later changes.
                qiec.set("Value", 12.5);
                qiec.set("Unit", QStringLiteral("pC"));
                entry.set("Index", 3U);
                entry.set("StartingSecond", 3U);
                entry.set("GlobalIndex", 17U);
                entry.set("PeriodBlockUuid", QStringLiteral("{block}"));
                entry.set("PeriodOffset", 11U);
                entry.set("Qiec", QVariant::fromValue(qiec));
            }),
        MakeRegisteredEntryTypeRow(
            "CommonDRELM::Entries::Recording::PdReplayActionV1",
            "{B9DA347E-6317-11E7-9428-E0037F6CF75A}", "pd_replay_action", "v1",
            P{{"Path", QString()}, {"NewValue", QVariant()}, {"OldValue", QVariant()}},
            [](CommonDRELM::DataEntry &entry) {
                entry.set("Path", QStringLiteral("channels.3.recording_active"));
                entry.set("NewValue", true);
                // Even false differs from the default here, since an untouched value is an invalid
                // QVariant and not a bool.
                entry.set("OldValue", false);
            }),
        MakeRegisteredEntryTypeRow("CommonDRELM::Entries::Recording::PdReplayAnnotationV1",
                                   "{EFD9BABC-6642-11E7-98DA-EDC58D5A2A9B}", "pd_replay_annotation",
                                   "v1", P{{"Name", QString()}, {"Value", QVariant()}},
                                   [](CommonDRELM::DataEntry &entry) {
                                       entry.set("Name", QStringLiteral("patternImage"));
                                       // Value has no fixed type, its default being an invalid
                                       // QVariant. An image tests that the stored data carries the
                                       // type along with the contents, here 4 * 3 = 12 indexed
                                       // pixels.
                                       entry.set("Value", PdEntryIndexedImage(4, 3));
                                   }),
        MakeEntryTypeRow<PdReplayHeaderV1>(
            "{C1F60620-5FBA-11E7-A393-A42548BFCB33}", "pd_replay_header", "v1",
            PdEntryHeaderDefaults(PdReplayHeaderV1()),
            [](PdReplayHeaderV1 &entry) { PdEntryFillHeader(entry); }),
        MakeEntryTypeRow<PdReplayHeaderV2>(
            "{0009B7EB-21F2-471E-95E7-5B1BD6AE8AFA}", "pd_replay_header", "v2",
            PdEntryHeaderDefaults(PdReplayHeaderV2()),
            [](PdReplayHeaderV2 &entry) { PdEntryFillHeader(entry); }),
    };
}

// Turns a plain entry into a variant that holds the row's concrete type, for code that tells
// entries apart by meta type. Properties the entry doesn't list keep the defaults of the new
// object.
QVariant PdEntryTypedValue(const EntryTypeRow &row, const CommonDRELM::DataEntry &entry)
{
    // The name must be registered, otherwise the variant holds no object for the pointer below to
    // refer to. That pointer belongs to the variant and is used only while this local is alive.
    QVariant value(QMetaType::type(row.metaTypeName.toLatin1()), nullptr);
    // Entry types derive from the entry alone, which starts their objects.
    auto *typed = static_cast<CommonDRELM::DataEntry *>(value.data());
    for (const QString &name : entry.getPropertyNames())
        typed->set(name, entry.get(name));
    return value;
}

} // namespace TrastorTests
