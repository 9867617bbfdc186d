#pragma once

#include "LegacySections.h"

namespace Analysis::Import {

// "CableInfo.cbi": INI text. From FileVersion 2 on, general values that begin with "//" and
// every field of the phase keys "L1", "L2", "L3" are base64 texts, read decoded; the three phase
// keys then always exist (empty when missing). Fails only when the file cannot be opened.
LegacyReadResult readCableInfoFile(const QString &path);

// Decodes every ";"- and "{"-separated field of "L1", "L2" and "L3" in place; a field that is no
// base64 text stays as it is.
void decodeInstallationValues(QHash<QString, QVariant> &installation);

} // namespace Analysis::Import
