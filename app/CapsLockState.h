#pragma once

#include <QString>

#include <optional>

class QKeyEvent;

// True when the keyboards' Caps Lock LEDs show the lock on; false where no keyboard shows one
// (or they cannot be read).
bool IsCapsLockOn();

// The state that the keyboards' Caps Lock LEDs show; none when no keyboard shows one.
std::optional<bool> ReadCapsLockLeds();

// The folder of the keyboard LEDs that IsCapsLockOn() reads ("/sys/class/leds" by default).
void SetKeyboardLedsDirectory(const QString &directory);

// Caps Lock as the key events of one widget show it, where the system shows no Caps Lock LED:
// a letter typed in the other case than Shift asks for tells the lock is on, its case as Shift
// asks for that it is off, and a press of the key toggles what is known. While the key is held
// down the lock counts as off.
class CapsLockKeyEvents
{
public:
    // Key presses and releases; the same event handed on to a parent is followed once.
    void follow(const QKeyEvent &event);
    // The LEDs where a keyboard shows one, else what the key events told; false while the key is
    // held down.
    bool isOn() const;

private:
    bool m_held = false;
    std::optional<bool> m_seen;
    const QKeyEvent *m_lastEvent = nullptr;
    int m_lastType = 0;
    int m_lastKey = 0;
    ulong m_lastTimestamp = 0;
};
