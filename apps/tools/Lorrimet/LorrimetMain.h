#pragma once

#include "TextViewAppend.h"

#include <Shared/Logging/LogLevel.h>

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

namespace Ui {
class LorrimetMain;
}

namespace Utilities::Logging {
class CustomLogSink;
}

// Collects the process's log messages while logging is enabled and shows those at or above a
// minimum level that match a wildcard text. At most the installation's number of messages is
// kept; the oldest go first. The lines reach the view in batches on a capped timer, each batch
// bounded in time, so that neither a flood of messages nor a refilter of all stored ones holds
// the GUI thread. The view is a plain text view: its layout covers the lines in sight only, so
// that neither clearing nor dropping the first lines of 100,000 relays the rest.
class LorrimetMain : public Utilities::ApplicationWidgets::ApplicationMainWidget
{
    Q_OBJECT

public:
    explicit LorrimetMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~LorrimetMain() override;

private Q_SLOTS:
    // Takes one message of the sink into the inbox; runs in the logging thread with the inbox
    // locked, and wakes the page once per filling.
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
    // Where the sink leaves the messages, in whichever thread they are logged: one queued call
    // per message would hold the GUI thread for as long as a burst of them takes to deliver.
    struct Inbox
    {
        QMutex mutex;
        std::vector<Message> messages;
        // Mirrors "Enable Logging": a message logged while it is off is dropped at once.
        std::atomic<bool> enabled{false};
        // The page to wake when the inbox fills; null once the page lets go of the sink.
        LorrimetMain *page = nullptr;
    };

    // The filters as they stand, made once for all messages they are applied to.
    struct Filter
    {
        int minimumIndex = -1;
        QString text;
        QString pattern;
        // Per level value, whether its position in the combo box passes the minimum.
        QList<bool> levelPasses;
    };

    void handleDeleteEvent() override;
    void releaseSink();
    void setControlsVisible(bool visible);
    const Filter &currentFilter() const;
    // True when the message passes the minimum level and the text filter.
    bool isShown(const Message &message) const;
    // Stores what the inbox holds and offers the stored messages not yet offered to the view,
    // the latter for a bounded time.
    void showPending();
    void storeMessage(Message message);
    void clearView();
    void trimView();
    void schedulePending();
    void refilter();
    void updateStatistics();

    QList<Message> m_stored;
    // The stored messages from this index on have not been offered to the view yet.
    int m_nextToShow = 0;
    // Taken from the inbox, stored from this index on as time allows.
    std::vector<Message> m_arrived;
    size_t m_nextArrived = 0;
    // How many lines one batch shows; follows what the view's layout of them costs.
    Tools::TextViewBatch m_batch;
    // Lines at the top of the view whose messages are no longer stored.
    int m_viewExcess = 0;
    QTimer m_showTimer;
    mutable Filter m_filter;
    // How many of the stored messages the filters hide, kept up to date as messages come and go.
    qint64 m_hidden = 0;
    int m_maximumMessages;
    const std::unique_ptr<Ui::LorrimetMain> m_ui;
    const std::shared_ptr<Inbox> m_inbox = std::make_shared<Inbox>();
    std::shared_ptr<Utilities::Logging::CustomLogSink> m_sink;
};
