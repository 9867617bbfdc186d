#include <Shared/Helpers/Helpers.h>

#include <Shared/Logging/Log.h>

#include <QFile>

// Qt's reader of its binary JSON format is declared only while APIs deprecated in Qt 5.15 are
// enabled, which this build disables; the function itself is part of QtCore's ABI.
QJsonDocument
JsonFilesFromBinaryData(const QByteArray &data, QJsonDocument::DataValidation validation) __asm__(
    "_ZN13QJsonDocument14fromBinaryDataERK10QByteArrayNS_14DataValidationE");

namespace Shared {

QJsonDocument LoadJsonFromFile(const QFileInfo &file, QJsonParseError *error)
{
    const QString path = file.absoluteFilePath();
    QFile input(path);
    if (!input.exists() || !input.open(QIODevice::ReadOnly)) {
        MODULE_LOG().warning() << "Shared::LoadJsonFromFile could not open file=" << path;
        if (error) {
            error->error = QJsonParseError::NoError;
            error->offset = 0;
        }
        return QJsonDocument();
    }
    const QByteArray bytes = input.readAll();
    QJsonParseError parseError;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (error)
        *error = parseError;
    if (parseError.error == QJsonParseError::NoError)
        return document;

    MODULE_LOG().warning() << "Shared::LoadJsonFromFile failed in JSON conversion of file=" << path
                           << " with Error=" << parseError.errorString()
                           << " Offset=" << parseError.offset;
    document = JsonFilesFromBinaryData(bytes, QJsonDocument::Validate);
    if (document.isNull()) {
        MODULE_LOG().warning()
            << "Shared::LoadJsonFromFile failed in binary JSON conversion of file=" << path;
        return QJsonDocument();
    }
    return document;
}

QJsonDocument ConvertVariantToJsonDocument(const QVariant &value, QJsonParseError *error)
{
    if (value.canConvert<QJsonDocument>())
        return value.value<QJsonDocument>();
    if (value.canConvert<QFileInfo>())
        return LoadJsonFromFile(value.value<QFileInfo>(), error);
    if (value.canConvert<QString>()) {
        const QString text = value.toString();
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
        if (parseError.error != QJsonParseError::NoError)
            return LoadJsonFromFile(QFileInfo(text), error);
        if (error)
            *error = parseError;
        return document;
    }
    return QJsonDocument();
}

} // namespace Shared
