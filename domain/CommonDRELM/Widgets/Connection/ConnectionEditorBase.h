#pragma once

#include <CommonDRELM/Connections/ActiveConnectionsCounter.h>
#include <CommonDRELM/Export.h>

#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <QUrl>

namespace CommonDRELM::Widgets::Connection {

// The part every connection editor shares: it hands a finished connection URL to the connection
// manager of its class and series (<modules>.classes.<class>.<series>.connect) and follows that
// manager's list of connections, so that the editor can offer only connections not yet open.
class TRASTOR_EXPORT ConnectionEditorBase : public Shared::Localization::TranslatableWidget,
                                            public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    ConnectionEditorBase(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                         const QString &classIdentification, const QString &seriesIdentification,
                         QWidget *parent);
    ~ConnectionEditorBase() override;

    // True when the repository accepted the write; an empty URL writes nothing.
    bool connectToDevice(const QString &url);
    QString getClassIdentification() const;
    QString getSeriesIdentification() const;

protected:
    // Called on every change of the manager's connections (never without a counter).
    virtual void onActiveConnectionsChanged() = 0;
    // Whether the connection that the editor's input describes may be requested.
    virtual bool checkCurrentConnectionDetails() const = 0;
    virtual void retranslateUi();

    // The first scheme the manager accepts; empty when none is configured.
    QString getSchemeIdentification() const;
    // The URL recorded for an open connection; empty when there is none.
    QUrl getUrlFromConnectionId(const QString &connectionId) const;
    Connections::ActiveConnectionsCounterConstPtr getActiveConnectionsCounter() const;

private Q_SLOTS:
    void onConnectionsChanged(const CommonDRELM::Connections::ConnectionStatusList &connections);

private:
    QString classPath(const QString &name) const;

    QString m_classIdentification;
    QString m_seriesIdentification;
    Connections::ActiveConnectionsCounterConstPtr m_activeConnectionsCounter;
};

} // namespace CommonDRELM::Widgets::Connection
