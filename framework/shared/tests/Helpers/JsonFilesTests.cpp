/*
 * Exercises how JSON is read from text and binary files, from variants, through a cache that
 * outlives file changes, and with a check for repeated member names. The fixture writes small
 * files into its own temporary directory and hands the paths to the functions in Shared. Results
 * are judged by three things together: the returned document, the QJsonParseError, and the
 * warnings caught by a LogCapture, which has to exist before the call whose warnings it checks.
 * The test of repeated names works on byte arrays alone and so does without the fixture.
 */
#include <Shared/Helpers/Helpers.h>
#include <Testing/LogCapture.h>

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// {"a": 1} in Qt's binary JSON format.
const QByteArray BinaryObject =
    QByteArray::fromHex("71626a73010000001800000003000000140000003a000000010061000c000000");

} // namespace

class JsonFiles : public ::testing::Test
{
protected:
    // WriteOnly truncates a file that exists, so writing the same name again replaces its whole
    // content; the cache test relies on that. The QFile is closed when it goes out of scope, so
    // the bytes are on disk by the time the caller uses the returned path.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_directory.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // GoogleTest builds a new fixture for each test, so the tests do not see each other's files,
    // and the directory is removed with the fixture.
    QTemporaryDir m_directory;
};

TEST_F(JsonFiles, ReadsJsonTextAndFallsBackToBinaryJson)
{
    QJsonParseError error;
    const QJsonDocument text =
        Shared::LoadJsonFromFile(QFileInfo(write("text.json", "{\"a\": 1}")), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_EQ(text.object().value("a").toInt(), 1);

    Testing::LogCapture capture;
    const QString binaryPath = write("binary.json", BinaryObject);
    const QJsonDocument binary = Shared::LoadJsonFromFile(QFileInfo(binaryPath), &error);
    // BinaryObject holds the same object as the text file, so the two documents can be compared
    // directly.
    EXPECT_EQ(binary, text);
    // The text parse error stays, and is logged, also when the binary form succeeds.
    EXPECT_NE(error.error, QJsonParseError::NoError);
    EXPECT_TRUE(capture.contains("Shared::LoadJsonFromFile failed in JSON conversion of file=" +
                                 binaryPath));
    // The binary step succeeded, so its own warning must be absent although the warning about the
    // text was logged.
    EXPECT_FALSE(capture.contains("binary JSON conversion"));
}

TEST_F(JsonFiles, UnreadableFilesGiveANullDocumentAndWarnings)
{
    Testing::LogCapture capture;
    QJsonParseError error;
    // Set to an error beforehand, so that the check for NoError below proves the call resets it
    // even when the file cannot be opened and nothing is parsed.
    error.error = QJsonParseError::GarbageAtEnd;
    const QString missing = m_directory.filePath("missing.json");
    EXPECT_TRUE(Shared::LoadJsonFromFile(QFileInfo(missing), &error).isNull());
    EXPECT_EQ(error.error, QJsonParseError::NoError);
    EXPECT_TRUE(capture.contains("Shared::LoadJsonFromFile could not open file=" + missing));

    // The text stops after the colon. It is neither complete JSON text nor binary JSON, so both
    // steps fail and both leave a warning.
    const QString broken = write("broken.json", "{\"a\": ");
    EXPECT_TRUE(Shared::LoadJsonFromFile(QFileInfo(broken), &error).isNull());
    EXPECT_NE(error.error, QJsonParseError::NoError);
    // The expected message is built from the error handed back, which ties the logged text and
    // offset to what the caller receives.
    EXPECT_TRUE(capture.contains(
        "Shared::LoadJsonFromFile failed in JSON conversion of file=" + broken +
        " with Error=" + error.errorString() + " Offset=" + QString::number(error.offset)));
    EXPECT_TRUE(capture.contains(
        "Shared::LoadJsonFromFile failed in binary JSON conversion of file=" + broken));
    // No pointer for the error is fine.
    EXPECT_TRUE(Shared::LoadJsonFromFile(QFileInfo(broken)).isNull());
}

TEST_F(JsonFiles, VariantsOfEveryKindBecomeDocuments)
{
    Testing::LogCapture capture;
    const QJsonDocument expected(QJsonObject{{"a", 1}});
    const QString path = write("file.json", "{\"a\": 1}");
    // A string variant is taken as JSON text or as the path of a file: the text and the path both
    // lead to the expected document, while "not json" is neither and gives a null one. A list is
    // not read as text at all.
    const struct
    {
        const char *name;
        QVariant value;
        QJsonDocument result;
    } cases[] = {
        {"document", QVariant::fromValue(expected), expected},
        {"file information", QVariant::fromValue(QFileInfo(path)), expected},
        {"JSON text", QVariant("{\"a\": 1}"), expected},
        {"file path", QVariant(path), expected},
        {"neither text nor path", QVariant("not json"), QJsonDocument()},
        {"no text at all", QVariant(QVariantList{1, 2}), QJsonDocument()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Shared::ConvertVariantToJsonDocument(c.value), c.result);
    }

    // A value that is no text leaves the error as it was.
    QJsonParseError error;
    // A successful parse would not leave this value, so finding it again shows that the call did
    // not touch the error. The valid text "[1]" afterwards does reset it.
    error.error = QJsonParseError::MissingObject;
    Shared::ConvertVariantToJsonDocument(QVariant(QVariantList{1}), &error);
    EXPECT_EQ(error.error, QJsonParseError::MissingObject);
    Shared::ConvertVariantToJsonDocument(QVariant("[1]"), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError);
}

// A cache loads what the file holds now: the same bytes give the document parsed before, other
// bytes of the same size a new one; a file that goes, or does not parse, gives a null document
// and its warning on every load.
TEST_F(JsonFiles, CacheGivesTheDocumentOfTheBytesTheFileHoldsNow)
{
    Shared::JsonFileCache cache;
    const QString path = write("cached.json", "{\"a\": 1}");
    // The steps run in order on one cache and one path, so each tests the change from the step
    // before. Going from 1 to 2 keeps the size at eight bytes, so the size alone cannot reveal the
    // new content.
    const struct
    {
        const char *name;
        QByteArray bytes; // null: the file is removed
        int a;            // 0: a null document and a warning
    } steps[] = {
        {"first load", "{\"a\": 1}", 1},
        {"same bytes", "{\"a\": 1}", 1},
        {"other bytes of the same size", "{\"a\": 2}", 2},
        {"binary JSON", BinaryObject, 1},
        {"broken", "{\"a\": ", 0},
        {"broken again", "{\"a\": ", 0},
        {"mended", "{\"a\": 3}", 3},
        {"removed", QByteArray(), 0},
        {"written again", "{\"a\": 3}", 3},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        // QByteArray() is null, while an array made from a literal is not, so null can stand for
        // removal.
        if (step.bytes.isNull())
            QFile::remove(path);
        else
            write("cached.json", step.bytes);
        // Made anew in each step, so a warning from "broken" cannot satisfy the check in "broken
        // again".
        Testing::LogCapture capture;
        const QJsonDocument loaded = cache.load(QFileInfo(path));
        EXPECT_EQ(cache.convert(QVariant::fromValue(QFileInfo(path))), loaded);
        if (step.a == 0) {
            EXPECT_TRUE(loaded.isNull());
            EXPECT_TRUE(capture.contains("Shared::LoadJsonFromFile"));
        } else {
            EXPECT_EQ(loaded.object().value("a").toInt(), step.a);
            // What the cache gives must equal a load that goes past the cache.
            EXPECT_EQ(loaded, Shared::LoadJsonFromFile(QFileInfo(path)));
        }
    }
    EXPECT_EQ(cache.convert(QVariant("{\"b\": 1}")).object().value("b").toInt(), 1);
}

TEST(JsonRepeatedNames, ObjectsNamingAMemberTwiceAreRefusedAtTheRepeat)
{
    const struct
    {
        const char *name;
        QByteArray text;
        int repeatAt; // -1: read as fromJson reads it
    } cases[] = {
        {"plain repeat", R"({"a": 1, "a": 2})", 9},
        {"repeat whose earlier value is an object", R"({"d": {"t": 1}, "d": 1})", 16},
        {"repeat in a nested object", R"({"x": [{"b": 1, "b": 2}]})", 16},
        {"repeat spelled with an escape", R"({"a": 1, "\u0061": 2})", 9},
        {"repeat of a surrogate pair", "{\"\\ud83d\\ude00\": 1, \"\xf0\x9f\x98\x80\": 2}", 20},
        {"repeat of a name with an escaped quote", R"({"q\"": 1, "q\"": 2})", 11},
        {"one name in sibling objects", R"({"x": {"a": 1}, "y": {"a": 2}, "a": 3})", -1},
        {"one name in objects of an array", R"([{"a": 1}, {"a": 1}])", -1},
        {"names that differ only by an escaped quote", R"({"q\"": 1, "q": 2})", -1},
        {"texts equal to a name", R"({"a": "a", "b": ["a", "b"], "c": "x:y"})", -1},
        {"repeats in a text that is no JSON", R"({"a": 1 "a")", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QJsonParseError error;
        const QJsonDocument document = Shared::ParseJsonRefusingRepeatedNames(c.text, &error);
        if (c.repeatAt >= 0) {
            EXPECT_TRUE(document.isNull());
            EXPECT_EQ(error.error, QJsonParseError::IllegalValue);
            EXPECT_EQ(error.offset, c.repeatAt);
        } else {
            QJsonParseError expectedError;
            // Without a repeat, document and error must be those of QJsonDocument::fromJson. That
            // includes the broken text {"a": 1 "a", which reports its syntax error and not a
            // repeat.
            EXPECT_EQ(document, QJsonDocument::fromJson(c.text, &expectedError));
            EXPECT_EQ(error.error, expectedError.error);
        }
    }
    EXPECT_TRUE(Shared::ParseJsonRefusingRepeatedNames(R"({"a": 1, "a": 2})").isNull());
}
