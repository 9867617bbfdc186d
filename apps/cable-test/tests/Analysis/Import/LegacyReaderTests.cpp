// The readers of a legacy measurement folder's description files, on files written into a
// temporary folder.
#include "LegacyImportTestSupport.h"

#include <Analysis/Import/CableInfoOverrideReader.h>
#include <Analysis/Import/CableInfoReader.h>
#include <Analysis/Import/CalibrationReader.h>
#include <Analysis/Import/TestProcedureReader.h>

namespace LegacyImportTests {
namespace {

using namespace Analysis::Import;

// Writes small description files into a temporary folder, runs one reader on each and compares the
// sections it returns. A reader answers with a pair: whether the file could be read, and a map
// from section to key to value. Most tests change single texts of LegacyFolderTexts before
// LegacyFolder writes them, so the rest of the folder stays valid. The last test goes through
// readLegacyFolderFiles, which combines the readers and turns a failure into an error text.
QVariant SectionValue(const LegacySections &sections, const char *section, const char *key)
{
    // A missing section or key ends in an invalid QVariant, not an error. Tests that must tell a
    // missing value from an empty one have to check isValid(), since toString() gives an empty
    // text for both.
    return sections.value(QLatin1String(section)).value(QLatin1String(key));
}

TEST(LegacyReaders, CableInfoOfVersionTwoIsReadDecoded)
{
    const LegacyFolder folder;
    const LegacyReadResult read = readCableInfoFile(folder.paths.cableInfo);
    ASSERT_TRUE(read.first);
    EXPECT_EQ(SectionValue(read.second, "GeneralInformation", "CableNumber").toString(),
              QStringLiteral("Kabel Süd 7"));
    EXPECT_EQ(SectionValue(read.second, "GeneralInformation", "U0_RMS[kV]").toString(),
              QStringLiteral("12"));
    EXPECT_EQ(SectionValue(read.second, "GeneralInstallation", "L1").toString(),
              QStringLiteral("{;;;XLPE{100;Joint{1500;Termination"));
    // The folder's text holds only L1. The reader adds the other two as empty values, so they are
    // valid but without text.
    for (const char *missing : {"L2", "L3"}) {
        const QVariant value = SectionValue(read.second, "GeneralInstallation", missing);
        EXPECT_TRUE(value.isValid()) << missing << " exists from version 2 on";
        EXPECT_TRUE(value.toString().isEmpty()) << missing;
    }
}

TEST(LegacyReaders, CableInfoVersionsDecideWhetherValuesAreEncoded)
{
    const QString encoded = EncodedUtf16(QStringLiteral("Kabel"));
    // Each field is encoded by itself and the ";" between them stays readable, so this is two
    // base64 texts joined by a semicolon.
    const QString phase = EncodedPhase(QStringLiteral("100;Joint"));
    // Bytes that do not begin with FF FE, whose base64 text begins with "//".
    const QByteArray utf8Bytes("\xFF\xFF\xFFNord\0Rest", 12);
    const QByteArray utf8 = utf8Bytes.toBase64();
    // The seven bytes are the three FF and "Nord"; the zero byte and "Rest" behind it must not
    // show up in the decoded value.
    const QString utf8Text = QString::fromUtf8(utf8Bytes.left(7));
    const struct
    {
        const char *name;
        QByteArray version;
        QString number, comments, l1;
        bool hasL2;
    } rows[] = {
        {"version 2", "FileVersion=2", QStringLiteral("Kabel"), utf8Text,
         QStringLiteral("100;Joint"), true},
        {"version 1 is plain text", "FileVersion=1", encoded, QString::fromLatin1(utf8), phase,
         false},
        {"no version counts as 0", "", encoded, QString::fromLatin1(utf8), phase, false},
        {"an unparsable version counts as 0", "FileVersion=two", encoded, QString::fromLatin1(utf8),
         phase, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        LegacyFolderTexts texts;
        // Apart from the version line the content is the same in every row, so a difference in the
        // results can only come from the version.
        texts.cableInfo = "[VersionInformation]\n" + row.version + "\n[GeneralInformation]\n" +
                          "CableNumber=" + encoded.toLatin1() + "\nComments=" + utf8 +
                          "\n[GeneralInstallation]\nL1=" + phase.toLatin1() + "\n";
        const LegacyFolder folder(texts);
        const LegacyReadResult read = readCableInfoFile(folder.paths.cableInfo);
        ASSERT_TRUE(read.first);
        EXPECT_EQ(SectionValue(read.second, "GeneralInformation", "CableNumber").toString(),
                  row.number);
        EXPECT_EQ(SectionValue(read.second, "GeneralInformation", "Comments").toString(),
                  row.comments)
            << "UTF-8 ends at its first zero byte";
        EXPECT_EQ(SectionValue(read.second, "GeneralInstallation", "L1").toString(), row.l1);
        EXPECT_EQ(SectionValue(read.second, "GeneralInstallation", "L2").isValid(), row.hasL2);
    }
}

TEST(LegacyReaders, TheFirstValueOfARepeatedKeyWins)
{
    LegacyFolderTexts texts;
    // The third line also has blanks around the key and behind the closing quote; neither they nor
    // the quotes may end up in the key or the value.
    texts.cableInfo = "[GeneralInformation]\nCableNumber=first\nCableNumber=second\n"
                      "Comments = \"quoted\" \nno separator line\n";
    texts.procedure = "[TestProcedure]\nProcedure=1;1\nProcedure=2;2\n";
    const LegacyFolder folder(texts);
    const LegacyReadResult cable = readCableInfoFile(folder.paths.cableInfo);
    const LegacyReadResult procedure = readTestProcedureFile(folder.paths.testProcedure);
    ASSERT_TRUE(cable.first);
    ASSERT_TRUE(procedure.first);
    EXPECT_EQ(SectionValue(cable.second, "GeneralInformation", "CableNumber").toString(),
              QStringLiteral("first"));
    EXPECT_EQ(SectionValue(cable.second, "GeneralInformation", "Comments").toString(),
              QStringLiteral("quoted"));
    // CableNumber and Comments: the repeated key and the line without "=" add no entry.
    EXPECT_EQ(cable.second.value(QStringLiteral("GeneralInformation")).size(), 2);
    EXPECT_EQ(SectionValue(procedure.second, "TestProcedure", "Procedure").toString(),
              QStringLiteral("1;1"));
}

TEST(LegacyReaders, CalibrationGraphIsReadUpToItsLengthOrItsBytes)
{
    // The values are compared exactly, which works because they travel as bit patterns and are
    // never printed and parsed.
    const QVector<double> four{1.5, -2.25, 1e300, 0.125};
    // The length in the text and the bytes behind the marker both limit the graph. With length 40
    // and 2 * 8 + 5 = 21 bytes, two whole values are read, the 5 left over count as a third value
    // of 0.0, and reading stops there.
    const struct
    {
        const char *name;
        QByteArray ini;
        QByteArray afterIni;
        QVector<double> expected;
        QString sampleRate;
    } rows[] = {
        {"length and data agree", "[TDR_Calibration]\nTDR_graph_length=4\nSampleRate[Hz]=5e7\n",
         GraphMarker() + BigEndianDoubles(four), four, QStringLiteral("5e7")},
        {"length shorter than the data",
         "[TDR_Calibration]\nTDR_graph_length=2\n",
         GraphMarker() + BigEndianDoubles(four),
         {1.5, -2.25},
         QString()},
        {"length longer than the data", "[TDR_Calibration]\nTDR_graph_length=40\n",
         GraphMarker() + BigEndianDoubles(four), four, QString()},
        {"a trailing partial value is 0.0",
         "[TDR_Calibration]\nTDR_graph_length=40\n",
         GraphMarker() + BigEndianDoubles({1.5, 2.5}) + QByteArray(5, '\x7F'),
         {1.5, 2.5, 0.0},
         QString()},
        {"no length", "[TDR_Calibration]\n", GraphMarker() + BigEndianDoubles(four), {}, QString()},
        {"a negative length",
         "[TDR_Calibration]\nTDR_graph_length=-3\n",
         GraphMarker() + BigEndianDoubles(four),
         {},
         QString()},
        {"no marker: no graph",
         "[TDR_Calibration]\nTDR_graph_length=4\n",
         BigEndianDoubles(four),
         {},
         QString()},
        {"no section", "[Other]\nKey=1\n", GraphMarker() + BigEndianDoubles(four), {}, QString()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        LegacyFolderTexts texts;
        texts.calibrationIni = row.ini;
        texts.graph.clear();
        const LegacyFolder folder(texts);
        QFile file(folder.paths.calibration);
        // LegacyFolderTexts puts the marker into every calibration file, so the file is written
        // again with exactly the row's bytes; one row needs a file without the marker.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.ini + row.afterIni);
        // Closing flushes the buffered bytes; the reader opens the file by its path and would
        // otherwise miss them.
        file.close();

        const LegacyReadResult read = readCalibrationFile(folder.paths.calibration);
        ASSERT_TRUE(read.first);
        // This holds for the row without such a section too: the reader supplies the section and
        // an empty graph, so users of the result need not check for either.
        ASSERT_TRUE(read.second.contains(QStringLiteral("TDR_Calibration")));
        const QVariant graph = SectionValue(read.second, "TDR_Calibration", "TDR_graph");
        // value() would give an empty vector for a wrong type as well, which the rows that expect
        // no graph could not tell apart.
        ASSERT_TRUE(graph.canConvert<QVector<double>>());
        EXPECT_EQ(graph.value<QVector<double>>(), row.expected);
        EXPECT_EQ(SectionValue(read.second, "TDR_Calibration", "SampleRate[Hz]").toString(),
                  row.sampleRate);
    }
}

TEST(LegacyReaders, OverrideCollectsEveryKeyIntoOneSectionDecoded)
{
    LegacyFolderTexts texts;
    // L2 is quoted and L3 is not, which decides whether the text behind the semicolon survives.
    // Both are plain text, while CableNumber is encoded; the reader has to cope with the mixture.
    texts.override = "[General]\nCableNumber=" + EncodedUtf16(QStringLiteral("Neu 1")).toLatin1() +
                     "\nComments=\n[GeneralInstallation]\nL2=\"5;Joint\"\nL3=6;Joint\n";
    const LegacyFolder folder(texts);
    const LegacyReadResult read = readCableInfoOverrideFile(folder.paths.cableInfoOverride);
    ASSERT_TRUE(read.first);
    // The one section has an empty name. Keys from [General] stand in it without a prefix, those
    // from other sections as "section/key".
    ASSERT_EQ(read.second.keys(), QStringList{QString()});
    const LegacySection values = read.second.value(QString());
    EXPECT_EQ(values.value(QStringLiteral("CableNumber")).toString(), QStringLiteral("Neu 1"));
    // An override with an empty value is still an entry, so it differs from a key that the file
    // does not mention.
    EXPECT_TRUE(values.contains(QStringLiteral("Comments")));
    EXPECT_EQ(values.value(QStringLiteral("GeneralInstallation/L2")).toString(),
              QStringLiteral("5;Joint"));
    EXPECT_EQ(values.value(QStringLiteral("GeneralInstallation/L3")).toString(),
              QStringLiteral("6"))
        << "the settings reader takes an unquoted \";\" for the start of a comment";
}

TEST(LegacyReaders, AFileThatCannotBeOpenedFailsWithoutSections)
{
    const QTemporaryDir empty;
    const QString missing = QDir(empty.path()).filePath(QStringLiteral("missing"));
    const struct
    {
        const char *name;
        LegacyReadResult (*read)(const QString &);
    } rows[] = {
        {"cable information", &readCableInfoFile},
        {"test procedure", &readTestProcedureFile},
        {"calibration", &readCalibrationFile},
        {"override of a folder", &readCableInfoOverrideFile},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The override reader gets an existing folder in place of a file; the other three get a
        // path where nothing exists.
        const QString path = row.read == &readCableInfoOverrideFile ? empty.path() : missing;
        const LegacyReadResult read = row.read(path);
        EXPECT_FALSE(read.first);
        EXPECT_TRUE(read.second.isEmpty());
    }
}

TEST(LegacyReaders, AFolderReportsTheFirstFileItCannotRead)
{
    const LegacyFolder folder;
    const struct
    {
        const char *name;
        // A pointer to member lets each row name the one path that the loop breaks.
        QString LegacyFolderPaths::*path;
    } rows[] = {
        {"calibration", &LegacyFolderPaths::calibration},
        {"cable information", &LegacyFolderPaths::cableInfo},
        {"test procedure", &LegacyFolderPaths::testProcedure},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The copy keeps the folder's own paths whole for the next row and for the successful read
        // at the end.
        LegacyFolderPaths paths = folder.paths;
        paths.*row.path = QDir(folder.folder.path()).filePath(QStringLiteral("gone"));
        LegacyFolderFiles files;
        EXPECT_EQ(readLegacyFolderFiles(paths, files),
                  QStringLiteral("Error reading file at %1").arg(paths.*row.path));
    }
    LegacyFolderFiles files;
    EXPECT_TRUE(readLegacyFolderFiles(folder.paths, files).isEmpty());
    // The default texts have no override, so LegacyFolder neither writes the file nor sets its
    // path.
    EXPECT_FALSE(files.hasCableInfoOverride);
    // The size comes from TDR_graph_length=1000 and from the 1000 samples of CalibrationGraph();
    // the smaller of the two would show here.
    EXPECT_EQ(files.calibration.value(QStringLiteral("TDR_Calibration"))
                  .value(QStringLiteral("TDR_graph"))
                  .value<QVector<double>>()
                  .size(),
              1000);
}

} // namespace
} // namespace LegacyImportTests
