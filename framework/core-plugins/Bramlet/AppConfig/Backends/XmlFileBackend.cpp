/*
 * Loads and saves attributes as nested XML elements, where the chain of element names is the
 * attribute's path and the element's text its value. Names and texts pass through an escape
 * scheme, so that characters XML forbids survive the round trip. Loading first strips the
 * attributes from the start tags, then streams the document into create data within limits on
 * size, depth and number, and takes back everything it added when the file is refused. Saving
 * builds a DOM tree from the collected attributes and writes it through QSaveFile.
 */
#include "XmlFileBackend.h"

#include <Bramlet/AppConfig/Backends/utils/FileBackendAttributes.h>
#include <Bramlet/AppConfig/Backends/utils/SaveFileCommit.h>
#include <Bramlet/AppConfig/Backends/utils/TextFileFormat.h>
#include <Shared/Logging/Log.h>

#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamReader>

#include <cstring>
#include <vector>

namespace Bramlet::AppConfig::Backends {

namespace {

// Written as the document type on saving; loading does not look at it.
const QString XmlFileBackendDocumentType = QStringLiteral("XmlDocument");

// Digits, '-' and '.' may not begin a name, so the name "1st" is written as "_x0031_st". A colon
// is never allowed, which keeps names free of namespace prefixes.
bool XmlFileBackendIsNameCharacter(const QString &name, int index)
{
    const QChar character = name.at(index);
    const bool first = index == 0;
    // A character outside the 16-bit range is refused half by half, so it is written as two
    // escapes, which Decode() puts together again.
    if (character.isHighSurrogate() || character.isLowSurrogate())
        return false;
    if (character.unicode() < 0x80) {
        const char c = static_cast<char>(character.unicode());
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        return first ? letter : letter || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }
    return first ? character.isLetter() : character.isLetterOrNumber();
}

// The characters an XML document can hold at all; a single control character would leave the
// whole file unreadable.
bool XmlFileBackendIsTextCharacter(const QString &text, int index)
{
    const QChar character = text.at(index);
    const ushort code = character.unicode();
    if (code < 0x20)
        return code == 0x9 || code == 0xA || code == 0xD;
    // A surrogate is valid only next to its other half; a lone one is escaped.
    if (character.isHighSurrogate())
        return index + 1 < text.size() && text.at(index + 1).isLowSurrogate();
    if (character.isLowSurrogate())
        return index > 0 && text.at(index - 1).isHighSurrogate();
    return code != 0xFFFE && code != 0xFFFF;
}

// "_xHHHH_" stands for one UTF-16 unit; an underscore that would read as its start is encoded.
const QRegularExpression &XmlFileBackendEscape()
{
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    return escape;
}

// Copies the characters that the given predicate allows and escapes the others. The predicate gets
// the whole string and an index because its answer can depend on the position or on a neighbour.
QString XmlFileBackendEncode(const QString &value, bool (*allowed)(const QString &, int))
{
    QString encoded;
    for (int i = 0; i < value.size(); ++i) {
        const QChar character = value.at(i);
        // The search begins at i but may match further on, hence the comparison with i. The
        // literal text "_x0041_" becomes "_x005f_x0041_": Decode() turns the first escape back
        // into an underscore and finds no second one in the remaining "x0041_".
        const bool startsEscape = character == QLatin1Char('_') &&
                                  XmlFileBackendEscape().match(value, i).capturedStart() == i;
        if (allowed(value, i) && !startsEscape)
            encoded += character;
        else
            encoded += QStringLiteral("_x%1_").arg(character.unicode(), 4, 16, QLatin1Char('0'));
    }
    return encoded;
}

// Qt's reader compares each attribute of an element with every one before it, which is
// quadratic in their number; the backend reads no attributes. So a start tag reaches the reader
// without its well-formed attributes, keeping the newlines they span so that error lines stay
// right. Whatever this scan does not take for certain (an odd name, a custom entity in a value,
// a missing quote) is left to the reader as it stands, from there on.
class XmlFileBackendAttributeDropper
{
public:
    explicit XmlFileBackendAttributeDropper(const QByteArray &document) : m_in(document)
    {
        m_out.reserve(document.size());
    }

    // Copies the document piece by piece and decides by the characters after each '<' how far the
    // next piece reaches. Each branch moves m_at forward or to the end, so the loop finishes.
    QByteArray run()
    {
        // Only for encodings in which markup characters are single ASCII bytes.
        if (m_in.size() >= 2 && (m_in.at(0) == 0 || m_in.at(1) == 0 || uchar(m_in.at(0)) == 0xFE ||
                                 uchar(m_in.at(0)) == 0xFF))
            return m_in;
        while (m_at < m_in.size()) {
            const int open = m_in.indexOf('<', m_at);
            if (open < 0) {
                copyRest();
                break;
            }
            m_out.append(m_in.constData() + m_at, open - m_at);
            m_at = open;
            // Comments and CDATA sections must be tested before declarations, whose shorter
            // opening matches them too. Markup inside them is plain content and must not be taken
            // for a start tag.
            if (startsWith("<!--"))
                copyThrough("-->", 4);
            else if (startsWith("<![CDATA["))
                copyThrough("]]>", 9);
            else if (startsWith("<?"))
                copyThrough("?>", 2);
            else if (startsWith("<!"))
                copyDeclaration();
            else if (startsWith("</"))
                copyThrough(">", 2);
            else
                startTag();
        }
        return m_out;
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    // Bytes from 0x80 up count as name characters, so names in UTF-8 pass without being decoded.
    // An unusual one is still judged by the reader if it is an element name.
    static bool isNameStart(char c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
               uchar(c) >= 0x80;
    }
    static bool isNameCharacter(char c)
    {
        return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
    }

    bool startsWith(const char *text) const { return holds(m_at, text); }
    // The length is tested first, so memcmp does not read past the end of the document.
    bool holds(int at, const char *text) const
    {
        const int size = int(qstrlen(text));
        return at + size <= m_in.size() && memcmp(m_in.constData() + at, text, size) == 0;
    }
    // Also ends run(), since m_at then stands at the end of the input.
    void copyRest()
    {
        m_out.append(m_in.constData() + m_at, m_in.size() - m_at);
        m_at = m_in.size();
    }
    // The skip steps over the opening, so that its own characters are not taken as part of the end
    // mark; a comment's opening dashes, for example, cannot close it as well.
    void copyThrough(const char *end, int skip)
    {
        const int found = m_in.indexOf(end, m_at + skip);
        // Without an end mark the rest is passed on unchanged, and the reader reports the fault.
        if (found < 0)
            return copyRest();
        const int next = found + int(qstrlen(end));
        m_out.append(m_in.constData() + m_at, next - m_at);
        m_at = next;
    }
    // A declaration such as the document type, with its internal subset.
    void copyDeclaration()
    {
        // Looks for the '>' that closes the declaration itself. One inside quotes, a comment, a
        // processing instruction or the square brackets does not count, so the entity declarations
        // of an internal subset are copied as part of the whole.
        int at = m_at + 2;
        int depth = 0;
        char quote = 0;
        while (at < m_in.size()) {
            const char c = m_in.at(at);
            if (quote) {
                // Only the same kind of quote ends the string; an apostrophe within double quotes
                // is content.
                quote = c == quote ? 0 : quote;
            } else if (holds(at, "<!--")) {
                const int end = m_in.indexOf("-->", at + 4);
                if (end < 0)
                    break;
                // Stands on the last character of the end mark, which the increment below steps
                // over. Otherwise its '>' could be taken for the end of the declaration.
                at = end + 2;
            } else if (holds(at, "<?")) {
                const int end = m_in.indexOf("?>", at + 2);
                if (end < 0)
                    break;
                at = end + 1;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++depth;
            } else if (c == ']') {
                --depth;
            } else if (c == '>' && depth <= 0) {
                m_out.append(m_in.constData() + m_at, at + 1 - m_at);
                m_at = at + 1;
                return;
            }
            ++at;
        }
        copyRest();
    }
    int skipSpaces(int at) const
    {
        while (at < m_in.size() && isSpace(m_in.at(at)))
            ++at;
        return at;
    }
    // A predefined entity or a character reference: the reader would accept it.
    static bool isKnownReference(const QByteArray &value, int amp, int &end)
    {
        // Reports the position of the semicolon to the caller, which goes on from there.
        end = value.indexOf(';', amp);
        if (end < 0)
            return false;
        const QByteArray name = value.mid(amp + 1, end - amp - 1);
        static const QList<QByteArray> predefined{"lt", "gt", "amp", "quot", "apos"};
        if (predefined.contains(name))
            return true;
        if (name.size() < 2 || name.at(0) != '#')
            return false;
        // For "&#x41;" the name is "#x41": the two leading characters are cut off and "41" is read
        // as hexadecimal, 65. Without the x only the '#' is cut off and the number is decimal.
        const bool hex = name.at(1) == 'x';
        bool ok = false;
        const uint code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        return ok && code > 0 && code <= 0x10FFFF;
    }
    // True when dropping the value cannot hide an error: it holds no '<', and each '&' begins a
    // reference known to be valid.
    static bool isPlainValue(const QByteArray &value)
    {
        if (value.contains('<'))
            return false;
        for (int amp = value.indexOf('&'); amp >= 0; amp = value.indexOf('&', amp + 1)) {
            int end = 0;
            if (!isKnownReference(value, amp, end))
                return false;
            amp = end;
        }
        return true;
    }
    // Only line feeds are carried over, which is enough for the reader to count lines as in the
    // original document.
    void keepNewlines(int from, int to)
    {
        for (int i = from; i < to; ++i)
            if (m_in.at(i) == '\n')
                m_out.append('\n');
    }
    // Copies the element name, then drops one attribute per round until '>' or '/'. A tag with
    // b="1", a line break and c="2" comes out as the bare name, the line break and the closing
    // '>'.
    void startTag()
    {
        int at = m_at + 1;
        while (at < m_in.size() && !isSpace(m_in.at(at)) && m_in.at(at) != '>' &&
               m_in.at(at) != '/')
            ++at;
        m_out.append(m_in.constData() + m_at, at - m_at);
        m_at = at;
        QSet<QByteArray> names;
        // The last attribute dropped stays pending: a fault right after it is shown to the
        // reader together with it.
        int pending = -1;
        // Goes back to the pending attribute before copying, so the reader meets the fault in its
        // surroundings. For b="1"c="2" the missing space only shows when b is still there.
        const auto leaveToReader = [this, &pending] {
            if (pending >= 0)
                m_at = pending;
            copyRest();
        };
        for (;;) {
            const int name = skipSpaces(m_at);
            if (name >= m_in.size())
                return leaveToReader();
            if (m_in.at(name) == '>' || m_in.at(name) == '/') {
                // The tag is well formed up to here, so the pending attribute can be dropped for
                // good, leaving its line feeds. What follows a '/' is copied as it stands.
                keepNewlines(pending >= 0 ? pending : m_at, name);
                m_at = name;
                return copyThrough(">", 0);
            }
            // When no white space was skipped, the name touches the value before it, which XML
            // does not allow.
            if (name == m_at || !isNameStart(m_in.at(name)))
                return leaveToReader();
            int nameEnd = name + 1;
            while (nameEnd < m_in.size() && isNameCharacter(m_in.at(nameEnd)))
                ++nameEnd;
            const int equals = skipSpaces(nameEnd);
            if (equals >= m_in.size() || m_in.at(equals) != '=')
                return leaveToReader();
            const int quote = skipSpaces(equals + 1);
            if (quote >= m_in.size() || (m_in.at(quote) != '"' && m_in.at(quote) != '\''))
                return leaveToReader();
            const int end = m_in.indexOf(m_in.at(quote), quote + 1);
            if (end < 0 || !isPlainValue(m_in.mid(quote + 1, end - quote - 1)))
                return leaveToReader();
            // A repeated name must be caught here, because the reader can no longer compare it
            // with attributes already dropped. It is written twice with empty values, and the set
            // keeps the check fast for many attributes.
            const QByteArray key = m_in.mid(name, nameEnd - name);
            if (names.contains(key)) {
                // The reader reports the repeated attribute.
                m_out.append(' ' + key + "=\"\" " + key + "=\"\"");
                m_at = end + 1;
                return copyRest();
            }
            names.insert(key);
            // The next attribute has proved sound, so the earlier one is given up and only its
            // line feeds are written.
            if (pending >= 0)
                keepNewlines(pending, m_at);
            pending = m_at;
            m_at = end + 1;
        }
    }

    const QByteArray m_in;
    QByteArray m_out;
    // The first input byte not yet dealt with: what lies before it has been copied or dropped,
    // apart from an attribute that startTag() holds pending.
    int m_at = 0;
};

} // namespace

XmlFileBackend::XmlFileBackend(const BackendCreateData &data) : Backend(data)
{}

XmlFileBackend::~XmlFileBackend() = default;

const QStringList &XmlFileBackend::GetTypeNameList()
{
    static const QStringList names{QStringLiteral("xml_file"), QStringLiteral("xmlfile")};
    return names;
}

Backend::Ptr XmlFileBackend::create(const BackendCreateData &data)
{
    return Backend::Create<XmlFileBackend>(data);
}

QStringList XmlFileBackend::getTypeNames() const
{
    return GetTypeNameList();
}

QString XmlFileBackend::EncodeElementName(const QString &name)
{
    return XmlFileBackendEncode(name, &XmlFileBackendIsNameCharacter);
}

QString XmlFileBackend::EncodeElementText(const QString &text)
{
    return XmlFileBackendEncode(text, &XmlFileBackendIsTextCharacter);
}

// Copies the text between the escapes and turns each escape into its one UTF-16 unit, so
// "a_x0020_b" becomes "a b". The pattern requires four hexadecimal digits, so the conversion to
// ushort cannot fail or overflow.
QString XmlFileBackend::Decode(const QString &encoded)
{
    QString decoded;
    int position = 0;
    QRegularExpressionMatchIterator matches = XmlFileBackendEscape().globalMatch(encoded);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        decoded += encoded.midRef(position, match.capturedStart() - position);
        decoded += QChar(static_cast<ushort>(match.captured(1).toUShort(nullptr, 16)));
        position = match.capturedEnd();
    }
    decoded += encoded.midRef(position);
    return decoded;
}

bool XmlFileBackend::loadAttributesCreateDataInternal(Attributes::AttributesCreateData &out)
{
    const QString fileName = getCreateData().data.toString();
    QFile file(fileName);
    // A file that does not exist yet counts as loaded with no attributes, not as a failure.
    if (!file.exists()) {
        MODULE_LOG().warning() << "XmlFileBackend::loadAttributes() xml file '" << fileName
                               << "' does not exist, no attributes loaded";
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        MODULE_LOG().warning() << "XmlFileBackend::loadAttributes() xml file '" << fileName
                               << "' cannot be opened, no attributes loaded";
        return true;
    }
    // Loading nothing from a file that is refused would let the next save overwrite it.
    if (file.size() > utils::TextFileMaximumSize) {
        MODULE_LOG().warning() << "XmlFileBackend::loadAttributes() xml file '" << fileName
                               << "' is larger than " << utils::TextFileMaximumSize
                               << " bytes, no attributes loaded";
        return false;
    }
    // The list may already hold entries. Remembering its size lets a refusal remove just those
    // added from this file, including the ones collected before the error was met.
    const int before = out.size();
    QString refusal;
    // The two empty elements joined: the separator of the node's path.
    const QString separator = getNodePath()->getPathFromPathElements({QString(), QString()});
    if (!collectElements(file, separator, out, refusal)) {
        MODULE_LOG().warning() << "XmlFileBackend::loadAttributes() xml file '" << fileName << "' "
                               << refusal;
        out.erase(out.begin() + before, out.end());
        return false;
    }
    return out.size() > before;
}

// Reads the document in one pass, keeping a stack of the open elements. A start element adds
// create data, the text met later fills in its value, and an end element pops the stack. On
// refusal it returns false with the reason and leaves the partial entries to the caller to remove.
bool XmlFileBackend::collectElements(QIODevice &input, const QString &separator,
                                     Attributes::AttributesCreateData &out, QString &refusal)
{
    // Paths already in the list count as taken, so an element of the file with such a path is
    // passed over. They do not count towards the limit on values, which is why their number is
    // kept.
    QSet<QString> names;
    for (const Attributes::AttributeCreateData &data : out)
        names.insert(data.path);
    const int first = names.size();
    // The open elements below the document element: path, depth, and the index of their create
    // data; -1 for an element passed over because an earlier one has its path.
    struct Open
    {
        QString path;
        int depth = 0;
        int index = -1;
        bool hasText = false;
    };
    std::vector<Open> open;
    bool inDocumentElement = false;
    // Nesting level inside an element being passed over; 0 means that nothing is skipped. A
    // skipped element with one child goes 1, 2, 1, 0.
    int passedOver = 0;
    // The pieces of one text (around entities) form one text.
    QString text;
    // Gives the collected text to the innermost open element, unless that has its text already:
    // with a child between two texts, the first one is the value. Decoding runs in the reverse
    // order of saveAttributes(), XML escapes first and the file text form second.
    const auto endText = [&] {
        if (!text.isEmpty() && !open.empty() && open.back().index >= 0 && !open.back().hasText) {
            out[open.back().index].details.value = utils::DecodeFileText(Decode(text));
            open.back().hasText = true;
        }
        text.clear();
    };

    QXmlStreamReader reader(XmlFileBackendAttributeDropper(input.readAll()).run());
    // Names are taken as written, prefix included. The dropper also removes namespace
    // declarations, so with processing on the reader would reject a prefixed name as undeclared.
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // Pieces are only gathered here. Text directly in the document element belongs to no
        // attribute and is ignored, as is the indentation between elements.
        if (token == QXmlStreamReader::Characters) {
            // Text that is white space only is dropped, unless it was written as CDATA.
            if (passedOver == 0 && !open.empty() && (!reader.isWhitespace() || reader.isCDATA()))
                text += reader.text();
            continue;
        }
        // Must come before the stack changes below, since the text belongs to the element that was
        // innermost until this token.
        endText();
        if (token == QXmlStreamReader::StartElement) {
            if (passedOver > 0) {
                ++passedOver;
            } else if (!inDocumentElement) {
                // The document element is the container and yields no attribute; its name is not
                // checked.
                inDocumentElement = true;
            } else {
                const QString element = Decode(reader.qualifiedName().toString());
                Open entry;
                // Depth is the parent's plus what TextFileDepth() gives for the decoded name, so a
                // single element can count for more than one level.
                entry.depth =
                    (open.empty() ? 0 : open.back().depth) + utils::TextFileDepth(element);
                if (entry.depth > utils::TextFileMaximumDepth) {
                    refusal = QStringLiteral("nests elements deeper than %1 levels at line %2, no "
                                             "attributes loaded")
                                  .arg(utils::TextFileMaximumDepth)
                                  .arg(reader.lineNumber());
                    return false;
                }
                entry.path = open.empty() ? element : open.back().path + separator + element;
                // The first element of a path wins; a later one is passed over with its
                // children.
                if (names.contains(entry.path)) {
                    // Counts the element itself, so its end tag brings the counter back to 0
                    // without popping the stack, onto which it was never pushed.
                    passedOver = 1;
                    continue;
                }
                if (names.size() >= first + utils::TextFileMaximumValues) {
                    refusal = QStringLiteral("holds more than %1 elements at line %2, no "
                                             "attributes loaded")
                                  .arg(utils::TextFileMaximumValues)
                                  .arg(reader.lineNumber());
                    return false;
                }
                names.insert(entry.path);
                // An index is kept because it stays right while the list grows, which a pointer or
                // reference into it might not.
                entry.index = out.size();
                Attributes::AttributeCreateData::AttributeCreateDataDetails details;
                details.accessMode = ReadWriteAccess;
                out.append(Attributes::AttributeCreateData(entry.path, details));
                open.push_back(entry);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // The end of the document element meets an empty stack and changes nothing.
            if (passedOver > 0)
                --passedOver;
            else if (!open.empty())
                open.pop_back();
        }
    }
    // The loop also ends on a syntax error, so a damaged document is told from a finished one only
    // here.
    if (reader.hasError()) {
        refusal = QStringLiteral("is badly formed, no attributes loaded (line %1: %2)")
                      .arg(reader.lineNumber())
                      .arg(reader.errorString());
        return false;
    }
    return true;
}

// Builds the complete document in memory and commits it at the end. Each earlier return leaves the
// existing file as it was, because QSaveFile replaces it only on commit.
bool XmlFileBackend::saveAttributes()
{
    const QString fileName = getCreateData().data.toString();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        MODULE_LOG().warning() << "XmlFileBackend::saveAttributes() xml file '" << fileName
                               << "' cannot be opened for deleted, no attributes saved";
        return false;
    }
    if (!utils::IsWithinSaveDepth(
            *this, QStringLiteral("XmlFileBackend::saveAttributes() xml file '%1'").arg(fileName)))
        return false;
    QDomDocument document(XmlFileBackendDocumentType);
    QDomElement root = document.createElement(QStringLiteral("Root"));
    document.appendChild(root);
    // The element of each path written so far, by the path's elements: looking children up by
    // name would cost the number of siblings for every attribute.
    QHash<QStringList, QDomElement> elements;
    for (const utils::FileBackendAttribute &attribute :
         utils::CollectFileBackendAttributes(*this)) {
        if (attribute.relativePath.isEmpty())
            continue;
        // The element may exist already, made as the parent of a deeper attribute: after a/b has
        // been written, a only gets its text.
        QDomElement element = elements.value(attribute.relativePath);
        if (element.isNull()) {
            // Finds the longest part of the path that has an element. With a/b known, a/b/c/d
            // starts at 3, drops to 2, and only c and d are created below b. At 0 the new elements
            // go below the root.
            int known = attribute.relativePath.size() - 1;
            while (known > 0 && !elements.contains(attribute.relativePath.mid(0, known)))
                --known;
            element = known > 0 ? elements.value(attribute.relativePath.mid(0, known)) : root;
            for (int part = known; part < attribute.relativePath.size(); ++part) {
                element = element
                              .appendChild(document.createElement(
                                  EncodeElementName(attribute.relativePath.at(part))))
                              .toElement();
                // Each new level is recorded, so that siblings that follow find their parent
                // directly.
                elements.insert(attribute.relativePath.mid(0, part + 1), element);
            }
        }
        // An unreadable attribute keeps its element, which may have children, but gets no text.
        if (!attribute.readable)
            continue;
        // Bytes and other values have separate encodings. The XML escaping is applied last, over
        // the result of either.
        const QString text =
            EncodeElementText(attribute.value.userType() == QMetaType::QByteArray
                                  ? utils::EncodeFileBytes(attribute.value.toByteArray())
                                  : utils::EncodeFileText(attribute.value.toString()));
        // The parser drops text that is white space only, but keeps it in a CDATA section.
        if (!text.isEmpty() && text.trimmed().isEmpty())
            element.appendChild(document.createCDATASection(text));
        else
            element.appendChild(document.createTextNode(text));
    }
    // The document holds no XML declaration of its own, so it is put in front; the encoding named
    // there has to agree with toUtf8(). The indentation added by toString(1) is white space that
    // loading drops.
    const QByteArray text = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
                            document.toString(1).toUtf8();
    // A short write is treated like a failed commit, so an incomplete document does not replace
    // the former file.
    if (file.write(text) != text.size() || !utils::CommitSaveFile(file)) {
        MODULE_LOG().warning() << "XmlFileBackend::saveAttributes() xml file '" << fileName
                               << "' cannot be written, no attributes saved";
        return false;
    }
    return true;
}

} // namespace Bramlet::AppConfig::Backends
