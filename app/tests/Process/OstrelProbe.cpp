// Preloaded (LD_PRELOAD) into the program by its process tests and the start-up benchmark. It
// prints "ready" and the window title once the main window is shown, answers message boxes
// (OSTREL_PROBE_BOX: "ok", the default, or "close") and takes commands on standard input:
// "close", "style <value>", "get-style", "screenshot <path>", "mapped <text>" (whether a file
// whose path holds the text is mapped into the process), "execute" (starts a sequence of the
// measurement logic that waits before its first step until it is ended), "execution-waiting",
// "get <path>" (the text of a configuration attribute, "value <path>=<text>"), "show <id>"
// (shows an application as the program's own elements do, through the navigation's active
// application), "contents" (the object names of the visible layout elements of the window),
// "type <name> <text>" (replaces the text of the visible line edit of that name as an operator
// types it), "click <name>" (clicks the visible button of that name with the mouse), "choose
// <name> <data>" (picks the item with that data in the combo box of that name, as the operator
// picks it), "text <name>" (the text of the visible label or button of that name, as hex digits
// of its UTF-8 bytes, which pass any locale's encoding of the output) and
// "translators" (the translation catalogues installed, as the application lists them),
// "close-slowly <ms>" (closes the window, holds its deletion that long, so that the shut-down's
// splash messages run meanwhile, and prints each splash message as "splash <hex digits>"),
// "dialog" (opens a plain modal dialog over the window; prints "dialog shown" once its loop
// runs and "dialog result <code>" when it ends), "geometry" (the width and height of the window's
// frame and of the screen's free area), "pages" (how many visible checkable buttons with a text,
// the navigation's entries and pages, the window holds) and "page <index>" (clicks the button of
// that index with the mouse). At the very end of the process it prints "step-loops-at-exit
// <count>": the threads of the measurement logic's step loops still there.
#include <Utilities/CoreLibrary.h>
#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>

#include <Ambrisk/MeasurementLogic/MeasurementLogicInterface.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QSplashScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

void ProbePrint(const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

QWidget *ProbeMainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("FrameworkGui"))
            return widget;
    }
    return nullptr;
}

QString ProbeStylePath()
{
    return QStringLiteral("gui.navigation.style");
}

// The threads running a step loop (a thread takes its class name, cut to 15 characters).
int ProbeStepLoopThreads()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith("Ambrisk::Execut"))
            ++count;
    }
    return count;
}

// Registered before any library of the program is loaded, so it runs after their static
// objects are gone.
[[maybe_unused]] const int ProbeAtExitRegistration = std::atexit(
    [] { ProbePrint(QStringLiteral("step-loops-at-exit %1").arg(ProbeStepLoopThreads())); });

// The measurement logic and the execution context of "execute", held as a device holds its
// executions: until the program's static objects go.
struct ProbeExecution
{
    std::shared_ptr<Ambrisk::MeasurementLogic::MeasurementLogicInterface> logic;
    Ambrisk::ExecutionContexts::Interfaces::ExecutionContextInterfacePtr context;
    QString execution;
};

ProbeExecution &ProbeHeldExecution()
{
    static ProbeExecution held;
    return held;
}

// One built-in step in mode "STEP": the run waits for a mode before the step.
bool ProbeExecute()
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    ProbeExecution &held = ProbeHeldExecution();
    held.logic = Utilities::MeasurementLogic::GetMeasurementLogicInterface(QStringLiteral("probe"));
    if (!repository || !held.logic)
        return false;
    const QString container =
        held.logic->getSequenceRepository()->getManipulationInterface()->loadSequenceContainer(
            QStringLiteral(R"({ "name": "probe", "sequences": { "main": { "startingStep": "A",
                "variables": {}, "steps": { "A": { "typeName": "fennick.dummy" } } } } })"));
    const auto contexts = held.logic->getExecutionContextRepository();
    held.context = contexts->getQueryInterface()->getExecutionContextByUuid(
        contexts->getManipulationInterface()->createExecutionContext(container));
    if (!held.context)
        return false;
    const QString mode = repository->getPathFromPathElements(
        {held.context->getContextPath(), QStringLiteral("settings"), QStringLiteral("mode")});
    if (repository->getAttributesManipulationInterface()->writeAttributeValue(
            mode, QStringLiteral("STEP"), Bramlet::Notification::PostUpdate) !=
        Bramlet::Notification::UpdateSucceeded)
        return false;
    held.execution = held.context->execute(QStringLiteral("main"), nullptr);
    return !held.execution.isEmpty();
}

bool ProbeExecutionWaiting()
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    const ProbeExecution &held = ProbeHeldExecution();
    if (!repository || !held.context || held.execution.isEmpty())
        return false;
    const auto attribute =
        repository->getAttributesQueryInterface()->getAttribute(repository->getPathFromPathElements(
            {held.context->getContextPath(), QStringLiteral("executions"), held.execution,
             QStringLiteral("control"), QStringLiteral("0"), QStringLiteral("waiting_for_mode")}));
    return attribute && attribute->getValue<bool>(false);
}

// The visible widget of the window with that object name.
template<typename Widget> Widget *ProbeVisibleWidget(QWidget *window, const QString &name)
{
    if (!window)
        return nullptr;
    for (Widget *widget : window->findChildren<Widget *>(name)) {
        if (widget->isVisibleTo(window))
            return widget;
    }
    return nullptr;
}

// The navigation's entries and pages: the visible, enabled checkable buttons with a text.
QList<QAbstractButton *> ProbePageButtons(QWidget *window)
{
    QList<QAbstractButton *> buttons;
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->isCheckable() && button->isEnabled() && button->isVisibleTo(window) &&
            !button->text().isEmpty())
            buttons << button;
    }
    return buttons;
}

// Holds the first deferred deletion of the watched object for a while.
class ProbeDeletionDelay : public QObject
{
public:
    ProbeDeletionDelay(QObject *watched, int milliseconds)
        : QObject(watched), m_milliseconds(milliseconds)
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::DeferredDelete || m_held)
            return false;
        m_held = true;
        QTimer::singleShot(m_milliseconds, watched, [watched] { watched->deleteLater(); });
        return true;
    }

private:
    int m_milliseconds;
    bool m_held = false;
};

void ProbeCommand(const QString &line)
{
    const QString command = line.section(QLatin1Char(' '), 0, 0);
    const QString argument = line.section(QLatin1Char(' '), 1);
    QWidget *window = ProbeMainWindow();
    if (command == QLatin1String("close") && window) {
        window->close();
    } else if (command == QLatin1String("close-slowly") && window) {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *splash = qobject_cast<QSplashScreen *>(widget))
                QObject::connect(splash, &QSplashScreen::messageChanged, [](const QString &text) {
                    ProbePrint(QStringLiteral("splash ") +
                               QString::fromLatin1(text.toUtf8().toHex()));
                });
        }
        new ProbeDeletionDelay(window, argument.toInt());
        window->close();
    } else if (command == QLatin1String("style")) {
        const auto repository = Utilities::GetAppConfigRepositoryInterface();
        const int result =
            repository ? repository->getAttributesManipulationInterface()->writeAttributeValue(
                             ProbeStylePath(), argument, Bramlet::Notification::PostUpdate)
                       : -1;
        ProbePrint(QStringLiteral("styled %1").arg(result));
    } else if (command == QLatin1String("get-style")) {
        const auto repository = Utilities::GetAppConfigRepositoryInterface();
        const auto attribute =
            repository ? repository->getAttributesQueryInterface()->getAttribute(ProbeStylePath())
                       : nullptr;
        ProbePrint(QStringLiteral("style ") +
                   (attribute ? attribute->getValue<QString>(QString()) : QString()));
    } else if (command == QLatin1String("mapped")) {
        QFile maps(QStringLiteral("/proc/self/maps"));
        const bool mapped = maps.open(QIODevice::ReadOnly) &&
                            QString::fromLocal8Bit(maps.readAll()).contains(argument);
        ProbePrint(QStringLiteral("mapped ") +
                   (mapped ? QStringLiteral("yes") : QStringLiteral("no")));
    } else if (command == QLatin1String("execute")) {
        ProbePrint(QStringLiteral("executing ") +
                   (ProbeExecute() ? QStringLiteral("yes") : QStringLiteral("no")));
    } else if (command == QLatin1String("execution-waiting")) {
        ProbePrint(QStringLiteral("execution-waiting ") +
                   (ProbeExecutionWaiting() ? QStringLiteral("yes") : QStringLiteral("no")));
    } else if (command == QLatin1String("get")) {
        const auto repository = Utilities::GetAppConfigRepositoryInterface();
        const auto attribute =
            repository ? repository->getAttributesQueryInterface()->getAttribute(argument)
                       : nullptr;
        ProbePrint(
            QStringLiteral("value %1=%2")
                .arg(argument, attribute ? attribute->getValue<QString>(QString()) : QString()));
    } else if (command == QLatin1String("show")) {
        const auto repository = Utilities::GetAppConfigRepositoryInterface();
        const int result =
            repository ? repository->getAttributesManipulationInterface()->writeAttributeValue(
                             QStringLiteral("gui.navigation.active"), argument,
                             Bramlet::Notification::PostUpdate)
                       : -1;
        ProbePrint(QStringLiteral("shown %1").arg(result));
    } else if (command == QLatin1String("contents") && window) {
        QStringList names;
        for (const QWidget *widget : window->findChildren<QWidget *>()) {
            if (widget->objectName().startsWith(QLatin1String("content")) &&
                widget->isVisibleTo(window))
                names << widget->objectName();
        }
        names.sort();
        ProbePrint(QStringLiteral("contents ") + names.join(QLatin1Char(',')));
    } else if (command == QLatin1String("type")) {
        auto *edit =
            ProbeVisibleWidget<QLineEdit>(window, argument.section(QLatin1Char(' '), 0, 0));
        if (edit) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, argument.section(QLatin1Char(' '), 1));
        }
        ProbePrint(QStringLiteral("typed ") + (edit ? edit->text() : QStringLiteral("-")));
    } else if (command == QLatin1String("click")) {
        auto *button = ProbeVisibleWidget<QAbstractButton>(window, argument);
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        ProbePrint(QStringLiteral("clicked ") +
                   (button ? QStringLiteral("yes") : QStringLiteral("no")));
    } else if (command == QLatin1String("choose")) {
        auto *combo = window
                          ? window->findChild<QComboBox *>(argument.section(QLatin1Char(' '), 0, 0))
                          : nullptr;
        const int index = combo ? combo->findData(argument.section(QLatin1Char(' '), 1)) : -1;
        if (index >= 0)
            combo->setCurrentIndex(index);
        ProbePrint(QStringLiteral("chosen ") +
                   (index >= 0 ? QStringLiteral("yes") : QStringLiteral("no")));
    } else if (command == QLatin1String("text")) {
        QString text = QStringLiteral("-");
        if (auto *label = ProbeVisibleWidget<QLabel>(window, argument))
            text = QString::fromLatin1(label->text().toUtf8().toHex());
        else if (auto *button = ProbeVisibleWidget<QAbstractButton>(window, argument))
            text = QString::fromLatin1(button->text().toUtf8().toHex());
        ProbePrint(QStringLiteral("text ") + text);
    } else if (command == QLatin1String("translators")) {
        ProbePrint(QStringLiteral("translators ") +
                   qApp->property("current_translators").toStringList().join(QLatin1Char(',')));
    } else if (command == QLatin1String("window-state") && window) {
        const Qt::WindowStates state = window->windowState();
        ProbePrint(QStringLiteral("window-state ") +
                   (state.testFlag(Qt::WindowFullScreen)  ? QStringLiteral("full-screen")
                    : state.testFlag(Qt::WindowMaximized) ? QStringLiteral("maximized")
                                                          : QStringLiteral("normal")) +
                   (window->isVisible() ? QStringLiteral(" visible") : QStringLiteral(" hidden")));
    } else if (command == QLatin1String("geometry") && window) {
        const QRect room = window->screen()->availableGeometry();
        ProbePrint(QStringLiteral("geometry %1 %2 %3 %4")
                       .arg(window->frameGeometry().width())
                       .arg(window->frameGeometry().height())
                       .arg(room.width())
                       .arg(room.height()));
    } else if (command == QLatin1String("scrolling") && window) {
        // Whether the main area shows a scroll bar, and the window's size.
        const auto *area =
            window->findChild<QScrollArea *>(QStringLiteral("saMainWidgetContainer"));
        const bool scrolls = area && (area->horizontalScrollBar()->isVisible() ||
                                      area->verticalScrollBar()->isVisible());
        ProbePrint(QStringLiteral("scrolling %1 %2 %3")
                       .arg(scrolls ? QStringLiteral("yes") : QStringLiteral("no"))
                       .arg(window->width())
                       .arg(window->height()));
    } else if (command == QLatin1String("resize") && window) {
        window->resize(argument.section(QLatin1Char(' '), 0, 0).toInt(),
                       argument.section(QLatin1Char(' '), 1, 1).toInt());
        ProbePrint(QStringLiteral("resized %1 %2").arg(window->width()).arg(window->height()));
    } else if (command == QLatin1String("maximize") && window) {
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        ProbePrint(QStringLiteral("maximizing"));
    } else if (command == QLatin1String("pages") && window) {
        ProbePrint(QStringLiteral("pages %1").arg(ProbePageButtons(window).size()));
    } else if (command == QLatin1String("page") && window) {
        const QList<QAbstractButton *> buttons = ProbePageButtons(window);
        const int index = argument.toInt();
        QAbstractButton *button =
            index >= 0 && index < buttons.size() ? buttons.at(index) : nullptr;
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        ProbePrint(QStringLiteral("page ") + (button ? button->text() : QStringLiteral("-")));
    } else if (command == QLatin1String("dialog") && window) {
        // Out of the input's notification: the dialog's own loop runs until it is answered.
        // The window may go while it runs, and the dialog with it.
        QTimer::singleShot(0, window, [window] {
            const QPointer<QDialog> dialog = new QDialog(window);
            dialog->setWindowTitle(QStringLiteral("Probe dialog"));
            QObject::connect(dialog, &QDialog::finished, [](int result) {
                ProbePrint(QStringLiteral("dialog result %1").arg(result));
            });
            QTimer::singleShot(0, dialog, [] { ProbePrint(QStringLiteral("dialog shown")); });
            dialog->exec();
            delete dialog;
        });
    } else if (command == QLatin1String("screenshot") && window) {
        ProbePrint(window->grab().save(argument) ? QStringLiteral("saved")
                                                 : QStringLiteral("not saved"));
    }
}

void ProbeStart()
{
    auto *poll = new QTimer(QCoreApplication::instance());
    auto reported = std::make_shared<bool>(false);
    QObject::connect(poll, &QTimer::timeout, [reported] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            ProbePrint(QStringLiteral("box ") +
                       box->text().replace(QLatin1Char('\n'), QLatin1Char('|')));
            const bool close = qgetenv("OSTREL_PROBE_BOX") == "close";
            // A box with buttons of its own (the safety rules' "OK") is answered by its default.
            QAbstractButton *button = box->button(close ? QMessageBox::Close : QMessageBox::Ok);
            if (!button)
                button = box->defaultButton();
            if (button)
                button->click();
        }
        QWidget *window = ProbeMainWindow();
        if (!*reported && window && window->isVisible()) {
            *reported = true;
            ProbePrint(QStringLiteral("ready"));
            ProbePrint(QStringLiteral("title ") + window->windowTitle());
        }
    });
    poll->start(10);

    auto *input =
        new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, QCoreApplication::instance());
    auto pending = std::make_shared<QByteArray>();
    QObject::connect(input, &QSocketNotifier::activated, [input, pending] {
        char buffer[4096];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            input->setEnabled(false);
            return;
        }
        pending->append(buffer, int(count));
        int end;
        while ((end = pending->indexOf('\n')) >= 0) {
            const QString line = QString::fromLocal8Bit(pending->left(end)).trimmed();
            pending->remove(0, end + 1);
            ProbeCommand(line);
        }
    });
}

} // namespace

// At the construction of the application object: the probe's timer and input need it.
Q_COREAPP_STARTUP_FUNCTION(ProbeStart)
