/*
 * Checks the text helpers in Shared: file names, wildcard patterns, IPv4 addresses, white space
 * and random values. Most tests walk a table of inputs and expected results, with SCOPED_TRACE
 * naming the row that fails. The tests share no state. The wildcard comparison takes plain QChar
 * pointers without a length, so its rules for null pointers and the terminating null get checks of
 * their own.
 */
#include <Shared/Helpers/Helpers.h>

#include <QSet>

#include <gtest/gtest.h>

#include <limits>

TEST(FileNames, InvalidCharactersReservedNamesAndTrailingCharactersAreMadeSafe)
{
    // A replacement that is itself invalid, such as '*', gives way to '_'. Reserved names count
    // only as the whole name and in capitals, so lpt1 and LPT1.txt stay. Trailing spaces go first
    // and trailing dots after them, with no second round: "name...  " becomes "name", but "name ."
    // keeps the space that stood before its dot.
    const struct
    {
        QString text;
        QChar replacement;
        QString expected;
    } cases[] = {
        {"a<b>c", '-', "a-b-c"},
        {"a<b>c", '*', "a_b_c"},
        {"x:y\"z/w\\v|u?t*s", '+', "x+y+z+w+v+u+t+s"},
        {"report:1.pdf", '_', "report_1.pdf"},
        {"LPT1", '_', "_LPT1_"},
        {"CON", '-', "-CON-"},
        {"lpt1", '_', "lpt1"},
        {"LPT1.txt", '_', "LPT1.txt"},
        {"name. ", '_', "name"},
        {"name .", '_', "name "},
        {"name...  ", '_', "name"},
        {" . ", '_', " "},
        {"...", '_', ""},
        {"", '_', ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Shared::ReplaceInvalidFilePathCharacters(c.text, c.replacement), c.expected);
    }
}

TEST(Wildcards, AsteriskMatchesAnyRunAndQuestionMarkExactlyOneCharacter)
{
    // Some rows need a second try after a partial match. For "aaab" and "*a?b" the asterisk has to
    // take the first a, leaving a, a and b for the rest; for "abcabd" and "*abd" the first ab is
    // followed by c, so the match must move on to the later one.
    const struct
    {
        QString text;
        QString pattern;
        bool matches;
    } cases[] = {
        {"aaab", "*a?b", true},
        {"abc", "*b", false},
        {"", "*", true},
        {"", "?", false},
        {"", "", true},
        {"a", "", false},
        {"abc", "abc", true},
        {"abc", "ABC", false},
        {"abc", "a**c", true},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"a.b.c", "a.*.c", true},
        {"mississippi", "m*iss*ppi", true},
        {"abcabd", "*abd", true},
        {"abcabc", "*abd", false},
        {"x", "***", true},
        {"xy", "?", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.text + " ~ " + c.pattern).toStdString());
        EXPECT_EQ(Shared::WildcardStringCompare(c.text.constData(), c.pattern.constData()),
                  c.matches);
        // Whether a string is a wildcard depends on the pattern alone, not on the text it is
        // compared with.
        EXPECT_EQ(Shared::IsWildcardString(c.pattern),
                  c.pattern.contains('*') || c.pattern.contains('?'));
    }
    const QString text = "abc";
    EXPECT_FALSE(Shared::WildcardStringCompare(nullptr, text.constData()));
    EXPECT_FALSE(Shared::WildcardStringCompare(text.constData(), nullptr));
}

TEST(Wildcards, NothingBeyondTheTerminatingNullIsRead)
{
    // The text stops after "ab"; the characters behind the null must not take part.
    const QChar text[] = {'a', 'b', QChar(0), 'c'};
    const QString pattern = "ab";
    EXPECT_TRUE(Shared::WildcardStringCompare(text, pattern.constData()));
    const QString longer = "abc";
    EXPECT_FALSE(Shared::WildcardStringCompare(text, longer.constData()));
}

TEST(IpAddresses, PartsAreReadAsDecimalNumbers)
{
    const struct
    {
        QString text;
        unsigned int address;
        QString normalized;
    } cases[] = {
        {"192.168.001.010", 0xC0A8010A, "192.168.1.10"},
        {"10.0.0.1", 0x0A000001, "10.0.0.1"},
        {"255.255.255.255", 0xFFFFFFFF, "255.255.255.255"},
        {"", 0, "0.0.0.0"},
        {"word", 0, "0.0.0.0"},
        {"1.2.3.256", 0, "0.0.0.0"},
        {"1.2.3.-4", 0, "0.0.0.0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Shared::ConvertIPStringToIP(c.text), c.address);
        EXPECT_EQ(Shared::NormalizeIPString(c.text), c.normalized);
    }
    EXPECT_EQ(Shared::ConvertIPToIPString(0x7F000001), "127.0.0.1");
}

TEST(Strings, WhiteSpaceOfEveryKindIsRemoved)
{
    EXPECT_EQ(Shared::RemoveWhiteSpaces(" a b\tc\n d  "), "abcd");
}

TEST(RandomValues, StayInTheirRangeWithoutOverflow)
{
    // Both ends belong to the range, so 3 to 3 leaves a single answer.
    EXPECT_EQ(Shared::CreateRandomValue(3, 3), 3);
    QSet<int> seen;
    // With 200 even draws from five values, a given value is missed with a chance of 0.8 to the
    // power of 200, about 4 in 10^20, so the size check below does not fail by bad luck.
    for (int i = 0; i < 200; ++i) {
        const int value = Shared::CreateRandomValue(-2, 2);
        EXPECT_GE(value, -2);
        EXPECT_LE(value, 2);
        seen.insert(value);
    }
    // Drawn from one generator, not re-seeded per call: every value comes up.
    EXPECT_EQ(seen.size(), 5);
    // This range holds 2^32 values, a count that does not fit an int, so the width must not be
    // computed in int.
    const int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    for (int i = 0; i < 20; ++i) {
        const int value = Shared::CreateRandomValue(lowest, highest);
        EXPECT_GE(value, lowest);
        EXPECT_LE(value, highest);
    }

    const QString text = Shared::GetRandomAlphaNumericString(64);
    EXPECT_EQ(text.size(), 64);
    for (const QChar c : text)
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    // Two equal draws of 64 characters out of 62 are practically impossible unless the generator
    // restarts for each call.
    EXPECT_NE(text, Shared::GetRandomAlphaNumericString(64));
    EXPECT_TRUE(Shared::GetRandomAlphaNumericString(0).isEmpty());
}
