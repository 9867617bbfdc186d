/*
 * Checks the helper that copies, moves and deletes attribute subtrees, exports them to JSON or
 * text files and imports them again. The tests build small trees under a root of their own, run
 * one operation and read back both what should have changed and neighbours that should not. Files
 * live in a temporary folder that disappears with the test. Where the return value says too
 * little, as with single attributes refused during an import, the log messages are captured and
 * compared.
 */
#include "Models/ModelsTestSupport.h"

#include <Utilities/ModelViews/AttributeTreeViewModelUtils.h>

#include "Testing/LogCapture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardItemModel>
#include <QTemporaryDir>

namespace ModelsTests {
namespace {

using Utilities::ModelViews::AttributeTreeViewModelUtils;

QString AttributeTreeUtilsTestsRead(const QString &fileName)
{
    QFile file(fileName);
    // The marker keeps a file that can't be opened apart from an empty one, a difference the text
    // export test depends on.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("<none>");
}

bool AttributeTreeUtilsTestsWrite(const QString &fileName, const QByteArray &content)
{
    QFile file(fileName);
    // Comparing with the content size catches partial writes and also accepts empty content, where
    // 0 equals 0. The file is closed on return, so the code under test sees all the bytes.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The texts of the log messages that contain the fragment, in order.
QStringList AttributeTreeUtilsTestsLog(const Testing::LogCapture &capture, const QString &fragment)
{
    QStringList texts;
    for (const auto &message : capture.messages())
        if (message.text.contains(fragment))
            texts << message.text;
    return texts;
}

TEST(AttributeTreeViewModelUtils, CopyCarriesTheSubtreeOrTheSingleAttributeToTheTarget)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniqueRoot("copy");
    ASSERT_TRUE(CreateAttribute(root + ".a.b.c", 1));
    // An attribute that has both a value and a descendant, so a copy that takes only leaves, or
    // only the first level, is noticed.
    ASSERT_TRUE(CreateAttribute(root + ".a.b.c.d", "deep"));
    ASSERT_TRUE(CreateAttribute(root + ".a.b.e", 2.5));
    ASSERT_TRUE(CreateAttribute(root + ".single", true));
    AttributeTreeViewModelUtils utils;

    EXPECT_TRUE(utils.copyAttribute(root + ".a.b", root + ".x.y"));
    EXPECT_EQ(1, ReadAttribute(root + ".x.y.c"));
    EXPECT_EQ("deep", ReadAttribute(root + ".x.y.c.d"));
    EXPECT_EQ(2.5, ReadAttribute(root + ".x.y.e"));
    // The source must survive a copy; this is what sets it apart from a move.
    EXPECT_EQ(1, ReadAttribute(root + ".a.b.c"));

    // Nothing lies below this path, so the attribute itself has to be copied rather than its
    // descendants.
    EXPECT_TRUE(utils.copyAttribute(root + ".single", root + ".other"));
    EXPECT_EQ(true, ReadAttribute(root + ".other"));
    EXPECT_TRUE(Exists(root + ".single"));
}

TEST(AttributeTreeViewModelUtils, MoveCarriesTheSubtreeAndRemovesTheSource)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniqueRoot("move");
    ASSERT_TRUE(CreateAttribute(root + ".a.b", 7));
    ASSERT_TRUE(CreateAttribute(root + ".a.b.c", 1));
    ASSERT_TRUE(CreateAttribute(root + ".a.b.c.d", 2));
    ASSERT_TRUE(CreateAttribute(root + ".s", "single"));
    AttributeTreeViewModelUtils utils;

    EXPECT_TRUE(utils.moveAttribute(root + ".a.b", root + ".n"));
    // The moved attribute keeps its own value, which a copy of what lies below it would drop.
    EXPECT_EQ(7, ReadAttribute(root + ".n"));
    EXPECT_EQ(1, ReadAttribute(root + ".n.c"));
    EXPECT_EQ(2, ReadAttribute(root + ".n.c.d"));
    EXPECT_FALSE(Exists(root + ".a.b"));
    EXPECT_FALSE(Exists(root + ".a.b.c"));

    EXPECT_TRUE(utils.moveAttribute(root + ".s", root + ".t"));
    EXPECT_EQ("single", ReadAttribute(root + ".t"));
    EXPECT_FALSE(Exists(root + ".s"));

    // Source and target are the same. Copying and then deleting the source would lose the
    // attribute here, so the call has to succeed without touching it.
    EXPECT_TRUE(utils.moveAttribute(root + ".t", root + ".t"));
    EXPECT_EQ("single", ReadAttribute(root + ".t"));
}

TEST(AttributeTreeViewModelUtils, MoveIntoItsOwnSubtreeIsRefusedAndLosesNothing)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniqueRoot("inside");
    ASSERT_TRUE(CreateAttribute(root + ".a.c", 1));
    ASSERT_TRUE(CreateAttribute(root + ".a.c.d", 2));
    AttributeTreeViewModelUtils utils;
    Testing::LogCapture capture;

    // The target lies below the source, so removing the source after copying would remove the
    // fresh copy too.
    EXPECT_FALSE(utils.moveAttribute(root + ".a", root + ".a.c.inner"));
    EXPECT_TRUE(capture.contains("into itself"));
    EXPECT_EQ(1, ReadAttribute(root + ".a.c"));
    EXPECT_EQ(2, ReadAttribute(root + ".a.c.d"));
    // Shows that the refusal comes before any copying: a.c would have arrived as a.c.inner.c.
    EXPECT_FALSE(Exists(root + ".a.c.inner.c"));

    // A name that only begins like the source is no subtree of it.
    EXPECT_TRUE(utils.moveAttribute(root + ".a.c", root + ".a.cc"));
    EXPECT_EQ(2, ReadAttribute(root + ".a.cc.d"));
}

TEST(AttributeTreeViewModelUtils, SubtreeOperationsTakeWildcardCharactersInNamesLiterally)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniqueRoot("literal");
    const QString w = root + ".w";
    // The names contain the characters that patterns use. Read as a pattern, the path ending in
    // ".*" would cover all the entries, and "a?" would also match ab and ac.
    for (const auto &entry : QList<QPair<QString, int>>{
             {".ab", 1}, {".ac", 2}, {".ac.d", 3}, {".*", 4}, {".*.e", 5}, {".a?", 6}})
        ASSERT_TRUE(CreateAttribute(w + entry.first, entry.second));
    const auto query = AppConfig()->getAttributesQueryInterface();
    AttributeTreeViewModelUtils utils;

    // Only "*.e" lies below the attribute named "*", so just e arrives at the target. A pattern
    // reading would have brought ab, ac and others along, which the count of 1 rules out.
    EXPECT_TRUE(utils.copyAttribute(w + ".*", root + ".c"));
    EXPECT_EQ(5, ReadAttribute(root + ".c.e"));
    EXPECT_EQ(1, query->queryAttributes(root + ".c.*").size());

    EXPECT_TRUE(utils.moveAttribute(w + ".a?", root + ".m"));
    EXPECT_EQ(6, ReadAttribute(root + ".m"));
    EXPECT_FALSE(Exists(w + ".a?"));

    // The most destructive case: taken as a pattern, this path would delete everything below w.
    // The loop that follows checks that the three ordinary attributes kept their values.
    EXPECT_TRUE(utils.deleteAttributeTree(w + ".*"));
    EXPECT_FALSE(Exists(w + ".*"));
    EXPECT_FALSE(Exists(w + ".*.e"));
    for (const auto &entry : QList<QPair<QString, int>>{{".ab", 1}, {".ac", 2}, {".ac.d", 3}})
        EXPECT_EQ(entry.second, ReadAttribute(w + entry.first)) << entry.first.toStdString();
}

TEST(AttributeTreeViewModelUtils, DeleteRemovesDescendantsFirstThenThePathItself)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniqueRoot("delete");
    ASSERT_TRUE(CreateAttribute(root + ".a.b", 0));
    ASSERT_TRUE(CreateAttribute(root + ".a.b.c", 1));
    ASSERT_TRUE(CreateAttribute(root + ".a.b.c.d", 2));
    // Begins with the same text as a.b but is its sibling, so deleting a.b must leave it alone.
    ASSERT_TRUE(CreateAttribute(root + ".a.bc", 3));
    AttributeTreeViewModelUtils utils;
    // The capture has to exist before the deletion, since the order of deletion is read from the
    // messages.
    Testing::LogCapture capture;

    EXPECT_TRUE(utils.deleteAttributeTree(root + ".a.b"));
    // The deepest path comes first and the given path last, so no attribute is removed while it
    // still has descendants. Result 1 marks a successful deletion.
    EXPECT_EQ(QStringList({"Attribute '" + root + ".a.b.c.d' Deleted With Result 1",
                           "Attribute '" + root + ".a.b.c' Deleted With Result 1",
                           "Attribute '" + root + ".a.b' Deleted With Result 1"}),
              AttributeTreeUtilsTestsLog(capture, "Deleted With Result"));
    EXPECT_FALSE(Exists(root + ".a.b"));
    EXPECT_EQ(3, ReadAttribute(root + ".a.bc"));
    // An empty path is refused rather than understood as the whole tree.
    EXPECT_FALSE(utils.deleteAttributeTree(QString()));
}

TEST(AttributeTreeViewModelUtils, JsonExportNestsFullPathsAndImportRecreatesTypedValues)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniqueRoot("json");
    ASSERT_TRUE(CreateAttribute(root + ".m.p", 2.5));
    ASSERT_TRUE(CreateAttribute(root + ".m.q.r", "x"));
    ASSERT_TRUE(CreateAttribute(root + ".m.i", 42));
    ASSERT_TRUE(CreateAttribute(root + ".m.flag", false));
    ASSERT_TRUE(CreateAttribute(root + ".m.list", QStringList{"a", "b"}));
    // The export takes the given path as the beginning of a name: asking for m also brings mx,
    // while other stays out.
    ASSERT_TRUE(CreateAttribute(root + ".mx", 1));
    ASSERT_TRUE(CreateAttribute(root + ".other", 1));
    QTemporaryDir folder;
    const QString file = folder.filePath("export.json");
    AttributeTreeViewModelUtils utils;
    QString error;

    ASSERT_TRUE(utils.exportAttributeToJson(file, root + ".m", error)) << error.toStdString();
    const QJsonObject exported =
        QJsonDocument::fromJson(AttributeTreeUtilsTestsRead(file).toUtf8()).object();
    // The file nests objects by full path from the very first element, so the root's elements have
    // to be walked down before m and mx appear.
    QJsonObject top = exported;
    for (const QString &element : root.split('.'))
        top = top.value(element).toObject();
    EXPECT_EQ(QStringList({"m", "mx"}), top.keys());
    EXPECT_EQ(
        QJsonDocument::fromJson(R"({"p":2.5,"q":{"r":"x"},"i":42,"flag":false,"list":["a","b"]})")
            .object(),
        top.value("m").toObject());

    const QString target = UniqueRoot("imported");
    ASSERT_TRUE(utils.importAttributeFromJson(file, target, error)) << error.toStdString();
    // Since the file holds full paths, the import puts the whole old path below the target instead
    // of replacing the old root.
    const QString imported = target + "." + root;
    // JSON has a single number type, so the integers 42 and 1 come back as the doubles 42.0 and
    // 1.0.
    const QList<QPair<QString, QVariant>> expected = {
        {".m.p", 2.5}, {".m.q.r", "x"}, {".m.i", 42.0}, {".m.flag", false}, {".mx", 1.0}};
    for (const auto &entry : expected) {
        const QVariant value = ReadAttribute(imported + entry.first);
        EXPECT_EQ(entry.second, value) << entry.first.toStdString();
        // QVariant treats an int and a double of equal value as equal, so the type needs a check
        // of its own.
        EXPECT_EQ(entry.second.userType(), value.userType()) << entry.first.toStdString();
    }
    // Compared after conversion to a string list, which leaves open the variant type in which the
    // import stores an array.
    EXPECT_EQ(QStringList({"a", "b"}), ReadAttribute(imported + ".m.list").toStringList());
    EXPECT_FALSE(Exists(imported + ".other"));
}

TEST(AttributeTreeViewModelUtils, TextExportWritesOneLinePerAttribute)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    const QString root = UniqueRoot("text");
    ASSERT_TRUE(CreateAttribute(root + ".a.b", 2.5));
    // An empty string and an invalid value are both written as NULL. Only the type in parentheses,
    // QString or Invalid, tells them apart.
    ASSERT_TRUE(CreateAttribute(root + ".a.e", QString()));
    ASSERT_TRUE(CreateAttribute(root + ".a.n", QVariant()));
    QTemporaryDir folder;
    AttributeTreeViewModelUtils utils;
    QString error;

    const QString file = folder.filePath("export.txt");
    ASSERT_TRUE(utils.exportAttributeToTxtFile(file, root + ".a", error));
    // The path itself gets the first line although the test never created it directly: creating
    // a.b also brought a into being, without a value.
    EXPECT_EQ(Text({root + ".a = (Invalid) NULL", root + ".a.b = (double) 2.5",
                    root + ".a.e = (QString) NULL", root + ".a.n = (Invalid) NULL"}),
              AttributeTreeUtilsTestsRead(file).toStdString());
    QString content;
    ASSERT_TRUE(utils.readTextFile(file, content, error));
    EXPECT_EQ(AttributeTreeUtilsTestsRead(file), content);

    const QString nothing = folder.filePath("nothing.json");
    // Exporting a path without attributes is a success and leaves an empty file. Had no file been
    // written, the read would return its marker instead of an empty text.
    EXPECT_TRUE(utils.exportAttributeToJson(nothing, UniqueRoot("none"), error));
    EXPECT_EQ("", AttributeTreeUtilsTestsRead(nothing));
}

TEST(AttributeTreeViewModelUtils, FileFailuresAreReportedWithTheirTexts)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    QTemporaryDir folder;
    AttributeTreeViewModelUtils utils;
    const QString target = UniqueRoot("bad");
    // The folders in this path do not exist, so opening the file fails for reading and for
    // writing.
    const QString unwritable = folder.filePath("no/such/folder/file");
    struct Case
    {
        const char *name;
        QByteArray content;
        QString error;
    };
    // Malformed JSON, an empty object and a file without bytes all give the same message; only a
    // file that cannot be opened gets a different one.
    const QList<Case> cases = {{"missing.json", QByteArray(), "Unable To Open File : "},
                               {"broken.json", "{\"a\": ", "Empty File : "},
                               {"empty.json", "{}", "Empty File : "},
                               {"blank.json", "", "Empty File : "}};
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const QString file = folder.filePath(test.name);
        // The expected message decides whether the file is created: the "Unable" case needs it to
        // be missing.
        if (!test.error.startsWith("Unable")) {
            ASSERT_TRUE(AttributeTreeUtilsTestsWrite(file, test.content));
        }
        QString error;
        EXPECT_FALSE(utils.importAttributeFromJson(file, target, error));
        EXPECT_EQ(test.error + file, error);
    }

    const QString array = folder.filePath("array.json");
    // An array is valid and not empty, so it is not reported as an empty file, but it has no names
    // to build paths from. The import succeeds and creates nothing.
    ASSERT_TRUE(AttributeTreeUtilsTestsWrite(array, "[1, 2]"));
    QString error;
    EXPECT_TRUE(utils.importAttributeFromJson(array, target, error));
    EXPECT_TRUE(
        AppConfig()->getAttributesQueryInterface()->queryAttributes(target + ".*").isEmpty());

    EXPECT_FALSE(utils.exportAttributeToJson(unwritable, target, error));
    EXPECT_EQ("Writing To Json File failed", error);
    EXPECT_FALSE(utils.exportAttributeToTxtFile(unwritable, target, error));
    EXPECT_EQ("Writing To Text File failed!", error);
    QString content;
    EXPECT_FALSE(utils.readTextFile(unwritable, content, error));
    EXPECT_EQ("Unable To Open File : " + unwritable, error);
}

TEST(AttributeTreeViewModelUtils, ImportLogsAttributesThatCannotBeCreated)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    QTemporaryDir folder;
    const QString file = folder.filePath("import.json");
    ASSERT_TRUE(AttributeTreeUtilsTestsWrite(file, R"({"a": {"b": 1}, "c": 2})"));
    // A read-only attribute is not given write access by a new creation.
    const QString target = UniqueRoot("refused");
    // The attribute c already exists with value 1 and read access only, while the file wants to
    // create it with 2.
    ASSERT_TRUE(
        Testing::CreateAttribute(AppConfig(), target + ".c", 1, Bramlet::AppConfig::ReadAccess));
    AttributeTreeViewModelUtils utils;
    QString error;
    Testing::LogCapture capture;

    // The return value speaks for the file, not for each attribute. The refused one appears only
    // in the log, with result 0, and the import goes on with the others.
    EXPECT_TRUE(utils.importAttributeFromJson(file, target, error)) << "the file was read";
    EXPECT_TRUE(capture.contains("Attribute \"" + target + ".c\" Created With Result 0"));
    EXPECT_TRUE(capture.contains("Attribute \"" + target + ".a.b\" Created With Result 1"));
    // The refused creation must not have changed the existing value to 2 on the way.
    EXPECT_EQ(1, ReadAttribute(target + ".c"));
    EXPECT_EQ(1.0, ReadAttribute(target + ".a.b"));
}

TEST(AttributeTreeViewModelUtils, ImportRefusesEmptyAndWildcardNames)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    QTemporaryDir folder;
    const QString file = folder.filePath("import.json");
    // Refused names sit at the top level and inside b, beside a good one. The empty key below b
    // gives a path that ends in a dot, "b.", as the log check expects.
    ASSERT_TRUE(AttributeTreeUtilsTestsWrite(
        file, R"({"*": 1, "a?": 2, "b": {"[x]": 3, "": 4}, "ok": 5})"));
    const QString target = UniqueRoot("names");
    AttributeTreeViewModelUtils utils;
    QString error;

    Testing::LogCapture capture;
    EXPECT_TRUE(utils.importAttributeFromJson(file, target, error));
    for (const QString &refused :
         {target + ".*", target + ".a?", target + ".b.", target + ".b.[x]"})
        EXPECT_TRUE(capture.contains("Attribute \"" + refused + "\" Created With Result 0"))
            << refused.toStdString();
    // A refused neighbour does not stop the import, and the valid name still gets its value, as a
    // double.
    EXPECT_EQ(5.0, ReadAttribute(target + ".ok"));
    // The attribute ok exists below the same target, so these checks rely on Exists taking "*" and
    // "?" as plain characters.
    EXPECT_FALSE(Exists(target + ".*"));
    EXPECT_FALSE(Exists(target + ".a?"));
}

TEST(AttributeTreeViewModelUtils, NamesAccessModesAndModelTexts)
{
    // Separators at both ends go, and inner runs shrink to one: "..a...b.." becomes "a.b". The
    // function changes its argument and also returns the result, so both are compared.
    const QList<QPair<QString, QString>> names = {
        {".a.b.", "a.b"}, {"a..b", "a.b"}, {"..a...b..", "a.b"}, {"a", "a"}, {"", ""}};
    for (const auto &name : names) {
        QString text = name.first;
        EXPECT_EQ(name.second, AttributeTreeViewModelUtils::TrimAttributeName(text, "."));
        EXPECT_EQ(name.second, text);
    }
    // Here "/" is what gets stripped from the ends, yet the inner ".." is still reduced to a
    // single dot.
    QString other = "//a..b//";
    EXPECT_EQ("a.b", AttributeTreeViewModelUtils::TrimAttributeName(other, "/"));

    // Case does not matter but the hyphen does: "read write" is unknown and gives 0. Reading is 1,
    // writing 2, and both together 3.
    const QList<QPair<QString, int>> modes = {
        {"Read-Write", 3}, {"read-only", 1}, {"WRITE-ONLY", 2}, {"read write", 0}, {"", 0}};
    for (const auto &mode : modes)
        EXPECT_EQ(mode.second, AttributeTreeViewModelUtils::GetBackendAccessMode(mode.first))
            << mode.first.toStdString();

    // The checks above call static functions and need no core; it is asserted only before an
    // instance is made.
    ASSERT_TRUE(FrameworkCoreLoaded());
    QStandardItemModel model;
    auto *top = new QStandardItem("top");
    top->appendRow({new QStandardItem("first"), new QStandardItem("value")});
    top->appendRow(new QStandardItem("second"));
    model.appendRow(top);
    AttributeTreeViewModelUtils utils;
    // Takes the first column of the children below the index, so "value" from the second column is
    // not in the list.
    EXPECT_EQ(QStringList({"first", "second"}),
              utils.extractStringsFromModel(&model, model.index(0, 0)));
    // The index points at the "value" cell, but the path is built from the first-column texts of
    // its row and of its parent: "top.first".
    EXPECT_EQ("top.first",
              utils.retriveAttributePathFromIndex(model.index(0, 1, model.index(0, 0))));
    EXPECT_EQ("", utils.retriveAttributePathFromIndex({}));
}

} // namespace
} // namespace ModelsTests
