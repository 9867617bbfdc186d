#pragma once

// Answers the next modal message box: from construction on it looks, every few milliseconds and
// for a bounded time, for a QMessageBox that is the active modal widget and clicks its button
// with the given text. Arm it before the call that opens the box; that call returns once the
// box is answered.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

namespace Testing {

class MessageBoxAnswer : public QObject
{
    Q_OBJECT

public:
    explicit MessageBoxAnswer(const QString &buttonText, int timeoutMs = 5000);
    ~MessageBoxAnswer() override;

    // Boxes answered so far.
    int answered() const;
    // Texts of the last answered box.
    QString title() const;
    QString text() const;
    QString informativeText() const;
    // Waits, bounded, until a box was answered; true when one was.
    bool wait(int timeoutMs = 5000);

private:
    void poll();

    QString m_buttonText;
    int m_timeoutMs;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    int m_answered = 0;
    QString m_title;
    QString m_text;
    QString m_informativeText;
};

} // namespace Testing
