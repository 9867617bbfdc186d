#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT (log-out, shut-down, a closed terminal) as a request to close the
// program. The handler only writes the signal's number to a socket pair; the notifier reports it
// in the thread that created this object. The previous handlers come back with its destruction.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // Whether the handlers are in place (false when the socket pair could not be made).
    bool isInstalled() const { return m_notifier != nullptr; }

    // From now on every message box that shows is answered with its button that goes on (the
    // accepting or "yes" button) and every other modal dialog is rejected, also one already
    // shown: a close that a signal asked for waits for no one.
    static void AnswerQuestionsToClose();

Q_SIGNALS:
    void terminationRequested(int signal);

private:
    void onReadable();

    QSocketNotifier *m_notifier = nullptr;
    struct sigaction m_previous[3];
};
