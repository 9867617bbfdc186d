#pragma once

#include <Shared/Helpers/Helpers.h>

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace Shared::Hierarchy {
class HierarchyNode;
}

namespace Bramlet::AppConfig::Backends::utils {

// What the text file backends (INI, JSON, XML) share.

// The limits of what they read and write, each refused with a message that names it: deeper
// trees, larger files and more values are no configuration but damage or an attack, and would
// cost time and memory far beyond their use (an attribute takes about 2 KiB and 50 us to make).
inline constexpr int TextFileMaximumDepth = Shared::ConfigurationFileMaximumDepth;
inline constexpr qint64 TextFileMaximumSize = 64 * 1024 * 1024;
inline constexpr int TextFileMaximumValues = Shared::ConfigurationFileMaximumValues;

// The number of elements of a path below the backend node.
int TextFileDepth(const QString &relativePath);
// Whether every node below the backend node lies within the depth a text file may hold; when
// one does not, the warning "<save> not saved: the node '<path>' lies deeper than 100 levels"
// is logged. A file written from a deeper tree would not load again.
bool IsWithinSaveDepth(const Shared::Hierarchy::HierarchyNode &backend, const QString &save);

// The text form of values in the text file backends (INI, JSON, XML), which read every value
// back as text. A byte array is written as "@ByteArray:" followed by its bytes, printable ASCII
// as it is, a backslash doubled and any other byte as "\xHH", so that it reads back as the same
// bytes; a text that begins with "@ByteArray:" or "@Text:" is written behind "@Text:".
QString EncodeFileText(const QString &text);
QString EncodeFileBytes(const QByteArray &bytes);
// A byte array for the byte form, otherwise the text (without its "@Text:").
QVariant DecodeFileText(const QString &text);

} // namespace Bramlet::AppConfig::Backends::utils
