#include "DownloadedUpdate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace SoftwareUpdate {

QString PlainUpdateFileName(const QString &name)
{
    const int separator =
        qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const QString plain = name.mid(separator + 1).trimmed();
    if (plain.isEmpty() || plain == QLatin1String(".") || plain == QLatin1String("..") ||
        plain.contains(QChar::Null))
        return QString();
    return plain;
}

bool MatchesExpectedSha256(const QByteArray &data, const QString &expectedSha256)
{
    if (expectedSha256.isEmpty())
        return true;
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex() ==
           expectedSha256.toLower().toLatin1();
}

bool SaveDownloadedUpdate(const QString &folder, const QString &fileName, const QByteArray &data,
                          QString &target)
{
    target = QDir(folder).absoluteFilePath(fileName);
    if (PlainUpdateFileName(fileName) != fileName || !QDir().mkpath(QFileInfo(target).path()))
        return false;
    // Written beside the target and renamed over it: a new file, complete or not at all.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace SoftwareUpdate
