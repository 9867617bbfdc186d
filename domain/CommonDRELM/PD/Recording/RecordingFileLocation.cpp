/*
 * Decides where a recording may lie and turns its path into a storage name and an SQLite
 * connection URL. It also creates the settings from which the data folder is read. A new recording
 * needs the folder first, then the check of its path against that folder, and then the name and
 * the URL, both made from the same absolute path.
 */
#include "CommonDRELM/PD/Recording/RecordingFileLocation.h"

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/PD/Recording/RecordingNames.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Utilities/GuiContextVisitor.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QUrlQuery>

namespace CommonDRELM::PD::Recording {

// The hash covers the exact text, so two spellings of one file give two names. The result has 128
// characters however long the path is, and the settings code uses it for preference keys too.
QString RecordingStorageIdentification(const QString &absoluteFilePath)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(absoluteFilePath.toUtf8(), QCryptographicHash::Sha512).toHex());
}

QString DefaultRecordingDataDirectory()
{
    return GetPublicDocumentsDirectory(QString(), true, true)
        .absoluteFilePath(QStringLiteral("PD Measurements"));
}

QString RecordingDataDirectory(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
{
    const Utilities::GuiContextVisitor visitor(context);
    const QString configured = ConfigurationAttributes::ReadText(
        ConfigurationAttributes::AppConfigOf(visitor),
        visitor.getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("pd"),
                                 QStringLiteral("settings"), QStringLiteral("data_directory")));
    // Trimming serves the test alone: a value of blanks counts as empty, but a real path is
    // returned with its spaces untouched.
    return configured.trimmed().isEmpty() ? DefaultRecordingDataDirectory() : configured;
}

void CreateRecordingSettings(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
{
    const Utilities::GuiContextVisitor visitor(context);
    const auto appConfig = ConfigurationAttributes::AppConfigOf(visitor);
    if (!appConfig)
        return;
    const auto query = appConfig->getAttributesQueryInterface();
    const auto manipulation = appConfig->getAttributesManipulationInterface();
    const QList<QPair<QString, QVariant>> settings{
        {QStringLiteral("data_directory"), QString()},
        {QStringLiteral("file_name_template"), QString(cstrDefaultFileNameTemplate)},
        {QStringLiteral("custom_file_name_template"), false},
        {QStringLiteral("start_recording_with_measurement"), false},
        {QStringLiteral("manual_recording_size"), false},
        {QStringLiteral("recording_comment"), false},
        {QStringLiteral("synchronize_channel_layout"), false}};
    for (const auto &setting : settings) {
        const QString path = visitor.getAttributePath(
            Shared::GuiContexts::Modules,
            QStringList{QStringLiteral("pd"), QStringLiteral("settings"), setting.first});
        // An existing attribute is left alone, so running this again never overwrites the
        // operator's choice.
        if (!query->getAttribute(path))
            manipulation->createAttribute(path, setting.second,
                                          Bramlet::Notification::AnyCreatePoint,
                                          Bramlet::AppConfig::ReadWriteAccess);
        // The preferences keep every path named below the settings context's "keys".
        const QString key = visitor.getAttributePath(
            Shared::GuiContexts::Settings,
            QStringList{QStringLiteral("keys"), RecordingStorageIdentification(path)});
        // This is tested apart from the setting itself, so a setting that exists already but lacks
        // its key is still registered.
        if (!query->getAttribute(key))
            manipulation->createAttribute(key, path, Bramlet::Notification::AnyCreatePoint,
                                          Bramlet::AppConfig::ReadWriteAccess);
    }
}

bool IsAllowedRecordingFile(const QString &filePath, const QString &dataDirectory)
{
    const QFileInfo file(filePath);
    // compare() gives 0 for equal text, so a non-zero result refuses the file: "a.PDR" passes,
    // "a.pdr.txt" does not.
    if (!file.isAbsolute() || file.suffix().compare(QLatin1String("pdr"), Qt::CaseInsensitive) ||
        dataDirectory.isEmpty() || !QFileInfo(dataDirectory).isAbsolute())
        return false;
    // Links are followed where they exist, so that no path leads out of the folder.
    const QFileInfo folder(dataDirectory);
    // canonicalFilePath() is empty for a missing path. Without the cleaned text in its place, the
    // prefix below would be a bare "/", which every absolute Unix path starts with.
    const QString folderPath =
        folder.exists() ? folder.canonicalFilePath() : QDir::cleanPath(dataDirectory);
    const QFileInfo parent(file.absolutePath());
    const QString parentPath =
        parent.exists() ? parent.canonicalFilePath() : QDir::cleanPath(file.absolutePath());
    // The added slash keeps neighbours out: for the folder "/data/pd", "/data/pd/x" is accepted
    // but "/data/pd2" is not.
    return parentPath == folderPath || parentPath.startsWith(folderPath + QLatin1Char('/'));
}

QUrl RecordingConnectionUrl(const QString &absoluteFilePath)
{
    // Building the URL from a local path keeps a "?" in a file name encoded, apart from the query
    // added below.
    QUrl url = QUrl::fromLocalFile(absoluteFilePath);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("pragma_synchronous"), QStringLiteral("NORMAL"));
    // This mode puts recent writes into a "-wal" file beside the database, which StorageState
    // counts in the size and waits for on closing.
    query.addQueryItem(QStringLiteral("pragma_journal_mode"), QStringLiteral("WAL"));
    url.setQuery(query);
    return url;
}

} // namespace CommonDRELM::PD::Recording
