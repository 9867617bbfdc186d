/*
 * Checks that INI text is parsed into sections of keys and values, and that writing such sections
 * and parsing them again gives the same content. Parsing adds to the sections passed in, and
 * writing without overwrite merges the new values into what the file holds. Content that would not
 * survive the round trip must be refused before the file is touched. The tests take the separator
 * between key and value from one shared expression.
 */
#include <Shared/Helpers/Helpers.h>
#include <Testing/LogCapture.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QRegExp Equals(QStringLiteral("="));

// Opens the path anew to get the bytes on disk, independent of the QFile a test works with. A file
// that cannot be opened gives an empty array.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The function returns void because ASSERT_TRUE needs that; a failure leaves this helper but not
// the calling test. The QFile is flushed and closed on return, so the content is on disk before
// the test goes on.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// "orphan=1" has no section yet and the line without separator has no key, so both are dropped
// without a message. Of the two lines for "a" the first wins, and the second causes the single
// warning.
TEST(IniFiles, ParsesSectionsKeysAndQuotedValuesAndKeepsTheFirstOfTwoKeys)
{
    Testing::LogCapture capture;
    Shared::IniSections sections;
    const QByteArray text = "orphan=1\n"
                            "[Main]\n"
                            "a = 1\n"
                            "\n"
                            "b = \"x y\"\n"
                            "no separator here\n"
                            "  spaced   key  =  \" kept \"  \n"
                            "a=2\n"
                            "[]\n"
                            "dropped=1\n";
    EXPECT_TRUE(Shared::ParseIniFile(text, sections, Equals));
    // The header "[]" adds its section, but keys below it are not kept.
    ASSERT_EQ(sections.size(), 2);
    EXPECT_TRUE(sections.contains("") && sections.value("").isEmpty());
    const QHash<QString, QVariant> main = sections.value("Main");
    EXPECT_EQ(main.size(), 3);
    EXPECT_EQ(main.value("a"), QVariant("1"));
    EXPECT_EQ(main.value("b"), QVariant("x y"));
    // Blanks around a key are cut and runs of them inside become one, while quotes protect the
    // blanks of a value.
    EXPECT_EQ(main.value("spaced key"), QVariant(" kept "));
    const auto warnings = capture.messages();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0].text,
              "Shared::ParseIniFile: The key 'a' already exists, ignoring the value '2'");
}

// Main ends with three keys: "kept" was there before the call, "new" comes from its first header
// and "later" from its second.
TEST(IniFiles, ParsingExtendsTheSectionsPassedInAndARepeatedSectionContinues)
{
    Shared::IniSections sections{{"Main", {{"kept", "yes"}}}};
    Shared::ParseIniFile(QByteArray("[Main]\nnew=1\n[Other]\nx=1\n[Main]\nlater=2\n"), sections,
                         Equals);
    EXPECT_EQ(sections.value("Main").keys().size(), 3);
    EXPECT_EQ(sections.value("Main").value("later"), QVariant("2"));
    EXPECT_EQ(sections.value("Other").value("x"), QVariant("1"));

    // A file that cannot be read is reported by the return value.
    QFile missing(QStringLiteral("/nonexistent/file.ini"));
    EXPECT_FALSE(Shared::ParseIniFile(missing, sections, Equals));
}

TEST(IniFiles, WriteWithoutOverwriteKeepsTheFilesOtherKeysAndQuotesEveryValue)
{
    QTemporaryDir directory;
    const QString path = directory.filePath("settings.ini");
    WriteAll(path, "[Main]\nold=1\nchanged=1\n[Other]\nx=y\n");
    QFile file(path);
    // The file is merged, not replaced: "old" and the section Other survive, "changed" goes from 1
    // to 2, and "new" is added, which makes three keys in Main. The number 2 is written in quotes
    // like any text.
    ASSERT_TRUE(
        Shared::WriteIniFile(file, {{"Main", {{"changed", 2}, {"new", "n"}}}}, false, Equals));

    const QByteArray written = ReadAll(path);
    EXPECT_TRUE(written.contains("changed=\"2\"\n"));
    EXPECT_TRUE(written.contains("old=\"1\"\n"));
    EXPECT_TRUE(written.contains("[Other]\nx=\"y\"\n"));
    Shared::IniSections read;
    ASSERT_TRUE(Shared::ParseIniFile(file, read, Equals));
    EXPECT_EQ(read.value("Main").size(), 3);

    // With overwrite set, the earlier sections are gone and the file holds nothing but the new
    // one.
    ASSERT_TRUE(Shared::WriteIniFile(file, {{"Only", {{"k", "v"}}}}, true, Equals));
    EXPECT_EQ(ReadAll(path), "[Only]\nk=\"v\"\n");
}

TEST(IniFiles, HostileValuesReadBackAsWrittenOrAreRefused)
{
    QTemporaryDir directory;
    const QString path = directory.filePath("hostile.ini");
    QFile file(path);
    // Inside the quotes, characters with a meaning of their own are plain text: "[Evil]" opens no
    // section, "k=v" is split at no second separator, and inner quotes stay. Brackets within a
    // section name must survive as well.
    const Shared::IniSections safe{{"Main",
                                    {{"quotes", "\"quoted\""},
                                     {"inner", "a\"b"},
                                     {"lone", "\""},
                                     {"header", "[Evil]"},
                                     {"separator", "k=v"},
                                     {"spaces", "  padded  "},
                                     {"empty", ""},
                                     {"latin", QString::fromUtf8("µ ü é")}}},
                                   {"Sec[tion]", {{"k", "v"}}}};
    ASSERT_TRUE(Shared::WriteIniFile(file, safe, true, Equals));
    Shared::IniSections read;
    ASSERT_TRUE(Shared::ParseIniFile(file, read, Equals));
    EXPECT_EQ(read, safe);

    const QByteArray before = ReadAll(path);
    // A line break would let one entry become several: the first value would be written as a="1",
    // then [Evil], then key="2". Keys with a leading blank, two blanks or a tab are refused
    // because the parser normalizes blanks, so "a  b" would read back as "a b".
    const struct
    {
        const char *name;
        Shared::IniSections sections;
    } refused[] = {
        {"value injecting a section", {{"Main", {{"a", "1\"\n[Evil]\nkey=\"2"}}}}},
        {"value injecting a key", {{"Main", {{"a", "1\nadmin=true"}}}}},
        {"carriage return", {{"Main", {{"a", "1\radmin=true"}}}}},
        {"key injecting a section", {{"Main", {{"a\n[Evil]\nb", "1"}}}}},
        {"key holding the separator", {{"Main", {{"admin=true;x", "1"}}}}},
        {"key with a leading blank", {{"Main", {{" a", "1"}}}}},
        {"key with two blanks", {{"Main", {{"a  b", "1"}}}}},
        {"key with a tab", {{"Main", {{"a\tb", "1"}}}}},
        {"section injecting a key", {{"Main]\nadmin=\"true\"\n[Next", {{"a", "1"}}}}},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.name);
        Testing::LogCapture capture;
        EXPECT_FALSE(Shared::WriteIniFile(file, c.sections, false, Equals));
        EXPECT_TRUE(capture.contains("Shared::WriteIniFile() refused to write file="));
        // Comparing the bytes shows that the refusal comes before the file is truncated or merged.
        EXPECT_EQ(ReadAll(path), before);
    }
}

// Each key line once copied all keys of its section read so far: 40,000 keys took minutes.
TEST(IniFiles, ParsesAHundredThousandKeysOfOneSection)
{
    // No time limit is asserted; a cost that grows with the square of the count shows as a very
    // long run. The first and last key are checked to prove that the whole section was kept.
    const int count = 100000;
    QByteArray text = "[Main]\n";
    for (int i = 0; i < count; ++i)
        text += "key" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"\n";
    Shared::IniSections sections;
    ASSERT_TRUE(Shared::ParseIniFile(text, sections, Equals));
    const QHash<QString, QVariant> main = sections.value("Main");
    EXPECT_EQ(main.size(), count);
    EXPECT_EQ(main.value("key0"), QVariant("0"));
    EXPECT_EQ(main.value("key99999"), QVariant("99999"));
}

TEST(IniFiles, WriteReportsAFileThatCannotBeWritten)
{
    QTemporaryDir directory;
    // A directory cannot be opened for writing, so this covers the failure to open.
    QFile folder(directory.path());
    EXPECT_FALSE(Shared::WriteIniFile(folder, {{"Main", {{"a", "1"}}}}, true, Equals));
    // This Linux device opens normally but fails each write for lack of space. With buffered
    // output the error may appear as late as the flush, and it must still reach the return value.
    QFile full(QStringLiteral("/dev/full"));
    if (full.exists()) {
        EXPECT_FALSE(Shared::WriteIniFile(full, {{"Main", {{"a", "1"}}}}, true, Equals));
    }
}
