#pragma once

#include <CommonDRELM/Export.h>

#include <Utilities/GuiContextVisitor.h>

namespace CommonDRELM::Connections {

// The node below the modules context that records the connections ("connections") and the
// serial numbers of their devices ("serial_mapping").
constexpr char RecordsNodeName[] = "drelm";

// Reads the configuration subtree that the connection manager keeps for one connection,
// <modules>/drelm/connections/<id>.
class TRASTOR_EXPORT ConnectionInfo : public Utilities::GuiContextVisitor
{
public:
    ConnectionInfo(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                   const QString &connectionId);
    ~ConnectionInfo() override;

    QString getConnectionPath() const;
    // The attribute below the connection path as text; empty when it does not exist.
    QString getConnectionAttribute(const QString &name) const;
    QString getSeriesIdentification() const;

    // Names below a connection's subtree: the connection object, the manager's class and series,
    // the connect data, and the status text the device module writes.
    static const QString ConnectionName;
    static const QString ClassName;
    static const QString SeriesName;
    static const QString UrlName;
    static const QString StatusName;
    // The state of the link over the connection that a device module keeps, and its state while
    // the link opens the connection again itself after closing it.
    static const QString LinkStateName;
    static const QString LinkReopening;

    // The subtree of a connection of any manager, or the attribute of that name below it.
    static QString ConnectionPath(const Utilities::GuiContextVisitor &visitor,
                                  const QString &connectionId, const QString &name = QString());

private:
    QString m_connectionId;
};

} // namespace CommonDRELM::Connections
