#include "MessageBoxAnswer.h"

#include "Helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace Testing {

MessageBoxAnswer::MessageBoxAnswer(const QString &buttonText, int timeoutMs)
    : m_buttonText(buttonText), m_timeoutMs(timeoutMs)
{
    m_elapsed.start();
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxAnswer::poll);
    m_timer.start();
}

MessageBoxAnswer::~MessageBoxAnswer() = default;

int MessageBoxAnswer::answered() const
{
    return m_answered;
}

QString MessageBoxAnswer::title() const
{
    return m_title;
}

QString MessageBoxAnswer::text() const
{
    return m_text;
}

QString MessageBoxAnswer::informativeText() const
{
    return m_informativeText;
}

bool MessageBoxAnswer::wait(int timeoutMs)
{
    const int before = m_answered;
    return m_answered > 0 || WaitUntil([&] { return m_answered > before; }, timeoutMs);
}

void MessageBoxAnswer::poll()
{
    if (m_elapsed.elapsed() > m_timeoutMs) {
        m_timer.stop();
        return;
    }
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() != m_buttonText)
            continue;
        m_title = box->windowTitle();
        m_text = box->text();
        m_informativeText = box->informativeText();
        ++m_answered;
        button->click();
        return;
    }
}

} // namespace Testing
