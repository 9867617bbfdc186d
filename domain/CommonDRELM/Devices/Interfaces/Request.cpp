#include "Request.h"

#include <Shared/Logging/Log.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <utility>

namespace CommonDRELM::Devices::Interfaces {

Request::Request() : Request(QString(), QVariant(), QString(), QString(), false)
{}

Request::Request(QString parameter, QString requestPath, QString responsePath,
                 QVariant requestValue)
    : Request(std::move(parameter), requestValue, std::move(requestPath), std::move(responsePath),
              requestValue.isNull())
{}

Request::Request(QString parameter, QVariant requestValue, QString requestPath,
                 QString responsePath, bool finished)
    : m_parameter(std::move(parameter))
    , m_requestValue(std::move(requestValue))
    , m_requestPath(std::move(requestPath))
    , m_responsePath(std::move(responsePath))
    , m_finished(finished)
{}

Request::Request(const Request &other)
    : Request(other.m_parameter, other.m_requestValue, other.m_requestPath, other.m_responsePath,
              other.m_finished)
{}

Request &Request::operator=(const Request &other)
{
    if (this == &other)
        return *this;
    m_parameter = other.m_parameter;
    m_requestValue = other.m_requestValue;
    m_requestPath = other.m_requestPath;
    m_responsePath = other.m_responsePath;
    m_finished = other.m_finished;
    return *this;
}

Request::~Request() = default;

QString Request::getParameter() const
{
    return m_parameter;
}

QVariant Request::getRequestValue() const
{
    return m_requestValue;
}

void Request::setRequestValue(const QVariant &value)
{
    m_requestValue = value;
    m_finished = checkFinishedState();
}

bool Request::isEmpty() const
{
    return m_requestValue.isNull();
}

bool Request::isFinished() const
{
    return m_finished;
}

Request Request::take()
{
    const Request taken(*this);
    m_requestValue = QVariant();
    m_finished = true;
    return taken;
}

bool Request::finish(const QVariant &value)
{
    if (m_finished || isEmpty())
        return false;
    m_finished = true;
    return writeResponse("Request::finish()", value);
}

bool Request::progress(const QVariant &value, const bool &updateRequestValue)
{
    if (isEmpty())
        return false;
    if (updateRequestValue)
        m_requestValue = value;
    return writeResponse("Request::progress()", value);
}

bool Request::checkFinishedState() const
{
    return isEmpty();
}

bool Request::writeResponse(const char *caller, const QVariant &value)
{
    // Waits until the value is stored: a write that returned at its first point could still be
    // refused, and successive writes of one request could land out of order.
    const auto appConfig = getAppConfig();
    const bool written =
        appConfig && appConfig->getAttributesManipulationInterface()->writeAttributeValue(
                         m_responsePath, value, Bramlet::Notification::PostUpdate) ==
                         Bramlet::Notification::UpdateSucceeded;
    if (!written)
        MODULE_LOG().warning() << caller
                               << " failed to write the response of parameter=" << m_parameter
                               << " into path=" << m_responsePath;
    return written;
}

} // namespace CommonDRELM::Devices::Interfaces
