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

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    // However large a page asks to be, the window stays within its screen's free area; the main
    // area scrolls instead.
    void fitToScreen();

    std::unique_ptr<Ui::FrameworkGui> m_ui;
    QPointer<QToolButton> m_restoreButton;
    std::unique_ptr<QWidget> m_hiddenParent;
    Wake m_wakeCloseRequest;
    QMutex *m_shutdownMutex;
    Wake m_wakeWindowDestroyed;
    bool m_canClose;
    std::shared_ptr<Utilities::NotificationWrapper> m_currentSelection;
};
