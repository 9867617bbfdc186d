#pragma once

#include <QElapsedTimer>
#include <QMutex>
#include <QString>

namespace CommonDRELM::Evaluation::Processors {

// The log of a processor's failed evaluations: a failing processor publishes nothing more, so
// the first failure is logged with what failed, and later ones at most once per interval with
// the number left out in between. report() is called inside the handler of the failure: it
// names the exception being handled. Thread-safe.
class ProcessorFailureReport
{
public:
    static constexpr qint64 DefaultIntervalMs = 60000;

    explicit ProcessorFailureReport(const qint64 &intervalMs = DefaultIntervalMs);

    // Logs "<where> failed for entry=<entry name>: <what>" unless a line went out less than the
    // interval ago; true when it logged.
    bool report(const QString &where, const QString &entryName);

private:
    QMutex m_mutex;
    const qint64 m_intervalMs;
    QElapsedTimer m_sinceReport;
    int m_unreported = 0;
};

} // namespace CommonDRELM::Evaluation::Processors
