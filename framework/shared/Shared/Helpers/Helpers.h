#pragma once

#include <Shared/Export.h>

#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QRegExp>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryFile>
#include <QVariant>

#include <memory>

class QFile;
class QTextStream;

namespace Shared {

// Sections of an INI file: section name -> key -> value (the reader stores texts).
using IniSections = QHash<QString, QHash<QString, QVariant>>;

// Standard directories. Nothing is created; an empty location falls back to the folder of the
// application's executable.
QUENBY_EXPORT QDir GetConfigurationDirectory();
QUENBY_EXPORT QDir GetDataDirectory();
QUENBY_EXPORT QDir GetDocumentsDirectory();
// The machine's shared documents folder "/srv/public-documents" when it exists, otherwise the
// user's documents folder.
QUENBY_EXPORT QDir GetPublicDocumentsDirectory();
QUENBY_EXPORT QString GetStandardLocationForType(const QStandardPaths::StandardLocation &type);

// Processes of the machine. A zombie (ended, not yet reaped) does not count as running.
QUENBY_EXPORT bool CheckIfProcessIdIsRunning(const int &processId);
// Running, and the program file of the process is the one at program (its /proc/<pid>/exe).
QUENBY_EXPORT bool CheckIfProcessRunsProgram(const int &processId, const QString &program);
// Kills the process (SIGKILL) when it runs as the same user as this process.
QUENBY_EXPORT bool TerminateProcessById(const int &processId);
// As above, and only when the process runs the program at expectedProgram.
QUENBY_EXPORT bool TerminateProcessById(const int &processId, const QString &expectedProgram);

// IPv4 texts; the first part is the most significant byte. 0 / "0.0.0.0" for no address.
QUENBY_EXPORT unsigned int ConvertIPStringToIP(const QString &text);
QUENBY_EXPORT QString ConvertIPToIPString(const unsigned int &address);
QUENBY_EXPORT QString NormalizeIPString(const QString &text);

// JSON text (or Qt's binary JSON) from a file; a null document on failure.
QUENBY_EXPORT QJsonDocument LoadJsonFromFile(const QFileInfo &file,
                                             QJsonParseError *error = nullptr);
// A document, a file, a JSON text or a file path held by the variant.
QUENBY_EXPORT QJsonDocument ConvertVariantToJsonDocument(const QVariant &value,
                                                         QJsonParseError *error = nullptr);

// The documents of files that are read again on every load but parsed again only when the
// bytes of a file changed: for loaders that read the same specification file over and over.
// Safe from any thread.
class QUENBY_EXPORT JsonFileCache
{
public:
    JsonFileCache();
    ~JsonFileCache();
    JsonFileCache(const JsonFileCache &) = delete;
    JsonFileCache &operator=(const JsonFileCache &) = delete;

    // As LoadJsonFromFile; a file that cannot be read is not kept.
    QJsonDocument load(const QFileInfo &file);
    // As ConvertVariantToJsonDocument, files through load.
    QJsonDocument convert(const QVariant &value);

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

// A JSON text as QJsonDocument::fromJson reads it, except that an object naming one member twice
// is refused (a null document; error, when given, is IllegalValue at the repeated name): Qt's
// reader keeps the earlier value of such a member alive for good. For texts from a peer.
QUENBY_EXPORT QJsonDocument ParseJsonRefusingRepeatedNames(const QByteArray &text,
                                                           QJsonParseError *error = nullptr);

// The largest tree the configuration's file backends load, and so the largest a sequence
// container may be (it is stored as a JSON backend): deeper or larger trees are refused.
inline constexpr int ConfigurationFileMaximumDepth = 100;
inline constexpr int ConfigurationFileMaximumValues = 100000;

// Whether a JSON value fits a configuration tree of at most maximumDepth levels and
// maximumValues values (texts, numbers and flags): each object member and array element is a
// level, and a member name adds a level for each path separator in it. When it does not,
// refusal (when given) says why, naming where the tree goes too deep.
QUENBY_EXPORT bool IsJsonWithinLimits(const QJsonValue &value, int maximumDepth, int maximumValues,
                                      QString *refusal = nullptr);

// INI files: "[section]" lines and "key<separator>value" lines; a value in double quotes
// loses them. Parsing extends the sections passed in; the first value of a key wins.
QUENBY_EXPORT bool ParseIniFile(QFile &file, IniSections &sections, const QRegExp &separator);
QUENBY_EXPORT bool ParseIniFile(QTextStream &stream, IniSections &sections,
                                const QRegExp &separator);
QUENBY_EXPORT bool ParseIniFile(const QByteArray &data, IniSections &sections,
                                const QRegExp &separator);
// Writes every value in double quotes; without overwrite the file's other keys are kept.
// Refuses (false, file untouched) what would not read back as written: a section, key or value
// with a line break, and a key that holds the separator or white space the reader folds.
QUENBY_EXPORT bool WriteIniFile(QFile &file, const IniSections &sections, bool overwrite,
                                const QRegExp &separator);
// Whether a section name, a key, or a value reads back as it is written.
QUENBY_EXPORT bool IsWritableIniSection(const QString &section);
QUENBY_EXPORT bool IsWritableIniKey(const QString &key, const QRegExp &separator);
QUENBY_EXPORT bool IsWritableIniValue(const QString &value);
// The lines WriteIniFile writes for the sections, unchecked.
QUENBY_EXPORT void WriteIniSections(QTextStream &stream, const IniSections &sections,
                                    const QRegExp &separator);

// File names: invalid characters replaced, reserved device names wrapped, trailing spaces
// and full stops removed.
QUENBY_EXPORT QString ReplaceInvalidFilePathCharacters(const QString &text,
                                                       const QChar &replacement);
QUENBY_EXPORT QString RemoveWhiteSpaces(const QString &text);

// Wildcards: "*" matches any run of characters, "?" exactly one; case-sensitive. Both
// arguments are null-terminated; a null pointer never matches.
QUENBY_EXPORT bool IsWildcardString(const QString &text);
QUENBY_EXPORT bool WildcardStringCompare(const QChar *text, const QChar *pattern);

// Random values from the global generator; the maximum must not be below the minimum (the
// minimum is returned then).
QUENBY_EXPORT int CreateRandomValue(const int &minimum, const int &maximum);
QUENBY_EXPORT QString GetRandomAlphaNumericString(const unsigned int &length);

// The folder of the suite's temporary files: "suite-<uid>" in the system's temporary directory,
// made for this user alone (a folder there that is not this user's own, or open to others, is
// not used: then the user's cache folder serves).
QUENBY_EXPORT QDir GetTemporaryFilesDirectory();
// A temporary file of the suite in the temporary-files folder, not yet opened, removed
// with its object. Its name carries the suite's tag and this process's id, then six unique
// characters and the wanted name made safe.
QUENBY_EXPORT std::shared_ptr<QTemporaryFile> CreateTemporaryFile(QString wantedName);
// Removes, on the global thread pool, the suite's temporary files that match the pattern (all
// of them when it is empty) and whose owning process no longer runs.
QUENBY_EXPORT QFuture<void> CleanTemporaryFiles(QString pattern = QString());

} // namespace Shared
