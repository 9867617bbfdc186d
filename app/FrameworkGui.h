#pragma once

#include "FrameworkGuiContextUser.h"

#include <QByteArray>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QMutex;
class QToolButton;

namespace Utilities {
class BindingNotificationWrapper;
class NotificationWrapper;
} // namespace Utilities

namespace Ui {
class FrameworkGui;
}

// The main program's single top-level window: the navigation on the left, the main area on the
// right. Closes on "close" in "gui.modules.main.current_selection" unless closing is prevented, and
// hands over to the shut-down: the close-request wake runs when a close is accepted, the
// window-destroyed wake after the window's own parts are gone (outside the shut-down mutex). Never
// grows beyond its screen.
class FrameworkGui : public QMainWindow, public FrameworkGuiContextUser
{
    Q_OBJECT
    Q_PROPERTY(Qt::WindowStates windowState READ windowState WRITE setWindowState)
    Q_PROPERTY(QByteArray windowGeometry READ saveGeometry WRITE restoreGeometry)

public:
    using Wake = std::function<void()>;

    FrameworkGui(Wake wakeCloseRequest, QMutex *shutdownMutex, Wake wakeWindowDestroyed,
                 const std::shared_ptr<Utilities::BindingNotificationWrapper> &applicationEnable,
                 bool canClose, QWidget *parent = nullptr);
    ~FrameworkGui() override;

    // Where the window opens: the size, position and maximised state it had when it last closed,
    // brought within the current screen; without them a default place on the screen.
    void restoreStoredGeometry();

    // The program setting that keeps the window's geometry over a restart.
    static const QString GeometryKey;
    // The largest default size, so the window does not fill a very large screen on its first
    // start.
    static const QSize DefaultSizeLimit;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // However large a page asks to be, the window stays within its screen's free area; the main
    // area scrolls instead.
    void fitToScreen();
    // Moves the window so that its frame lies within its screen's free area.
    void moveIntoScreen();
    void placeByDefault();

    std::unique_ptr<Ui::FrameworkGui> m_ui;
    QPointer<QToolButton> m_restoreButton;
    std::unique_ptr<QWidget> m_hiddenParent;
    Wake m_wakeCloseRequest;
    QMutex *m_shutdownMutex;
    Wake m_wakeWindowDestroyed;
    bool m_canClose;
    std::shared_ptr<Utilities::NotificationWrapper> m_currentSelection;
};
