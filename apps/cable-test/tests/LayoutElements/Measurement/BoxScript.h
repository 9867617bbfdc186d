#pragma once

// Answers the message boxes that open, one step per box in order: a step gets the open box and
// returns true once it has answered it (false: ask again on the next poll).
#include <Testing/Helpers.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace SimpleModeBoxes {

class BoxScript : public QObject
{
public:
    using Step = std::function<bool(QMessageBox &)>;

    // Strict: a box that the next step refuses, or that opens after the last step, is no box the
    // script expects; it is noted and closed through its abort or cancel button, so that a test
    // that went wrong fails at once instead of waiting on the box.
    enum Mode { Patient, Strict };

    explicit BoxScript(QList<Step> steps, Mode mode = Patient)
        : m_steps(std::move(steps)), m_mode(mode)
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    // Clicks the button of the text.
    static Step Click(const QString &buttonText)
    {
        return [buttonText](QMessageBox &box) {
            for (QAbstractButton *button : box.buttons()) {
                if (button->text() == buttonText) {
                    button->click();
                    return true;
                }
            }
            return false;
        };
    }

    // Notes the box's title and text, then clicks the button of the text.
    static Step Answer(const QString &buttonText, QString *title, QString *text)
    {
        return [buttonText, title, text](QMessageBox &box) {
            const QString boxTitle = box.windowTitle();
            const QString boxText = box.text();
            if (!Click(buttonText)(box))
                return false;
            *title = boxTitle;
            *text = boxText;
            return true;
        };
    }

    int remaining() const { return m_steps.size(); }
    // The boxes a strict script closed unanswered: "title: text" each.
    const QStringList &unexpected() const { return m_unexpected; }
    bool waitDone(int timeoutMs = 10000) const
    {
        return Testing::WaitUntil([this] { return m_steps.isEmpty(); }, timeoutMs);
    }

private:
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (m_steps.isEmpty()) {
            if (m_mode == Strict)
                closeUnexpected(*box);
            return;
        }
        // The step may open the next box in a nested loop: take it off first.
        const Step step = m_steps.takeFirst();
        if (step(*box))
            return;
        m_steps.prepend(step);
        if (m_mode == Strict)
            closeUnexpected(*box);
    }

    void closeUnexpected(QMessageBox &box)
    {
        m_unexpected << box.windowTitle() + QStringLiteral(": ") + box.text();
        for (QAbstractButton *button : box.buttons()) {
            const QMessageBox::ButtonRole role = box.buttonRole(button);
            if (role == QMessageBox::NoRole || role == QMessageBox::RejectRole) {
                button->click();
                return;
            }
        }
        box.reject();
    }

    QList<Step> m_steps;
    Mode m_mode;
    QStringList m_unexpected;
    QTimer m_timer;
};

// The texts of a box's buttons in order, "text(hidden)" for a hidden one.
inline QStringList ButtonTexts(const QMessageBox &box)
{
    QStringList texts;
    for (QAbstractButton *button : box.buttons())
        texts << (button->isVisibleTo(&box) ? button->text()
                                            : button->text() + QStringLiteral("(hidden)"));
    return texts;
}

} // namespace SimpleModeBoxes
