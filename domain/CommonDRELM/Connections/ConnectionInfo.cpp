#include "ConnectionInfo.h"

#include <CommonDRELM/ConfigurationAttributes.h>

namespace CommonDRELM::Connections {

const QString ConnectionInfo::ConnectionName = QStringLiteral("connection");
const QString ConnectionInfo::ClassName = QStringLiteral("class");
const QString ConnectionInfo::SeriesName = QStringLiteral("series");
const QString ConnectionInfo::UrlName = QStringLiteral("url");
const QString ConnectionInfo::StatusName = QStringLiteral("status");
const QString ConnectionInfo::LinkStateName = QStringLiteral("link_state");
const QString ConnectionInfo::LinkReopening = QStringLiteral("reopening");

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
    return getConnectionAttribute(SeriesName);
}

QString ConnectionInfo::ConnectionPath(const Utilities::GuiContextVisitor &visitor,
                                       const QString &connectionId, const QString &name)
{
    QStringList elements{RecordsNodeName, QStringLiteral("connections"), connectionId};
    if (!name.isEmpty())
        elements << name;
    return visitor.getAttributePath(Shared::GuiContexts::Modules, elements);
}

} // namespace CommonDRELM::Connections
