/*
 * Checks the text and JSON conversions of Qt enumerations, keys, mouse buttons, pens, sizes and
 * brushes against literal names and numbers. Most tests run a table of rows through a converter
 * and compare both the result and its success flag, since several converters return a usable value
 * even when the flag is false. Enumerations are checked in both directions, so that writer and
 * reader cannot drift apart. Where a test pins the locale, the PinnedLocale object has to be
 * declared before the first conversion.
 */
#include "Conversion/PinnedLocale.h"

#include <Shared/Conversion/QtConversion.h>
#include <Shared/Conversion/QtKeyConversion.h>
#include <Shared/Conversion/QtMouseButtonConversion.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace SC = Shared::Conversion;

TEST(QtConversion, EnumerationNamesRoundTripAndFallBack)
{
    ConversionTesting::PinnedLocale pinned;
    // Literal names are needed beside the round trip below, which would still pass if writer and
    // reader agreed on the same wrong name.
    const struct
    {
        int value;
        QString name;
        bool found;
    } brushes[] = {
        {0, "NoBrush", true},
        {1, "SolidPattern", true},
        {14, "DiagCrossPattern", true},
        {17, "ConicalGradientPattern", true},
        {24, "TexturePattern", true},
        {20, "NoBrush", true}, // a value without entry gives the fallback's name
    };
    for (const auto &row : brushes) {
        // The flag starts as the opposite of what the row expects, so a converter that does not
        // write it fails: for 20 it starts true and has to become false.
        bool ok = !row.found;
        EXPECT_EQ(SC::ConvertBrushStyleToString(Qt::BrushStyle(row.value), &ok), row.name);
        EXPECT_EQ(ok, row.found) << row.value;
    }
    // Horizontal is 1 and Vertical is 2, so 3 is both bits at once; that has no name of its own
    // and falls back to Horizontal.
    EXPECT_EQ(SC::ConvertOrientationToString(Qt::Orientation(3)), "Horizontal");
    EXPECT_EQ(SC::ConvertOrientationToString(Qt::Vertical), "Vertical");
    EXPECT_EQ(SC::ConvertFrameShapeToString(QFrame::StyledPanel), "StyledPanel");
    // 7: no shape of Qt's, yet a value the enumeration can hold (0 to 7).
    EXPECT_EQ(SC::ConvertFrameShapeToString(QFrame::Shape(7)), "NoFrame");
    EXPECT_EQ(SC::ConvertKeyboardModifierToString(Qt::ControlModifier), "ControlModifier");
    EXPECT_EQ(SC::ConvertKeyboardModifierToString(Qt::KeyboardModifier(0x01000000)), "NoModifier");
    EXPECT_EQ(SC::ConvertPenStyleToString(Qt::DashDotLine), "DashDotLine");

    // Every name reads back to its value.
    for (int value : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 24}) {
        bool ok = false;
        EXPECT_EQ(SC::ConvertStringToBrushStyle(
                      SC::ConvertBrushStyleToString(Qt::BrushStyle(value)), &ok),
                  value);
        EXPECT_TRUE(ok) << value;
    }
    for (int value = 0; value <= 6; ++value) {
        EXPECT_EQ(
            SC::ConvertStringToFrameShape(SC::ConvertFrameShapeToString(QFrame::Shape(value))),
            value);
        EXPECT_EQ(SC::ConvertStringToPenStyle(SC::ConvertPenStyleToString(Qt::PenStyle(value))),
                  value);
    }
    for (int value : {0x0, 0x02000000, 0x04000000, 0x08000000, 0x10000000, 0x20000000, 0x40000000})
        EXPECT_EQ(SC::ConvertStringToKeyboardModifier(
                      SC::ConvertKeyboardModifierToString(Qt::KeyboardModifier(value))),
                  value);
}

TEST(QtConversion, NamesAreReadIgnoringCase)
{
    ConversionTesting::PinnedLocale pinned;
    const struct
    {
        // Lambdas without captures turn into plain function pointers, and the cast to int inside
        // them lets one table hold the readers of five enumerations.
        int (*read)(const QString &, bool *);
        QString name;
        int expected;
        // Without a match the value is the reader's own fallback, which need not be 0: an unknown
        // orientation gives 1, Horizontal, and an unknown modifier gives 0xFE000000, where the
        // bits of all named modifiers are set. A caller that skips the flag would take that for
        // every modifier held down.
        bool found;
    } rows[] = {
        {[](const QString &n, bool *ok) { return int(SC::ConvertStringToPenStyle(n, ok)); },
         "dashdotline", 4, true},
        {[](const QString &n, bool *ok) { return int(SC::ConvertStringToPenStyle(n, ok)); },
         "DASHLINE", 2, true},
        {[](const QString &n, bool *ok) { return int(SC::ConvertStringToPenStyle(n, ok)); },
         "Dashed", 0, false},
        {[](const QString &n, bool *ok) { return int(SC::ConvertStringToKeyboardModifier(n, ok)); },
         "controlmodifier", 0x04000000, true},
        {[](const QString &n, bool *ok) { return int(SC::ConvertStringToKeyboardModifier(n, ok)); },
         "Hyper", int(0xFE000000), false},
        {[](const QString &n, bool *ok) { return int(SC::ConvertStringToOrientation(n, ok)); },
         "VERTICAL", 2, true},
        {[](const QString &n, bool *ok) { return int(SC::ConvertStringToOrientation(n, ok)); },
         "diagonal", 1, false},
        {[](const QString &n, bool *ok) { return int(SC::ConvertStringToFrameShape(n, ok)); },
         "hline", 4, true},
        {[](const QString &n, bool *ok) { return int(SC::ConvertStringToFrameShape(n, ok)); },
         "Sunken", 0, false},
        {[](const QString &n, bool *ok) { return int(SC::ConvertStringToBrushStyle(n, ok)); },
         "texturepattern", 24, true},
        {[](const QString &n, bool *ok) { return int(SC::ConvertStringToBrushStyle(n, ok)); }, "",
         0, false},
    };
    for (const auto &row : rows) {
        bool ok = !row.found;
        EXPECT_EQ(row.read(row.name, &ok), row.expected) << qPrintable(row.name);
        EXPECT_EQ(ok, row.found) << qPrintable(row.name);
    }
    EXPECT_EQ(SC::ConvertStringToPenStyle("dotline", nullptr), Qt::DotLine);
}

TEST(QtKeyConversion, NamedKeysRoundTripAndOthersTravelAsNumbers)
{
    ConversionTesting::PinnedLocale pinned;
    // Collects the codes that have a name: Escape and Clear here, then Return to Delete, Home to
    // PageDown, F1 to F12, the range from space to 0x60, and 0x7B to 0x7E. Tab, 0x01000001, is
    // left out because it has no name.
    QList<int> codes{0x01000000, 0x0100000B};
    for (int code = 0x01000004; code <= 0x01000007; ++code)
        codes << code;
    for (int code = 0x01000010; code <= 0x01000017; ++code)
        codes << code;
    for (int code = 0x01000030; code <= 0x0100003B; ++code)
        codes << code;
    for (int code = 0x20; code <= 0x60; ++code)
        codes << code;
    for (int code = 0x7B; code <= 0x7E; ++code)
        codes << code;
    // 2 + 4 + 8 + 12 + 65 + 4 = 95. The check stops the test if a changed bound drops codes, which
    // the loop below would not notice.
    ASSERT_EQ(codes.size(), 95);
    for (int code : codes) {
        bool ok = false;
        const QString name = SC::ConvertKeyIdentificationToString(Qt::Key(code), &ok);
        EXPECT_TRUE(ok) << code;
        EXPECT_FALSE(name.startsWith("Key_")) << code;
        bool back = false;
        EXPECT_EQ(SC::ConvertStringToKeyIdentification(name, &back), code) << qPrintable(name);
        EXPECT_TRUE(back) << qPrintable(name);
    }

    // Key names are matched with their case, unlike the enumeration names above: "f5" gives
    // 0x01FFFFFF, Qt::Key_unknown. A name wins over a number, so "0" is the key 0x30 and not code
    // 0, while "65" matches no name and is read as code 65. The flag reports a matched name, so it
    // is false for "65" although the code is usable.
    const struct
    {
        QString name;
        int code;
        bool found;
    } names[] = {
        {"F5", 0x01000034, true},
        {"f5", 0x01FFFFFF, false},
        {"65", 65, false},
        {"Escape", 0x01000000, true},
        {"escape", 0x01FFFFFF, false},
        {"0", 0x30, true},
        {"A", 0x41, true},
        {"AsciiTilde", 0x7E, true},
        {"PageDown", 0x01000017, true},
        {"Key_A", 0x01FFFFFF, false},
        {"", 0x01FFFFFF, false},
    };
    for (const auto &row : names) {
        bool ok = !row.found;
        EXPECT_EQ(SC::ConvertStringToKeyIdentification(row.name, &ok), row.code)
            << qPrintable(row.name);
        EXPECT_EQ(ok, row.found) << qPrintable(row.name);
    }

    bool ok = true;
    // A key without a name is written as its decimal code, 0x01000001 = 16777217, with the flag
    // false. The text still leads back to the same key, so false does not mean that the key is
    // lost.
    EXPECT_EQ(SC::ConvertKeyIdentificationToString(Qt::Key_Tab, &ok), "16777217");
    EXPECT_FALSE(ok);
    EXPECT_EQ(SC::ConvertStringToKeyIdentification("16777217"), Qt::Key_Tab);
    EXPECT_EQ(SC::ConvertKeyIdentificationToString(Qt::Key_Delete), "Delete");

    const SC::QtKeyConversion keys;
    SC::QtKeyConversion copy(keys);
    copy = keys;
    EXPECT_EQ(copy.convertStringToKey("Return"), Qt::Key_Return);
}

TEST(QtMouseButtonConversion, NamesAreExactAndOthersTravelAsNumbers)
{
    ConversionTesting::PinnedLocale pinned;
    const struct
    {
        QString name;
        // Unsigned, because an unknown name gives 0xFFFFFFFF, which would be -1 as an int. Case
        // counts here as it does for keys, and a bare number such as "64" is taken over with the
        // flag false.
        unsigned int code;
        bool found;
    } rows[] = {
        {"NoButton", 0, true},     {"LeftButton", 1, true},           {"RightButton", 2, true},
        {"MiddleButton", 4, true}, {"BackButton", 8, true},           {"ForwardButton", 16, true},
        {"TaskButton", 32, true},  {"leftbutton", 0xFFFFFFFF, false}, {"Foo", 0xFFFFFFFF, false},
        {"64", 64, false},
    };
    for (const auto &row : rows) {
        bool ok = !row.found;
        EXPECT_EQ(unsigned(SC::ConvertStringToMouseButton(row.name, &ok)), row.code)
            << qPrintable(row.name);
        EXPECT_EQ(ok, row.found) << qPrintable(row.name);
        if (row.found) {
            EXPECT_EQ(SC::ConvertMouseButtonToString(Qt::MouseButton(row.code)), row.name);
        }
    }
    bool ok = true;
    EXPECT_EQ(SC::ConvertMouseButtonToString(Qt::ExtraButton4, &ok), "64");
    EXPECT_FALSE(ok);
}

TEST(QtConversion, PensFromAndToJson)
{
    ConversionTesting::PinnedLocale pinned;
    // Members are read one by one. A missing member takes its default (black, width 1, solid line)
    // without an error, so an empty object succeeds. A bad one takes the same default but clears
    // the flag, and the others still count: width "-3" with "#00ff00" gives a green pen of width 1
    // and false. A width has to be above 0.
    const struct
    {
        QJsonObject json;
        bool ok;
        QColor color;
        double width;
        Qt::PenStyle style;
    } rows[] = {
        {{{"color", "red"}, {"width", "2.5"}, {"pen_style", "dashline"}},
         true,
         Qt::red,
         2.5,
         Qt::DashLine},
        {{}, true, Qt::black, 1, Qt::SolidLine},
        {{{"width", 2}}, false, Qt::black, 1, Qt::SolidLine}, // a JSON number is not read
        {{{"width", "0"}}, false, Qt::black, 1, Qt::SolidLine},
        {{{"width", "-3"}, {"color", "#00ff00"}}, false, Qt::green, 1, Qt::SolidLine},
        {{{"color", "nocolor"}, {"pen_style", "DotLine"}}, false, Qt::black, 1, Qt::DotLine},
        {{{"pen_style", "Dashed"}, {"width", "3"}}, false, Qt::black, 3, Qt::SolidLine},
    };
    for (const auto &row : rows) {
        bool ok = !row.ok;
        const QPen pen = SC::ConvertJsonToQPen(row.json, &ok);
        EXPECT_EQ(ok, row.ok);
        EXPECT_EQ(pen.color(), row.color);
        EXPECT_EQ(pen.widthF(), row.width);
        EXPECT_EQ(pen.style(), row.style);
    }

    QPen pen(Qt::red);
    pen.setWidthF(1.5);
    pen.setStyle(Qt::DashLine);
    const QJsonObject english = SC::ConvertQPenToJson(pen, QLocale(QLocale::English));
    EXPECT_EQ(english,
              (QJsonObject{{"color", "#ffff0000"}, {"width", "1.50"}, {"pen_style", "DashLine"}}));
    const QJsonObject german = SC::ConvertQPenToJson(pen, QLocale(QLocale::German));
    EXPECT_EQ(german.value("width").toString(), "1,50");
    // Written with a decimal comma, read back with the point locale pinned first.
    bool ok = false;
    // The object does not say which language wrote it, so the reader has to understand both
    // decimal marks. If the comma failed, the width would be the default 1 and the flag false.
    EXPECT_EQ(SC::ConvertJsonToQPen(german, &ok).widthF(), 1.5);
    EXPECT_TRUE(ok);
}

TEST(QtConversion, SizesFromAndToJson)
{
    ConversionTesting::PinnedLocale pinned;
    // Unlike a pen, a size is all or nothing: one missing or zero side gives -1 x -1, the value of
    // a default QSizeF, even where the other side is good.
    const struct
    {
        QJsonObject json;
        bool ok;
        QSizeF size;
    } rows[] = {
        {{{"width", "10"}, {"height", "20.5"}}, true, QSizeF(10, 20.5)},
        {{{"width", "10"}}, false, QSizeF(-1, -1)},
        {{{"width", "10"}, {"height", "0"}}, false, QSizeF(-1, -1)},
        {{{"width", 10}, {"height", 20}}, false, QSizeF(-1, -1)},
    };
    for (const auto &row : rows) {
        bool ok = !row.ok;
        EXPECT_EQ(SC::ConvertJsonToQSize(row.json, &ok), row.size);
        EXPECT_EQ(ok, row.ok);
    }
    EXPECT_EQ(SC::ConvertQSizeToJson(QSizeF(10, 20.5), QLocale::c()),
              (QJsonObject{{"width", "10.00"}, {"height", "20.50"}}));
}

TEST(QtConversion, BrushesFromAndToJson)
{
    ConversionTesting::PinnedLocale pinned;
    bool ok = false;
    QBrush brush =
        SC::ConvertJsonToQBrush({{"style", "SolidPattern"}, {"color", "#80ff0000"}}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(brush.style(), Qt::SolidPattern);
    EXPECT_EQ(brush.color(), QColor(255, 0, 0, 0x80));

    brush = SC::ConvertJsonToQBrush({{"style", "bogus"}, {"color", "blue"}}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(brush.style(), Qt::NoBrush);
    EXPECT_EQ(brush.color(), QColor(Qt::blue));

    brush = SC::ConvertJsonToQBrush({{"style", "DiagCrossPattern"}, {"data", "!!no image!!"}}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(brush.style(), Qt::DiagCrossPattern);

    EXPECT_EQ(SC::ConvertQBrushToJson(QBrush(Qt::blue)),
              (QJsonObject{{"style", "SolidPattern"}, {"color", "#ff0000ff"}, {"data", ""}}));

    QImage image(2, 3, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    const QJsonObject texture = SC::ConvertQBrushToJson(QBrush(image));
    EXPECT_EQ(texture.value("style").toString(), "TexturePattern");
    EXPECT_FALSE(texture.value("data").toString().isEmpty());
    const QBrush read = SC::ConvertJsonToQBrush(texture, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(read.style(), Qt::TexturePattern);
    EXPECT_EQ(read.textureImage().size(), QSize(2, 3));
    // The pixel at the far corner of 2 x 3, with its exact colour: the picture has to come back
    // whole, with its sides not swapped, and from an encoding without loss.
    EXPECT_EQ(read.textureImage().pixelColor(1, 2), QColor(10, 20, 30));
}

TEST(QtConversion, TextureLargerThanAPatternIsRefusedBeforeDecoding)
{
    // The limit lies at 4096 x 4096 = 16777216 pixels, which is still accepted. One column more is
    // refused, and so is 20000 x 1000 = 20000000, although one of its sides is short.
    const struct
    {
        QSize size;
        bool accepted;
    } rows[] = {{{4096, 4096}, true}, {{4097, 4096}, false}, {{20000, 1000}, false}};
    for (const auto &row : rows) {
        // One bit per pixel keeps the pictures light.
        QImage image(row.size, QImage::Format_Mono);
        image.fill(0);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImageWriter(&buffer, "png").write(image));
        const QJsonObject object{{"data", QString::fromLatin1(buffer.data().toBase64())}};
        bool ok = !row.accepted;
        // The object names no style: an accepted picture sets TexturePattern by itself, and a
        // refused one leaves the default NoBrush.
        const QBrush brush = SC::ConvertJsonToQBrush(object, &ok);
        EXPECT_EQ(ok, row.accepted) << row.size.width() << "x" << row.size.height();
        EXPECT_EQ(brush.style(), row.accepted ? Qt::TexturePattern : Qt::NoBrush);
    }
}
