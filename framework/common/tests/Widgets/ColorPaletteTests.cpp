/*
 * Tests a colour palette that spreads base colours over a chosen number of user colours, maps
 * rates to colour indices, and is saved to and loaded from JSON. A palette is built in steps: the
 * default base palette first, then the user colours, then the rate steps. The file tests write
 * into temporary directories and check both a faithful round trip and that a refused file changes
 * nothing in the palette.
 */
#include <Shared/ColorPalette/ColorPalette.h>

#include <Testing/LogCapture.h>

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a palette ready for use. The base palette is created first because the user colours are
// spread from it. The result of the second call is not checked, so callers must pass an accepted
// count, from 5 to 32.
Shared::ColorPalette::ColorPalette DefaultPaletteTestsPalette(const unsigned short &colors)
{
    Shared::ColorPalette::ColorPalette palette;
    palette.createDefaultPalette();
    palette.createDefaultUserPalette(colors);
    return palette;
}

// Returns void because ASSERT_TRUE needs that. The file is flushed and closed when the QFile goes
// out of scope, so its content is complete before the test loads it.
void WritePaletteTestsFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

TEST(ColorPalette, SpreadsBasePaletteOverUserColorsWithGradients)
{
    Shared::ColorPalette::ColorPalette palette;
    palette.createDefaultPalette();
    // 4 and 33 lie just outside the accepted range of 5 to 32. Refusing them leaves the palette
    // without user colours.
    EXPECT_FALSE(palette.createDefaultUserPalette(4));
    EXPECT_FALSE(palette.createDefaultUserPalette(33));
    EXPECT_EQ(palette.getCurrentNumberOfUserColors(), 0);

    ASSERT_TRUE(palette.createDefaultUserPalette(5));
    // With five slots the last one holds the fifth base colour, not the final red: there are fewer
    // slots than base colours.
    EXPECT_EQ(palette.getColorTable().at(4), QColor(0, 188, 254));

    ASSERT_TRUE(palette.createDefaultUserPalette(32));
    const QVector<QColor> table = palette.getColorTable();
    ASSERT_EQ(table.size(), 32);
    // Base colour k sits at k * 32 / 10 rounded down: k = 5 gives 16, k = 8 gives 25. The last one
    // is the exception: it goes to the final slot 31 instead of 28, so the table ends in red.
    const int expectedSlots[] = {0, 3, 6, 9, 12, 16, 19, 22, 25, 31};
    const QColor base[] = {{255, 255, 255}, {0, 0, 0},     {0, 0, 128},     {0, 0, 255},
                           {0, 188, 254},   {51, 204, 51}, {153, 255, 102}, {255, 255, 102},
                           {255, 0, 255},   {255, 0, 0}};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(table.at(expectedSlots[k]), base[k]) << "slot " << expectedSlots[k];
    // Slots between two base colours are interpolated. From white at slot 0 to black at slot 3
    // each step is 255 / 3 = 85, giving 170 and then 85.
    EXPECT_EQ(table.at(1), QColor(170, 170, 170));
    EXPECT_EQ(table.at(2), QColor(85, 85, 85));

    ASSERT_TRUE(palette.createDefaultUserPalette(16));
    EXPECT_EQ(palette.getColorTable().at(15), QColor(255, 0, 0));
    // The same rule with 16 slots: base colour 5 lands at 5 * 16 / 10 = 8.
    EXPECT_EQ(palette.getColorTable().at(8), QColor(51, 204, 51));
}

TEST(ColorPalette, MapsRatesLogarithmicallyOntoIndices)
{
    Shared::ColorPalette::ColorPalette palette = DefaultPaletteTestsPalette(32);
    palette.calculateUserRateSteps(1, 1000);
    const QVector<double> steps = palette.getRateSteps();
    ASSERT_EQ(steps.size(), 32);
    EXPECT_DOUBLE_EQ(steps.first(), 1);
    // The end rate gets a tolerance, as a computed logarithmic step need not hit 1000 exactly.
    EXPECT_NEAR(steps.last(), 1000, 1e-9);

    // Rates outside 1 to 1000 are clamped to the first or last index. Zero and negative rates have
    // no logarithm, yet must give index 0.
    const struct
    {
        double rate;
        unsigned short index;
    } cases[] = {{0.5, 0}, {0, 0}, {-3, 0}, {1, 1}, {1000, 31}, {1e6, 31}};
    for (const auto &c : cases)
        EXPECT_EQ(palette.convertRateToColorIndex(c.rate), c.index) << c.rate;
}

TEST(ColorPalette, SaveAndLoadRoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("palette.json"));
    Shared::ColorPalette::ColorPalette saved = DefaultPaletteTestsPalette(7);
    saved.setPaletteName(QStringLiteral("pulses"));
    // A colour set by hand shows that the file carries the actual table and not just the number of
    // default colours.
    saved.setUserPaletteColorToIndex(3, QColor(1, 2, 3));
    saved.calculateUserRateSteps(2, 500);
    ASSERT_TRUE(saved.savePaletteToFile(path));

    Shared::ColorPalette::ColorPalette loaded;
    loaded.createDefaultPalette();
    ASSERT_TRUE(loaded.loadPaletteFromFile(path));
    EXPECT_EQ(loaded.getPaletteName(), QStringLiteral("pulses"));
    EXPECT_EQ(loaded.getColorTable(), saved.getColorTable());
    // The doubles are compared exactly, so loading must reproduce the very same steps, not merely
    // close ones.
    EXPECT_EQ(loaded.getRateSteps(), saved.getRateSteps());
    EXPECT_EQ(loaded.convertToJson(), saved.convertToJson());
    // Fixes the stored form: colours are keyed by their index as a string and written as eight
    // lower-case hex digits, alpha first, so (1, 2, 3) becomes "ff010203".
    EXPECT_EQ(saved.convertToJson()
                  .value(QStringLiteral("Colors"))
                  .toObject()
                  .value(QStringLiteral("3"))
                  .toString(),
              QStringLiteral("ff010203"));
}

TEST(ColorPalette, RefusedFilesLeavePaletteUnchanged)
{
    Testing::LogCapture capture;
    QTemporaryDir dir;
    // Builds a JSON object with count colours numbered from 0; the comma goes before each member
    // but the first. For example, colors(2) has the keys "0" and "1".
    const auto colors = [](int count) {
        QByteArray members;
        for (int i = 0; i < count; ++i)
            members +=
                (i ? "," : "") + QByteArray("\"") + QByteArray::number(i) + "\": \"ff00ff00\"";
        return "{" + members + "}";
    };
    // The rows with colour data break one rule at a time. "too few colours" has a matching count
    // of 4, which is below the minimum of 5. "missing colour number" has five entries as
    // announced, but key 7 stands in for key 4, so counting alone would not reveal it.
    const struct
    {
        const char *name;
        QByteArray content;
    } cases[] = {
        {"not json", "{ broken"},
        {"array", "[1, 2]"},
        {"start rate 0", R"({"Name":"x","StartRate":0,"EndRate":10,"NumberOfColors":5,"Colors":)" +
                             colors(5) + "}"},
        {"negative start rate",
         R"({"Name":"x","StartRate":-1,"EndRate":10,"NumberOfColors":5,"Colors":)" + colors(5) +
             "}"},
        {"equal rates", R"({"Name":"x","StartRate":10,"EndRate":10,"NumberOfColors":5,"Colors":)" +
                            colors(5) + "}"},
        {"count differs from colours",
         R"({"Name":"x","StartRate":1,"EndRate":10,"NumberOfColors":6,"Colors":)" + colors(7) +
             "}"},
        {"too few colours",
         R"({"Name":"x","StartRate":1,"EndRate":10,"NumberOfColors":4,"Colors":)" + colors(4) +
             "}"},
        {"missing colour number",
         R"({"Name":"x","StartRate":1,"EndRate":10,"NumberOfColors":5,"Colors":{"0":"ff000000","1":"ff000000","2":"ff000000","3":"ff000000","7":"ff000000"}})"},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        WritePaletteTestsFile(path, c.content);
        // Starts from a fully set up palette whose name, count and rates differ from the files, so
        // a partly applied load would show up in the JSON comparison.
        Shared::ColorPalette::ColorPalette palette = DefaultPaletteTestsPalette(10);
        palette.setPaletteName(QStringLiteral("kept"));
        palette.calculateUserRateSteps(1, 100);
        const QJsonObject before = palette.convertToJson();
        EXPECT_FALSE(palette.loadPaletteFromFile(path)) << c.name;
        EXPECT_EQ(palette.convertToJson(), before) << c.name;
        EXPECT_EQ(palette.getRateSteps().size(), 10) << c.name;
    }
    // Comes from the last row: numbers 0 to 3 are found, and 4 is the first one missing.
    EXPECT_TRUE(capture.contains("ColorPalette::loadPaletteFromFile() missing color number=4"));
    Shared::ColorPalette::ColorPalette palette = DefaultPaletteTestsPalette(10);
    EXPECT_FALSE(palette.loadPaletteFromFile(dir.filePath(QStringLiteral("absent.json"))));
}

TEST(ColorPalette, SaveToUnwritablePathFails)
{
    QTemporaryDir dir;
    const Shared::ColorPalette::ColorPalette palette = DefaultPaletteTestsPalette(5);
    Testing::LogCapture capture;
    // QFile does not create directories, so opening a file in the absent subdirectory "missing"
    // fails.
    EXPECT_FALSE(palette.savePaletteToFile(dir.filePath(QStringLiteral("missing/palette.json"))));
    EXPECT_TRUE(capture.contains("ColorPalette::savePaletteToFile() cannot open file="));
}

TEST(ColorPalette, LoadIgnoresAlphaDigits)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("alpha.json"));
    // Colour 0 has alpha digits 00 and colour 4 is not hexadecimal at all; neither makes the load
    // fail.
    WritePaletteTestsFile(
        path,
        R"({"Name":"a","StartRate":1,"EndRate":10,"NumberOfColors":5,"Colors":{"0":"00112233","1":"ff000000","2":"ff000000","3":"ff000000","4":"zz"}})");
    Shared::ColorPalette::ColorPalette palette;
    palette.createDefaultPalette();
    ASSERT_TRUE(palette.loadPaletteFromFile(path));
    // QColor's comparison includes alpha, so this holds only if the loaded colour is opaque in
    // spite of the 00 in the file.
    EXPECT_EQ(palette.getColorTable().at(0), QColor(0x11, 0x22, 0x33));
    // Text that cannot be read as a number ends up as black.
    EXPECT_EQ(palette.getColorTable().at(4), QColor(0, 0, 0));
}
