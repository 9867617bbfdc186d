/*
 * Connects a line edit to a completer that it drives itself. Each key press is first handled as
 * normal editing; the resulting text then becomes the completion prefix and the popup is opened. A
 * choice in the popup comes back through the activated signal to insertCompletion().
 */
#include "LineEditCompleter.h"

#include <Shared/Logging/Log.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QKeyEvent>

namespace Shared::Completer {

LineEditCompleter::LineEditCompleter(QWidget *parent) : QLineEdit(parent)
{}

void LineEditCompleter::setCompleter(QCompleter *completer)
{
    // Without this, a replaced completer that is still alive would go on inserting its completions
    // here.
    if (m_completer)
        disconnect(m_completer, nullptr, this, nullptr);
    m_completer = completer;
    if (!m_completer)
        return;
    m_completer->setWidget(this);
    connect(m_completer, qOverload<const QString &>(&QCompleter::activated), this,
            &LineEditCompleter::insertCompletion);
}

bool LineEditCompleter::hasCompleter() const
{
    return !m_completer.isNull();
}

bool LineEditCompleter::refreshCompleterModel(QAbstractItemModel *model)
{
    if (!m_completer) {
        // A caller mistake, not a reason to end the process.
        MODULE_LOG().critical()
            << "LineEditCompleter::refreshCompleterModel() called without a valid completer";
        return false;
    }
    // Handing in the current model again must not delete it.
    QAbstractItemModel *previous = m_completer->model();
    // Deferred deletion keeps the old model alive until setModel() below has replaced it.
    if (previous && previous != model)
        previous->deleteLater();
    m_completer->setModel(model);
    return true;
}

void LineEditCompleter::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
    if (!m_completer)
        return;
    if (m_completer->popup() && m_completer->popup()->isVisible()) {
        switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F4:
            // While the popup is open these keys accept or close it, so they must not start a new
            // completion.
            event->ignore();
            return;
        default:
            break;
        }
    }
    if (m_completer->completionPrefix() != text()) {
        m_completer->setCompletionPrefix(text());
        // Preselects the first match, so that Return can accept it without an arrow key.
        m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    }
    m_completer->complete();
}

void LineEditCompleter::insertCompletion(QString strSelection)
{
    const QString prefix = text().left(cursorPosition());
    QString result = text();
    result.replace(prefix, strSelection, Qt::CaseSensitive);
    setText(result);
    // setText() moves the cursor to the end; this puts it right after the completion, ahead of any
    // text that followed it.
    setCursorPosition(strSelection.length());
}

} // namespace Shared::Completer
