#pragma once

#include <QString>
#include <QStringList>

namespace Testing {

// What the version text at the path does wrong against the form that every library's has: the
// section "[Version]" and the eleven keys in their order, each line ended by CRLF, the build's
// date and time in Comments, four numbers in FileVersion and three in ProductVersion, the
// copyright's year, seven hexadecimal digits in VersionHash, and OriginalFilename, InternalName
// and LegalTrademarks empty. Empty when it has the form.
QStringList VersionTextFaults(const QString &path);

} // namespace Testing
