#include "Context/ContextTestSupport.h"

#include "FrameworkGuiCommandLineParser.h"
#include "FrameworkGuiContextUser.h"
#include "GetModuleFileInfo.h"
#include "UserDefinedOptionsParser.h"

#include <QCoreApplication>

namespace ContextTests {
namespace {

QStringList ProgramArguments(const QStringList &arguments)
{
    return QStringList{QCoreApplication::applicationFilePath()} + arguments;
}

TEST(CommandLine, ValuesKeepQuotedAndBlankPartsTogether)
{
    struct Case
    {
        const char *name;
        QStringList arguments;
        QString option;
        QString expected;
    };
    const QList<Case> cases{
        {"quoted part split at its blank",
         {"-c", "\"/my", "dir\""},
         "config-directories",
         "/my dir"},
        {"quoted part in one argument", {"--config-directories", "\"/my dir\""}, "c", "/my dir"},
        {"two quoted parts", {"-c", "\"a b\"", "-l", "\"c", "d\""}, "l", "c d"},
        {"quotes inside a value", {"-l", "x\"a b\"y"}, "l", "xa by"},
        {"blank without quotes", {"-c", "/my dir"}, "c", "/my dir"},
        {"blank after equals", {"--layout-directories=/a b;/c"}, "l", "/a b;/c"},
        {"odd quotes protect nothing", {"-c", "\"/my", "dir\"", "-l", "\"x"}, "c", "\"/my"},
        {"blanks without quotes in a short option", {"-c/a  b"}, "c", "/a  b"},
        {"last value wins", {"-w", "one", "--working-directory", "two"}, "w", "two"},
        {"flag has the empty value", {"--maximized"}, "m", ""},
        {"unset option", {"-m"}, "c", ""},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        FrameworkGuiCommandLineParser parser("Product", "Company");
        parser.process(ProgramArguments(testCase.arguments));
        EXPECT_EQ(parser.isSet(testCase.option), testCase.name != std::string("unset option"));
        EXPECT_EQ(parser.value(testCase.option), testCase.expected);
    }
}

class CommandLineRepository : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FrameworkCoreLoaded()); }
    void TearDown() override { DeleteGuiAndWait(); }
};

TEST_F(CommandLineRepository, WriteCommandLineMirrorsTheOptionsFound)
{
    struct Case
    {
        const char *name;
        QStringList arguments;
        QList<QPair<QString, QString>> expected; // path below gui.command_line -> text
    };
    const QList<Case> cases{
        {"long flag", {"--maximized"}, {{"", "maximized"}, {".maximized", ""}}},
        {"short flag", {"-m"}, {{"", "m"}, {".m", ""}, {".maximized", "<missing>"}}},
        {"repeated option listed once with last value",
         {"-c", "x", "-f", "-c", "\"y z\""},
         {{"", "c;f"}, {".c", "y z"}, {".f", ""}}},
        {"user-defined options by key",
         {"-u", "a=1=2;b=3", "-u", "a=4;b=3"},
         {{"", "u"}, {".u", "a;b"}, {".u.a", "1;2;4"}, {".u.b", "3"}}},
        {"user-defined value with blank", {"-u", "k=v w;x=y"}, {{".u", "k;x"}, {".u.k", "v w"}}},
        {"user-defined value with quoted part",
         {"--user-defined-options", "k=\"v", "w\""},
         {{"", "user-defined-options"},
          {".user-defined-options", "k"},
          {".user-defined-options.k", "v w"}}},
    };
    FrameworkGuiContextUser user;
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        FrameworkGuiCommandLineParser parser("Product", "Company");
        parser.process(ProgramArguments(testCase.arguments));
        EXPECT_TRUE(parser.writeCommandLine(user.getContext(),
                                            Utilities::GetAppConfigRepositoryInterface()));
        for (const auto &[path, text] : testCase.expected)
            EXPECT_EQ(ReadText("gui.command_line" + path), text) << path.toStdString();
        Manipulation()->deleteAttribute(QStringLiteral("gui"), Bramlet::Notification::PostDelete);
    }
}

TEST_F(CommandLineRepository, WriteCommandLineWithoutRepositoryWritesNothing)
{
    FrameworkGuiContextUser user;
    FrameworkGuiCommandLineParser parser("Product", "Company");
    parser.process(ProgramArguments({"-m"}));
    EXPECT_FALSE(parser.writeCommandLine(user.getContext(), nullptr));
    EXPECT_EQ(ReadText("gui.command_line"), "<missing>");
}

TEST(CommandLine, UserDefinedOptionsAccumulatePerKey)
{
    struct Case
    {
        const char *name;
        QStringList values;
        QHash<QString, QStringList> expected;
    };
    const QList<Case> cases{
        {"keys and values", {"a=1=2;b=3", "a=4"}, {{"a", {"1", "2", "4"}}, {"b", {"3"}}}},
        {"key without value", {"k"}, {{"k", {}}}},
        {"empty parts kept", {"a=;=v"}, {{"a", {""}}, {"", {"v"}}}},
    };
    UserDefinedOptionsParser parser;
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(parser.parse(testCase.values), testCase.expected);
        EXPECT_EQ(parser.getOptions(), testCase.expected);
    }
    EXPECT_TRUE(parser.parse({}).isEmpty());
    EXPECT_TRUE(parser.getOptions().isEmpty());
}

TEST(CommandLine, ModuleFileIsTheRunningProgram)
{
    EXPECT_EQ(GetModuleFileInfo().canonicalFilePath(),
              QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
}

} // namespace
} // namespace ContextTests
