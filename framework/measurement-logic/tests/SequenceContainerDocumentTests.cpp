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
        ASSERT_TRUE(m_directory.isValid());
        write(QStringLiteral("main.json"),
              R"({"startingStep": "a", "steps": {"a": {"typeName": "t"}}})");
        write(QStringLiteral("other.json"),
              R"({"startingStep": "b", "steps": {"b": {"typeName": "%TYPE%"}}})");
        write(QStringLiteral("empty.json"), "");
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
        file.write(content);
    }

    QString path(const QString &name) const { return m_directory.filePath(name); }

    // Container text naming sequence files of the temporary folder.
    QString withFiles(const QString &text) const
    {
        return QString(text).replace(QStringLiteral("%DIRECTORY%"), m_directory.path());
    }

    QTemporaryDir m_directory;
};

TEST_F(SequenceContainerDocument, TableOfContainers)
{
    const QString valid = QString::fromUtf8(SequenceContainerDocumentTestsValid);
    const struct
    {
        const char *container;
        QVariant data;
        // Empty when the container is accepted.
        QStringList messages;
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
             const QJsonObject init = SequenceContainerDocumentTestsSequences(document)
                                          .value("main")["steps"]["init"]
                                          .toObject();
             EXPECT_EQ(init.value("typeName").toString(), QStringLiteral(R"(say "hi" }, {)"));
             EXPECT_EQ(init.value("timeout").toInt(), 1500);
         }},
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
        Testing::LogCapture capture;
        const QJsonDocument document = PrepareSequenceContainerDocument(row.data);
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

    const QVariantMap environment{{"%DEVICE_PATH%", "devices.unit1"},
                                  {"%DIRECTORY%", m_directory.path()},
                                  {"%TYPE%", "fennick.wait"}};
    const QJsonDocument document =
        PrepareSequenceContainerDocument(QVariant::fromValue(SequenceContainerTemplate(
            QVariant::fromValue(QFileInfo(path("template.json"))), environment)));
    ASSERT_FALSE(document.isNull());

    const QJsonObject sequences = SequenceContainerDocumentTestsSequences(document);
    EXPECT_EQ(document.object().value("name").toString(), QStringLiteral("devices.unit1 test"));
    EXPECT_EQ(sequences.value("main")["variables"].toObject(),
              (QJsonObject{{"devices.unit1", "devices.unit1.state"}}));
    EXPECT_EQ(sequences.value("other")["steps"]["b"]["typeName"].toString(),
              QStringLiteral("fennick.wait"));
}

TEST_F(SequenceContainerDocument, EnvironmentLeavesNumbersAndStructureAlone)
{
    QJsonDocument document = QJsonDocument::fromJson(R"({"1": 100, "list": ["a1", 1]})");
    QJsonDocument untouched = document;
    ASSERT_TRUE(Ambrisk::Sequences::ApplyEnvironmentToJsonDocument(untouched, {}));
    EXPECT_EQ(untouched, document);

    ASSERT_TRUE(Ambrisk::Sequences::ApplyEnvironmentToJsonDocument(document, {{"1", "2"}}));
    EXPECT_EQ(document, QJsonDocument::fromJson(R"({"2": 100, "list": ["a2", 1]})"));

    QJsonDocument null;
    EXPECT_FALSE(Ambrisk::Sequences::ApplyEnvironmentToJsonDocument(null, {{"1", "2"}}));
}
