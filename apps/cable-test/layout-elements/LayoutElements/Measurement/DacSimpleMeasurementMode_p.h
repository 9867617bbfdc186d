#pragma once

#include "DacSimpleMeasurementMode.h"

#include "ui_DacSimpleMeasurementMode.h"

namespace LayoutElements::Measurement {

// A text of the simple mode, translated in its context.
QString SimpleModeText(const char *text);

// Holds the int at 1 for its lifetime (a message box of the element is open), then 0.
class ScopedAtomicIntLocker
{
public:
    explicit ScopedAtomicIntLocker(qint32 *value) : m_value(value) { *m_value = 1; }
    virtual ~ScopedAtomicIntLocker() { *m_value = 0; }
    ScopedAtomicIntLocker(const ScopedAtomicIntLocker &) = delete;
    ScopedAtomicIntLocker &operator=(const ScopedAtomicIntLocker &) = delete;

private:
    qint32 *m_value;
};

} // namespace LayoutElements::Measurement
