// The texts of the common enumerations: every table both ways, and what lies outside it.
#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/EnumerationTexts.h>

#include <QMetaType>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

namespace TrastorTests {
namespace {

// One table: its texts by value, the conversions, the text for a value outside it and the value
// for a text outside it.
struct EnumerationTextTable
{
    // Names the table in the messages of failed checks.
    const char *name;
    // Values are plain numbers, so that one structure can hold tables of different enumerations.
    QList<QPair<int, QString>> texts;
    // Both conversions are wrapped to work on int; the casts to and from the enumeration sit in
    // the wrappers.
    std::function<QString(int)> toText;
    std::function<int(const QString &)> fromText;
    // A number without an entry in the table, and below it the text that such a number gives.
    int outsideValue;
    QString outsideValueText;
    // The number an unrecognised text converts to. It may be a regular value of the table: an
    // unknown connection text gives 3, "disconnected".
    int outsideTextValue;
};

// Where a table begins at 1, as for the calibration status, 0 can serve both as the value outside
// it and as the result for an unknown text. The connection and gating tables use 0 themselves, so
// they take 5 as the value outside and fall back to a regular member.
QList<EnumerationTextTable> EnumerationTextTables()
{
    using namespace CommonDRELM;
    return {
        {"connection status",
         {{0, "connecting"},
          {1, "established"},
          {2, "failed"},
          {3, "disconnected"},
          {4, "disconnecting"}},
         [](int v) { return ConvertConnectStatusToString(ConnectionStatus(v)); },
         [](const QString &t) { return int(ConvertStringToConnectStatus(t)); },
         5,
         "unknown connection status",
         3},
        {"gating status",
         {{0, "deactivated"},
          {1, "enabled"},
          {2, "active"},
          {3, "active_and_enabled"},
          {4, "unknown"}},
         [](int v) { return ConvertGatingStatusToString(GatingStatus(v)); },
         [](const QString &t) { return int(ConvertStringToGatingStatus(t)); },
         5,
         "unknown gating status",
         4},
        {"calibration status",
         {{1, "calibrated"}, {2, "not calibrated"}, {3, "calibration running"}},
         [](int v) { return ConvertCalibrationStatusToString(CalibrationStatus(v)); },
         [](const QString &t) { return int(ConvertStringToCalibrationStatus(t)); },
         0,
         "unknown calibration status",
         0},
        {"calibration process",
         {{1, "starting"}, {2, "reset"}, {3, "running"}, {4, "failed"}, {5, "finished"}},
         [](int v) { return ConvertCalibrationProcessToString(CalibrationProcess(v)); },
         [](const QString &t) { return int(ConvertStringToCalibrationProcess(t)); },
         0,
         "unknown calibration process",
         0},
        {"autorange mode",
         {{1, "full"}, {2, "semi"}, {3, "none"}},
         [](int v) { return ConvertAutorangeModeToString(AutorangeMode(v)); },
         [](const QString &t) { return int(ConvertStringToAutorangeMode(t, AutorangeFull)); },
         4,
         "unknown",
         1},
        {"offset compensation mode",
         {{1, "full"}, {2, "none"}},
         [](int v) { return ConvertOffsetCompensationModeToString(OffsetCompensationMode(v)); },
         [](const QString &t) {
             // This conversion takes its fallback from the caller. The wrapper fixes it to
             // OffsetCompensationNone, so the last number of this table has to be 2; changing one
             // means changing the other. The autorange wrapper above pairs AutorangeFull with 1 in
             // the same way.
             return int(ConvertStringToOffsetCompensationMode(t, OffsetCompensationNone));
         },
         3,
         "unknown",
         2},
    };
}

TEST(EnumerationTexts, EveryTableConvertsBothWaysAndFallsBackOutsideIt)
{
    for (const EnumerationTextTable &table : EnumerationTextTables()) {
        // Adds the table's name to each failure inside the loop, since the checks are the same for
        // all tables.
        SCOPED_TRACE(table.name);
        for (const auto &[value, text] : table.texts) {
            EXPECT_EQ(table.toText(value), text);
            // The way back has to reach the same number: "semi" gives 2, and 2 gives "semi".
            EXPECT_EQ(table.fromText(text), value);
            // Texts compare exactly, with case.
            EXPECT_EQ(table.fromText(text.toUpper()), table.outsideTextValue) << text.toStdString();
        }
        EXPECT_EQ(table.toText(table.outsideValue), table.outsideValueText);
        // No table has a negative value, so -1 lies below all of them, while outsideValue lies
        // next to the table's end or start.
        EXPECT_EQ(table.toText(-1), table.outsideValueText);
        EXPECT_EQ(table.fromText(QString()), table.outsideTextValue);
        EXPECT_EQ(table.fromText(QStringLiteral("x")), table.outsideTextValue);
    }
}

TEST(EnumerationTexts, DefaultsAreTheCallersAndCapitalsAreNoStatus)
{
    using namespace CommonDRELM;
    // "Established" with a capital is not the text for 1, so the result is the fallback
    // Disconnected.
    EXPECT_EQ(ConvertStringToConnectStatus(QStringLiteral("Established")), Disconnected);
    // A recognised text wins over the default passed in; the default differs from the result to
    // make that visible.
    EXPECT_EQ(ConvertStringToAutorangeMode(QStringLiteral("semi"), AutorangeFull), AutorangeSemi);
    EXPECT_EQ(ConvertStringToAutorangeMode(QString(), AutorangeFull), AutorangeFull);
    // Passing another default changes the answer, so the fallback is the caller's and not a fixed
    // one.
    EXPECT_EQ(ConvertStringToAutorangeMode(QStringLiteral("bogus"), AutorangeNone), AutorangeNone);
    // "semi" is an autorange text but no offset compensation text, so the default comes back.
    EXPECT_EQ(ConvertStringToOffsetCompensationMode(QStringLiteral("semi"), OffsetCompensationFull),
              OffsetCompensationFull);
}

TEST(EnumerationTexts, EvaluationResultsNameUnknownIds)
{
    using namespace CommonDRELM;
    // The value 0 has a text of its own. A number without a text is written into the message with
    // its sign, so 7 and -2 can be told apart in a log.
    const QList<QPair<int, QString>> rows = {{0, "unknown result"},
                                             {1, "success"},
                                             {2, "invalid raw period"},
                                             {3, "preprocessing failed"},
                                             {7, "unknown result with id: 7"},
                                             {-2, "unknown result with id: -2"}};
    for (const auto &[value, text] : rows)
        EXPECT_EQ(ConvertEvaluationResultToString(EvaluationResults(value)), text) << value;
}

TEST(EnumerationTexts, FilterTypesSelectTheirRegisterValue)
{
    using namespace CommonDRELM;
    EXPECT_EQ(ConvertFilterTypeToRegisterValue(FilterTypeOne), 1);
    EXPECT_EQ(ConvertFilterTypeToRegisterValue(FilterTypeTwo), 2);
    // A value that names no filter gives the register value 0.
    EXPECT_EQ(ConvertFilterTypeToRegisterValue(FilterType(0)), 0);
    // The second argument is the fallback and differs from the expected result here, so the 1 must
    // have been recognised.
    EXPECT_EQ(ConvertRegisterValueToFilterType(1, FilterTypeTwo), FilterTypeOne);
    EXPECT_EQ(ConvertRegisterValueToFilterType(2, FilterTypeOne), FilterTypeTwo);
    // For a register value other than 1 and 2 the fallback is returned as passed. This holds for 0
    // too, so a 0 written for an unknown filter does not read back as that filter.
    EXPECT_EQ(ConvertRegisterValueToFilterType(3, FilterTypeOne), FilterTypeOne);
    EXPECT_EQ(ConvertRegisterValueToFilterType(0, FilterTypeTwo), FilterTypeTwo);
}

TEST(EnumerationTexts, CalibrationSignalsCanCarryTheirEnumerationsAcrossThreads)
{
    // Queued connections copy their arguments and need the types known to Qt's meta-type system at
    // run time. The lookup goes by text, so the names have to be spelled with their namespace; a
    // name that is not registered gives UnknownType.
    for (const char *name : {"CommonDRELM::GatingStatus", "CommonDRELM::CalibrationStatus",
                             "CommonDRELM::CalibrationProcess"})
        EXPECT_NE(QMetaType::type(name), QMetaType::UnknownType) << name;
}

} // namespace
} // namespace TrastorTests
