#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>

namespace utils {

// The answer that a request attribute gives to reads: replaced in the diagram's thread, read in
// whichever thread reads the attribute.
class ElementRequestAnswer
{
public:
    QString get() const
    {
        QMutexLocker lock(&m_mutex);
        return m_text;
    }
    void set(const QString &text)
    {
        QMutexLocker lock(&m_mutex);
        m_text = text;
    }

private:
    mutable QMutex m_mutex;
    QString m_text;
};

} // namespace utils
