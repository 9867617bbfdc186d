#pragma once

#include <QString>

// True when the Caps Lock of a keyboard is on. Read from the keyboards' Caps Lock LEDs, so a
// machine without such LEDs (or without access to them) reports false: no warning rather than
// a wrong one.
bool IsCapsLockOn();

// The folder of the keyboard LEDs that IsCapsLockOn() reads ("/sys/class/leds" by default).
void SetKeyboardLedsDirectory(const QString &directory);
