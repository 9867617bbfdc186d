#pragma once

#include <QString>
#include <QVariant>

// Reads and writes of single attributes of the application's configuration repository that the
// ruler and band tools share. Failures are results: a read gives the fallback, writes and
// creations report nothing.
namespace ToolsProvider::utils {

double ReadDoubleAttribute(const QString &path, double fallback = 0.0);
bool ReadBoolAttribute(const QString &path, bool fallback = false);
// Writes an existing attribute; a missing one stays missing.
void WriteAttribute(const QString &path, const QVariant &value);
// Creates the attribute (read and write) when there is none; an existing one keeps its value.
void CreateMissingAttribute(const QString &path, const QVariant &value);
void DeleteAttribute(const QString &path);
QString JoinAttributePath(const QStringList &elements);
// The attributes of one band ruler below the base path: writes the default to
// (base, defaultKey), creates (base, [id], positionKey) with the default when it is missing and
// returns that position path. An empty id is left out of the path.
QString PrepareBandRulerAttributes(const QString &base, const QString &defaultKey,
                                   const QString &id, const QString &positionKey,
                                   double defaultValue);
// The option converted to a double when the specification has it and it converts, else 0.
double BandDefaultPosition(const QVariant &option);

} // namespace ToolsProvider::utils
