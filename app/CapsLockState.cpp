#include "CapsLockState.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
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

std::optional<bool> ReadCapsLockLeds()
{
    QString directory;
    {
        QMutexLocker locker(&CapsLockStateMutex);
        directory = CapsLockStateLedsDirectory();
    }
    // One LED per keyboard, named "<device>::capslock"; its brightness is 0 while the lock is off.
    const QStringList leds = QDir(directory).entryList(
        {QStringLiteral("*::capslock")}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    std::optional<bool> on;
    for (const QString &led : leds) {
        QFile brightness(directory + QLatin1Char('/') + led + QStringLiteral("/brightness"));
        if (!brightness.open(QIODevice::ReadOnly))
            continue;
        if (brightness.readAll().trimmed().toInt() > 0)
            return true;
        on = false;
    }
    return on;
}

bool IsCapsLockOn()
{
    return ReadCapsLockLeds().value_or(false);
}

void SetKeyboardLedsDirectory(const QString &directory)
{
    QMutexLocker locker(&CapsLockStateMutex);
    CapsLockStateLedsDirectory() = directory;
}

void CapsLockKeyEvents::follow(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease)
        return;
    const bool again = &event == m_lastEvent && event.type() == m_lastType &&
                       event.key() == m_lastKey && event.timestamp() == m_lastTimestamp;
    m_lastEvent = &event;
    m_lastType = event.type();
    m_lastKey = event.key();
    m_lastTimestamp = event.timestamp();
    if (again)
        return;
    if (event.key() == Qt::Key_CapsLock) {
        if (event.isAutoRepeat())
            return;
        const bool press = event.type() == QEvent::KeyPress;
        if (press && !m_held && m_seen)
            m_seen = !*m_seen;
        m_held = press;
        return;
    }
    if (event.type() != QEvent::KeyPress || event.text().size() != 1)
        return;
    const QChar letter = event.text().at(0);
    if (letter.toUpper() == letter.toLower())
        return;
    const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
    m_seen = letter.isUpper() != shift;
}

bool CapsLockKeyEvents::isOn() const
{
    if (m_held)
        return false;
    return ReadCapsLockLeds().value_or(m_seen.value_or(false));
}
