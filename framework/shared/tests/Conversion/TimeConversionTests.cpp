/*
 * Checks how text becomes a duration, how labels select a date format, and how millisecond counts
 * and timestamps are printed and read back. The tests are mostly tables whose rows pair an input
 * with the exact expected text or number, each streamed into the failure message. A locale is
 * pinned first, because Qt's date and number texts depend on it. Formats that follow the system
 * locale are produced in a child process, which prints its results for the parent test to compare.
 * The last test covers the option bookkeeping that a converter carries along when copied.
 */
#include "Conversion/PinnedLocale.h"

#include <Shared/Conversion/DateTime/DateTimeFormattingType.h>
#include <Shared/Conversion/TimeStringConversion.h>
#include <Shared/Logging/LogLevel.h>
#include <Testing/ChildProcess.h>
#include <Testing/LogCapture.h>
#include <Utilities/Conversion/TimeValueConverter.h>

#include <QDateTime>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextStream>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace DT = Shared::Conversion::DateTime;
using Shared::Conversion::TimeStringConversion;
using Utilities::Conversion::TimeValueConverter;

TEST(TimeStringConversion, ReadsDurationsWithOptionalUnit)
{
    // German writes a decimal comma, so reading "1.5 h" as 5400 seconds under this locale shows
    // that the parser keeps to the decimal point.
    ConversionTesting::PinnedLocale pinned(QLocale(QLocale::German, QLocale::Germany));
    const struct
    {
        QString text;
        // A year counts as 365.25 days of 86400 seconds, so "2 a" gives 2 * 31557600 = 63115200. A
        // bare number such as "10" is taken as seconds.
        double seconds;
    } rows[] = {
        {"1.5 h", 5400}, {"10", 10},        {"5ms", 0.005},  {"2 a", 63115200},
        {"0", 0},        {"5   s", 5},      {"3 d", 259200}, {"90 m", 5400},
        {"1.", 1},       {"250us", 250e-6}, {"7 ns", 7e-9},  {"4ps", 4e-12},
    };
    for (const auto &row : rows) {
        const TimeStringConversion duration(row.text);
        EXPECT_TRUE(duration.isValid()) << qPrintable(row.text);
        EXPECT_DOUBLE_EQ(duration.toSeconds(), row.seconds) << qPrintable(row.text);
    }
    EXPECT_DOUBLE_EQ(TimeStringConversion("5ms").toMilliSeconds(), 5);
    EXPECT_DOUBLE_EQ(TimeStringConversion("90 m").toHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeStringConversion("365.25 d").toYears(), 1);
    // EXPECT_DOUBLE_EQ tolerates four units in the last place, so the rounding left over from
    // scaling 1e-9 seconds up to picoseconds does not matter here.
    EXPECT_DOUBLE_EQ(TimeStringConversion("1 ns").toPicoSeconds(), 1000.0000000000001);
    EXPECT_DOUBLE_EQ(TimeStringConversion("2 h").toMinutes(), 120);
    EXPECT_DOUBLE_EQ(TimeStringConversion("1 d").toDays(), 1);
    EXPECT_DOUBLE_EQ(TimeStringConversion("3 s").toMicroSeconds(), 3e6);
    EXPECT_DOUBLE_EQ(TimeStringConversion("3 s").toNanoSeconds(), 3e9);

    Testing::LogCapture capture;
    TimeStringConversion reused("1 h");
    // A failed parse must also clear the hour read before it; otherwise a reused object would go
    // on reporting 3600 seconds.
    EXPECT_FALSE(reused.parseTimeString("nope"));
    EXPECT_EQ(reused.toSeconds(), 0);
    TimeStringConversion copy(TimeStringConversion("2 s"));
    EXPECT_EQ(copy.toMilliSeconds(), 2000);
}

TEST(TimeStringConversion, RefusesOtherTextsWithAWarning)
{
    ConversionTesting::PinnedLocale pinned;
    // Each text breaks one rule of the grammar: a digit must come first, units are case-sensitive
    // and come from a fixed set, and signs, exponents, commas and outer spaces are refused. Spaces
    // are allowed only between number and unit.
    for (const QString &text :
         {QString(".5 h"), QString("5 min"), QString("1e3 s"), QString("-5 s"), QString(" 5 s"),
          QString("5 s "), QString("5 "), QString("5 S"), QString("1,5 s"), QString("")}) {
        // A new capture for each text keeps the count at exactly one message, without warnings
        // from earlier rows.
        Testing::LogCapture capture;
        const TimeStringConversion duration(text);
        EXPECT_FALSE(duration.isValid()) << qPrintable(text);
        EXPECT_EQ(duration.toSeconds(), 0) << qPrintable(text);
        EXPECT_EQ(duration.toHours(), 0) << qPrintable(text);
        const auto messages = capture.messages();
        // This has to be an ASSERT, since the next lines index the first message.
        ASSERT_EQ(messages.size(), 1) << qPrintable(text);
        EXPECT_EQ(messages[0].level, Shared::Logging::WARNING);
        EXPECT_EQ(messages[0].text,
                  "TimeStringConversion::parseTimeString() can not parse the provided duration=" +
                      text);
    }

    Testing::LogCapture capture;
    // A 1 followed by 400 zeros has the right shape but exceeds the largest double, about 1.8e308.
    // It therefore passes the pattern and fails in the number conversion, which logs its own
    // message with the value and without the unit.
    const QString huge = "1" + QString(400, QLatin1Char('0'));
    EXPECT_FALSE(TimeStringConversion(huge + " s").isValid());
    EXPECT_TRUE(capture.contains(
        "TimeStringConversion::parseTimeString() can not convert the provided duration value=" +
        huge));
}

TEST(DateTimeFormattingType, LabelsAreMatchedIgnoringCase)
{
    ConversionTesting::PinnedLocale pinned;
    const struct
    {
        QString label;
        DT::DateTimeFormattingType type;
        // An empty label counts as found and means ISO, whereas an unknown one such as "utc"
        // yields NoDateTimeFormatting with the flag false. The flag is what separates a fallback
        // from a real match.
        bool found;
    } rows[] = {
        {"ISO", DT::IsoDateTimeFormatting, true},
        {"", DT::IsoDateTimeFormatting, true},
        {"utc", DT::NoDateTimeFormatting, false},
        {"none", DT::NoDateTimeFormatting, false},
        {"text", DT::TextDateTimeFormatting, true},
        {"SystemLocaleShort", DT::SystemLocaleShortFormatting, true},
        {"systemlocalelong", DT::SystemLocaleLongFormatting, true},
        {"DefaultLocaleShort", DT::DefaultLocaleShortFormatting, true},
        {"defaultlocalelong", DT::DefaultLocaleLongFormatting, true},
        {"RFC2822", DT::Rfc2822Formatting, true},
        {"Duration", DT::DurationFormatting, true},
    };
    for (const auto &row : rows) {
        // Starting from the opposite value makes the row fail if the function leaves the flag
        // unwritten.
        bool found = !row.found;
        EXPECT_EQ(DT::ConvertStringToDateTimeFormattingType(row.label, &found), row.type)
            << qPrintable(row.label);
        EXPECT_EQ(found, row.found) << qPrintable(row.label);
    }
    // The flag pointer is optional.
    EXPECT_EQ(DT::ConvertStringToDateTimeFormattingType("iso"), DT::IsoDateTimeFormatting);
}

TEST(TimeValueConverter, ConvertDurationPicksThePatternBySize)
{
    ConversionTesting::PinnedLocale pinned;
    // The short names keep the rows readable. Placeholders run from the largest unit to the
    // smallest, so %1 is hours in one pattern and minutes or seconds in the others.
    const QString m = "%1 m %2 s", h = "%1 h %2 m %3 s", s = "%1 s";
    const struct
    {
        qint64 milliseconds;
        bool showMilliseconds;
        // The size of the count picks one of the three: below 60000 the seconds pattern, below
        // 3600000 the minutes pattern, and from there on the hours pattern. The sign plays no part
        // in that choice. An empty minutes or hours pattern falls back to the default text, but an
        // empty seconds pattern gives an empty result.
        QString minutes, hours, seconds;
        // Remainders are cut, not rounded, so 59999 prints "59 s". Numbers are padded to two
        // places and the minus sign uses one of them, giving "-1 m 05 s" for -65000. Hours may
        // grow wider, as in "100 h", and milliseconds are padded to three digits.
        QString expected;
    } rows[] = {
        {5250, false, m, h, s, "05 s"},
        {0, false, m, h, s, "00 s"},
        {59999, false, m, h, s, "59 s"},
        {60000, false, m, h, s, "01 m 00 s"},
        {65000, false, m, h, s, "01 m 05 s"},
        {3599999, false, m, h, s, "59 m 59 s"},
        {3600000, false, m, h, s, "01 h 00 m 00 s"},
        {3723000, false, m, h, s, "01 h 02 m 03 s"},
        {360000000, false, m, h, s, "100 h 00 m 00 s"},
        {-65000, false, m, h, s, "-1 m 05 s"},
        {-3723000, false, m, h, s, "-1 h 02 m 03 s"},
        {-5000, false, m, h, s, "-5 s"},
        {5250, true, m, h, "%1 s %2 ms", "05 s 250 ms"},
        {-5250, true, m, h, "%1 s %2 ms", "-5 s 250 ms"},
        {7, true, m, h, "%1 s %2 ms", "00 s 007 ms"},
        {65250, true, m, h, "%1 s %2 ms", "01 m 05 s"}, // milliseconds only below a minute
        {5000, false, m, h, "", ""},
        {65000, false, "", h, s, "01 m 05 s"},
        {3723000, false, m, "", s, "01 h 02 m 03 s"},
        {3723000, false, m, "%1:%2:%3", s, "01:02:03"},
        {65000, false, "%3m%5s", h, s, "01m05s"}, // any increasing placeholders
    };
    for (const auto &row : rows)
        EXPECT_EQ(TimeValueConverter::ConvertDuration(row.milliseconds, row.showMilliseconds,
                                                      row.minutes, row.hours, row.seconds),
                  row.expected)
            << row.milliseconds;

    // The smallest qint64 has no positive counterpart, so simply negating it would overflow. Only
    // a non-empty result is demanded here, not a particular text.
    EXPECT_FALSE(
        TimeValueConverter::ConvertDuration(std::numeric_limits<qint64>::min(), false, m, h, s)
            .isEmpty());
    // The unsigned count takes its patterns as hours, seconds, minutes.
    EXPECT_EQ(TimeValueConverter::ConvertDuration(quint64(65000), false, h, s, "%1 min %2 s"),
              "01 min 05 s");
    // The quint64 cast selects the unsigned overload; a signed argument would pick the one with
    // the other pattern order.
    EXPECT_EQ(TimeValueConverter::ConvertDuration(quint64(5000), false, h, "%1 sec", m), "05 sec");
    EXPECT_EQ(TimeValueConverter::ConvertDuration(quint64(3723000), false, "%1h%2m%3s", s, m),
              "01h02m03s");
}

TEST(TimeValueConverter, ConvertValuePrintsDurationsWithTheDetailPatterns)
{
    ConversionTesting::PinnedLocale pinned;
    const struct
    {
        // The details are split at semicolons into minutes, hours and seconds patterns, in that
        // order. With only "%1 min %2 s" given, 65000 uses it, while 5000 and 3723000 fall back to
        // the default seconds and hours patterns.
        QString details;
        double value;
        QString expected;
    } rows[] = {
        {"", 65000, "01 m 05 s"},
        {"", 5000.9, "05 s"}, // truncated to whole milliseconds
        {"", 3723000, "01 h 02 m 03 s"},
        {"%1 min %2 s", 65000, "01 min 05 s"},
        {"%1 min %2 s", 5000, "05 s"},
        {"%1 min %2 s", 3723000, "01 h 02 m 03 s"},
        {"%1m%2s;%1h%2m%3s;%1s", 3723000, "01h02m03s"},
        {"%1m%2s;;%1h%2m%3s;%1s;", 5000, "05s"}, // empty parts are dropped
        {"", std::nan(""), "00 s"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(TimeValueConverter(DT::DurationFormatting, row.details).convertValue(row.value),
                  row.expected)
            << qPrintable(row.details) << " " << row.value;
}

TEST(TimeValueConverter, ParseDurationGivesMillisecondsAndReadsEveryUnit)
{
    ConversionTesting::PinnedLocale pinned;
    const TimeValueConverter converter(DT::DurationFormatting, QString());
    const struct
    {
        QString text;
        // All number and unit pairs are added up, repeated units included: "2h 2h" is four hours,
        // or 14400000. Text without any such pair, like "90", returns the caller's default of -1.
        double expected;
    } rows[] = {
        {"1h 30m", 5400000},  {"1 d 2 h", 93600000},
        {"2h 2h", 14400000},  {"1h2h", 10800000}, // read whole
        {"500 ms", 500},                          // not minutes
        {"1 m 500ms", 60500}, {"01 h 02 m 03 s", 3723000},
        {"-1 m 05 s", 65000}, // no sign
        {"90", -1},           {"", -1},
        {"abc", -1},
    };
    for (const auto &row : rows) {
        // Durations have no unit to report, so the caller's string must stay untouched whether or
        // not the text parses.
        QString unit = "kept";
        EXPECT_EQ(converter.parseString(row.text, -1, &unit), row.expected) << qPrintable(row.text);
        EXPECT_EQ(unit, "kept");
    }
}

TEST(TimeValueConverter, DurationsRoundTrip)
{
    ConversionTesting::PinnedLocale pinned;
    const TimeValueConverter converter(DT::DurationFormatting, QString());
    // Only whole seconds are used because the default patterns print no milliseconds. The last
    // value, 90061000, is 25 h 1 m 1 s and checks that hours run past a day without wrapping.
    for (const double milliseconds : {0.0, 5000.0, 59000.0, 65000.0, 3723000.0, 90061000.0}) {
        const QString text = converter.convertValue(milliseconds);
        EXPECT_EQ(converter.parseString(text, -1, nullptr), milliseconds) << qPrintable(text);
    }
}

TEST(TimeValueConverter, DateTimesRoundTripThroughTheirFormats)
{
    ConversionTesting::PinnedLocale pinned;
    // The time has no millisecond part, since the formats below print seconds at the finest and
    // would lose it on the way back.
    const double stamp = double(QDateTime(QDate(2024, 1, 31), QTime(9, 5, 7)).toMSecsSinceEpoch());
    const struct
    {
        DT::DateTimeFormattingType type;
        // For ISO the details have no influence on the text, which the "ignored" row relies on.
        QString details;
        double value;
    } rows[] = {
        {DT::IsoDateTimeFormatting, "ignored", stamp},
        {DT::Rfc2822Formatting, "", stamp},
        {DT::DefaultLocaleLongFormatting, "", stamp},
    };
    for (const auto &row : rows) {
        const TimeValueConverter converter(row.type, row.details);
        const QString text = converter.convertValue(row.value);
        EXPECT_EQ(converter.parseString(text, -1, nullptr), row.value) << qPrintable(text);
    }
    // Text that is no date must give back the default for each numeric type from 0 to 7, even with
    // a pattern supplied.
    for (int type = 0; type <= 7; ++type) {
        const TimeValueConverter converter(DT::DateTimeFormattingType(type), "yyyy");
        EXPECT_EQ(converter.parseString("not a date", -1, nullptr), -1) << type;
    }
}

TEST(TimeValueConverter, ConvertDateTimeToStringUsesTheTypesFormat)
{
    ConversionTesting::PinnedLocale pinned;
    const QDateTime stamp(QDate(2024, 1, 31), QTime(9, 5, 7));
    // Qt's own text form is the fallback for an empty pattern and also for the None and Duration
    // types, so it is taken from Qt instead of being spelled out.
    const QString textDate = stamp.toString(Qt::TextDate);
    const struct
    {
        DT::DateTimeFormattingType type;
        // Only the text type applies this pattern; the row with "yyyy" and no formatting type
        // still prints the full date. Quoted parts are literal in Qt patterns, so "'fixed text'"
        // contains nothing of the date.
        QString format;
        QString expected;
    } rows[] = {
        {DT::TextDateTimeFormatting, "'fixed text'", "fixed text"},
        {DT::TextDateTimeFormatting, "", textDate},
        {DT::NoDateTimeFormatting, "yyyy", textDate},
        {DT::DurationFormatting, "", textDate},
        {DT::IsoDateTimeFormatting, "", "2024-01-31T09:05:07"},
        {DT::DefaultLocaleShortFormatting, "", QLocale::c().toString(stamp, QLocale::ShortFormat)},
        {DT::DefaultLocaleLongFormatting, "", QLocale::c().toString(stamp, QLocale::LongFormat)},
    };
    for (const auto &row : rows)
        EXPECT_EQ(TimeValueConverter::ConvertDateTimeToString(stamp, row.type, row.format),
                  row.expected)
            << row.type;
    EXPECT_EQ(TimeValueConverter::ConvertDateTimeToStringWithTextDateFormat(stamp, "'t'"), "t");
    EXPECT_EQ(TimeValueConverter::ConvertDateTimeToStringWithTextDateFormat(stamp, ""), textDate);
}

namespace {

// Texts that Qt prints with the system locale, made in a child whose system locale is pinned.
const Testing::ChildMainRegistration TimeConversionTestsSystemLocaleChild(
    "ConversionSystemLocaleDateTimes", [](const QStringList &) {
        // The parent test builds the same stamp for its expected texts, so both must change
        // together. The 123 milliseconds are there for the pattern ending in zzz.
        const QDateTime stamp(QDate(2024, 1, 31), QTime(9, 5, 7, 123));
        QStringList lines;
        lines << TimeValueConverter::ConvertDateTimeToString(stamp, DT::TextDateTimeFormatting,
                                                             "yyyyMMdd_hhmm")
              << TimeValueConverter::ConvertDateTimeToStringWithTextDateFormat(stamp, "HH:mm:ss")
              << TimeValueConverter::ConvertDateTimeToString(stamp, DT::NoDateTimeFormatting, "")
              << TimeValueConverter::ConvertDateTimeToString(stamp, DT::SystemLocaleShortFormatting,
                                                             "")
              << TimeValueConverter::ConvertDateTimeToString(stamp, DT::SystemLocaleLongFormatting,
                                                             "");
        const struct
        {
            DT::DateTimeFormattingType type;
            QString details;
        } roundTrips[] = {
            {DT::NoDateTimeFormatting, ""},
            {DT::TextDateTimeFormatting, ""},
            {DT::TextDateTimeFormatting, "yyyy-MM-dd hh:mm:ss.zzz"},
            {DT::SystemLocaleLongFormatting, ""},
        };
        for (const auto &row : roundTrips) {
            const TimeValueConverter converter(row.type, row.details);
            // Without details the formats print no milliseconds, so 123 is taken off first to
            // leave a value that can survive the round trip. With the zzz pattern the full stamp
            // is used.
            const double value =
                double(stamp.toMSecsSinceEpoch() - (row.details.isEmpty() ? 123 : 0));
            // The difference is printed instead of the value, so a perfect round trip is simply
            // "0" and a failed parse shows up as a large negative number.
            lines << QString::number(
                converter.parseString(converter.convertValue(value), -1, nullptr) - value);
        }
        // No newline follows the last entry, so splitting the output gives exactly nine parts:
        // five texts and four differences.
        QTextStream(stdout) << lines.join(QLatin1Char('\n'));
        return 0;
    });

} // namespace

TEST(TimeValueConverter, SystemLocaleTextsAndTheirRoundTrips)
{
    ConversionTesting::PinnedLocale pinned;
    QProcess child;
    // The child inherits the full environment and only its locale variables are replaced. They
    // must be set before the start, because Qt takes the system locale from the process
    // environment on Unix.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C");
    environment.insert("LANG", "C");
    child.setProcessEnvironment(environment);
    Testing::StartChild(child, "ConversionSystemLocaleDateTimes");
    // A timeout or a non-zero exit code ends the test here, since comparing partial output would
    // only add misleading failures.
    ASSERT_TRUE(child.waitForFinished(30000));
    ASSERT_EQ(child.exitCode(), 0);
    const QDateTime stamp(QDate(2024, 1, 31), QTime(9, 5, 7, 123));
    EXPECT_EQ(QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n')),
              (QStringList{"20240131_0905", "09:05:07", "Wed Jan 31 09:05:07 2024",
                           QLocale::c().toString(stamp, QLocale::ShortFormat),
                           QLocale::c().toString(stamp, QLocale::LongFormat), "0", "0", "0", "0"}));
}

TEST(ConverterInterface, OptionsAndParsingOptions)
{
    ConversionTesting::PinnedLocale pinned;
    TimeValueConverter converter(DT::DurationFormatting, QString());
    // An option counts as enabled through its presence alone, so an invalid QVariant is enough to
    // switch it on.
    converter.setOption("clipping", QVariant());
    converter.setOption("allowZero", 1);
    converter.setOption("allowZero", 2);
    // Setting "allowZero" twice keeps one entry with the latest value, and the names come back
    // sorted.
    EXPECT_EQ(converter.getEnabledOptionNames(), (QStringList{"allowZero", "clipping"}));
    EXPECT_EQ(converter.getOption("allowZero"), QVariant(2));
    EXPECT_FALSE(converter.getOption("missing").isValid());
    EXPECT_TRUE(converter.hasOptionEnabled("clipping"));
    EXPECT_TRUE(converter.removeOption("clipping"));
    // The return value tells whether something was actually removed, hence false the second time.
    EXPECT_FALSE(converter.removeOption("clipping"));
    EXPECT_EQ(converter.getEnabledOptions().size(), 1);

    converter.setParsingOption("allowValueOnly");
    // Parsing options behave as a set: adding twice still needs only one removal. Their names are
    // case-sensitive.
    converter.setParsingOption("allowValueOnly");
    EXPECT_TRUE(converter.hasParsingOptionEnabled("allowValueOnly"));
    EXPECT_FALSE(converter.hasParsingOptionEnabled("allowvalueonly"));
    EXPECT_TRUE(converter.removeParsingOption("allowValueOnly"));
    EXPECT_FALSE(converter.hasParsingOptionEnabled("allowValueOnly"));
    EXPECT_FALSE(converter.removeParsingOption("allowValueOnly"));

    QMap<QString, QVariant> options;
    const TimeValueConverter copy(converter);
    // For durations the range leaves the text unchanged and nothing is written back into the
    // caller's options.
    EXPECT_EQ(copy.convertValueInRange(65000, {0, 1}, options), "01 m 05 s");
    EXPECT_TRUE(options.isEmpty());
    EXPECT_TRUE(copy.hasOptionEnabled("allowZero"));
}
