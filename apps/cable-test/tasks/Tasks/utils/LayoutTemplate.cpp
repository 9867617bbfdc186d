/*
 * Reads a text template and fills in its placeholders, with each value escaped by the JSON writer
 * so that it fits inside a quoted string.
 */
#include "Tasks/utils/LayoutTemplate.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace Tasks::utils {
namespace {

QString LayoutTemplateJsonStringContent(const QString &value)
{
    // ["<content>"]: the content lies between the two first and the two last characters.
    const QString array =
        QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    // For the value a"b the compact array is ["a\"b"], and cutting two characters at each end
    // leaves a\"b. An empty value gives [""] and so an empty text.
    return array.mid(2, array.size() - 4);
}

} // namespace

QString FillLayoutTemplate(QString text, const QList<QPair<QString, QString>> &placeholders)
{
    // Each pass works on the result of the one before, so the order of the list matters when a
    // value contains a later placeholder.
    for (const auto &[placeholder, value] : placeholders)
        text.replace(placeholder, LayoutTemplateJsonStringContent(value), Qt::CaseSensitive);
    return text;
}

bool ReadLayoutTemplate(const QString &path, QString &text)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    // The output is assigned only on success; on failure the caller's text stays unchanged.
    text = QString::fromUtf8(file.readAll());
    return true;
}

} // namespace Tasks::utils
