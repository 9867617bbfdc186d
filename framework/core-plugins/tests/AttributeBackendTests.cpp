/*
 * Drives the sqlite, htsqlite and xml_file configuration backends through the repository
 * interfaces of a hosted core. A test creates a backend under a name, writes values by dotted
 * paths that begin with that name, and saves. To see what the file really holds, it loads the same
 * file under a second name, or reads it directly with SQL or a DOM parser. Refusals are checked by
 * the answer of the call and often by the captured log message too. The save that breaks off runs
 * in a child process, because its limits and signal act on a whole process.
 */
#include "HostedCoreSupport.h"
#include "SqlTestFile.h"

#include <Bramlet/AppConfig/Backends/BackendCreateData.h>
#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>

#include <Testing/ChildProcess.h>
#include <Testing/LogCapture.h>

#include <QDomDocument>
#include <QProcess>

#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/resource.h>

namespace LindquarAttributeBackendTests {

using Bramlet::Notification::PostCreate;
using Bramlet::Notification::PostUpdate;

// Loads an XML backend from a file, writes a large value into it and saves it while files may
// not grow beyond 1 KiB: with "fail" the write error is ignored and the save's answer printed,
// with "kill" the process dies of the signal in the middle of the write.
const Testing::ChildMainRegistration
    XmlSaveBeyondFileSizeLimit("XmlSaveBeyondFileSizeLimit", [](const QStringList &arguments) {
        // The results 2, 3 and 4 tell which preparation failed: 2 the arguments, library or plugin
        // path, 3 loading the file, 4 writing the value. They keep a broken setup apart from the
        // outcome of the save.
        if (arguments.size() != 2 || initializeLibrary() != 0 ||
            addPluginSearchPath(Testing::CorePluginsFolder()) != 0)
            return 2;
        const auto config = getCoreInterface()->getAppConfigRepository();
        Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
        details.data = arguments.at(0);
        if (!config->getBackendInterface()->createBackend(
                QStringLiteral("xml_file"), QStringLiteral("cfg"), details, PostCreate))
            return 3;
        // 8192 characters take at least 8 KiB in the file, so the save must run into the limit of
        // 1024 bytes.
        if (config->getAttributesManipulationInterface()->writeAttributeValue(
                QStringLiteral("cfg.group.big"), QString(8192, QLatin1Char('x')), PostUpdate) !=
            Bramlet::Notification::UpdateSucceeded)
            return 4;
        // The default action of SIGXFSZ writes a core dump; a limit of zero keeps the "kill" run
        // from leaving one behind.
        const rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        // With the signal ignored, a write beyond the limit returns an error to the backend
        // instead of ending the process.
        if (arguments.at(1) == QLatin1String("fail"))
            std::signal(SIGXFSZ, SIG_IGN);
        // Set only now, so that starting the library and loading the file are not affected by the
        // limit.
        const rlimit small = {1024, 1024};
        setrlimit(RLIMIT_FSIZE, &small);
        const bool saved = config->getBackendInterface()->saveBackend(QStringLiteral("cfg"));
        std::printf("%s\n", saved ? "saved" : "refused");
        // _Exit() does not flush stdio buffers, so without this the parent could miss the answer.
        // It also skips destructors and exit handlers, which would otherwise run under the file
        // size limit.
        std::fflush(stdout);
        std::_Exit(0);
    });

// Shortens the repository calls to one line each and turns their results into plain values that
// the test macros can check.
class AttributeBackend : public Testing::HostedCore
{
protected:
    // The name becomes the first element of the path of every attribute in the backend, so two
    // names can show the same file side by side.
    bool createBackend(const QString &type, const QString &name, const QString &file)
    {
        Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
        details.data = file;
        details.description = QStringLiteral("test backend");
        return config()->getBackendInterface()->createBackend(type, name, details, PostCreate);
    }
    bool write(const QString &path, const QVariant &value)
    {
        return config()->getAttributesManipulationInterface()->writeAttributeValue(
                   path, value, PostUpdate) == Bramlet::Notification::UpdateSucceeded;
    }
    bool save(const QString &name) { return config()->getBackendInterface()->saveBackend(name); }
    // Tells two kinds of nothing apart: no optional value means there is no attribute at the path,
    // an invalid QVariant inside the optional means the attribute exists but gave no value.
    std::optional<QVariant> valueAt(const QString &path)
    {
        QVariant value;
        const auto attribute = config()->getAttributesQueryInterface()->getAttribute(path);
        if (!attribute)
            return std::nullopt;
        attribute->readValue(value, 0);
        return value;
    }
    // A file that cannot be opened gives the same empty array as an empty file.
    static QByteArray contentOf(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
};

// Writes the same values into each backend type, saves, loads the file under another name and
// compares both type and value, since each format keeps a different part of the type information.
TEST_F(AttributeBackend, SavedValuesComeBackInTheTypeOfTheBackend)
{
    const QString text = QStringLiteral("ümlaut <&> \"quoted\"");
    // A valid variant that holds a null QString, unlike QVariant(), which holds nothing at all.
    const QVariant nullText = QVariant(QString());
    const QString control = QStringLiteral("bell\a escape\x1b[0m nul") + QChar(0);
    struct Case
    {
        const char *name;
        QVariant value;
        // Per backend type: the value read back; none: the attribute comes back without value.
        std::optional<QVariant> sqlite, htsqlite, xml;
    };
    // The columns show what each format keeps. The flag true comes back as the number 1 from
    // sqlite, as a bool from htsqlite and as the text "true" from XML. The large number is 1
    // shifted by 40 bits, 1099511627776, which does not fit into 32 bits.
    const QList<Case> cases{
        {"integer", 42, qlonglong(42), 42, QStringLiteral("42")},
        {"large", qlonglong(1) << 40, qlonglong(1) << 40, qlonglong(1) << 40,
         QStringLiteral("1099511627776")},
        {"real", 2.5, 2.5, 2.5, QStringLiteral("2.5")},
        {"text", text, text, text, text},
        {"flag", true, qlonglong(1), true, QStringLiteral("true")},
        {"bytes", QByteArray("\0\x01\xff", 3), QByteArray("\0\x01\xff", 3),
         QByteArray("\0\x01\xff", 3), QByteArray("\0\x01\xff", 3)},
        {"bytesText", QStringLiteral("@ByteArray:x"), QStringLiteral("@ByteArray:x"),
         QStringLiteral("@ByteArray:x"), QStringLiteral("@ByteArray:x")},
        {"list", QStringList{QStringLiteral("a"), QStringLiteral("b")}, std::nullopt,
         QStringList{QStringLiteral("a"), QStringLiteral("b")}, std::nullopt},
        {"blank", QStringLiteral("   "), QStringLiteral("   "), QStringLiteral("   "),
         QStringLiteral("   ")},
        {"lines", QStringLiteral("one\r\ntwo\rthree"), QStringLiteral("one\r\ntwo\rthree"),
         QStringLiteral("one\r\ntwo\rthree"), QStringLiteral("one\r\ntwo\rthree")},
        // Characters that XML cannot hold must not make the whole file unreadable.
        {"control", control, control, control, control},
        // A null value does not fail the save: it is stored empty.
        {"null", nullText, QStringLiteral(""), nullText, std::nullopt},
    };
    // The member pointer selects the column of expected values, so one loop serves all backend
    // types.
    const struct
    {
        const char *type;
        std::optional<QVariant> Case::*expected;
    } backends[] = {
        {"sqlite", &Case::sqlite}, {"htsqlite", &Case::htsqlite}, {"xml_file", &Case::xml}};
    for (const auto &backend : backends) {
        const QString type = QString::fromLatin1(backend.type);
        SCOPED_TRACE(backend.type);
        const QString file = path(type + QStringLiteral(".cfg"));
        ASSERT_TRUE(createBackend(type, type, file));
        // All cases go into one file, for example as sqlite.values.integer, so a value that spoils
        // the file makes the other cases fail as well.
        for (const Case &c : cases)
            ASSERT_TRUE(write(type + QStringLiteral(".values.") + c.name, c.value)) << c.name;
        ASSERT_TRUE(save(type));

        const QString reloaded = type + QStringLiteral("_reloaded");
        // Loaded under a second name while the first backend still holds the written values;
        // reading under the first name would prove nothing about the file.
        ASSERT_TRUE(createBackend(type, reloaded, file));
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const std::optional<QVariant> read =
                valueAt(reloaded + QStringLiteral(".values.") + c.name);
            const std::optional<QVariant> &expected = c.*backend.expected;
            // For a value the format does not keep, a missing attribute, one without value and an
            // empty text are all accepted.
            if (!expected) {
                EXPECT_TRUE(!read || !read->isValid() || read->toString().isEmpty());
                continue;
            }
            ASSERT_TRUE(read);
            // The type needs a check of its own because QVariant compares numbers across types: an
            // int 42 equals a qlonglong 42 in the next line.
            EXPECT_EQ(read->userType(), expected->userType()) << read->typeName();
            EXPECT_EQ(*read, *expected);
        }
    }
}

// Covers both SQLite backends: a file with another table structure is refused, an empty tree is
// not saved, and a repeated save leaves only the current attributes in the table.
TEST_F(AttributeBackend, SQLiteFilesAreCheckedAndReplacedWhole)
{
    for (const QString &type : {QStringLiteral("sqlite"), QStringLiteral("htsqlite")}) {
        SCOPED_TRACE(type.toStdString());
        const QString className = type == QLatin1String("sqlite")
                                      ? QStringLiteral("SQLiteBackend")
                                      : QStringLiteral("HtSQLiteBackend");
        // The foreign table differs from the one expected at the end of this test only in its
        // value column, TEXT instead of BLOB, so even a small difference must be noticed.
        const QString foreign = path(type + QStringLiteral("-foreign.db"));
        ASSERT_TRUE(Testing::SqlTestFile(foreign).exec(QStringLiteral(
            R"(CREATE TABLE attributes ("id" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "name" TEXT NOT NULL UNIQUE, "value" TEXT NOT NULL))")));
        {
            Testing::LogCapture capture;
            // The refusal shows up twice in the log: first the connection is given up, then
            // loading finds no connected database.
            EXPECT_FALSE(createBackend(type, type + QStringLiteral("_foreign"), foreign));
            EXPECT_TRUE(capture.contains(
                className + QStringLiteral("::connect() the database has an incompatible table "
                                           "structure, loading aborted")));
            EXPECT_TRUE(capture.contains(
                className + QStringLiteral("::loadAttributesCreateDataInternal() database not "
                                           "connected, cannot load attributes")));
        }

        const QString file = path(type + QStringLiteral(".db"));
        const QString name = type + QStringLiteral("_tree");
        ASSERT_TRUE(createBackend(type, name, file));
        {
            Testing::LogCapture capture;
            // Nothing has been written yet, and a save without attributes counts as failed rather
            // than as an empty success.
            EXPECT_FALSE(save(name));
            EXPECT_TRUE(capture.contains(
                className + QStringLiteral("::saveAttributes() no attributes to save")));
        }
        // A node may carry a value and have children at the same time, so a, a.b and a.b.c must
        // each get a row.
        ASSERT_TRUE(write(name + QStringLiteral(".a"), 1));
        ASSERT_TRUE(write(name + QStringLiteral(".a.b"), 2));
        ASSERT_TRUE(write(name + QStringLiteral(".a.b.c"), 3));
        // An attribute without value; the list of names below shows that it gets no row.
        ASSERT_TRUE(config()->getAttributesManipulationInterface()->createAttribute(
            name + QStringLiteral(".empty"), QVariant(), PostCreate,
            Bramlet::AppConfig::ReadWriteAccess));
        ASSERT_TRUE(save(name));
        const QString names = QStringLiteral("SELECT name FROM attributes ORDER BY name");
        // The names are stored without the backend's own name, which is why the file can be loaded
        // under any other.
        EXPECT_EQ(
            Testing::SqlTestFile(file).column(names),
            (QVariantList{QStringLiteral("a"), QStringLiteral("a.b"), QStringLiteral("a.b.c")}));
        // A second save replaces the table instead of adding to it.
        ASSERT_TRUE(write(name + QStringLiteral(".a.b"), 20));
        ASSERT_TRUE(save(name));
        // Adding to the table would give more than the three rows for a, a.b and a.b.c.
        EXPECT_EQ(
            Testing::SqlTestFile(file).column(QStringLiteral("SELECT count(*) FROM attributes")),
            QVariantList{3});
        // sqlite_master keeps the text of the CREATE statement as it was run, so this pins down
        // the exact table definition, including its quotes and spaces.
        EXPECT_EQ(
            Testing::SqlTestFile(file).column(
                QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'attributes'")),
            QVariantList{QStringLiteral(
                R"(CREATE TABLE attributes ("id" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "name" TEXT NOT NULL UNIQUE, "value" BLOB NOT NULL))")});
    }
}

// Checks the saved file with Qt's DOM parser, independently of the backend's own reader, and then
// loads it back.
TEST_F(AttributeBackend, XmlFileHoldsOneElementPerPathElement)
{
    const QString file = path(QStringLiteral("tree.xml"));
    ASSERT_TRUE(createBackend(QStringLiteral("xml_file"), QStringLiteral("B"), file));
    ASSERT_TRUE(write(QStringLiteral("B.a"), 1));
    ASSERT_TRUE(write(QStringLiteral("B.a.b"), QStringLiteral("x")));
    ASSERT_TRUE(config()->getAttributesManipulationInterface()->createAttribute(
        QStringLiteral("B.c"), QVariant(), PostCreate, Bramlet::AppConfig::ReadWriteAccess));
    ASSERT_TRUE(save(QStringLiteral("B")));

    const QByteArray content = contentOf(file);
    EXPECT_TRUE(content.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QDomDocument document;
    ASSERT_TRUE(document.setContent(content));
    EXPECT_EQ(document.doctype().name(), QStringLiteral("XmlDocument"));
    const QDomElement root = document.documentElement();
    EXPECT_EQ(root.tagName(), QStringLiteral("Root"));
    const QDomElement a = root.firstChildElement();
    EXPECT_EQ(a.tagName(), QStringLiteral("a"));
    // Reads the first text node only: text() on this element would also take in the child's text
    // and give "1x".
    EXPECT_EQ(a.firstChild().toText().data(), QStringLiteral("1"));
    EXPECT_EQ(a.firstChildElement(QStringLiteral("b")).text(), QStringLiteral("x"));
    const QDomElement c = a.nextSiblingElement();
    EXPECT_EQ(c.tagName(), QStringLiteral("c"));
    // Unlike in the SQLite files, an attribute without value is kept, as an element with nothing
    // in it.
    EXPECT_FALSE(c.hasChildNodes());
    EXPECT_TRUE(c.nextSiblingElement().isNull());

    ASSERT_TRUE(createBackend(QStringLiteral("xml_file"), QStringLiteral("R"), file));
    // XML holds text only, so the number 1 written above returns as a string.
    EXPECT_EQ(valueAt(QStringLiteral("R.a")), QVariant(QStringLiteral("1")));
    EXPECT_EQ(valueAt(QStringLiteral("R.a.b")), QVariant(QStringLiteral("x")));
    // The attribute must exist, and only then is its value expected to be invalid; the order also
    // keeps the next line from reading an empty optional.
    ASSERT_TRUE(valueAt(QStringLiteral("R.c")));
    EXPECT_FALSE(valueAt(QStringLiteral("R.c"))->isValid());
}

// Feeds files the backend did not write itself: odd but valid ones must load, while badly formed
// or oversized ones must be refused with a message that names the cause and often the line.
TEST_F(AttributeBackend, XmlFilesAreReadAsWrittenByHand)
{
    // The message is the part of the log line that follows the file name; an empty one means that
    // no message is checked.
    struct Case
    {
        const char *name;
        QByteArray content;
        bool loads;
        QMap<QString, QVariant> values;
        QString message;
    };
    QList<Case> cases{
        {"first of two siblings wins",
         "<Root><a>1<b>2</b></a><a>3<c>4</c></a></Root>",
         true,
         {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("a.b"), QStringLiteral("2")}},
         {}},
        {"comments and instructions are skipped",
         "<?xml version=\"1.0\"?><!DOCTYPE Other><Top><!-- note --><?pi "
         "data?><a><!--x-->v</a></Top>",
         true,
         {{QStringLiteral("a"), QStringLiteral("v")}},
         {}},
        {"no file",
         QByteArray(),
         true,
         {},
         QStringLiteral("' does not exist, no attributes loaded")},
        {"root only", "<Root/>", false, {}, {}},
        {"badly formed",
         "<Root><a>1</b></Root>",
         false,
         {},
         QStringLiteral("' is badly formed, no attributes loaded")},
    };
    // A value at every level down to the depth limit: <a>1<a>2 ... </a></a>.
    QByteArray deepest = "<Root>";
    // Each level holds its own number as text, so the value read at a path shows which level it
    // came from.
    for (int level = 1; level <= 100; ++level)
        deepest += "<a>" + QByteArray::number(level);
    deepest += QByteArray("</a>").repeated(100) + "</Root>";
    // One "a" and 99 times ".a" make a path of 100 elements, whose value must be 100. The Root
    // element is not part of the path and does not count as a level.
    const QString deepestPath = QStringLiteral("a").append(QStringLiteral(".a").repeated(99));
    // The target of the external entity below; its text must never appear as an attribute value.
    const QString secret = path(QStringLiteral("secret.txt"));
    {
        QFile out(secret);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("SECRET");
    }
    // Each entity stands for ten of the one before, so l9 would expand to 10^9 times "ha", two
    // billion characters from a document of a few hundred bytes. Loading must stop long before
    // that.
    QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE Root [<!ENTITY l0 \"ha\">";
    for (int level = 1; level <= 9; ++level) {
        laughs += "<!ENTITY l" + QByteArray::number(level) + " \"" +
                  QByteArray("&l" + QByteArray::number(level - 1) + ";").repeated(10) + "\">";
    }
    laughs += "]><Root><a>&l9;</a></Root>";
    // Names count up from n0: attributes(3) gives n0, n1 and n2. With 1000 of them n7 is already
    // present, so a further n7 makes a duplicate.
    const auto attributes = [](int count) {
        QByteArray text;
        for (int i = 0; i < count; ++i)
            text += " n" + QByteArray::number(i) + "=\"v\"";
        return text;
    };
    const auto elements = [](int count) {
        QByteArray lines;
        for (int i = 0; i < count; ++i)
            lines += "<e" + QByteArray::number(i) + "/>\n";
        return lines;
    };
    cases.append({
        {"a value at each level down to the limit",
         deepest,
         true,
         {{QStringLiteral("a"), QStringLiteral("1")}, {deepestPath, QStringLiteral("100")}},
         {}},
        {"100,000 levels",
         "<Root>\n" + QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000) +
             "</Root>",
         false,
         {},
         QStringLiteral("' nests elements deeper than 100 levels at line 2, no attributes loaded")},
        {"an element name of too many levels",
         "<Root><a" + QByteArray(".b").repeated(100) + ">1</a" + QByteArray(".b").repeated(100) +
             "></Root>",
         false,
         {},
         QStringLiteral("' nests elements deeper than 100 levels at line 1")},
        {"too many elements",
         "<Root>\n" + elements(100001) + "</Root>",
         false,
         {},
         QStringLiteral("' holds more than 100000 elements at line 100002, no attributes loaded")},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE Root [<!ENTITY x SYSTEM \"file://" + secret.toUtf8() +
             "\">]><Root><a>&x;</a><b>v</b></Root>",
         true,
         {{QStringLiteral("b"), QStringLiteral("v")}},
         {}},
        {"billion laughs", laughs, false, {}, QStringLiteral("' is badly formed")},
        {"attributes are passed over",
         "<?xml version=\"1.0\"?><!DOCTYPE Root [<!ATTLIST a x CDATA '>'>]><Root r=\"1\">"
         "<a x=\"1\" y='>2' z=\"&amp;&#65;&#x42;\">v</a><b\n  p = \"1\"\n/><d q=\"\">w</d></Root>",
         true,
         {{QStringLiteral("a"), QStringLiteral("v")}, {QStringLiteral("d"), QStringLiteral("w")}},
         {}},
        {"200,000 attributes of one element",
         "<Root><a" + attributes(200000) + ">v</a><b" + attributes(3) + "/></Root>",
         true,
         {{QStringLiteral("a"), QStringLiteral("v")}},
         {}},
        {"a repeated attribute",
         "<Root><a" + attributes(1000) + " n7=\"1\">v</a></Root>",
         false,
         {},
         QStringLiteral(
             "' is badly formed, no attributes loaded (line 1: Attribute 'n7' redefined")},
        {"attributes without space between them",
         "<Root>\n<a" + attributes(1000) + "\n x=\"1\"y=\"2\"/></Root>",
         false,
         {},
         QStringLiteral("' is badly formed, no attributes loaded (line 3:")},
        {"an attribute without value",
         "<Root><a x=\"1\" y/></Root>",
         false,
         {},
         QStringLiteral("' is badly formed")},
        {"an undeclared entity in an attribute",
         "<Root><a x=\"&nope;\">v</a></Root>",
         false,
         {},
         QStringLiteral("' is badly formed")},
        {"a bad end tag after attributes on many lines",
         "<Root>\n<a x=\"1\"\n y=\"2\"\n>v</b></Root>",
         false,
         {},
         QStringLiteral("' is badly formed, no attributes loaded (line 4:")},
    });
    // Gives each case a file and a backend name of its own, hand0.xml with hand0 and so on, since
    // all backends live in the same core.
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("hand%1.xml").arg(index));
        const QString name = QStringLiteral("hand%1").arg(index++);
        // A null content stands for a file that does not exist, so nothing is written. Otherwise
        // the block closes the file at its end, which flushes the data before the backend reads
        // it.
        if (!c.content.isNull()) {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.content);
        }
        Testing::LogCapture capture;
        EXPECT_EQ(createBackend(QStringLiteral("xml_file"), name, file), c.loads);
        for (auto value = c.values.cbegin(); value != c.values.cend(); ++value)
            EXPECT_EQ(valueAt(name + QLatin1Char('.') + value.key()), value.value());
        EXPECT_FALSE(valueAt(name + QStringLiteral(".c")));
        // Checked for every case: the attribute may be absent or empty, but must not hold text
        // from the secret file.
        const std::optional<QVariant> entity = valueAt(name + QStringLiteral(".a"));
        EXPECT_FALSE(entity && entity->toString().contains(QStringLiteral("SECRET")));
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(capture.contains(
                QStringLiteral("XmlFileBackend::loadAttributes() xml file '") + file + c.message));
        }
    }
}

// Path elements that are not valid XML names, and texts that XML cannot carry, must survive saving
// and loading unchanged.
TEST_F(AttributeBackend, XmlElementNamesReadBackAsPathElements)
{
    const QString file = path(QStringLiteral("names.xml"));
    ASSERT_TRUE(createBackend(QStringLiteral("xml_file"), QStringLiteral("N"), file));
    // An XML name may not begin with a digit, so "0" and "9lives" cannot be written as they are.
    // "_x0041_" looks like an escaped character already and must not come back as "A".
    const QStringList names{QStringLiteral("0"), QStringLiteral("9lives"),
                            QStringLiteral("_x0041_"), QStringLiteral("xml_name"),
                            QStringLiteral("Größe")};
    // Texts with the escape pattern or characters XML cannot hold come back as they were.
    const QStringList texts{QStringLiteral("_x0041_"),
                            QStringLiteral("_x00"),
                            QString(QChar(0xD800)) + QStringLiteral("x"),
                            QStringLiteral("\U0001F600 pair"),
                            QString(QChar(0xDC00)),
                            QString(QChar(0xFFFF))};
    // Each attribute holds its own name as value, so two names mixed up on the way would be
    // noticed.
    for (const QString &name : names)
        ASSERT_TRUE(write(QStringLiteral("N.") + name, name)) << name.toStdString();
    for (int i = 0; i < texts.size(); ++i)
        ASSERT_TRUE(write(QStringLiteral("N.text%1").arg(i), texts.at(i)));
    ASSERT_TRUE(save(QStringLiteral("N")));
    // An independent parser must accept the file, not just the backend that wrote it.
    ASSERT_TRUE(QDomDocument().setContent(contentOf(file)));
    ASSERT_TRUE(createBackend(QStringLiteral("xml_file"), QStringLiteral("M"), file));
    for (const QString &name : names)
        EXPECT_EQ(valueAt(QStringLiteral("M.") + name), QVariant(name)) << name.toStdString();
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(valueAt(QStringLiteral("M.text%1").arg(i)), QVariant(texts.at(i))) << i;

    Testing::LogCapture capture;
    // The folder does not exist. Creating the backend still succeeds, as for any missing file, and
    // only the save fails.
    const QString missingFolder = path(QStringLiteral("missing/names.xml"));
    ASSERT_TRUE(createBackend(QStringLiteral("xml_file"), QStringLiteral("L"), missingFolder));
    ASSERT_TRUE(write(QStringLiteral("L.a"), 1));
    EXPECT_FALSE(save(QStringLiteral("L")));
    EXPECT_TRUE(capture.contains(
        QStringLiteral("XmlFileBackend::saveAttributes() xml file '") + missingFolder +
        QStringLiteral("' cannot be opened for deleted, no attributes saved")));
}

// Lets a save break off in two ways, by a write error and by the death of the process, and expects
// the old file byte for byte in both.
TEST_F(AttributeBackend, XmlSaveThatBreaksOffLeavesTheOldFile)
{
    // The child adds an attribute to this group, so a finished or partly finished save would
    // change the content.
    const QByteArray content = "<Root><group><old>value</old></group></Root>";
    for (const char *mode : {"fail", "kill"}) {
        SCOPED_TRACE(mode);
        const QString file = path(QStringLiteral("%1.xml").arg(QLatin1String(mode)));
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        QProcess child;
        // The child gets the file and the mode as its two arguments; the parent keeps its own
        // limits and signal handling.
        Testing::StartChild(child, QStringLiteral("XmlSaveBeyondFileSizeLimit"),
                            {file, QString::fromLatin1(mode)});
        ASSERT_TRUE(child.waitForFinished(60000));
        // With "fail" the child must survive the write error and print that the save was refused.
        // With "kill" the signal ends it, which QProcess reports as a crash.
        if (QLatin1String(mode) == QLatin1String("fail")) {
            EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(child.readAllStandardOutput().trimmed(), QByteArray("refused"));
        } else {
            EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        }
        // A save that truncated the file or wrote into it directly would be caught here, since at
        // most 1024 bytes of the new text could have been written.
        EXPECT_EQ(contentOf(file), content);
    }
}

} // namespace LindquarAttributeBackendTests
