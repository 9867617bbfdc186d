#pragma once

#include <QString>
#include <QVariant>

// The salt that precedes every advanced-settings password before it is digested (lowercase
// hexadecimal SHA-512).
QString GetAdvancedSettingsPasswordPrefix();

// True exactly when the bytes of the entered digest equal the installation's expected digest.
// The installation keeps only that digest (SHA-512 of the prefix followed by the password, in
// lowercase hexadecimal), never the password itself; without it every entry is refused.
bool CheckAdvancedSettingsPassword(const QVariant &enteredDigest);

// Key of the expected digest in the machine-wide settings of the installation.
extern const char *const AdvancedSettingsPasswordDigestKey;
