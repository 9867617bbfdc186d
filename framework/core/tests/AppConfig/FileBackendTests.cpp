/*
 * Exercises the "ini" and "json" file backends through whole cycles of load, change, save and load
 * again. Most tests create a backend named cfg from a file, alter the attribute tree below it,
 * save, and call restart() so that the next load can take its values from the file alone. Others
 * feed in sources and trees at or beyond the limits on depth, size and count, and expect a refusal
 * with a log message. One test needs a process that may die, so it starts this program again as a
 * child, whose main routine is registered near the top.
 */
#include "AppConfigTestSupport.h"

#include <Bramlet/AppConfig/Backends/Backend.h>

#include "Testing/ChildProcess.h"
#include "Testing/LogCapture.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

using Bramlet::Notification::PostCreate;
using Bramlet::Notification::PostUpdate;

namespace {

using FileBackendTestValues = QList<QPair<QString, QVariant>>;

// The ids of a node's children, sorted.
QStringList FileBackendTestChildIds(const Shared::Hierarchy::HierarchyNode::Ptr &node)
{
    // A null node gives an empty list, so a missing node shows up as a failed comparison and not
    // as a crash.
    QStringList ids;
    if (node) {
        for (const auto &child : node->getChildren(false))
            ids << child->getId();
    }
    ids.sort();
    return ids;
}

// Loads a backend from a file, writes a large value into it and saves it while files may not
// grow beyond 1 KiB: with "fail" the write error is ignored and the save's answer printed,
// with "kill" the process dies of the signal in the middle of the write.
const Testing::ChildMainRegistration
    FileBackendTestSaveChild("AppConfigSaveBeyondFileSizeLimit", [](const QStringList &arguments) {
        // The arguments are backend type, file path and mode. Each failed step of the preparation
        // has its own exit code, 2, 3 or 4, which the parent can tell from the 0 of a completed
        // run.
        if (arguments.size() != 3)
            return 2;
        auto *provider = AppConfigTests::RepositoryProvider::getInstance();
        AppConfigTests::RepositoryProvider::NodePtr holder;
        provider->initialize(holder, false);
        // The path cfg.group.big written below is not created first, so this setting has to be on
        // before the write.
        provider->getInternalSettings()->setValue(
            QStringLiteral("repository"), QStringLiteral("automatic_create_through_updates"), true);
        const auto backends =
            std::dynamic_pointer_cast<Bramlet::AppConfig::utils::RepositoryBackendProvider>(
                provider->getRepositoryBackendProvider());
        Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
        details.data = arguments.at(1);
        if (!backends->createBackend(arguments.at(0), QStringLiteral("cfg"), details, PostCreate))
            return 3;
        // 8192 characters against a limit of 1024 bytes: the save is certain to run into the
        // limit, however the format wraps the value.
        if (provider->getAttributesManipulationInterface()->writeAttributeValue(
                QStringLiteral("cfg.group.big"), QString(8192, QLatin1Char('x')), PostUpdate) !=
            Bramlet::Notification::UpdateSucceeded)
            return 4;
        // The default action of SIGXFSZ is to end the process with a core dump. A core size of
        // zero keeps that file from being left behind.
        const rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // With the signal ignored, a write past the limit returns an error (EFBIG) to the caller,
        // and the save has to notice it. Without this line the signal ends the process.
        if (arguments.at(2) == QLatin1String("fail"))
            std::signal(SIGXFSZ, SIG_IGN);
        // Lowered only now, after the load and the preparation, so that the save is what meets the
        // limit. It applies to files, not to a pipe, so the answer can still be printed
        // afterwards.
        const rlimit small = {1024, 1024};
        setrlimit(RLIMIT_FSIZE, &small);
        const bool saved = backends->saveBackend(QStringLiteral("cfg"));
        std::printf("%s\n", saved ? "saved" : "refused");
        std::fflush(stdout);
        return 0;
    });

} // namespace

class FileBackend : public AppConfigTests::BackendFixture
{
protected:
    // A path without an attribute gives an invalid QVariant, which differs in type from the values
    // expected in the tests.
    static QVariant valueOf(const QString &path)
    {
        QVariant value;
        const auto attribute = query()->getAttribute(path);
        if (attribute)
            attribute->readValue(value, 0);
        return value;
    }
};

TEST_F(FileBackend, ValuesSurviveASaveAndALoad)
{
    // Written without escaping, this text would end its own line and open a group [evil] in an INI
    // file. It also holds a backslash followed by n, which must not come back as a line break.
    const QString text = QStringLiteral("say \"hi\"\nsecond line\r\n[evil]\nkey=injected \\n");
    // The length is passed explicitly because the data starts with a null byte, at which a plain C
    // string would end.
    const QByteArray bytes("\0\x01\xff\\x00\n\"end", 12);
    const FileBackendTestValues written = {
        {"int", 5},
        {"double", 2.5},
        {"bool", true},
        {"text", text},
        {"list", QStringList{"a", "b"}},
        {"bytes", bytes},
        {"bytesText", "@ByteArray:abc"},
        {"markedText", "@Text:x"},
    };
    // What both formats must return unchanged. The last two are ordinary strings that merely look
    // like type markers, and they have to come back as strings.
    const FileBackendTestValues texts = {
        {"text", text},
        {"bytes", bytes},
        {"bytesText", "@ByteArray:abc"},
        {"markedText", "@Text:x"},
    };
    const struct
    {
        const char *type;
        const char *file;
        // The formats keep types differently. INI returns text, so 5 becomes "5" and the list
        // becomes "a;b". JSON returns numbers as double, so 5 becomes 5.0, and a list becomes a
        // node named <list> with the children 0 and 1.
        FileBackendTestValues loaded;
    } rows[] = {
        {"ini", "values.ini",
         FileBackendTestValues{{"int", "5"}, {"double", "2.5"}, {"bool", "true"}, {"list", "a;b"}} +
             texts},
        {"json", "values.json",
         FileBackendTestValues{
             {"int", 5.0}, {"double", 2.5}, {"bool", true}, {"<list>.0", "a"}, {"<list>.1", "b"}} +
             texts},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.type);
        Testing::LogCapture capture;
        const QString file = filePath(QString::fromLatin1(row.file));
        // The file does not exist yet. A backend is created all the same, and the save below
        // writes the file for the first time.
        ASSERT_TRUE(createBackend(row.type, QStringLiteral("cfg"), file));
        for (const auto &value : written) {
            ASSERT_EQ(manipulation()->writeAttributeValue(
                          QStringLiteral("cfg.group.") + value.first, value.second, PostUpdate),
                      Bramlet::Notification::UpdateSucceeded);
        }
        ASSERT_TRUE(backends()->saveBackend(QStringLiteral("cfg")));

        // Discards the tree that was just written, so the values checked below can only come from
        // the saved file.
        restart();
        ASSERT_TRUE(createBackend(row.type, QStringLiteral("cfg"), file));
        const auto backend = backends()->findBackend(QStringLiteral("cfg"));
        // A single child proves that the text with the [evil] line did not turn into a group of
        // its own.
        EXPECT_EQ(FileBackendTestChildIds(backend), QStringList{QStringLiteral("group")});
        // Eight values were written, and eight children are expected in both formats: the JSON
        // list counts once, as the node <list>.
        EXPECT_EQ(FileBackendTestChildIds(backend->findChildByRelativePath(QStringLiteral("group")))
                      .size(),
                  written.size());
        for (const auto &expected : row.loaded) {
            const QVariant value = valueOf(QStringLiteral("cfg.group.") + expected.first);
            // Compared apart from the value, because QVariant finds the int 5 and the double 5.0
            // equal.
            EXPECT_EQ(value.userType(), expected.second.userType()) << qPrintable(expected.first);
            EXPECT_EQ(value, expected.second) << qPrintable(expected.first);
        }
        restart();
    }
}

TEST_F(FileBackend, JsonDocumentsKeepTheirShapeThroughTheTree)
{
    // Most documents return as they were, but two change shape: the dotted member "a.b" is split
    // into nested objects, and an array at the top becomes an object with the indexes as names.
    // When "a" is a value itself, "a.b" stays a flat member beside it.
    const struct
    {
        const char *document;
        const char *saved;
    } rows[] = {
        {R"({"a": {"b": 1}, "k": [true, [2, 3], {"c": "x"}], "t": "text"})",
         R"({"a": {"b": 1}, "k": [true, [2, 3], {"c": "x"}], "t": "text"})"},
        {R"({"a": 1, "a.b": 2})", R"({"a": 1, "a.b": 2})"},
        {R"({"a.b": 1})", R"({"a": {"b": 1}})"},
        {R"([1, 2])", R"({"0": 1, "1": 2})"},
    };
    const QString file = filePath(QStringLiteral("shape.json"));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.document);
        writeFile(file, row.document);
        ASSERT_TRUE(createBackend(QStringLiteral("json"), QStringLiteral("cfg"), file));
        ASSERT_TRUE(backends()->saveBackend(QStringLiteral("cfg")));
        // Both sides are parsed before the comparison, so white space and the order of members do
        // not count.
        EXPECT_EQ(QJsonDocument::fromJson(readFile(file)), QJsonDocument::fromJson(row.saved));
        restart();
    }

    writeFile(file, rows[0].document);
    ASSERT_TRUE(createBackend(QStringLiteral("json"), QStringLiteral("cfg"), file));
    // Shows how arrays are marked in the tree: the node of an array has its name in angle
    // brackets, and its elements are numbered from 0. The 3 in [true, [2, 3], ...] is therefore
    // found at <k>.<1>.1, while the object at index 2 has the plain name 2.
    const FileBackendTestValues loaded = {
        {"a.b", 1.0}, {"<k>.0", true}, {"<k>.<1>.0", 2.0}, {"<k>.<1>.1", 3.0}, {"<k>.2.c", "x"}};
    for (const auto &expected : loaded)
        EXPECT_EQ(valueOf(QStringLiteral("cfg.") + expected.first), expected.second)
            << qPrintable(expected.first);
}

TEST_F(FileBackend, JsonTextAsDataIsLoadedButNeverSaved)
{
    // A QByteArray is taken as the document itself and not as a path, so there is no file to write
    // back to.
    ASSERT_TRUE(
        createBackend(QStringLiteral("json"), QStringLiteral("cfg"), QByteArray("{\"x\": 1}")));
    EXPECT_EQ(valueOf(QStringLiteral("cfg.x")), QVariant(1.0));
    // Saving still answers true, and the next line makes sure that no file appeared in the test's
    // folder.
    EXPECT_TRUE(backends()->saveBackend(QStringLiteral("cfg")));
    EXPECT_TRUE(QDir(m_folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FileBackend, SourcesThatLoadOrFail)
{
    // A missing or empty source still gives a backend, while a source with content but without a
    // usable attribute gives none: an empty array, a lone null, an INI comment, or a key outside
    // of a group. Blank INI lines count as empty. Of two equal INI keys the first one wins.
    const struct
    {
        const char *type;
        const char *content; // nullptr: no file
        bool created;
        const char *warning;
    } rows[] = {
        {"json", nullptr, true, "does not exist, nothing loaded"},
        {"json", "", true, "json data is empty, nothing loaded"},
        {"json", "{\"k\": []}", false, nullptr},
        {"json", "{\"k\": {}, \"n\": 1}", true, nullptr},
        {"json", "{\"n\": null}", false, "skipping null value"},
        {"json", "{\"x\": 1", false, "parsing failed with error"},
        {"ini", nullptr, true, "does not exist, no attributes loaded"},
        {"ini", "", true, nullptr},
        {"ini", "\n  \n", true, nullptr},
        {"ini", "; only a comment\n", false, nullptr},
        {"ini", "x=1\n", false, nullptr},
        {"ini", "[g]\nx=1\nx=2\n", true, "The key 'x' already exists, ignoring the value '2'"},
    };
    const QString file = filePath(QStringLiteral("source"));
    for (const auto &row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(row.type, row.content).toStdString());
        // Removes what the previous row left, so that a row with nullptr really runs without a
        // file.
        QFile::remove(file);
        if (row.content)
            writeFile(file, row.content);
        Testing::LogCapture capture;
        EXPECT_EQ(createBackend(row.type, QStringLiteral("cfg"), file), row.created);
        EXPECT_EQ(backends()->hasBackend(QStringLiteral("cfg")), row.created);
        // Rows without a warning make no statement about the log.
        if (row.warning) {
            EXPECT_TRUE(capture.contains(row.warning));
        }
        restart();
    }
}

// A backend without attributes saves a file without text; that file loads again, as an INI file
// without groups, so the backend is there at the next start to take what is set later.
TEST_F(FileBackend, IniFileSavedWithoutAttributesLoadsAgain)
{
    const Testing::LogCapture quiet;
    const QString file = filePath(QStringLiteral("empty.ini"));
    ASSERT_TRUE(createBackend(QStringLiteral("ini"), QStringLiteral("cfg"), file));
    ASSERT_TRUE(backends()->saveBackend(QStringLiteral("cfg")));
    ASSERT_TRUE(QFileInfo::exists(file));
    // The save must create the file even though there is nothing to put in it.
    EXPECT_EQ(QFileInfo(file).size(), 0);

    restart();
    ASSERT_TRUE(createBackend(QStringLiteral("ini"), QStringLiteral("cfg"), file));
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("cfg.g.later"), 1, PostCreate, 3));
    ASSERT_TRUE(backends()->saveBackend(QStringLiteral("cfg")));
    restart();
    ASSERT_TRUE(createBackend(QStringLiteral("ini"), QStringLiteral("cfg"), file));
    // The attribute was created as the int 1 but comes back as text, as INI values do.
    EXPECT_EQ(valueOf(QStringLiteral("cfg.g.later")), QVariant(QStringLiteral("1")));
}

TEST_F(FileBackend, IniSaveDropsDeletedKeysAndKeepsForeignOnes)
{
    const QString file = filePath(QStringLiteral("keys.ini"));
    writeFile(file, "[g]\na=\"1\"\nb=\"2\"\n");
    ASSERT_TRUE(createBackend(QStringLiteral("ini"), QStringLiteral("cfg"), file));
    ASSERT_TRUE(manipulation()->deleteAttribute(QStringLiteral("cfg.g.b"),
                                                Bramlet::Notification::PostDelete));
    // An attribute directly below the backend has no group to be written into. The save succeeds
    // without it, and only g and h are found after the restart.
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("cfg.loose"), 1, PostCreate, 3));
    // Another writer adds a group after the load.
    QFile other(file);
    // Appended behind the backend's back, so [h] is in the file but not in the tree. The save has
    // to merge it in, yet must not bring back the key b, which was deleted from the tree.
    ASSERT_TRUE(other.open(QIODevice::Append | QIODevice::Text));
    other.write("[h]\nforeign=\"3\"\n");
    other.close();
    ASSERT_TRUE(backends()->saveBackend(QStringLiteral("cfg")));

    restart();
    ASSERT_TRUE(createBackend(QStringLiteral("ini"), QStringLiteral("cfg"), file));
    const auto backend = backends()->findBackend(QStringLiteral("cfg"));
    EXPECT_EQ(FileBackendTestChildIds(backend), (QStringList{"g", "h"}));
    EXPECT_EQ(FileBackendTestChildIds(backend->findChildByRelativePath(QStringLiteral("g"))),
              QStringList{QStringLiteral("a")});
    EXPECT_EQ(valueOf(QStringLiteral("cfg.h.foreign")), QVariant(QStringLiteral("3")));
}

TEST_F(FileBackend, IniSaveRefusesGroupsAndKeysThatWouldNotReadBack)
{
    // Blanks at the ends, double blanks, a tab, an equals sign and a line break, in a key or in
    // the group name.
    const char *const paths[] = {
        "cfg.g. leading", "cfg.g.trailing ",   "cfg.g.two  blanks", "cfg.g.a\tb",
        "cfg.g.a=b",      "cfg.g.line\nbreak", "cfg.g\nh.key",
    };
    const QString file = filePath(QStringLiteral("refused.ini"));
    const QByteArray content = "[g]\nkept=\"1\"\n";
    for (const char *path : paths) {
        SCOPED_TRACE(path);
        writeFile(file, content);
        ASSERT_TRUE(createBackend(QStringLiteral("ini"), QStringLiteral("cfg"), file));
        // The tree itself accepts these names, so the refusal has to come from the save.
        ASSERT_TRUE(manipulation()->createAttribute(QString::fromUtf8(path), 1, PostCreate, 3));
        Testing::LogCapture capture;
        EXPECT_FALSE(backends()->saveBackend(QStringLiteral("cfg")));
        EXPECT_TRUE(capture.contains("has a group or key that would not read back"));
        // One bad name refuses the whole save: the file keeps its old bytes, including the key
        // that would have been fine.
        EXPECT_EQ(readFile(file), content);
        restart();
    }
}

TEST_F(FileBackend, IniSaveParsesTheFileOnlyWhenAnotherWriterChangedIt)
{
    const QString file = filePath(QStringLiteral("merge.ini"));
    // The doubled key works as a probe: parsing this text logs "already exists", so the log tells
    // whether the file was parsed.
    writeFile(file, "[g]\nx=\"1\"\nx=\"2\"\n");
    {
        Testing::LogCapture capture;
        ASSERT_TRUE(createBackend(QStringLiteral("ini"), QStringLiteral("cfg"), file));
        EXPECT_TRUE(capture.contains("The key 'x' already exists"));
    }
    ASSERT_EQ(manipulation()->writeAttributeValue(QStringLiteral("cfg.g.y"), 5, PostUpdate),
              Bramlet::Notification::UpdateSucceeded);
    {
        // The file is as the load read it: the save merges into what the load parsed.
        Testing::LogCapture capture;
        ASSERT_TRUE(backends()->saveBackend(QStringLiteral("cfg")));
        EXPECT_FALSE(capture.contains("already exists"));
    }
    QFile other(file);
    ASSERT_TRUE(other.open(QIODevice::Append | QIODevice::Text));
    // A second probe with a key of its own, z, so its message cannot be confused with the one
    // about x.
    other.write("[h]\nz=\"1\"\nz=\"2\"\n");
    other.close();
    {
        Testing::LogCapture capture;
        ASSERT_TRUE(backends()->saveBackend(QStringLiteral("cfg")));
        EXPECT_TRUE(capture.contains("The key 'z' already exists"));
    }
    // The foreign group is kept with the first of its two values, and the line after this one
    // checks that y from the tree is still there.
    EXPECT_TRUE(readFile(file).contains("[h]\nz=\"1\"\n"));
    EXPECT_TRUE(readFile(file).contains("y=\"5\"\n"));
}

TEST_F(FileBackend, FilesBeyondTheDepthAndSizeLimitsAreRefused)
{
    // Nested objects {"a": {"a": ... value}} with a value at every level when asked.
    const auto nestedJson = [](int depth, bool valueAtEveryLevel) {
        // The depth counts the names on the path to the innermost value. nestedJson(3, false)
        // gives {"a": {"a": {"v": 1}}}: two opening objects from the loop, the inner one, and two
        // closing braces.
        QByteArray text;
        for (int level = 1; level < depth; ++level)
            text += valueAtEveryLevel ? "{\"v\": 1, \"a\": " : "{\"a\": ";
        text += "{\"v\": 1}";
        text += QByteArray(depth - 1, '}');
        return text;
    };
    // Joins numbered names with dots: dotted(3) gives p0.p1.p2.
    const auto dotted = [](int elements) {
        QStringList parts;
        for (int i = 0; i < elements; ++i)
            parts << QStringLiteral("p%1").arg(i);
        return parts.join(QLatin1Char('.')).toUtf8();
    };
    const auto iniKeys = [](int count) {
        QByteArray text = "[g]\n";
        for (int i = 0; i < count; ++i)
            text += "k" + QByteArray::number(i) + "=1\n";
        return text;
    };
    // The limits are tested at their edges. An INI group counts as a level, so [g] with a key of
    // 99 parts makes 100 and loads, while 100 parts make 101 and fail. The JSON array holds one 1
    // and 100000 repeats, one value too many, and the large files are one byte over 67108864.
    const struct
    {
        const char *name;
        const char *type;
        QByteArray content;
        qint64 size; // > 0: the file is made this large instead
        bool created;
        const char *warning;
    } rows[] = {
        {"json at the depth limit", "json", nestedJson(100, true), 0, true, nullptr},
        {"json a level too deep", "json", nestedJson(101, false), 0, false,
         "nests deeper than 100 levels at 'a.a.a.a.a.a.a.a...'"},
        {"json 1,000 levels with a value at each", "json", nestedJson(1000, true), 0, false,
         "nests deeper than 100 levels"},
        {"json member name of too many parts", "json", "{\"" + dotted(101) + "\": 1}", 0, false,
         "nests deeper than 100 levels at 'p0.p1.p2"},
        {"json beyond the size limit", "json", QByteArray(), 64 * 1024 * 1024 + 1, false,
         "is larger than 67108864 bytes, nothing loaded"},
        {"json of too many values", "json", "[1" + QByteArray(",1").repeated(100000) + "]", 0,
         false, "holds more than 100000 values, nothing loaded"},
        {"ini key at the depth limit", "ini", "[g]\n" + dotted(99) + "=1\n", 0, true, nullptr},
        {"ini key a level too deep", "ini", "[g]\n" + dotted(100) + "=1\n", 0, false,
         "deeper than 100 levels, no attributes loaded"},
        {"ini of too many keys", "ini", iniKeys(100001), 0, false,
         "holds more than 100000 keys, no attributes loaded"},
        {"ini beyond the size limit", "ini", QByteArray(), 64 * 1024 * 1024 + 1, false,
         "is larger than 67108864 bytes, no attributes loaded"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = filePath(QStringLiteral("limits"));
        writeFile(file, row.content);
        if (row.size > 0) {
            QFile sparse(file);
            // Enlarges the empty file without writing 64 MiB of data. The content does not matter,
            // because the expected message is about the size.
            ASSERT_TRUE(sparse.resize(row.size));
        }
        Testing::LogCapture capture;
        EXPECT_EQ(createBackend(row.type, QStringLiteral("cfg"), file), row.created);
        if (row.warning) {
            EXPECT_TRUE(capture.contains(row.warning));
        }
        restart();
    }
}

TEST_F(FileBackend, TreesDeeperThanAFileMayHoldAreNotSaved)
{
    QStringList deep{QStringLiteral("cfg"), QStringLiteral("g")};
    // Adds n2, n3 and so on up to n102, which makes 103 names with cfg, or 102 levels below the
    // backend.
    while (deep.size() < 103)
        deep << QStringLiteral("n%1").arg(deep.size());
    for (const char *type : {"ini", "json"}) {
        SCOPED_TRACE(type);
        const QString file = filePath(QString::fromLatin1(type));
        // An empty file is a valid source for both types, so the backend is there to take the deep
        // attribute.
        writeFile(file, QByteArray());
        ASSERT_TRUE(createBackend(type, QStringLiteral("cfg"), file));
        ASSERT_TRUE(manipulation()->createAttribute(deep.join(QLatin1Char('.')), 1, PostCreate, 3));
        Testing::LogCapture capture;
        EXPECT_FALSE(backends()->saveBackend(QStringLiteral("cfg")));
        EXPECT_TRUE(capture.contains("lies deeper than 100 levels"));
        // The refused save must not have written a part of the tree.
        EXPECT_TRUE(readFile(file).isEmpty());
        restart();
    }
}

TEST_F(FileBackend, ASaveThatBreaksOffLeavesTheOldFile)
{
    // Each format is broken off in both ways: by a write error that the save has to report, and by
    // the death of the process during the save.
    const struct
    {
        const char *type;
        const char *content;
        const char *mode;
    } rows[] = {
        {"ini", "[group]\nold=\"value\"\n", "fail"},
        {"ini", "[group]\nold=\"value\"\n", "kill"},
        {"json", "{\"group\": {\"old\": \"value\"}}", "fail"},
        {"json", "{\"group\": {\"old\": \"value\"}}", "kill"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(row.type, row.mode).toStdString());
        const QString file = filePath(QStringLiteral("%1_%2").arg(row.mode, row.type));
        writeFile(file, row.content);
        QProcess child;
        // The order of the arguments has to match the one the child reads: type, file, mode.
        Testing::StartChild(child, QStringLiteral("AppConfigSaveBeyondFileSizeLimit"),
                            {QString::fromLatin1(row.type), file, QString::fromLatin1(row.mode)});
        ASSERT_TRUE(child.waitForFinished(60000));
        if (QLatin1String(row.mode) == QLatin1String("fail")) {
            EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
            // Anything but 0 would mean that the child failed before it reached the save, and the
            // file would then be unchanged for the wrong reason.
            EXPECT_EQ(child.exitCode(), 0);
            EXPECT_EQ(child.readAllStandardOutput().trimmed(), QByteArray("refused"));
        } else {
            // The death by signal confirms that the child did run into the size limit.
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        }
        // Holds for both modes: the old content must be there byte for byte, so a save may not cut
        // or overwrite the file before the new content is complete.
        EXPECT_EQ(readFile(file), QByteArray(row.content));
    }
}
