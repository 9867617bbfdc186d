#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QString>
#include <QUrl>

namespace CommonDRELM::PD::Recording {

// Where recording files may be made and how their storages are named and opened.

// The storage name of a recording file: the lower-case hex SHA-512 of its absolute path.
QString RecordingStorageIdentification(const QString &absoluteFilePath);

// The folder of new recordings: "<modules>/pd/settings/data_directory", or the default data
// folder when that attribute is missing or empty.
QString RecordingDataDirectory(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
QString DefaultRecordingDataDirectory();

// Creates the PD settings below "<modules>/pd/settings" that do not exist yet, with the values a
// missing one reads as (the default file-name template for the template), and registers each as
// a preference, so that what the operator sets is kept across restarts.
void CreateRecordingSettings(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);

// True for an absolute path with the suffix "pdr" that lies inside the data folder.
bool IsAllowedRecordingFile(const QString &filePath, const QString &dataDirectory);

// The connection of a new recording's SQLite storage: the path percent-encoded as a file URL,
// written through a journal on disk so that a crash leaves a whole database.
QUrl RecordingConnectionUrl(const QString &absoluteFilePath);

} // namespace CommonDRELM::PD::Recording
