/*
 * Writes a processor's failures to the log at a limited rate and counts those it holds back. One
 * mutex covers the timer, the counter and the writing of the line, so concurrent callers cannot
 * both log within one interval.
 */
#include "CommonDRELM/Evaluation/Processors/ProcessorFailureReport.h"

#include <Shared/Logging/Log.h>

#include <exception>

namespace CommonDRELM::Evaluation::Processors {
namespace {

// The text of the exception being handled.
QString ProcessorFailureText()
{
    const std::exception_ptr failure = std::current_exception();
    if (!failure)
        return QStringLiteral("no exception");
    try {
        // An exception_ptr gives no access to its text, so it is thrown again to reach what().
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("an exception of unknown type");
    }
}

} // namespace

ProcessorFailureReport::ProcessorFailureReport(const qint64 &intervalMs) : m_intervalMs(intervalMs)
{}

bool ProcessorFailureReport::report(const QString &where, const QString &entryName)
{
    const QMutexLocker guard(&m_mutex);
    // The timer is invalid until the first line, so the first failure is logged at once. With
    // 60000 ms, failures at 0, 10, 30 and 70 s log at 0 and 70 s, the second line naming 2 more.
    if (m_sinceReport.isValid() && m_sinceReport.elapsed() < m_intervalMs) {
        ++m_unreported;
        return false;
    }
    auto line = MODULE_LOG().warning();
    line << where << " failed for entry=" << entryName << ": " << ProcessorFailureText();
    if (m_unreported > 0)
        line << " (" << m_unreported << " more failures since the last report)";
    m_unreported = 0;
    m_sinceReport.start();
    return true;
}

} // namespace CommonDRELM::Evaluation::Processors
