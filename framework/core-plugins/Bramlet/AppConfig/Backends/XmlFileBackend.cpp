#include "XmlFileBackend.h"

#include <Bramlet/AppConfig/Backends/utils/FileBackendAttributes.h>
#include <Shared/Logging/Log.h>

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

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
    QDomDocument document(XmlFileBackendDocumentType);
    const bool parsed = document.setContent(&file, false);
    file.close();
    // Loading nothing from a broken file would let the next save overwrite it.
    if (!parsed) {
        MODULE_LOG().warning() << "XmlFileBackend::loadAttributes() xml file '" << fileName
                               << "' is badly formed, no attributes loaded";
        return false;
    }
    const int before = out.size();
    QSet<QString> names;
    for (const Attributes::AttributeCreateData &data : out)
        names.insert(data.path);
    for (QDomElement element = document.documentElement().firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        collectElements(element, {}, out, names);
    }
    return out.size() > before;
}

void XmlFileBackend::collectElements(const QDomElement &element, const QStringList &parentPath,
                                     Attributes::AttributesCreateData &out,
                                     QSet<QString> &names) const
{
    QStringList path = parentPath;
    path << Decode(element.tagName());
    const QString name = getNodePath()->getPathFromPathElements(path);
    // The first element of a path wins; a later one is passed over with its children.
    if (names.contains(name))
        return;
    names.insert(name);
    QString text;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isText() && !child.toText().data().isEmpty()) {
            text = child.toText().data();
            break;
        }
    }
    Attributes::AttributeCreateData::AttributeCreateDataDetails details;
    details.accessMode = ReadWriteAccess;
    if (!text.isEmpty())
        details.value = Decode(text);
    out.append(Attributes::AttributeCreateData(name, details));
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        collectElements(child, path, out, names);
    }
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
    QDomDocument document(XmlFileBackendDocumentType);
    QDomElement root = document.createElement(QStringLiteral("Root"));
    document.appendChild(root);
    for (const utils::FileBackendAttribute &attribute :
         utils::CollectFileBackendAttributes(*this)) {
        if (attribute.relativePath.isEmpty())
            continue;
        QDomElement element = root;
        for (const QString &part : attribute.relativePath) {
            const QString elementName = EncodeElementName(part);
            QDomElement child = element.firstChildElement(elementName);
            if (child.isNull())
                child = element.appendChild(document.createElement(elementName)).toElement();
            element = child;
        }
        if (!attribute.readable)
            continue;
        const QString text = EncodeElementText(attribute.value.toString());
        // The parser drops text that is white space only, but keeps it in a CDATA section.
        if (!text.isEmpty() && text.trimmed().isEmpty())
            element.appendChild(document.createCDATASection(text));
        else
            element.appendChild(document.createTextNode(text));
    }
    file.write(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
    file.write(document.toString(1).toUtf8());
    if (!file.commit()) {
        MODULE_LOG().warning() << "XmlFileBackend::saveAttributes() xml file '" << fileName
                               << "' cannot be written, no attributes saved";
        return false;
    }
    return true;
}

} // namespace Bramlet::AppConfig::Backends
