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

#include <vector>

namespace Bramlet::AppConfig::Backends {

namespace {

const QString XmlFileBackendDocumentType = QStringLiteral("XmlDocument");

bool XmlFileBackendIsNameCharacter(const QString &name, int index)
{
    const QChar character = name.at(index);
    const bool first = index == 0;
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

QString XmlFileBackendEncode(const QString &value, bool (*allowed)(const QString &, int))
{
    QString encoded;
    for (int i = 0; i < value.size(); ++i) {
        const QChar character = value.at(i);
        const bool startsEscape = character == QLatin1Char('_') &&
                                  XmlFileBackendEscape().match(value, i).capturedStart() == i;
        if (allowed(value, i) && !startsEscape)
            encoded += character;
        else
            encoded += QStringLiteral("_x%1_").arg(character.unicode(), 4, 16, QLatin1Char('0'));
    }
    return encoded;
}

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
    const int before = out.size();
    QString refusal;
    // The two empty elements joined: the separator of the node's path.
    const QString separator = getNodePath()->getPathFromPathElements({QString(), QString()});
    if (!CollectElements(file, separator, out, refusal)) {
        MODULE_LOG().warning() << "XmlFileBackend::loadAttributes() xml file '" << fileName << "' "
                               << refusal;
        out.erase(out.begin() + before, out.end());
        return false;
    }
    return out.size() > before;
}

bool XmlFileBackend::CollectElements(QIODevice &input, const QString &separator,
                                     Attributes::AttributesCreateData &out, QString &refusal)
{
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
    int passedOver = 0;
    // The pieces of one text (around entities) form one text.
    QString text;
    const auto endText = [&] {
        if (!text.isEmpty() && !open.empty() && open.back().index >= 0 && !open.back().hasText) {
            out[open.back().index].details.value = utils::DecodeFileText(Decode(text));
            open.back().hasText = true;
        }
        text.clear();
    };

    QXmlStreamReader reader(&input);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Characters) {
            // Text that is white space only is dropped, unless it was written as CDATA.
            if (passedOver == 0 && !open.empty() && (!reader.isWhitespace() || reader.isCDATA()))
                text += reader.text();
            continue;
        }
        endText();
        if (token == QXmlStreamReader::StartElement) {
            if (passedOver > 0) {
                ++passedOver;
            } else if (!inDocumentElement) {
                inDocumentElement = true;
            } else {
                const QString element = Decode(reader.qualifiedName().toString());
                Open entry;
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
                entry.index = out.size();
                Attributes::AttributeCreateData::AttributeCreateDataDetails details;
                details.accessMode = ReadWriteAccess;
                out.append(Attributes::AttributeCreateData(entry.path, details));
                open.push_back(entry);
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (passedOver > 0)
                --passedOver;
            else if (!open.empty())
                open.pop_back();
        }
    }
    if (reader.hasError()) {
        refusal = QStringLiteral("is badly formed, no attributes loaded (line %1: %2)")
                      .arg(reader.lineNumber())
                      .arg(reader.errorString());
        return false;
    }
    return true;
}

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
        QDomElement element = elements.value(attribute.relativePath);
        if (element.isNull()) {
            int known = attribute.relativePath.size() - 1;
            while (known > 0 && !elements.contains(attribute.relativePath.mid(0, known)))
                --known;
            element = known > 0 ? elements.value(attribute.relativePath.mid(0, known)) : root;
            for (int part = known; part < attribute.relativePath.size(); ++part) {
                element = element
                              .appendChild(document.createElement(
                                  EncodeElementName(attribute.relativePath.at(part))))
                              .toElement();
                elements.insert(attribute.relativePath.mid(0, part + 1), element);
            }
        }
        if (!attribute.readable)
            continue;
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
    const QByteArray text = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
                            document.toString(1).toUtf8();
    if (file.write(text) != text.size() || !utils::CommitSaveFile(file)) {
        MODULE_LOG().warning() << "XmlFileBackend::saveAttributes() xml file '" << fileName
                               << "' cannot be written, no attributes saved";
        return false;
    }
    return true;
}

} // namespace Bramlet::AppConfig::Backends
