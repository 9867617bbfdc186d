/*
 * Keeps the custom filters and sinks of the logging system. Adding a function returns a generated
 * identifier, which is the only handle for removing it again. The shared base does the work, and
 * the two derived classes give it public names for their function type. There is no lock, so
 * callers must not change and read a table at the same time.
 */
#pragma once

#include <Shared/Export.h>
#include <Shared/Logging/LogLevel.h>
#include <Shared/Logging/LogMessageContext.h>

#include <QHash>
#include <QUuid>

#include <functional>

namespace Shared::Logging {

using LogFilter = std::function<bool(const LogMessageContext &, const LogLevel &, const QString &message,
                                     const QString &line)>;
using LogSink = std::function<void(const LogMessageContext &, const LogLevel &, const QString &message)>;

// A table of functions by generated identifier; base of the filter and sink repositories.
template<typename Function>
class LogFunctionRepository
{
public:
    virtual ~LogFunctionRepository() = default;

protected:
    QString add(const Function &function)
    {
        // An empty function would throw when called, so it is refused; the empty identifier tells
        // the caller.
        if (!function)
            return {};
        const QString id = QUuid::createUuid().toString();
        m_functions.insert(id, function);
        return id;
    }
    bool remove(const QString &id)
    {
        if (m_functions.isEmpty())
            return false;
        // Identifiers are unique, so this removes one entry or none; a second removal returns
        // false.
        return m_functions.remove(id) == 1;
    }
    // Returns a copy in no fixed order, since QHash does not keep the order of insertion.
    QList<Function> all() const { return m_functions.values(); }

private:
    QHash<QString, Function> m_functions;
};

class QUENBY_EXPORT LogFilterRepository : public LogFunctionRepository<LogFilter>
{
public:
    QString addCustomFilter(const LogFilter &filter) { return add(filter); }
    bool removeCustomFilter(const QString &id) { return remove(id); }
    QList<LogFilter> getMessageFilter() const { return all(); }
};

class QUENBY_EXPORT LogSinkRepository : public LogFunctionRepository<LogSink>
{
public:
    QString addCustomSink(const LogSink &sink) { return add(sink); }
    bool removeCustomSink(const QString &id) { return remove(id); }
    QList<LogSink> getMessageSinks() const { return all(); }
};

} // namespace Shared::Logging
