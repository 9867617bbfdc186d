#include "CapsLockState.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex CapsLockStateMutex;

QString &CapsLockStateLedsDirectory()
{
    static QString directory = QStringLiteral("/sys/class/leds");
    return directory;
}

} // namespace

bool IsCapsLockOn()
{
    QString directory;
    {
        QMutexLocker locker(&CapsLockStateMutex);
        directory = CapsLockStateLedsDirectory();
    }
    // One LED per keyboard, named "<device>::capslock"; its brightness is 0 while the lock is off.
    const QStringList leds = QDir(directory).entryList(
        {QStringLiteral("*::capslock")}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &led : leds) {
        QFile brightness(directory + QLatin1Char('/') + led + QStringLiteral("/brightness"));
        if (brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

void SetKeyboardLedsDirectory(const QString &directory)
{
    QMutexLocker locker(&CapsLockStateMutex);
    CapsLockStateLedsDirectory() = directory;
}
