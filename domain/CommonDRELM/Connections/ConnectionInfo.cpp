#include "ConnectionInfo.h"

#include <CommonDRELM/ConfigurationAttributes.h>

namespace CommonDRELM::Connections {

ConnectionInfo::ConnectionInfo(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               const QString &connectionId)
    : Utilities::GuiContextVisitor(context), m_connectionId(connectionId)
{}

ConnectionInfo::~ConnectionInfo() = default;

QString ConnectionInfo::getConnectionPath() const
{
    return ConnectionPath(*this, m_connectionId);
}

QString ConnectionInfo::getConnectionAttribute(const QString &name) const
{
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    return ConfigurationAttributes::ReadText(
        appConfig, ConfigurationAttributes::JoinPath(appConfig, {getConnectionPath(), name}));
}

QString ConnectionInfo::getSeriesIdentification() const
{
    return getConnectionAttribute(QStringLiteral("series"));
}

QString ConnectionInfo::ConnectionPath(const Utilities::GuiContextVisitor &visitor,
                                       const QString &connectionId)
{
    return visitor.getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("drelm"),
                                    QStringLiteral("connections"), connectionId);
}

} // namespace CommonDRELM::Connections
