#include "ChannelChangeRequest.h"

namespace CommonDRELM::Devices::Channels {

ChannelChangeRequest::ChannelChangeRequest(const Hardware::Function &function, const int &index,
                                           const bool &enable)
    : m_function(function), m_index(index), m_enable(enable)
{}

ChannelChangeRequest::~ChannelChangeRequest() = default;

ChannelChangeRequest ChannelChangeRequest::FromString(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return ChannelChangeRequest();
    bool ok = false;
    const int index = parts.at(1).toInt(&ok);
    return ChannelChangeRequest(Hardware::utils::FunctionTypeFromString(parts.at(0)),
                                ok ? index : -1, parts.at(2) != QLatin1String("0"));
}

QString ChannelChangeRequest::toString() const
{
    return QStringList{Hardware::utils::FunctionTypeToString(m_function), QString::number(m_index),
                       m_enable ? QStringLiteral("1") : QStringLiteral("0")}
        .join(QLatin1Char(';'));
}

bool ChannelChangeRequest::isValid() const
{
    return m_function != Hardware::NoFunction && m_index >= 0;
}

Hardware::Function ChannelChangeRequest::getFunction() const
{
    return m_function;
}

int ChannelChangeRequest::getIndex() const
{
    return m_index;
}

bool ChannelChangeRequest::getEnable() const
{
    return m_enable;
}

bool ChannelChangeRequest::setFunction(const Hardware::Function &function)
{
    if (function == Hardware::NoFunction)
        return false;
    m_function = function;
    return true;
}

bool ChannelChangeRequest::setIndex(const int &index)
{
    if (index < 0)
        return false;
    m_index = index;
    return true;
}

void ChannelChangeRequest::setEnable(const bool &enable)
{
    m_enable = enable;
}

} // namespace CommonDRELM::Devices::Channels
