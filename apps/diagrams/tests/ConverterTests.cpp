/*
 * Feeds small JSON texts to the diagram converters and checks the specifications they return, from
 * whole documents down to single axes, options, series, symbols, fonts, icons and event patterns.
 * Many tests pin down what happens to input that does not read: a value takes its default, a
 * member is left out, or a whole axis, series or diagram is dropped while its neighbours stay.
 * Tables of rows pair an input with its expected result and print the input when a row fails.
 * Where logging matters, a capture object is created before the conversion so that it sees the
 * messages. The last test also covers members loaded from files and resources.
 */
#include "TestDiagrams.h"

#include <Converter/AxisConverter.h>
#include <Converter/AxisOptionsConverter.h>
#include <Converter/ConverterFunctions.h>
#include <Converter/DiagramConverter.h>
#include <Converter/SeriesConverter.h>

#include <Shared/Diagrams/Specification/AutomaticToleranceRangeOption.h>

#include <Testing/LogCapture.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

using namespace Shared::Diagrams;
using namespace Shared::Diagrams::Specification;
using SorvindTesting::JsonObjectFromText;
using SorvindTesting::MinimalDiagram;

// Uses the fixed id "d", so it suits tests that look at a diagram's content and not at its
// identification.
std::shared_ptr<DiagramSpecification> ConvertText(const char *text,
                                                  const QMap<QString, QString> &variables = {})
{
    return Converter::DiagramConverter::convertDiagram("d", JsonObjectFromText(text), variables);
}

// ASSERT_TRUE needs a function returning void and leaves only this helper, so the calling test
// goes on after a failure. The file is flushed and closed when the QFile goes out of scope, which
// puts the content on disk before the caller reads it.
void WriteTestFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

TEST(DiagramConverter, MinimalDiagramIsValidAndItsPartsTakeTheirDefaults)
{
    const auto diagram = Converter::DiagramConverter::convertDiagram("d", MinimalDiagram(), {});
    ASSERT_TRUE(diagram->isValid());
    EXPECT_EQ(diagram->getTitleTranslation("de_DE"), QStringLiteral("Diagram"));
    EXPECT_EQ(diagram->getBackground().shape, QFrame::NoFrame);
    EXPECT_EQ(diagram->getBackground().color, QColor(Qt::white));
    EXPECT_EQ(diagram->getFont().color, QColor(Qt::black));
    EXPECT_FALSE(diagram->hasAxisMargins());
    // The tools specification exists even when it has no containers: it is empty, not null.
    ASSERT_NE(diagram->getToolsSpecification(), nullptr);
    EXPECT_TRUE(diagram->getToolsSpecification()->getAvailableToolContainerIds().isEmpty());

    const auto axis = diagram->getAxisSpecificationByAxis(QwtPlot::yLeft);
    ASSERT_NE(axis, nullptr);
    EXPECT_FALSE(axis->hideLabels());
    EXPECT_EQ(axis->getAxisDomain(), AxisDomainNumeric);
    // The division counts as explicitly built although it carries the fallback values 10 and 5,
    // which the division test below expects again for text that does not read.
    EXPECT_FALSE(axis->getDivision().isDefaultConstructed());
    EXPECT_EQ(axis->getDivision().getMaxMajor(), 10);
    EXPECT_EQ(axis->getDivision().getMaxMinor(), 5);
    ASSERT_NE(axis->getOptions(), nullptr);
}

TEST(DiagramConverter, DiagramMembersAreRead)
{
    const auto diagram = ConvertText(R"({
        "axis": {"left": {"scalings": ["linear"], "provider": ["fixed"]}},
        "series": {"s": {"x_axis": "bottom", "y_axis": "left"}},
        "background": {"shape": "box", "color": "#ff00398C"},
        "options": {"title_visible": false},
        "axis_margins": {"left": 5, "top": "5", "right": 2.5},
        "canvas_margins": {"bottom": 3}
    })");
    ASSERT_TRUE(diagram->isValid());
    EXPECT_EQ(diagram->getBackground().shape, QFrame::Box);
    // Eight digits are read by QColor as alpha first, so ff is full opacity and 00398C the colour.
    EXPECT_EQ(diagram->getBackground().color, QColor("#ff00398C"));
    EXPECT_EQ(diagram->getOptionById("title_visible"), QVariant(false));
    EXPECT_TRUE(diagram->hasAxisMargins());
    // QMargins takes left, top, right, bottom. Only the whole number 5 counts: the text "5" and
    // the fraction 2.5 both give 0, as does the absent bottom.
    EXPECT_EQ(diagram->getAxisMargins(), QMargins(5, 0, 0, 0));
    EXPECT_TRUE(diagram->hasCanvasMargins());
    EXPECT_EQ(diagram->getCanvasMargins(), QMargins(0, 0, 0, 3));
}

TEST(DiagramConverter, WholeDocumentsKeepTheValidDiagramsInIdOrder)
{
    // "b" goes in before "a" so that the result shows id order, not insertion order. "broken" has
    // a title but neither axes nor series, and "notAnObject" is a plain number; both must be left
    // out without affecting the others.
    QJsonObject document;
    document.insert("b", MinimalDiagram());
    document.insert("a", MinimalDiagram());
    document.insert("broken", QJsonObject{{"title", QJsonObject{{"default", "x"}}}});
    document.insert("notAnObject", 3);
    const auto diagrams =
        Converter::DiagramConverter::convertDiagrams(QVariant::fromValue(QJsonDocument(document)));
    // Asserted, because at(0) and at(1) below need two entries.
    ASSERT_EQ(diagrams.size(), 2);
    EXPECT_EQ(diagrams.at(0)->getIdentification(), QStringLiteral("a"));
    EXPECT_EQ(diagrams.at(1)->getIdentification(), QStringLiteral("b"));

    // The same document passed as text must give the same two diagrams, while a top-level array
    // gives an empty list.
    const QString text = QString::fromUtf8(QJsonDocument(document).toJson());
    EXPECT_EQ(Converter::DiagramConverter::convertDiagrams(text).size(), 2);
    EXPECT_TRUE(Converter::DiagramConverter::convertDiagrams(QStringLiteral("[1, 2]")).isEmpty());
}

TEST(AxisConverter, AxesAreDroppedWhenScalingsProvidersOrDomainDoNotRead)
{
    // The domain is expected for dropped axes too, so a row tells an unreadable domain apart from
    // missing scalings or providers.
    struct Row
    {
        const char *axis;
        bool kept;
        AxisDomain domain;
    };
    // "date" is not a known domain, so it reads as unknown and the axis is dropped. A lone bogus
    // scaling also drops the axis, but one readable provider out of two is enough to keep it.
    const Row rows[] = {
        {R"({"scalings": ["linear"], "provider": ["automatic"]})", true, AxisDomainNumeric},
        {R"({"scalings": ["linear"], "provider": ["automatic"], "domain": "time"})", true,
         AxisDomainTime},
        {R"({"scalings": ["linear"], "provider": ["automatic"], "domain": "date"})", false,
         AxisDomainUnknown},
        {R"({"provider": ["automatic"], "domain": "numeric"})", false, AxisDomainNumeric},
        {R"({"scalings": ["bogus"], "provider": ["automatic"]})", false, AxisDomainNumeric},
        {R"({"scalings": ["linear"], "provider": ["bogus", "fixed"]})", true, AxisDomainNumeric},
    };
    for (const auto &row : rows) {
        const QJsonObject axes{{"bottom", JsonObjectFromText(row.axis)}};
        // convert() takes an object keyed by axis position and leaves out unusable axes;
        // convertAxis() reads one axis and returns it even when convert() would drop it, which is
        // why the domain can be checked for all rows.
        const auto kept = Converter::AxisConverter().convert(Converter::Environment(axes, {}));
        EXPECT_EQ(kept.size(), row.kept ? 1 : 0) << row.axis;
        const auto axis = Converter::AxisConverter().convertAxis(
            QwtPlot::xBottom, Converter::Environment(JsonObjectFromText(row.axis), {}));
        EXPECT_EQ(axis->getAxisDomain(), row.domain) << row.axis;
    }
}

TEST(AxisConverter, AxisMembersAreRead)
{
    const auto axis = Converter::AxisConverter().convertAxis(
        QwtPlot::yRight, Converter::Environment(JsonObjectFromText(R"({
            "enable_axis": "true",
            "hide_labels": true,
            "title": {"de_DE": "Spannung", "en_US": 5},
            "title_with_unit_template": {"default": "U / %2"},
            "scalings": ["linear", "Logarithmic", "linear"],
            "provider": ["automatic"],
            "font": {"description": "Sans Serif,12,-1,5,50,0,0,0,0,0", "color": "red"}
        })"),
                                                {}));
    // The text "true" is not a JSON boolean, so it reads as false; hide_labels is a real boolean
    // and is taken over.
    EXPECT_FALSE(axis->getEnableAxis());
    EXPECT_TRUE(axis->hideLabels());
    EXPECT_EQ(axis->getTitleTranslation("de_DE"), QStringLiteral("Spannung"));
    // A translation that is a number gives an empty title for that language and leaves the other
    // language intact.
    EXPECT_EQ(axis->getTitleTranslation("en_US"), QString());
    EXPECT_TRUE(axis->hasTitleWithUnitTemplate());
    // Names are matched regardless of case, and order and duplicates are kept: "linear",
    // "Logarithmic", "linear" gives three entries.
    EXPECT_EQ(
        axis->getAllowedAxisScalingTypes(),
        (QList<AxisScalingType>{AxisScalingLinear, AxisScalingLogarithmic, AxisScalingLinear}));
    EXPECT_EQ(axis->getFont().font.pointSize(), 12);
    EXPECT_EQ(axis->getFont().color, QColor(Qt::red));
}

TEST(AxisConverter, DivisionsReadNumberTextsOnly)
{
    struct Row
    {
        const char *division;
        int maxMajor;
        int maxMinor;
        QList<double> steps;
    };
    // Counts are read from texts, so the number 8 is ignored and the default 10 stays. Fractions
    // are cut towards zero: "7.9" gives 7 and "-2.5" gives -2. In the step sizes the empty part,
    // the 0 and "abc" are skipped, which leaves 1 and 5.
    const Row rows[] = {
        {R"({"maxMajor": 8})", 10, 5, {}},
        {R"({"maxMajor": "7.9", "maxMinor": "-2.5"})", 7, -2, {}},
        {R"({"stepSizes": "1.0;;0;abc;5"})", 10, 5, {1.0, 5.0}},
        {R"({"maxMajor": "many"})", 10, 5, {}},
    };
    for (const auto &row : rows) {
        const auto division =
            Converter::AxisConverter::convertDivision(JsonObjectFromText(row.division));
        EXPECT_EQ(division.getMaxMajor(), row.maxMajor) << row.division;
        EXPECT_EQ(division.getMaxMinor(), row.maxMinor) << row.division;
        EXPECT_EQ(division.getStepSizes(), row.steps) << row.division;
    }
}

TEST(AxisOptionsConverter, MembersFollowTheirRulesAndFormattingAlsoFillsItsAlias)
{
    Testing::LogCapture capture; // the unit parser reports "abc"
    const auto options = Converter::AxisOptionsConverter().convertOptions(JsonObjectFromText(R"({
        "automatic_tolerance": "0,5",
        "minimum_range": {"lower": "0pF", "upper": "1000mF"},
        "maximum_range": {"lower": "abc", "upper": "1"},
        "symmetry": {"enabled": true},
        "fixed_minimum": "",
        "fixed_maximum": "-2000s",
        "formatting": "NumericValueConversion",
        "automatic_tolerance_ranges": {"default": 100, "ranges": {"10": 1}},
        "title_visible": true,
        "nothing": null
    })"));
    // A decimal comma is accepted: "0,5" reads as 0.5.
    EXPECT_DOUBLE_EQ(options.value("automatic_tolerance").toDouble(), 0.5);
    ASSERT_TRUE(options.contains("minimum_range"));
    // The limit keeps its text with the unit; it is not turned into a number here.
    EXPECT_EQ(options.value("minimum_range").value<RangeOption>().getUpper(),
              QStringLiteral("1000mF"));
    // One unreadable limit removes the whole range, although the upper limit "1" is fine.
    EXPECT_FALSE(options.contains("maximum_range"));
    // Symmetry without a reference range makes no entry, even when it is enabled.
    EXPECT_FALSE(options.contains("symmetry"));
    EXPECT_FALSE(options.contains("fixed_minimum"));
    EXPECT_EQ(options.value("fixed_maximum"), QVariant(QStringLiteral("-2000s")));
    EXPECT_EQ(options.value("formatting"), QVariant(QStringLiteral("NumericValueConversion")));
    // A formatting given as text is stored twice: unchanged under its own key, and as the type of
    // a map under "extended_formatting".
    EXPECT_EQ(options.value("extended_formatting").toMap(),
              (QVariantMap{{"type", "NumericValueConversion"}}));
    EXPECT_TRUE(options.value("automatic_tolerance_ranges")
                    .value<AutomaticToleranceRangeOption>()
                    .isValid());
    EXPECT_EQ(options.value("title_visible"), QVariant(true));
    // A JSON null leaves no key behind, so contains() can be used to ask whether an option was
    // given.
    EXPECT_FALSE(options.contains("nothing"));

    const auto objectFormatting = Converter::AxisOptionsConverter().convertOptions(
        JsonObjectFromText(R"({"formatting": {"type": "text", "details": "mm:ss"},
                               "symmetry": {"enabled": 1, "reference": "maximum_range"}})"));
    // A formatting given as an object goes only to "extended_formatting", so code reading
    // "formatting" finds no entry for it.
    EXPECT_FALSE(objectFormatting.contains("formatting"));
    EXPECT_EQ(objectFormatting.value("extended_formatting").toMap(),
              (QVariantMap{{"type", "text"}, {"details", "mm:ss"}}));
    const auto symmetry = objectFormatting.value("symmetry").value<SymmetryOption>();
    // The number 1 is not a boolean and reads as not enabled, but the entry itself stays because
    // it names a reference.
    EXPECT_FALSE(symmetry.isEnabled());
    EXPECT_EQ(symmetry.getReferenceRangeId(), QStringLiteral("maximum_range"));
}

TEST(SeriesConverter, TypeGivesPlotTypeAndCurveStyle)
{
    struct Row
    {
        const char *type;
        CustomQwtPlotType plotType;
        QwtPlotCurve::CurveStyle curveStyle;
    };
    // "bars" is no known type and ends up like a series without a type: a curve drawn with lines.
    // Raster and bar plots get NoCurve, since the curve style has no meaning for them.
    const Row rows[] = {{"Image", RasterPlotType, QwtPlotCurve::NoCurve},
                        {"Dots", CurvePlotType, QwtPlotCurve::Dots},
                        {"bars", CurvePlotType, QwtPlotCurve::Lines},
                        {"bar_vertical", VerticalBarPlotType, QwtPlotCurve::NoCurve},
                        {"", CurvePlotType, QwtPlotCurve::Lines}};
    for (const auto &row : rows) {
        QJsonObject series{{"x_axis", "bottom"}, {"y_axis", "left"}};
        // An empty text stands for a row without the member, so the default for an absent type is
        // tested and not an empty value.
        if (*row.type)
            series.insert("type", row.type);
        const auto read =
            Converter::SeriesConverter().convertSeries("s", Converter::Environment(series, {}));
        ASSERT_NE(read, nullptr) << row.type;
        EXPECT_EQ(read->getPlotType(), row.plotType) << row.type;
        EXPECT_EQ(read->getCurveStyle(), row.curveStyle) << row.type;
        // No row sets a filter, so this is the default and must not depend on the plot type.
        EXPECT_EQ(read->getFilterType(), MinMaxFilter);
    }
}

TEST(SeriesConverter, SeriesWithoutAxesOrWithABadPenAreDroppedInIdOrder)
{
    Testing::LogCapture capture;
    // Three of the five entries must go: "noPen" for its pen width "0", "noAxis" for the unknown
    // axis "middle", and "notAnObject" for being a number. "b" is written before "a" to show the
    // sorting.
    const auto series =
        Converter::SeriesConverter().convert(Converter::Environment(JsonObjectFromText(R"({
            "b": {"x_axis": "bottom", "y_axis": "left", "data": {"provider": "csvfile",
                                                                "options": {"file_name": "f"}}},
            "a": {"x_axis": "bottom", "y_axis": "left"},
            "noPen": {"x_axis": "bottom", "y_axis": "left", "pen": {"width": "0"}},
            "noAxis": {"x_axis": "middle", "y_axis": "left"},
            "notAnObject": 1
        })"),
                                                                    {}));
    ASSERT_EQ(series.size(), 2);
    EXPECT_EQ(series.at(0)->getIdentification(), QStringLiteral("a"));
    // Leaving the pen out is allowed and gives a default pen; only a pen that is present but
    // unusable drops the series.
    EXPECT_EQ(series.at(0)->getSeriesPen(), QPen());
    EXPECT_EQ(series.at(1)->getDataProviderSpecification()->getProvider(),
              QStringLiteral("csvfile"));
    EXPECT_EQ(series.at(1)->getDataProviderSpecification()->getOptionByIdentification("file_name"),
              QVariant(QStringLiteral("f")));
}

TEST(SeriesConverter, SymbolsAndTheLegendAttributeThatNeedsThem)
{
    // The same data serves all pixmap rows, so their different results come from the pin point
    // alone.
    const QString pixmap = QStringLiteral("iVBORw0KGgo=");
    // The symbol type tells column symbols from ordinary ones; for a column symbol the ordinary
    // style is expected to stay NoSymbol.
    struct Row
    {
        QJsonObject symbol;
        const char *legend;
        SeriesSymbolSpecification::SymbolType kind;
        QwtSymbol::Style style;
        QwtPlotCurve::LegendAttribute attribute;
    };
    // "ShowSymbol" takes effect only in the ellipse row. The box is a column symbol and the empty
    // object has no style, so both fall back to LegendNoAttribute. A pixmap needs a pin point of
    // exactly two numbers: without one, or with "1;2;3", the style becomes NoSymbol.
    const Row rows[] = {
        {{{"style", "box"}, {"data", "plain"}, {"size", QJsonObject{{"width", "3"}}}},
         "ShowSymbol",
         SeriesSymbolSpecification::QwtColumnSymbolType,
         QwtSymbol::NoSymbol,
         QwtPlotCurve::LegendNoAttribute},
        {{},
         "ShowSymbol",
         SeriesSymbolSpecification::QwtSymbolType,
         QwtSymbol::NoSymbol,
         QwtPlotCurve::LegendNoAttribute},
        {{{"style", "ellipse"}},
         "ShowSymbol",
         SeriesSymbolSpecification::QwtSymbolType,
         QwtSymbol::Ellipse,
         QwtPlotCurve::LegendShowSymbol},
        {{{"style", "ellipse"}},
         "ShowBrush",
         SeriesSymbolSpecification::QwtSymbolType,
         QwtSymbol::Ellipse,
         QwtPlotCurve::LegendNoAttribute},
        {{{"style", "pixmap"}, {"data", pixmap}},
         "",
         SeriesSymbolSpecification::QwtSymbolType,
         QwtSymbol::NoSymbol,
         QwtPlotCurve::LegendNoAttribute},
        {{{"style", "pixmap"}, {"data", pixmap}, {"pin_point", "0.5;0.5"}},
         "",
         SeriesSymbolSpecification::QwtSymbolType,
         QwtSymbol::Pixmap,
         QwtPlotCurve::LegendNoAttribute},
        {{{"style", "pixmap"}, {"data", pixmap}, {"pin_point", "1;2;3"}},
         "",
         SeriesSymbolSpecification::QwtSymbolType,
         QwtSymbol::NoSymbol,
         QwtPlotCurve::LegendNoAttribute},
    };
    for (const auto &row : rows) {
        const QJsonObject series{{"x_axis", "bottom"},
                                 {"y_axis", "left"},
                                 {"symbol", row.symbol},
                                 {"legend_attribute", row.legend}};
        const auto read =
            Converter::SeriesConverter().convertSeries("s", Converter::Environment(series, {}));
        ASSERT_NE(read, nullptr);
        const auto symbol = read->getSymbolStyleSpecification();
        // The rows have no names, so the compact JSON of the symbol identifies the failing one.
        const QByteArray name = QJsonDocument(row.symbol).toJson(QJsonDocument::Compact);
        EXPECT_EQ(symbol.getQwtSymbolType(), row.kind) << name.constData();
        EXPECT_EQ(symbol.getStyle(), row.style) << name.constData();
        EXPECT_EQ(read->getLegendAttribute(), row.attribute) << name.constData();
    }
    const auto column = Converter::SeriesConverter::convertSymbol(
        JsonObjectFromText(R"({"style": "box", "data": "plain"})"));
    EXPECT_EQ(column.getFrameStyle(), QwtColumnSymbol::Plain);
    // Without a size the result is a default QSizeF, which is invalid (-1 by -1) and not zero.
    EXPECT_EQ(column.getSizeF(), QSizeF());
    const auto pinned = Converter::SeriesConverter::convertSymbol(JsonObjectFromText(
        R"({"style": "pixmap", "data": "iVBORw0KGgo=", "pin_point": "0,5;0.25", "angle": "90"})"));
    // The semicolon separates the coordinates, which leaves the comma free as a decimal sign:
    // "0,5;0.25" gives 0.5 and 0.25.
    EXPECT_EQ(pinned.getPinPoint(), QPointF(0.5, 0.25));
    EXPECT_DOUBLE_EQ(pinned.getAngle(), 90);
}

// Keeps only messages whose text starts with "Converter::", so that output logged by other code
// during the same capture does not upset the exact comparisons below.
QStringList ConverterMessages(const Testing::LogCapture &capture)
{
    QStringList texts;
    for (const auto &message : capture.messages())
        if (message.text.startsWith("Converter::"))
            texts << message.text;
    return texts;
}

TEST(ConverterFunctions, FontIconTranslationsAndPatterns)
{
    {
        // Each block has its own capture, so the font message is not counted among the icon
        // messages.
        Testing::LogCapture capture;
        const auto font = Converter::convertJsonToFont(
            JsonObjectFromText(R"({"description": "", "color": "blue"})"));
        // A failed description costs only the font, which falls back to the default; the colour is
        // still read.
        EXPECT_EQ(font.font, QFont());
        EXPECT_EQ(font.color, QColor(Qt::blue));
        EXPECT_EQ(ConverterMessages(capture),
                  QStringList{"Converter::convertJsonToFont() conversion of the provided font "
                              "description failed. Default created font is used!"});
    }
    {
        Testing::LogCapture capture;
        EXPECT_TRUE(Converter::convertJsonToIcon(JsonObjectFromText(R"({"icon": ""})")).isNull());
        // An empty icon text is silent, while a missing "icon" key is reported. This check has to
        // come before the next call, which adds its message to the same capture.
        EXPECT_TRUE(ConverterMessages(capture).isEmpty());
        EXPECT_TRUE(Converter::convertJsonToIcon(QJsonObject()).isNull());
        EXPECT_EQ(ConverterMessages(capture),
                  QStringList{"Converter::convertJsonToIcon() invalid json document retrieved, "
                              "no icon data found"});
    }
    // A real picture is encoded in memory, because the converter expects image data as base64
    // text. The buffer must be open for writing before save() can fill the byte array behind it.
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    EXPECT_FALSE(
        Converter::convertJsonToIcon(QJsonObject{{"icon", QString::fromLatin1(png.toBase64())}})
            .isNull());

    const auto keys = Converter::convertJsonToKeyPattern(JsonObjectFromText(R"({
        "key_home": {"key": "Home", "modifier": "ShiftModifier"},
        "key_undo": {"key": "Home", "modifier": "nonsense"},
        "key_nothing": {"key": "Home", "modifier": "NoModifier"}
    })"));
    // Only "key_home" remains: "key_undo" is dropped for its unreadable modifier and "key_nothing"
    // for its unknown name, as "NoModifier" itself is accepted in the mouse pattern below.
    ASSERT_EQ(keys.keys(), QList<QwtEventPattern::KeyPatternCode>{QwtEventPattern::KeyHome});
    EXPECT_EQ(keys.value(QwtEventPattern::KeyHome).key, int(Qt::Key_Home));
    EXPECT_EQ(keys.value(QwtEventPattern::KeyHome).modifiers, Qt::ShiftModifier);
    const auto mouse = Converter::convertJsonToMousePattern(JsonObjectFromText(
        R"({"mouse_select_2": {"button": "RightButton", "modifier": "NoModifier"}})"));
    EXPECT_EQ(mouse.value(QwtEventPattern::MouseSelect2).button, Qt::RightButton);
}

TEST(DiagramIncludes, MembersComeFromFilesAndResourcesUnlessGivenInline)
{
    // The folder and its files are deleted with this object, so it has to outlive the conversion.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString seriesFile = folder.filePath("series.json");
    WriteTestFile(seriesFile, R"({"fromFile": {"x_axis": "bottom", "y_axis": "left"}})");
    // Holds a logarithmic scaling where the inline right axis has a linear one, so the scaling
    // that comes out shows which of the two was used.
    const QString inlineAxisFile = folder.filePath("unused.json");
    WriteTestFile(inlineAxisFile, R"({"scalings": ["logarithmic"], "provider": ["fixed"]})");

    // A name ending in "-file" gives the path of a JSON file to be used for the member before the
    // suffix. The left axis comes from a Qt resource, the series from disk, and "missing.json" is
    // never written.
    QJsonObject diagram{
        {"axis", QJsonObject{{"left-file", ":/Diagrams/LeftAxis.json"},
                             {"right", JsonObjectFromText(
                                           R"({"scalings": ["linear"], "provider": ["fixed"]})")},
                             {"right-file", inlineAxisFile},
                             {"top-file", folder.filePath("missing.json")}}},
        {"series-file", seriesFile}};
    Testing::LogCapture capture;
    // The variable is replaced in included content as well: the left axis, loaded from the
    // resource, gets the title "Level".
    const auto read =
        Converter::DiagramConverter::convertDiagram("d", diagram, {{"%AXIS_TITLE%", "Level"}});
    ASSERT_TRUE(read->isValid());
    // Left and right remain. The top axis is lost with its missing file, yet the diagram stays
    // valid.
    ASSERT_EQ(read->getAxisSpecifications().size(), 2);
    const auto left = read->getAxisSpecificationByAxis(QwtPlot::yLeft);
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->getEnableAxis());
    EXPECT_EQ(left->getTitleTranslation("en_US"), QStringLiteral("Level"));
    EXPECT_EQ(read->getAxisSpecificationByAxis(QwtPlot::yRight)->getAllowedAxisScalingTypes(),
              QList<AxisScalingType>{AxisScalingLinear});
    EXPECT_EQ(read->getAxisSpecificationByAxis(QwtPlot::xTop), nullptr);
    ASSERT_EQ(read->getSeriesSpecifications().size(), 1);
    EXPECT_EQ(read->getSeriesSpecifications().first()->getIdentification(),
              QStringLiteral("fromFile"));

    // Exactly one failed load is expected, for the top axis. This also shows that the resource and
    // the series file could be opened; other captured messages are ignored.
    int missingFileMessages = 0;
    for (const auto &message : capture.messages())
        missingFileMessages +=
            message.text.startsWith("Shared::LoadJsonFromFile could not open file=") ? 1 : 0;
    EXPECT_EQ(missingFileMessages, 1);
}

} // namespace
} // namespace SorvindTests
