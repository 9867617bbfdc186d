#pragma once

#include <QByteArray>
#include <QString>

namespace SoftwareUpdate {

// The last element of a downloaded file's name when it is a plain file name, else empty:
// separators of either kind and "." or ".." never reach the file system.
QString PlainUpdateFileName(const QString &name);

// True when no digest is expected or the data's SHA-256 equals the expected one (hexadecimal,
// either case).
bool MatchesExpectedSha256(const QByteArray &data, const QString &expectedSha256);

// Writes the data as a new file "<folder>/<file name>" that replaces any file of that name
// (never writing through a link that is there); false when it cannot be written completely.
// The file name must be plain (PlainUpdateFileName).
bool SaveDownloadedUpdate(const QString &folder, const QString &fileName, const QByteArray &data,
                          QString &target);

} // namespace SoftwareUpdate
