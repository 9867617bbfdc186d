#pragma once

#include "LegacySections.h"

namespace Analysis::Import {

// "CableInfo.cbi.override": read by the platform's INI settings reader. Every key (keys of other
// sections than the general one as "section/key") goes into the one section with the empty name;
// values that begin with "//" are base64 texts, read decoded. Fails when the reader reports an
// error.
LegacyReadResult readCableInfoOverrideFile(const QString &path);

} // namespace Analysis::Import
