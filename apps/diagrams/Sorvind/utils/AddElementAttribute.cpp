/*
 * Turns whatever a writer puts on the attribute into a JSON document to validate it, then passes
 * the request on by signal, while reads return a separately stored answer. Nothing is stored on
 * write: the receiver of the signal supplies the answer later through the slot. The filter for
 * file includes is a free function that write() does not call, so it works only where a caller
 * applies it.
 */
#include "utils/AddElementAttribute.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <QFileInfo>
#include <QJsonArray>

namespace utils {
namespace {

bool IsResourcePath(const QString &path)
{
    return path.startsWith(QStringLiteral(":/"));
}

// Recurses together with RemoveLocalFileIncludes: objects go back to it, arrays are rebuilt entry
// by entry in order, and scalars pass unchanged.
QJsonValue RemoveLocalFileIncludesFromValue(const QJsonValue &value)
{
    if (value.isObject())
        return RemoveLocalFileIncludes(value.toObject());
    if (!value.isArray())
        return value;
    QJsonArray array;
    for (const QJsonValue &entry : value.toArray())
        array.append(RemoveLocalFileIncludesFromValue(entry));
    return array;
}

} // namespace

QJsonDocument ConvertRequestToJsonDocument(const QVariant &request)
{
    if (request.userType() == qMetaTypeId<QJsonDocument>())
        return request.value<QJsonDocument>();
    if (request.userType() == QMetaType::QJsonObject)
        return QJsonDocument(request.toJsonObject());
    // A file outside the resources ends here with a null document, which write() rejects.
    if (request.userType() == qMetaTypeId<QFileInfo>()) {
        const QFileInfo file = request.value<QFileInfo>();
        return IsResourcePath(file.filePath()) ? Shared::ConvertVariantToJsonDocument(request)
                                               : QJsonDocument();
    }
    if (request.userType() == QMetaType::QByteArray)
        return QJsonDocument::fromJson(request.toByteArray());
    // Malformed text does not raise an error; fromJson gives a null document.
    if (request.canConvert<QString>())
        return QJsonDocument::fromJson(request.toString().toUtf8());
    return QJsonDocument();
}

QJsonObject RemoveLocalFileIncludes(const QJsonObject &request)
{
    QJsonObject kept;
    for (auto member = request.constBegin(); member != request.constEnd(); ++member) {
        // The suffix match is case-sensitive. "style-file": ":/a.json" stays and "style-file":
        // "/tmp/a.json" goes; a value that is no string reads as empty text and goes too.
        if (member.key().endsWith(QStringLiteral("-file")) &&
            !IsResourcePath(member.value().toString())) {
            MODULE_LOG().warning()
                << "AddElementAttribute::write() ignored the include " << member.key() << "="
                << member.value().toString() << ", only resources are read";
            continue;
        }
        kept.insert(member.key(), RemoveLocalFileIncludesFromValue(member.value()));
    }
    return kept;
}

AddElementAttribute::AddElementAttribute(QObject *parent) : QObject(parent)
{}

AddElementAttribute::~AddElementAttribute() = default;

bool AddElementAttribute::read(const QVariant &, QVariant &value) const
{
    // Before the first answer this is an empty string, and the read still succeeds.
    value = m_answer.get();
    return true;
}

bool AddElementAttribute::write(QVariant &, const QVariant &value) const
{
    const QJsonDocument document = ConvertRequestToJsonDocument(value);
    if (document.isNull() || document.isEmpty() || !document.isObject()) {
        MODULE_LOG().warning()
            << "AddElementAttribute::write() invalid json document received, document is empty="
            << int(document.isEmpty()) << " is null=" << int(document.isNull())
            << " is object=" << int(document.isObject());
        return false;
    }
    // The signal carries the value as written, not the parsed document, so receivers have to
    // convert it themselves.
    Q_EMIT addElementRequested(value);
    return true;
}

void AddElementAttribute::onReadValueChanged(const QString &obj)
{
    m_answer.set(obj);
}

} // namespace utils
