#include "TerminationSignals.h"

#include <Shared/Logging/Log.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const int TerminationSignalNumbers[] = {SIGTERM, SIGHUP, SIGINT};
// [0] is written by the handler, [1] read by the notifier.
int TerminationSignalSockets[2] = {-1, -1};

void TerminationSignalHandler(int signal)
{
    const int saved = errno;
    const char number = char(signal);
    // A full pair already holds a request; nothing else is safe to do here.
    [[maybe_unused]] const ssize_t written = ::write(TerminationSignalSockets[0], &number, 1);
    errno = saved;
}

// Does the action once the window's own event loop runs, unless the window is gone or hidden
// by then.
template<typename Window, typename Action> void TerminationOnceShown(Window *window, Action action)
{
    QTimer::singleShot(0, window, [window = QPointer<Window>(window), action] {
        if (window && window->isVisible())
            action(window.data());
    });
}

// Clicks the box's button that goes on.
void TerminationAnswerBox(QMessageBox *box)
{
    TerminationOnceShown(box, [](QMessageBox *shown) {
        for (const QMessageBox::ButtonRole role : {QMessageBox::AcceptRole, QMessageBox::YesRole}) {
            for (QAbstractButton *button : shown->buttons()) {
                if (shown->buttonRole(button) == role) {
                    MODULE_LOG().log()
                        << "TerminationSignals: the question \"" << shown->windowTitle()
                        << "\" is answered with \"" << button->text() << "\"";
                    button->click();
                    return;
                }
            }
        }
    });
}

// Rejects any other modal dialog: nothing it would change is applied, and the close does not
// wait for it.
void TerminationRejectDialog(QDialog *dialog)
{
    TerminationOnceShown(dialog, [](QDialog *shown) {
        MODULE_LOG().log() << "TerminationSignals: the dialog \"" << shown->windowTitle() << "\" ("
                           << shown->metaObject()->className() << ") is rejected";
        shown->reject();
    });
}

void TerminationAnswerWindow(QWidget *window)
{
    if (auto *box = qobject_cast<QMessageBox *>(window))
        TerminationAnswerBox(box);
    else if (auto *dialog = qobject_cast<QDialog *>(window);
             dialog && dialog->isWindow() && dialog->isModal())
        TerminationRejectDialog(dialog);
}

class TerminationQuestionAnswerer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            TerminationAnswerWindow(static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, TerminationSignalSockets) != 0) {
        MODULE_LOG().warning() << "TerminationSignals: no socket pair, errno=" << errno
                               << "; a termination signal ends the program at once";
        TerminationSignalSockets[0] = TerminationSignalSockets[1] = -1;
        return;
    }
    ::fcntl(TerminationSignalSockets[0], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(TerminationSignalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::onReadable);
    struct sigaction action = {};
    action.sa_handler = TerminationSignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int index = 0; index < 3; ++index)
        ::sigaction(TerminationSignalNumbers[index], &action, &m_previous[index]);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    for (int index = 0; index < 3; ++index)
        ::sigaction(TerminationSignalNumbers[index], &m_previous[index], nullptr);
    delete m_notifier;
    for (int &socket : TerminationSignalSockets) {
        ::close(socket);
        socket = -1;
    }
}

void TerminationSignals::AnswerQuestionsToClose()
{
    static QPointer<TerminationQuestionAnswerer> answerer;
    if (answerer)
        return;
    answerer = new TerminationQuestionAnswerer(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(answerer);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            TerminationAnswerWindow(window);
    }
}

void TerminationSignals::onReadable()
{
    char numbers[16];
    const ssize_t count = ::read(TerminationSignalSockets[1], numbers, sizeof numbers);
    for (ssize_t index = 0; index < count; ++index)
        Q_EMIT terminationRequested(int(numbers[index]));
}
