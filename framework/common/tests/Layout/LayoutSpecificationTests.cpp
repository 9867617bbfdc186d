#include <Shared/Layout/LayoutInstance.h>
#include <Shared/Layout/LayoutSpecification.h>

#include <Testing/LogCapture.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>

namespace LayoutTests {
namespace {

using namespace Shared::Layout;

QJsonObject ParseObject(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// The page of the connection manager: a fixed header, a fixed list and an editor that grows.
const char *const ConnectionPageSpecification = R"({
    "columns": "100", "rows": "0,0,90",
    "positions": {
        "top": {"x": 0, "y": 0, "dx": 1, "dy": 1, "tabstop": 0, "options": {"ldBottomBorder": true}},
        "list": {"x": 0, "y": 1, "dx": 1, "dy": 1, "tabstop": 1},
        "connect": {"x": 0, "y": 2, "dx": 1, "dy": 1, "tabstop": 1}
    }})";

const char *const ConnectionPageInstance = R"({
    "top": {"element": "CommonDRELMWelcome", "shortcut": "",
            "options": {"context": {"default": "Welcome", "de_DE": "Willkommen"}}},
    "list": {"element": "ConnectionList", "shortcut": ""},
    "connect": {"element": "ConnectionEditor", "shortcut": ""}
    })";

TEST(LayoutSpecification, ReadsGridPositionsAndOptions)
{
    const LayoutSpecification specification = LayoutSpecification::ConvertJsonToLayoutSpecification(
        ParseObject(ConnectionPageSpecification));

    EXPECT_TRUE(specification.isValidLayoutSpecification());
    EXPECT_EQ(specification.getRowStretchFactors(), QList<int>({0, 0, 90}));
    EXPECT_EQ(specification.getColumnStretchFactors(), QList<int>({100}));
    const auto elements = specification.getElements();
    EXPECT_EQ(elements.keys(), QStringList({"connect", "list", "top"}));
    EXPECT_EQ(elements.value("connect").getRectangle(), QRect(0, 2, 1, 1));
    EXPECT_EQ(elements.value("connect").getTabOrder(), 1);
    EXPECT_EQ(elements.value("top").getOptions(), ParseObject(R"({"ldBottomBorder": true})"));
    EXPECT_TRUE(elements.value("list").getOptions().isEmpty());
}

TEST(LayoutSpecification, StretchFactorsKeepOnlyDecimalParts)
{
    const struct
    {
        const char *name;
        QJsonValue rows;
        QList<int> expected;
    } cases[] = {
        {"plain", QJsonValue("0,90"), {0, 90}},
        {"empty part dropped", QJsonValue("10,,90"), {10, 90}},
        {"non-number skipped", QJsonValue("10,x,90"), {10, 90}},
        {"negative kept", QJsonValue("-5,3"), {-5, 3}},
        {"empty text", QJsonValue(""), {}},
        {"number instead of text", QJsonValue(100), {}},
        {"missing", QJsonValue(QJsonValue::Undefined), {}},
    };
    for (const auto &c : cases) {
        QJsonObject json = ParseObject(ConnectionPageSpecification);
        json.remove("rows");
        if (!c.rows.isUndefined())
            json.insert("rows", c.rows);
        const LayoutSpecification specification =
            LayoutSpecification::ConvertJsonToLayoutSpecification(json);
        EXPECT_EQ(specification.getRowStretchFactors(), c.expected) << c.name;
        EXPECT_EQ(specification.isValidLayoutSpecification(), !c.expected.isEmpty()) << c.name;
    }
}

TEST(LayoutSpecification, ValidityNeedsPositionsStretchFactorsAndSpans)
{
    const struct
    {
        const char *name;
        std::function<void(QJsonObject &)> change;
        bool valid;
    } cases[] = {
        {"complete", [](QJsonObject &) {}, true},
        {"no columns", [](QJsonObject &json) { json.remove("columns"); }, false},
        {"empty positions", [](QJsonObject &json) { json.insert("positions", QJsonObject()); },
         false},
        {"positions not an object",
         [](QJsonObject &json) { json.insert("positions", QJsonArray{1}); }, false},
        {"position spans no column",
         [](QJsonObject &json) {
             json.insert("positions", ParseObject(R"({"a": {"dx": 0, "dy": 1}})"));
         },
         false},
        {"position without dy",
         [](QJsonObject &json) { json.insert("positions", ParseObject(R"({"a": {"dx": 2}})")); },
         false},
        {"position not an object",
         [](QJsonObject &json) {
             json.insert("positions", ParseObject(R"({"a": {"dx": 1, "dy": 1}, "b": 3})"));
         },
         false},
    };
    for (const auto &c : cases) {
        QJsonObject json = ParseObject(ConnectionPageSpecification);
        c.change(json);
        Testing::LogCapture capture;
        EXPECT_EQ(LayoutSpecification::ConvertJsonToLayoutSpecification(json)
                      .isValidLayoutSpecification(),
                  c.valid)
            << c.name;
    }
}

TEST(LayoutSpecificationElement, NumbersThatAreNotWholeReadAsZero)
{
    const LayoutSpecificationElement element =
        LayoutSpecificationElement::ConvertJsonToLayoutSpecificationElement(ParseObject(
            R"({"x": 1.5, "y": 2, "dx": 3, "dy": 4, "tabstop": "2", "options": [true]})"));
    EXPECT_EQ(element.getRectangle(), QRect(0, 2, 3, 4));
    EXPECT_EQ(element.getTabOrder(), 0);
    EXPECT_TRUE(element.getOptions().isEmpty());
    EXPECT_TRUE(element.isValidLayoutSpecificationElement());
}

TEST(LayoutInstance, ReadsElementsAndTheirValidity)
{
    const LayoutInstance instance =
        LayoutInstance::ConvertJsonToLayoutInstance(ParseObject(ConnectionPageInstance));
    EXPECT_TRUE(instance.isValidLayoutInstance());
    const auto elements = instance.getElements();
    EXPECT_EQ(elements.keys(), QStringList({"connect", "list", "top"}));
    EXPECT_EQ(elements.value("top").getName(), "CommonDRELMWelcome");
    EXPECT_EQ(elements.value("top").getOptions().value("context").toObject().value("de_DE"),
              "Willkommen");

    const LayoutInstanceElement onlyName =
        LayoutInstanceElement::ConvertJsonToLayoutInstanceElement(
            ParseObject(R"({"element": "Log", "shortcut": 7})"));
    EXPECT_TRUE(onlyName.isValidLayoutInstanceElement());
    EXPECT_TRUE(onlyName.getShortCut().isEmpty());
    EXPECT_TRUE(onlyName.getOptions().isEmpty());

    EXPECT_FALSE(LayoutInstance::ConvertJsonToLayoutInstance(
                     ParseObject(R"({"a": {"element": "Log"}, "b": {"element": ""}})"))
                     .isValidLayoutInstance());
}

TEST(LayoutInstance, PositionThatIsNoObjectGetsAnInvalidDefaultElement)
{
    Testing::LogCapture capture;
    const LayoutInstance instance = LayoutInstance::ConvertJsonToLayoutInstance(
        ParseObject(R"({"a": {"element": "Log"}, "b": "ConnectionList"})"));

    ASSERT_EQ(instance.getElements().keys(), QStringList({"a", "b"}));
    EXPECT_EQ(instance.getElements().value("b"), LayoutInstanceElement());
    EXPECT_FALSE(instance.isValidLayoutInstance());
    EXPECT_TRUE(capture.contains("LayoutInstanceElement::ConvertJsonToLayoutInstanceElement() "
                                 "empty json value retrieved"));
}

TEST(LayoutReaders, EmptyObjectLogsWarningAndGivesDefault)
{
    const struct
    {
        const char *reader;
        std::function<bool()> readGivesDefault;
    } cases[] = {
        {"LayoutSpecification::ConvertJsonToLayoutSpecification()",
         [] {
             return LayoutSpecification::ConvertJsonToLayoutSpecification({}) ==
                    LayoutSpecification();
         }},
        {"LayoutSpecificationElement::ConvertJsonToLayoutSpecificationElement()",
         [] {
             return LayoutSpecificationElement::ConvertJsonToLayoutSpecificationElement({}) ==
                    LayoutSpecificationElement();
         }},
        {"LayoutInstance::ConvertJsonToLayoutInstance()",
         [] { return LayoutInstance::ConvertJsonToLayoutInstance({}) == LayoutInstance(); }},
        {"LayoutInstanceElement::ConvertJsonToLayoutInstanceElement()",
         [] {
             return LayoutInstanceElement::ConvertJsonToLayoutInstanceElement({}) ==
                    LayoutInstanceElement();
         }},
    };
    for (const auto &c : cases) {
        Testing::LogCapture capture;
        EXPECT_TRUE(c.readGivesDefault()) << c.reader;
        const auto messages = capture.messages();
        ASSERT_EQ(messages.size(), 1) << c.reader;
        EXPECT_EQ(messages.first().level, Shared::Logging::WARNING) << c.reader;
        EXPECT_EQ(messages.first().context.module, "Quenby") << c.reader;
        EXPECT_TRUE(messages.first().text.startsWith(QString(c.reader) + " empty json value"))
            << c.reader << " logged " << messages.first().text.toStdString();
    }
}

TEST(LayoutWriters, WrittenFormsCarryEveryKeyAndReadBackEqual)
{
    const LayoutSpecification specification = LayoutSpecification::ConvertJsonToLayoutSpecification(
        ParseObject(ConnectionPageSpecification));
    const QJsonObject written =
        LayoutSpecification::ConvertLayoutSpecificationToJson(specification);
    EXPECT_EQ(written.value("rows"), "0,0,90");
    EXPECT_EQ(written.value("columns"), "100");
    EXPECT_EQ(written.value("positions").toObject().value("list").toObject(),
              ParseObject(R"({"x": 0, "y": 1, "dx": 1, "dy": 1, "tabstop": 1, "options": {}})"));
    EXPECT_EQ(LayoutSpecification::ConvertJsonToLayoutSpecification(written), specification);

    const LayoutInstance instance =
        LayoutInstance::ConvertJsonToLayoutInstance(ParseObject(ConnectionPageInstance));
    const QJsonObject writtenInstance = LayoutInstance::ConvertLayoutInstanceToJson(instance);
    EXPECT_EQ(writtenInstance.value("list").toObject(),
              ParseObject(R"({"element": "ConnectionList", "shortcut": "", "options": {}})"));
    EXPECT_EQ(LayoutInstance::ConvertJsonToLayoutInstance(writtenInstance), instance);

    // Values that are not valid still travel: empty lists, an empty span, an unnamed element.
    const LayoutSpecification odd({}, {-1, 0}, {{"a", LayoutSpecificationElement()}});
    const QJsonObject writtenOdd = LayoutSpecification::ConvertLayoutSpecificationToJson(odd);
    EXPECT_EQ(writtenOdd.value("rows"), "");
    EXPECT_EQ(writtenOdd.value("columns"), "-1,0");
    EXPECT_EQ(LayoutSpecification::ConvertJsonToLayoutSpecification(writtenOdd), odd);
    const LayoutInstance unnamed({{"a", LayoutInstanceElement("", "Ctrl+L", {})}});
    EXPECT_EQ(LayoutInstance::ConvertJsonToLayoutInstance(
                  LayoutInstance::ConvertLayoutInstanceToJson(unnamed)),
              unnamed);
}

TEST(LayoutValues, EqualityComparesEveryField)
{
    const LayoutSpecificationElement position(QRect(1, 2, 3, 4), 5, {{"ldTopBorder", true}});
    const LayoutSpecificationElement positions[] = {
        {QRect(0, 2, 3, 4), 5, {{"ldTopBorder", true}}},
        {QRect(1, 2, 3, 5), 5, {{"ldTopBorder", true}}},
        {QRect(1, 2, 3, 4), 6, {{"ldTopBorder", true}}},
        {QRect(1, 2, 3, 4), 5, {{"ldTopBorder", false}}},
    };
    EXPECT_TRUE(position == LayoutSpecificationElement(position));
    for (const auto &other : positions)
        EXPECT_FALSE(position == other) << other.getRectangle().x() << other.getTabOrder();

    const LayoutSpecification specification({1}, {1}, {{"a", position}});
    EXPECT_FALSE(specification == LayoutSpecification({1}, {2}, {{"a", position}}));
    EXPECT_FALSE(specification == LayoutSpecification({1}, {1}, {{"b", position}}));

    const LayoutInstanceElement element("Log", "", {});
    EXPECT_FALSE(element == LayoutInstanceElement("Log", "Ctrl+L", {}));
    EXPECT_FALSE(element == LayoutInstanceElement("Log", "", {{"a", 1}}));
    EXPECT_FALSE(LayoutInstance({{"a", element}}) ==
                 LayoutInstance({{"a", LayoutInstanceElement("Log", "Ctrl+L", {})}}));
}

TEST(LayoutValues, SettersStoreAndReportWholeValidity)
{
    LayoutSpecification specification;
    EXPECT_FALSE(specification.setElements({{"a", {QRect(0, 0, 1, 1), 0, {}}}}));
    EXPECT_FALSE(specification.setRowStretchFactors({1}));
    EXPECT_TRUE(specification.setColumnStretchFactors({2}));
    EXPECT_FALSE(specification.setElements({{"a", {QRect(0, 0, 1, 0), 0, {}}}}));
    EXPECT_EQ(specification.getElements().value("a").getRectangle(), QRect(0, 0, 1, 0));

    LayoutInstance instance;
    EXPECT_FALSE(instance.setElements({{"a", LayoutInstanceElement()}}));
    EXPECT_EQ(instance.getElements().size(), 1);
    EXPECT_TRUE(instance.setElements({{"a", LayoutInstanceElement("Log", "", {})}}));
}

} // namespace
} // namespace LayoutTests
