/*
 * Feeds container data of many forms to the function that turns it into a checked JSON document,
 * and compares the outcome and the log messages. A table covers accepted and refused containers,
 * many of them made by editing one valid text; two further tests cover placeholders, in a template
 * file together with the sequence file it names, and on a bare document. The fixture writes its
 * JSON files to a temporary folder before each test. A refusal shows as a null document together
 * with a logged reason, so the table checks both.
 */
#include <Ambrisk/Sequences/Interfaces/SequenceRepositoryManipulationInterface.h>
#include <Ambrisk/Sequences/SequenceContainerDocument.h>

#include "Testing/LogCapture.h"

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using Ambrisk::Sequences::PrepareSequenceContainerDocument;
using Ambrisk::Sequences::Interfaces::SequenceContainerTemplate;

namespace {

// Base of many table rows, which edit it by replacing exact pieces of text. Spacing and order
// matter: a piece that is no longer found leaves the text valid, and the row then tests something
// else. 1500 occurs once, and "typeName": "t", "timeout" matches the step init alone. The next
// step "=" is accepted though no step has that name.
const char SequenceContainerDocumentTestsValid[] = R"({
    "name": "box",
    "startingSequence": "main",
    "sequences": {
        "main": {
            "startingStep": "init",
            "steps": {
                "init": { "typeName": "t", "timeout": 1500, "nextSteps": { "NEXT": "done", "*": "=" } },
                "done": { "typeName": "t" }
            }
        }
    }
})";

// Gives an empty object when the document is null or has no sequences, so callers can go on
// indexing without a check.
QJsonObject SequenceContainerDocumentTestsSequences(const QJsonDocument &document)
{
    return document.object().value(QStringLiteral("sequences")).toObject();
}

} // namespace

class SequenceContainerDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running, so no test works on an
        // invalid folder.
        ASSERT_TRUE(m_directory.isValid());
        write(QStringLiteral("main.json"),
              R"({"startingStep": "a", "steps": {"a": {"typeName": "t"}}})");
        // %TYPE% is replaced only when an environment is given; the table row that refers to this
        // file without one keeps the text as type name and is still accepted.
        write(QStringLiteral("other.json"),
              R"({"startingStep": "b", "steps": {"b": {"typeName": "%TYPE%"}}})");
        write(QStringLiteral("empty.json"), "");
        // Holds placeholders in three kinds of place: within a value, as a member name, and in the
        // path of a sequence file, which has to be replaced before that file can be opened.
        write(QStringLiteral("template.json"), R"({
            "name": "%DEVICE_PATH% test",
            "sequence-files": { "other": "%DIRECTORY%/other.json" },
            "sequences": {
                "main": {
                    "startingStep": "init",
                    "variables": { "%DEVICE_PATH%": "%DEVICE_PATH%.state" },
                    "steps": { "init": { "typeName": "t" } }
                }
            }
        })");
    }

    void write(const QString &name, const QByteArray &content)
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The content is flushed and the file closed when file goes out of scope, so it can be
        // read as soon as write() returns.
        file.write(content);
    }

    QString path(const QString &name) const { return m_directory.filePath(name); }

    // Container text naming sequence files of the temporary folder.
    QString withFiles(const QString &text) const
    {
        // replace() changes the string in place, hence the copy of the constant text. The folder's
        // name differs from run to run, so it can't be written into the rows.
        return QString(text).replace(QStringLiteral("%DIRECTORY%"), m_directory.path());
    }

    QTemporaryDir m_directory;
};

TEST_F(SequenceContainerDocument, TableOfContainers)
{
    const QString valid = QString::fromUtf8(SequenceContainerDocumentTestsValid);
    // The valid container with the step init given these type parameters.
    const auto withParameters = [&valid](const QString &parameters) {
        return QString(valid).replace(
            QStringLiteral(R"("typeName": "t", "timeout")"),
            QStringLiteral(R"("typeParameters": %1, "typeName": "t", "timeout")").arg(parameters));
    };
    // Builds objects nested in each other: nested(2) gives {"p": {"p": 1}}. In the table the
    // outermost one sits at level 6, below the root, sequences, main, steps and init. With 95
    // levels the innermost object is at level 100, the limit, and is accepted; with 96 it is at
    // level 101 and is refused.
    const auto nested = [](int levels) {
        return QStringLiteral("{\"p\": ").repeated(levels) + QStringLiteral("1") +
               QString(levels, QLatin1Char('}'));
    };
    // Some rows aim at one limit and have to stay clear of the others. 9223372036854775808 is one
    // more than the largest signed 64-bit integer. The million values take about 2 million
    // characters, well below the 16777216 bytes allowed, so the limit on values is what refuses
    // them. The long name alone has 16777216 characters, so the text around it pushes the
    // container over the size limit.
    const struct
    {
        const char *container;
        QVariant data;
        // Empty when the container is accepted.
        QStringList messages;
        // Looks at an accepted document more closely; left empty where being accepted is enough.
        std::function<void(const QJsonDocument &)> check;
    } rows[] = {
        {"valid, with a time-out and a starting sequence", valid, {}, {}},
        {"missing name",
         QString(valid).remove(QStringLiteral(R"("name": "box",)")),
         {"JSON data failed validation against schema."},
         {}},
        {"missing startingStep",
         QString(valid).remove(QStringLiteral(R"("startingStep": "init",)")),
         {"JSON data failed validation against schema."},
         {}},
        {"startingStep naming no step",
         QString(valid).replace(QStringLiteral(R"("startingStep": "init")"),
                                QStringLiteral(R"("startingStep": "nowhere")")),
         {"ValidateJsonReferentialIntegrity() validation failed: startingStep=nowhere in "
          "sequence=main not present in sequence steps.",
          "JSON data failed referential integrity validation."},
         {}},
        {"unknown next step",
         QString(valid).replace(QStringLiteral(R"("NEXT": "done")"),
                                QStringLiteral(R"("NEXT": "gone")")),
         {"ValidateJsonReferentialIntegrity() validation failed: nextSteps=gone in step=main.init "
          "not present in sequence steps."},
         {}},
        {"next step of another sequence",
         R"({"name": "box", "sequences": {
                "main": {"startingStep": "a", "steps": {"a": {"typeName": "t", "nextSteps": {"*": "b"}}}},
                "other": {"startingStep": "b", "steps": {"b": {"typeName": "t"}}}}})",
         {"nextSteps=b in step=main.a not present in sequence steps."},
         {}},
        {"one-letter step without typeName",
         R"({"name": "box", "sequences": {"main": {"startingStep": "x", "steps": {"x": {}}}}})",
         {},
         {}},
        {"named step without typeName",
         R"({"name": "box", "sequences": {"main": {"startingStep": "init", "steps": {"init": {}}}}})",
         {"JSON data failed validation against schema."},
         {}},
        {"sequence-files references",
         withFiles(R"({"name": "box", "sequence-files": {"main": "%DIRECTORY%/main.json",
                                                         "other": "%DIRECTORY%/other.json"}})"),
         {},
         [](const QJsonDocument &document) {
             EXPECT_EQ(SequenceContainerDocumentTestsSequences(document).keys(),
                       (QStringList{"main", "other"}));
             // The references are resolved into sequences and the member that held them is gone,
             // so a reader of the document finds the sequences in one place.
             EXPECT_FALSE(document.object().contains(QStringLiteral("sequence-files")));
         }},
        {"sequence-files and sequences naming one sequence",
         withFiles(QString(valid).replace(QStringLiteral(R"("name": "box",)"),
                                          QStringLiteral(R"("name": "box", "sequence-files":
                                              {"main": "%DIRECTORY%/other.json"},)"))),
         {"ResolveSequenceFileReferences() validation failed: sequence=main present in "
          "'sequence-files' and 'sequences'",
          "failed to resolve 'sequence-files' references"},
         {}},
        {"sequence-files naming a missing file",
         withFiles(R"({"name": "box", "sequence-files": {"main": "%DIRECTORY%/missing.json"}})"),
         {"ResolveSequenceFileReferences() validation failed: invalid or empty sequence=main given "
          "in 'sequence-files'"},
         {}},
        {"sequence-files naming an empty file",
         withFiles(R"({"name": "box", "sequence-files": {"main": "%DIRECTORY%/empty.json"}})"),
         {"invalid or empty sequence=main given in 'sequence-files'"},
         {}},
        {"placeholder value with quotes and braces",
         QVariant::fromValue(SequenceContainerTemplate(
             QString(valid).replace(QStringLiteral(R"("typeName": "t", "timeout")"),
                                    QStringLiteral(R"("typeName": "%TYPE%", "timeout")")),
             {{"%TYPE%", R"(say "hi" }, {)"}})),
         {},
         [](const QJsonDocument &document) {
             // The value is put into the parsed document, not into its text, so its quotes and
             // braces stay part of one string and can't end the object early; the time-out next to
             // it shows that the structure is unchanged.
             const QJsonObject init = SequenceContainerDocumentTestsSequences(document)
                                          .value("main")["steps"]["init"]
                                          .toObject();
             EXPECT_EQ(init.value("typeName").toString(), QStringLiteral(R"(say "hi" }, {)"));
             EXPECT_EQ(init.value("timeout").toInt(), 1500);
         }},
        {"step name with a dot",
         QString(valid).replace(
             QStringLiteral(R"("done": { "typeName")"),
             QStringLiteral(R"("a.b": { "typeName": "t" }, "done": { "typeName")")),
         {"ValidateSequenceContainerValues() validation failed: step name='a.b' in sequence=main "
          "is empty or holds '.'",
          "JSON data failed validation of names, time-outs and limits."},
         {}},
        {"empty step name",
         QString(valid).replace(QStringLiteral(R"("done": { "typeName")"),
                                QStringLiteral(R"("": { "typeName": "t" }, "done": { "typeName")")),
         {"step name='' in sequence=main is empty or holds '.'"},
         {}},
        {"sequence name with a dot",
         QString(valid).replace(QStringLiteral(R"("main": {)"), QStringLiteral(R"("m.x": {)")),
         {"ValidateSequenceContainerValues() validation failed: sequence name='m.x' is empty or "
          "holds '.'"},
         {}},
        {"sequences that are no object",
         R"({"name": "box", "sequences": "x"})",
         {"ResolveSequenceFileReferences() validation failed: 'sequences' is no JSON object"},
         {}},
        {"sequence-files that are no object",
         QString(valid).replace(QStringLiteral(R"("name": "box",)"),
                                QStringLiteral(R"("name": "box", "sequence-files": [],)")),
         {"'sequence-files' is no JSON object"},
         {}},
        {"time-out beyond 64 bits",
         QString(valid).replace(QStringLiteral("1500"), QStringLiteral("1e300")),
         {"ValidateSequenceContainerValues() validation failed: timeout=1.0000000000000001e+300 "
          "in step=main.init is no integer of 64 bits"},
         {}},
        {"time-out of 2^63",
         QString(valid).replace(QStringLiteral("1500"), QStringLiteral("9223372036854775808")),
         {"is no integer of 64 bits"},
         {}},
        {"time-out with a fraction",
         QString(valid).replace(QStringLiteral("1500"), QStringLiteral("1.5")),
         {"timeout=1.5 in step=main.init is no integer of 64 bits"},
         {}},
        {"time-out as text",
         QString(valid).replace(QStringLiteral("1500"), QStringLiteral(R"("1500")")),
         {"timeout=(no number) in step=main.init is no integer of 64 bits"},
         {}},
        {"negative time-out",
         QString(valid).replace(QStringLiteral("1500"), QStringLiteral("-5")),
         {},
         {}},
        {"placeholder renaming a step onto another",
         QVariant::fromValue(SequenceContainerTemplate(
             QString(valid).replace(QStringLiteral(R"("done": { "typeName")"),
                                    QStringLiteral(R"("%STEP%": { "typeName")")),
             {{"%STEP%", "init"}})),
         {"ApplyEnvironmentToJsonDocument() substitution failed: two members of one object would "
          "both be named init",
          "failed to apply environment to the json document (pre sequence-file resolving)"},
         {}},
        {"a value too deep",
         withParameters(nested(96)),
         {"ValidateSequenceContainerValues() validation failed: the container nests deeper than "
          "100 levels at 'sequences.main.steps.init.typeParameters.p.p.p...'"},
         {}},
        {"a value at the depth limit", withParameters(nested(95)), {}, {}},
        {"an array of a million values",
         withParameters(
             QStringLiteral("{\"list\": [1%1]}").arg(QStringLiteral(",1").repeated(999999))),
         {"ValidateSequenceContainerValues() validation failed: the container holds more than "
          "100000 values"},
         {}},
        {"container text beyond the size limit",
         QString(valid).replace(
             QStringLiteral(R"("name": "box")"),
             QStringLiteral(R"("name": "%1")").arg(QString(16 * 1024 * 1024, QLatin1Char('x')))),
         {"SequenceRepositoryManipulationProvider::loadSequenceContainer() container text is "
          "larger than the 16777216 bytes a container may have"},
         {}},
        {"a map",
         QVariantMap{{"name", "box"}},
         {"SequenceRepositoryManipulationProvider::loadSequenceContainer() Received invalid "
          "container data type=QVariantMap"},
         {}},
        {"an integer",
         5,
         {"SequenceRepositoryManipulationProvider::loadSequenceContainer() failed to load JSON "
          "document."},
         {}},
        {"JSON text with a syntax error",
         QString(valid).remove(0, 1),
         {"failed to load JSON document."},
         {}},
    };
    for (const auto &row : rows) {
        // A new capture per row keeps the messages of one row from satisfying the next.
        Testing::LogCapture capture;
        const QJsonDocument document = PrepareSequenceContainerDocument(row.data);
        // The list of messages also decides the outcome: an empty list expects a document, a
        // filled one expects null. A message may be just a part of the logged line.
        EXPECT_EQ(document.isNull(), !row.messages.isEmpty()) << row.container;
        for (const QString &message : row.messages)
            EXPECT_TRUE(capture.contains(message))
                << row.container << ": " << message.toStdString();
        if (row.check && !document.isNull())
            row.check(document);
    }
}

TEST_F(SequenceContainerDocument, TemplateFileTakesItsPlaceholdersAlsoInSequenceFiles)
{
    const QJsonDocument plain = PrepareSequenceContainerDocument(
        QVariant::fromValue(QFileInfo(path(QStringLiteral("main.json")))));
    EXPECT_TRUE(plain.isNull()) << "a sequence file alone lacks the container's name";

    // %DIRECTORY% is replaced here by the environment and not by withFiles(), so the path in
    // template.json works only if placeholders are replaced before the sequence files are opened.
    // %TYPE% comes from other.json, so it shows that the environment is applied to the content of
    // those files as well.
    const QVariantMap environment{{"%DEVICE_PATH%", "devices.unit1"},
                                  {"%DIRECTORY%", m_directory.path()},
                                  {"%TYPE%", "fennick.wait"}};
    const QJsonDocument document =
        PrepareSequenceContainerDocument(QVariant::fromValue(SequenceContainerTemplate(
            QVariant::fromValue(QFileInfo(path("template.json"))), environment)));
    ASSERT_FALSE(document.isNull());

    const QJsonObject sequences = SequenceContainerDocumentTestsSequences(document);
    // A placeholder may be part of a longer text: "%DEVICE_PATH% test" becomes "devices.unit1
    // test".
    EXPECT_EQ(document.object().value("name").toString(), QStringLiteral("devices.unit1 test"));
    // Member names are replaced like values, so both sides of the variable change.
    EXPECT_EQ(sequences.value("main")["variables"].toObject(),
              (QJsonObject{{"devices.unit1", "devices.unit1.state"}}));
    EXPECT_EQ(sequences.value("other")["steps"]["b"]["typeName"].toString(),
              QStringLiteral("fennick.wait"));
}

TEST_F(SequenceContainerDocument, EnvironmentLeavesNumbersAndStructureAlone)
{
    // The placeholder used below is the bare digit 1, which would also hit 100 and the number 1 if
    // the replacement worked on the text. The member name "1" and the string "a1" change; the
    // numbers stay.
    QJsonDocument document = QJsonDocument::fromJson(R"({"1": 100, "list": ["a1", 1]})");
    // The function changes the document it is given, so the run with an empty environment works on
    // a copy; it has to succeed and change nothing.
    QJsonDocument untouched = document;
    ASSERT_TRUE(Ambrisk::Sequences::ApplyEnvironmentToJsonDocument(untouched, {}));
    EXPECT_EQ(untouched, document);

    ASSERT_TRUE(Ambrisk::Sequences::ApplyEnvironmentToJsonDocument(document, {{"1", "2"}}));
    EXPECT_EQ(document, QJsonDocument::fromJson(R"({"2": 100, "list": ["a2", 1]})"));

    // A null document gives false, so a caller can tell it from a document in which no placeholder
    // occurred.
    QJsonDocument null;
    EXPECT_FALSE(Ambrisk::Sequences::ApplyEnvironmentToJsonDocument(null, {{"1", "2"}}));
}
