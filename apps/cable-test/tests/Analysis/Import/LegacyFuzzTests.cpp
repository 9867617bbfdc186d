// Cut, damaged and random legacy files: reading and converting them must neither crash nor hang.
#include "LegacyImportTestSupport.h"

#include <Analysis/Import/CalibrationReader.h>

#include <Testing/LogCapture.h>

#include <QDir>
#include <QRandomGenerator>

#include <algorithm>

namespace LegacyImportTests {
namespace {

using namespace Analysis::Import;

// Damages one file of an otherwise valid folder per round and runs that folder through reading and
// conversion. DamagedFile picks one of five kinds of damage and works on its own copy of the
// bytes, so the valid text remains for putting the file back at the end of the round. The
// generator has a fixed seed, so a failing round comes up again in the next run as long as the
// texts and the order of the draws stay the same.
QByteArray DamagedFile(QByteArray bytes, QRandomGenerator &random)
{
    // The range includes the size itself: a cut may keep the whole file and a piece may go behind
    // the last byte. Indexing a byte therefore needs the modulo, which turns the size into 0.
    const auto at = [&random](const QByteArray &text) {
        return int(random.bounded(quint32(text.size() + 1)));
    };
    switch (random.bounded(5)) {
    case 0: // cut
        return bytes.left(at(bytes));
    case 1: // bytes changed
        for (int i = 0, n = 1 + random.bounded(8); i < n && !bytes.isEmpty(); ++i)
            bytes[at(bytes) % bytes.size()] = char(random.bounded(256));
        return bytes;
    case 2: { // separators and markers where they do not belong
        static const char *const pieces[] = {
            "{", ";", "=", "//", "\r\n", "[", "]", "\r\nTDR_graph\r\n", "{;", "nan", "1e308", "-0"};
        for (int i = 0, n = 1 + random.bounded(6); i < n; ++i)
            bytes.insert(at(bytes), pieces[random.bounded(int(std::size(pieces)))]);
        return bytes;
    }
    case 3: { // random bytes
        QByteArray noise(random.bounded(400), '\0');
        for (char &c : noise)
            c = char(random.bounded(256));
        return noise;
    }
    default: // a value that is absurd in size
        // Texts that do not occur are skipped. In the calibration file TDR_graph_length=1000
        // becomes 999999999 while the graph behind it still holds 1000 values.
        return bytes.replace("1000", "999999999").replace("=12", "=1e300").replace("3;", "99999;");
    }
}

// LEGACY_FUZZ_ROUNDS raises the number of damaged files (e.g. 10000 for a sanitizer run).
TEST(LegacyFuzz, DamagedFilesAreReadAndConvertedWithoutCrash)
{
    // An unset variable reads as 0, which leaves the minimum of 2000 rounds.
    const int rounds = std::max(2000, qEnvironmentVariableIntValue("LEGACY_FUZZ_ROUNDS"));
    const Testing::LogCapture quiet;
    const LegacyFolderTexts valid;
    const LegacyFolder folder(valid);
    LegacyFolderPaths paths = folder.paths;
    const QString overridePath =
        QDir(folder.folder.path()).filePath(QStringLiteral("CableInfo.cbi.override"));
    const struct
    {
        QString path;
        QByteArray bytes;
    } files[] = {{paths.cableInfo, valid.cableInfo},
                 {paths.testProcedure, valid.procedure},
                 {paths.calibration, valid.calibration()},
                 {overridePath, valid.cableInfo}};
    QRandomGenerator random(20261218);
    int imported = 0;
    for (int round = 0; round < rounds; ++round) {
        // One damaged file at a time; the others stay valid.
        const auto &file = files[random.bounded(int(std::size(files)))];
        const QByteArray damaged = DamagedFile(file.bytes, random);
        folder.write(file.path, damaged);
        // The empty path leaves the override out of the other rounds, although its file stays in
        // the folder once it has been written.
        paths.cableInfoOverride = file.path == overridePath ? overridePath : QString();

        LegacyFolderFiles read;
        LegacyFolderEntries entries;
        QString error = readLegacyFolderFiles(paths, read);
        if (error.isEmpty())
            error = convertLegacyFolder(read, entries);
        if (error.isEmpty())
            ++imported;
        // The section must be there whatever the damage, even when its header is cut off.
        if (file.path == paths.calibration) {
            ASSERT_TRUE(readCalibrationData(damaged).contains(QStringLiteral("TDR_Calibration")));
        }
        folder.write(file.path, file.bytes);
    }
    EXPECT_GT(imported, 0) << "some damage leaves a folder that imports";
    EXPECT_LT(imported, rounds) << "some damage fails the import";
}

} // namespace
} // namespace LegacyImportTests
