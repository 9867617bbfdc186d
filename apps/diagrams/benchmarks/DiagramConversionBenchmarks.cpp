// Converting one diagram of 20 series, 30 tools and 5 variables against parsing its text.
#include <Converter/DiagramConverter.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

// Builds the input that both benchmarks share, so that their times refer to the same content.
// Placeholders such as %PHASE% stay in the strings; only the conversion gets values for them.
QJsonObject BenchmarkDiagram()
{
    // Both axes get the same settings and differ only in their title.
    const auto axis = [](const char *title) {
        return QJsonObject{{"enable_axis", true},
                           {"title", QJsonObject{{"default", title}, {"de_DE", title}}},
                           {"scalings", QJsonArray{"linear", "logarithmic"}},
                           {"provider", QJsonArray{"automatic", "fixed"}},
                           {"division", QJsonObject{{"maxMajor", "8"}, {"stepSizes", "1;2;5"}}},
                           {"options", QJsonObject{{"formatting", "NumericValueConversion"},
                                                   {"automatic_tolerance", "0.1"}}}};
    };
    QJsonObject series;
    // Two digits with a leading zero give series_00 to series_19, so sorting by text keeps the
    // numeric order. The keys must differ, since an equal key would replace the earlier series and
    // the count of 20 checked below would fail.
    for (int index = 0; index < 20; ++index)
        series.insert(QStringLiteral("series_%1").arg(index, 2, 10, QLatin1Char('0')),
                      QJsonObject{{"x_axis", "bottom"},
                                  {"y_axis", "left"},
                                  {"type", "Lines"},
                                  {"pen", QJsonObject{{"color", "#336699"}, {"width", "1.5"}}},
                                  {"title", QJsonObject{{"default", "Phase %PHASE% %NAME_ID%"}}},
                                  {"data", QJsonObject{{"provider", "appdataprovider"},
                                                       {"options", QJsonObject{{"entry", "%ENTRY%"},
                                                                               {"index", index}}}}},
                                  {"symbol", QJsonObject{{"style", "ellipse"}}}});
    QJsonObject markers;
    QJsonObject rulers;
    QJsonObject bands;
    // Ten rounds with one marker, one ruler and one band each make the 30 tools. The ids tool_0 to
    // tool_9 can repeat because each kind has an object of its own.
    for (int index = 0; index < 10; ++index) {
        const QString id = QStringLiteral("tool_%1").arg(index);
        markers.insert(id, QJsonObject{{"title", QJsonObject{{"default", "Marker"}}},
                                       {"icon", ""},
                                       {"style", "VLine"},
                                       {"x_axis_assigned", "bottom"},
                                       {"options", QJsonObject{{"x_value_appconfig", "%PATH%"}}}});
        rulers.insert(id,
                      QJsonObject{{"icon", ""}, {"style", "HLine"}, {"y_axis_assigned", "left"}});
        bands.insert(id, QJsonObject{{"icon", ""},
                                     {"orientation", "vertical"},
                                     {"range_band_brush", QJsonObject{{"color", "#20ff0000"}}}});
    }
    return QJsonObject{
        {"title", QJsonObject{{"default", "Benchmark %NAME_ID%"}}},
        {"axis", QJsonObject{{"left", axis("Voltage")}, {"bottom", axis("Time")}}},
        {"series", series},
        {"tools", QJsonObject{{"marker", markers}, {"ruler", rulers}, {"rangeband", bands}}},
        {"options", QJsonObject{{"title_visible", "%HIDE_PHASE%"}}}};
}

const QMap<QString, QString> &BenchmarkVariables()
{
    // The last key includes the quotation marks around the placeholder: replaced in JSON text, the
    // string "%HIDE_PHASE%" becomes the bare boolean true. The first value contains quotation
    // marks itself, which JSON text has to escape.
    static const QMap<QString, QString> variables{{"%NAME_ID%", "Cable \"A\""},
                                                  {"%PHASE%", "L1"},
                                                  {"%ENTRY%", "results.curve"},
                                                  {"%PATH%", "devices.d1.value"},
                                                  {"\"%HIDE_PHASE%\"", "true"}};
    return variables;
}

void ConvertDiagramOf20Series30Tools5Variables(benchmark::State &state)
{
    // Built before the loop, so that assembling the objects is not timed. The variables are a
    // static, built on the first call only.
    const QJsonObject diagram = BenchmarkDiagram();
    for (auto _ : state) {
        const auto specification =
            Converter::DiagramConverter::convertDiagram("bench", diagram, BenchmarkVariables());
        benchmark::DoNotOptimize(specification);
        // A conversion that gives up early would look fast; this reports an error in place of a
        // misleading time.
        if (!specification->isValid() || specification->getSeriesSpecifications().size() != 20)
            state.SkipWithError("the diagram did not convert");
    }
}
BENCHMARK(ConvertDiagramOf20Series30Tools5Variables)->Unit(benchmark::kMicrosecond);

// The yardstick for the conversion: plain parsing, with no placeholder replaced.
void ParseTheSameDiagramText(benchmark::State &state)
{
    // Serialized once outside the loop. The indented form adds white space that the parser has to
    // skip.
    const QByteArray text = QJsonDocument(BenchmarkDiagram()).toJson(QJsonDocument::Indented);
    for (auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(text);
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(ParseTheSameDiagramText)->Unit(benchmark::kMicrosecond);

} // namespace
