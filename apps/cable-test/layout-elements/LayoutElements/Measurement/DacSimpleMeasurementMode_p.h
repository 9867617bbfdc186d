#pragma once

#include "DacSimpleMeasurementMode.h"

#include "ui_DacSimpleMeasurementMode.h"

#include <QPointer>

namespace LayoutElements::Measurement {

// A text of the simple mode, translated in its context.
QString SimpleModeText(const char *text);

// Holds the element's int at 1 for its lifetime (a message box of the element is open), then 0;
// an element gone meanwhile (with its box) is left alone.
class ScopedAtomicIntLocker
{
public:
    ScopedAtomicIntLocker(qint32 *value, QObject *element) : m_value(value), m_element(element)
    {
        *m_value = 1;
    }
    virtual ~ScopedAtomicIntLocker()
    {
        if (m_element)
            *m_value = 0;
    }
    ScopedAtomicIntLocker(const ScopedAtomicIntLocker &) = delete;
    ScopedAtomicIntLocker &operator=(const ScopedAtomicIntLocker &) = delete;

private:
    qint32 *m_value;
    QPointer<QObject> m_element;
};

} // namespace LayoutElements::Measurement
