#include "LogMessageContainer.h"

#include "Shared/Logging/LogHandler.h"

namespace Shared::Logging {

LogMessageContainer::LogMessageContainer(const LogMessageContext &context, LogMessageType type)
    : m_context(std::make_shared<LogMessageContainerContext>(context))
    , m_type(type)
{
    setString(&m_context->text, QIODevice::ReadWrite);
}

LogMessageContainer::LogMessageContainer(const LogMessageContainer &other)
    : QTextStream()
    , m_context(other.m_context)
    , m_type(other.m_type)
{
    setString(&m_context->text, QIODevice::ReadWrite);
}

LogMessageContainer::~LogMessageContainer()
{
    flush();
    if (m_context.use_count() == 1) {
        const LogMessageContext context = *m_context;
        const QString text = m_context->text;
        setString(nullptr);
        m_context.reset();
        LogHandler::LogMessage(context, LogLevel(m_type), text);
    }
}

} // namespace Shared::Logging
