#pragma once

#include <Shared/Logging/LogLevel.h>

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <QDateTime>
#include <QList>

#include <memory>

namespace Ui {
class LorrimetMain;
}

namespace Utilities::Logging {
class CustomLogSink;
}

// Collects the process's log messages while logging is enabled and shows those at or above a
// minimum level that match a wildcard text. At most the installation's number of messages is
// kept; the oldest go first.
class LorrimetMain : public Utilities::ApplicationWidgets::ApplicationMainWidget
{
    Q_OBJECT

public:
    explicit LorrimetMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~LorrimetMain() override;

private Q_SLOTS:
    void onMessageReceived(const Shared::Logging::LogLevel &level, const QString &strMessage);
    void on_btnClearLog_clicked();
    void on_comboBoxMinimumLogLevel_activated(const QString &text);
    void on_edtSourceFilter_textChanged(const QString &text);
    void on_cbEndabled_clicked();

private:
    struct Message
    {
        QDateTime received;
        Shared::Logging::LogLevel level;
        QString text;
    };

    void handleDeleteEvent() override;
    void releaseSink();
    void setControlsVisible(bool visible);
    // True when the message passes the minimum level and the text filter.
    bool isShown(const Message &message) const;
    void showMessage(const Message &message);
    void refilter();
    void updateStatistics();

    QList<Message> m_stored;
    // How many of the stored messages the filters hide, kept up to date as messages come and go.
    qint64 m_hidden = 0;
    int m_maximumMessages;
    const std::unique_ptr<Ui::LorrimetMain> m_ui;
    std::shared_ptr<Utilities::Logging::CustomLogSink> m_sink;
};
