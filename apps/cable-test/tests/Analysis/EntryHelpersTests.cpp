// Entry comparison and the lookup of an entry by classification and name.
#include <Analysis/utils/EntryComparison.h>
#include <Analysis/utils/StorageEntryHelpers.h>

#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <gtest/gtest.h>

namespace {

// Fixes the three arguments that do not vary here, so the rows below differ only in names and
// values.
CommonDRELM::DataEntryProperty Property(const QString &name, const QVariant &value)
{
    return CommonDRELM::DataEntryProperty(name, value, false, QIcon(), QString());
}

} // namespace

// The first text of an entry takes no part: the row with "h" still equals the one with "g". Order
// does not matter either, and the second "a" in the repeated row does not make a difference.
TEST(AnalysisEntryComparison, ComparesPropertySetsAndValues)
{
    using CommonDRELM::DataEntry;
    const DataEntry ab(QStringLiteral("g"), {Property("a", 1), Property("b", "x")});
    const struct
    {
        const char *name;
        DataEntry other;
        bool equal;
    } rows[] = {
        {"same order", DataEntry(QStringLiteral("g"), {Property("a", 1), Property("b", "x")}),
         true},
        {"other order", DataEntry(QStringLiteral("h"), {Property("b", "x"), Property("a", 1)}),
         true},
        {"repeated name",
         DataEntry(QStringLiteral("g"), {Property("a", 1), Property("b", "x"), Property("a", 2)}),
         true},
        {"extra property",
         DataEntry(QStringLiteral("g"), {Property("a", 1), Property("b", "x"), Property("c", 0)}),
         false},
        {"missing property", DataEntry(QStringLiteral("g"), {Property("a", 1)}), false},
        {"other value", DataEntry(QStringLiteral("g"), {Property("a", 2), Property("b", "x")}),
         false},
        {"default entry", DataEntry(), false},
    };
    for (const auto &row : rows) {
        // Both directions are needed. A check that only looks for the left entry's properties on
        // the right would accept the extra property one way round, and would accept the default
        // entry when it stands on the left.
        EXPECT_EQ(Analysis::utils::HaveEqualProperties(ab, row.other), row.equal) << row.name;
        EXPECT_EQ(Analysis::utils::HaveEqualProperties(row.other, ab), row.equal) << row.name;
    }
}

// Two shots made separately must compare equal, so an untouched shot can be recognised by
// comparing it with a new one.
TEST(AnalysisEntryComparison, RecognisesAnEmptyShot)
{
    using CommonDRELM::Entries::Test::ShotV1;
    ShotV1 shot;
    EXPECT_TRUE(Analysis::utils::HaveEqualProperties(shot, ShotV1()));
    // Asserted, because a set that failed would leave the shot empty and make the next check fail
    // for another reason.
    ASSERT_TRUE(shot.set(QStringLiteral("TargetVoltage"), 12.5));
    EXPECT_FALSE(Analysis::utils::HaveEqualProperties(shot, ShotV1()));
}

TEST(AnalysisStorageHelpers, FindClassificationNameMatchesBothTextsExactly)
{
    // Each entry maps a uuid to its classification and name, in that order. u1 shares the
    // classification with u3, and u2 shares its name but differs in case, so matching one text
    // alone or ignoring case could return the wrong uuid.
    const Analysis::utils::EntryInformation information{
        {QStringLiteral("u1"), {QStringLiteral("drelm_dac_cable"), QStringLiteral("other")}},
        {QStringLiteral("u2"), {QStringLiteral("DRELM_DAC_CABLE"), QStringLiteral("drelm")}},
        {QStringLiteral("u3"), {QStringLiteral("drelm_dac_cable"), QStringLiteral("drelm")}},
    };
    const struct
    {
        const char *classification;
        const char *name;
        const char *uuid;
    } rows[] = {
        {"drelm_dac_cable", "drelm", "u3"}, {"DRELM_DAC_CABLE", "drelm", "u2"},
        {"drelm_dac_cable", "other", "u1"}, {"drelm_dac_cable", "DRELM", ""},
        {"drelm_dac_test", "drelm", ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Analysis::utils::FindClassificationName(QString::fromLatin1(row.classification),
                                                          QString::fromLatin1(row.name),
                                                          information),
                  QString::fromLatin1(row.uuid))
            << row.classification << " " << row.name;
    // With no entries to search the result is an empty string.
    EXPECT_TRUE(
        Analysis::utils::FindClassificationName(QStringLiteral("a"), QStringLiteral("b"), {})
            .isEmpty());
}
