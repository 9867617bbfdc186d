/*
 * Converts strings and byte arrays to text and back, and checks how deep nodes lie below a
 * backend. A leading marker tells DecodeFileText() which type to return; text without one stands
 * for itself.
 */
#include "TextFileFormat.h"

#include <Shared/Hierarchy/HierarchyNode.h>
#include <Shared/Hierarchy/HierarchyStringPath.h>
#include <Shared/Logging/Log.h>

namespace Bramlet::AppConfig::Backends::utils {

namespace {

const QLatin1String TextFileFormatBytesMarker("@ByteArray:");
const QLatin1String TextFileFormatTextMarker("@Text:");

int TextFileFormatHexDigit(QChar character)
{
    const ushort code = character.unicode();
    if (code >= '0' && code <= '9')
        return code - '0';
    if (code >= 'a' && code <= 'f')
        return code - 'a' + 10;
    if (code >= 'A' && code <= 'F')
        return code - 'A' + 10;
    return -1;
}

// False for text that no byte array was written as.
bool TextFileFormatDecodeBytes(const QString &text, int from, QByteArray &bytes)
{
    bytes.reserve(text.size() - from);
    for (int i = from; i < text.size(); ++i) {
        const ushort code = text.at(i).unicode();
        // EncodeFileBytes() writes such characters as \x escapes, so their raw presence means the
        // text did not come from it.
        if (code < 0x20 || code > 0x7e)
            return false;
        if (code != '\\') {
            bytes.append(static_cast<char>(code));
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\\')) {
            bytes.append('\\');
            ++i;
            continue;
        }
        // The last hex digit must still be inside the text: with a size of 10, an escape may start
        // at 6 but not at 7.
        if (i + 3 >= text.size() || text.at(i + 1) != QLatin1Char('x'))
            return false;
        const int high = TextFileFormatHexDigit(text.at(i + 2));
        const int low = TextFileFormatHexDigit(text.at(i + 3));
        if (high < 0 || low < 0)
            return false;
        bytes.append(static_cast<char>(high * 16 + low));
        i += 3;
    }
    return true;
}

} // namespace

// Counts path segments: two separators give 3, and a path without any gives 1.
int TextFileDepth(const QString &relativePath)
{
    return relativePath.count(Shared::Hierarchy::HierarchyNode::GetHierarchyNodePathSeparator()) +
           1;
}

bool IsWithinSaveDepth(const Shared::Hierarchy::HierarchyNode &backend, const QString &save)
{
    // Both depths come from full paths, so their difference is the levels below the backend: a
    // node at 5 under a backend at 2 lies 3 deep. The first node beyond the maximum ends the
    // check.
    const int base = TextFileDepth(backend.getNodePath()->getFullPath());
    for (const auto &node :
         backend.queryChildren<Shared::Hierarchy::HierarchyNode>(QStringLiteral("*"))) {
        const QString path = node->getNodePath()->getFullPath();
        if (TextFileDepth(path) - base > TextFileMaximumDepth) {
            MODULE_LOG().warning() << save << " not saved: the node '" << path
                                   << "' lies deeper than " << TextFileMaximumDepth << " levels";
            return false;
        }
    }
    return true;
}

QString EncodeFileText(const QString &text)
{
    // Text that already looks marked gets one more marker, which decoding strips again: "@Text:a"
    // is stored as "@Text:@Text:a" and comes back unchanged.
    if (text.startsWith(TextFileFormatBytesMarker) || text.startsWith(TextFileFormatTextMarker))
        return TextFileFormatTextMarker + text;
    return text;
}

QString EncodeFileBytes(const QByteArray &bytes)
{
    static const char digits[] = "0123456789abcdef";
    QString text = TextFileFormatBytesMarker;
    text.reserve(text.size() + bytes.size());
    for (const char byte : bytes) {
        // Where char is signed, bytes from 0x80 up are negative; unsigned, 0xff splits into the
        // digit indexes 15 and 15 and becomes \xff.
        const auto code = static_cast<unsigned char>(byte);
        if (code == '\\') {
            text += QLatin1String("\\\\");
        } else if (code >= 0x20 && code <= 0x7e) {
            text += QLatin1Char(byte);
        } else {
            text += QLatin1String("\\x");
            text += QLatin1Char(digits[code >> 4]);
            text += QLatin1Char(digits[code & 0xf]);
        }
    }
    return text;
}

QVariant DecodeFileText(const QString &text)
{
    // Tested first and stripped once only, so a byte marker following it remains plain text.
    if (text.startsWith(TextFileFormatTextMarker))
        return text.mid(TextFileFormatTextMarker.size());
    QByteArray bytes;
    // If the rest is malformed, the partly filled array is dropped and the whole text, marker
    // included, is returned as a string.
    if (text.startsWith(TextFileFormatBytesMarker) &&
        TextFileFormatDecodeBytes(text, TextFileFormatBytesMarker.size(), bytes))
        return bytes;
    return text;
}

} // namespace Bramlet::AppConfig::Backends::utils
