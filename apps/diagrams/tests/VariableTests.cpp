/*
 * Checks how variables are put into a diagram's JSON, first through Environment alone and then
 * through the whole DiagramConverter. Each variable maps a search text to a value, and the form of
 * the search text decides the outcome. A bare "%NAME%" is replaced inside a string and the value
 * stays text there. A name given together with its surrounding quotes replaces a whole string
 * value, which may then become a boolean, null or a number. The later tests read the converted
 * specification instead of the JSON, one of them with its series in a separate file.
 */
#include "TestDiagrams.h"

#include <Converter/DiagramConverter.h>
#include <Converter/Environment.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace SorvindTests {
namespace {

using namespace Shared::Diagrams;
using SorvindTesting::JsonObjectFromText;
using SorvindTesting::MinimalDiagram;

// The text is parsed before the variables are applied, so it has to be valid JSON with its
// placeholders in place: even one that is to become a boolean stands in a quoted string.
QJsonObject Resolve(const char *json, const QMap<QString, QString> &variables)
{
    return Converter::Environment(JsonObjectFromText(json), variables).getResolvedJson();
}

TEST(DiagramVariables, ValuesStayInsideTheStringsTheyReplaceIn)
{
    struct Row
    {
        const char *value;
        const char *title;
    };
    // Quotes, backslashes and control characters in a value (a cable core name, a device text)
    // stay text, and a crafted value cannot end the string to add members.
    const Row rows[] = {{"L1", "Core L1"},
                        {"a\"b\\c", "Core a\"b\\c"},
                        {"\", \"x\": \"", "Core \", \"x\": \""},
                        {"tab\there\nline", "Core tab\there\nline"},
                        {"%OTHER%", "Core %OTHER%"}};
    for (const auto &row : rows) {
        const QJsonObject resolved = Resolve(R"({"title": {"default": "Core %NAME_ID%"}})",
                                             {{"%NAME_ID%", QString::fromUtf8(row.value)}});
        // The third value, pasted in raw, would end the title early and add a member "x".
        // Comparing the complete key list shows that, where a look at the title alone would not.
        EXPECT_EQ(resolved.keys(), QStringList{"title"}) << row.value;
        EXPECT_EQ(resolved.value("title").toObject().value("default").toString(),
                  QString::fromUtf8(row.title))
            << row.value;
    }
}

TEST(DiagramVariables, QuotedNamesTakeLiteralsRawAndEverythingElseAsAString)
{
    struct Row
    {
        const char *value;
        QJsonValue expected;
    };
    // A value that is one complete JSON literal keeps its type, so "-2.5e3" arrives as the number
    // -2500. "yes", "01" with its leading zero, the text with a comma and the empty value are no
    // literals and arrive as strings.
    const Row rows[] = {{"true", true},
                        {"false", false},
                        {"null", QJsonValue::Null},
                        {"-2.5e3", -2500.0},
                        {"0", 0.0},
                        {"yes", "yes"},
                        {"01", "01"},
                        {"1, \"x\": 2", "1, \"x\": 2"},
                        {"", ""}};
    for (const auto &row : rows) {
        // The search text includes both quotes, so it matches "hide_labels", whose string is
        // exactly the name. In "other" more text follows the name before the closing quote, so
        // nothing matches and the placeholder remains.
        const QJsonObject resolved =
            Resolve(R"({"hide_labels": "%HIDE_PHASE%", "other": "%HIDE_PHASE% kept"})",
                    {{"\"%HIDE_PHASE%\"", QString::fromUtf8(row.value)}});
        EXPECT_EQ(resolved.keys(), (QStringList{"hide_labels", "other"})) << row.value;
        EXPECT_EQ(resolved.value("hide_labels"), row.expected) << row.value;
        EXPECT_EQ(resolved.value("other"), QJsonValue("%HIDE_PHASE% kept")) << row.value;
    }
}

TEST(DiagramVariables, ReplacementsApplyInNameOrderToWholeDiagrams)
{
    QJsonObject diagram = MinimalDiagram();
    QJsonObject axes = diagram.value("axis").toObject();
    QJsonObject left = axes.value("left").toObject();
    left.insert("hide_labels", "%HIDE_PHASE%");
    // No variable is involved here: this is the string "true", not the boolean, and the axis is
    // expected to read it as not enabled.
    left.insert("enable_axis", "true");
    left.insert("title", QJsonObject{{"default", "%B% %A%"}});
    axes.insert("left", left);
    diagram.insert("axis", axes);

    // QMap iterates in key order, whatever the order written here. The title "%B% %A%" becomes
    // "%B% %B%" and then "b b"; with "%B%" applied first it would end as "b %B%".
    const auto read = Converter::DiagramConverter::convertDiagram(
        "d", diagram,
        {{"\"%HIDE_PHASE%\"", "true"}, {"%A%", "%B%"}, {"%B%", "b"}, {"%NAME_ID%", "a\"b\\c"}});
    ASSERT_TRUE(read->isValid());
    const auto axis = read->getAxisSpecificationByAxis(QwtPlot::yLeft);
    EXPECT_TRUE(axis->hideLabels());
    EXPECT_FALSE(axis->getEnableAxis());
    // "%A%" goes in first and its value is replaced in turn.
    EXPECT_EQ(axis->getTitleTranslation("en_US"), QStringLiteral("b b"));

    QJsonObject titled = MinimalDiagram();
    titled.insert("title", QJsonObject{{"default", "Cable %NAME_ID%"}});
    const auto withQuote =
        Converter::DiagramConverter::convertDiagram("d", titled, {{"%NAME_ID%", "a\"b\\c"}});
    ASSERT_TRUE(withQuote->isValid());
    EXPECT_EQ(withQuote->getTitleTranslation("en_US"), QStringLiteral("Cable a\"b\\c"));
}

TEST(DiagramVariables, CraftedValuesAddNoProviderMembers)
{
    QJsonObject diagram = MinimalDiagram();
    diagram.insert("series", JsonObjectFromText(R"({"s": {"x_axis": "bottom", "y_axis": "left",
                                                "data": {"provider": "appdataprovider",
                                                         "options": {"entry": "%ENTRY%"}}}})"));
    // Inserted unescaped, this value would close "entry" and "options" and add a second provider
    // with its own options, and the closing quote and braces already in the text would complete it
    // as valid JSON. The expectations below require the provider and the single option to stay as
    // they were.
    const auto read = Converter::DiagramConverter::convertDiagram(
        "d", diagram,
        {{"%ENTRY%",
          "x\"}, \"provider\": \"csvfile\", \"options\": {\"file_name\": \"/etc/passwd"}});
    ASSERT_TRUE(read->isValid());
    const auto data = read->getSeriesSpecifications().first()->getDataProviderSpecification();
    EXPECT_EQ(data->getProvider(), QStringLiteral("appdataprovider"));
    EXPECT_EQ(data->getOptions().keys(), QStringList{"entry"});
    EXPECT_FALSE(data->isOptionAvailable("file_name"));
}

TEST(DiagramVariables, IncludedFilesAreResolvedToo)
{
    // The folder and its file are deleted when this object goes out of scope, so the conversion
    // has to run within the test.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("series.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"s": {"x_axis": "%X_AXIS%", "y_axis": "left", "title": {"default": "%T%"}}})");
    // Closing writes out the buffered text before the converter opens the file by its path.
    file.close();

    QJsonObject diagram = MinimalDiagram();
    // With no inline series left, the one series found below can only come from the file.
    diagram.remove("series");
    diagram.insert("series-file", path);
    const auto read = Converter::DiagramConverter::convertDiagram(
        "d", diagram, {{"%X_AXIS%", "top"}, {"%T%", "Phase \"1\""}});
    // Stops the test on a wrong count, because first() must not be called on an empty list.
    ASSERT_EQ(read->getSeriesSpecifications().size(), 1);
    const auto series = read->getSeriesSpecifications().first();
    EXPECT_EQ(series->getAxesIdentification().first, QwtPlot::xTop);
    EXPECT_EQ(series->getTitleTranslation("en_US"), QStringLiteral("Phase \"1\""));
}

} // namespace
} // namespace SorvindTests
