#pragma once

#include "Testing/Attributes.h"
#include "Testing/ChildProcess.h"
#include "Testing/Helpers.h"
#include "Testing/Repositories.h"
#include "Testing/RepositoryPeer.h"
#include "Testing/Screenshot.h"

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>
#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Backends/BackendCreateData.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLibrary>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace BrowsersTests {

using ContextPtr = std::shared_ptr<const Shared::GuiContexts::ReaderInterface>;
using ApplicationPtr = std::shared_ptr<Utilities::ApplicationPlugins::ApplicationPluginInterface>;
using LoadIdentifier = int (*)(const ContextPtr &, QStringList *);
using LoadApplication = int (*)(const ContextPtr &, const QString &, ApplicationPtr *);
using UnloadApplication = int (*)(const ContextPtr &, const QString &);

// A browser module loaded from the plug-in folder through its three exports.
struct BrowserModule
{
    LoadIdentifier loadIdentifier = nullptr;
    LoadApplication loadApplication = nullptr;
    UnloadApplication unloadApplication = nullptr;

    bool isLoaded() const { return loadIdentifier && loadApplication && unloadApplication; }
};

inline BrowserModule LoadBrowserModule(const QString &name)
{
    // Stays loaded for the process: its widgets and resources outlive single cases.
    auto *library =
        new QLibrary(Testing::BuildPath(QStringLiteral("lib/plugins/lib%1.so").arg(name)));
    BrowserModule module;
    if (!library->load())
        return module;
    module.loadIdentifier =
        reinterpret_cast<LoadIdentifier>(library->resolve("loadApplicationIdentifier"));
    module.loadApplication =
        reinterpret_cast<LoadApplication>(library->resolve("loadApplicationByIdentification"));
    module.unloadApplication =
        reinterpret_cast<UnloadApplication>(library->resolve("unloadApplicationByIdentification"));
    return module;
}

inline const BrowserModule &Module(const QString &name)
{
    static QMap<QString, BrowserModule> modules;
    if (!modules.contains(name))
        modules.insert(name, LoadBrowserModule(name));
    return modules[name];
}

// A GUI context of its own below a unique prefix.
inline ContextPtr NewContext()
{
    return std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
        QStringList{Testing::UniqueName(QStringLiteral("browsers_tests"))});
}

inline QString StatePath(const ContextPtr &context, const QString &identification)
{
    QStringList elements = context->getGuiContextByType(Shared::GuiContexts::Applications);
    elements << QStringLiteral("instances") << identification << QStringLiteral("state");
    return Testing::AppConfig()->getPathFromPathElements(elements);
}

// An application of the module for the context, with its main and control widgets.
struct LoadedApplication
{
    ContextPtr context;
    ApplicationPtr application;
    QPointer<Utilities::ApplicationWidgets::ApplicationWidget> main;
    QPointer<Utilities::ApplicationWidgets::ApplicationWidget> control;
};

inline LoadedApplication LoadApplicationOf(const QString &module)
{
    LoadedApplication loaded;
    loaded.context = NewContext();
    // The state attribute exists before the buttons write it.
    Testing::CreateAttribute(Testing::AppConfig(), StatePath(loaded.context, module), QString());
    Module(module).loadApplication(loaded.context, module, &loaded.application);
    if (loaded.application) {
        loaded.main = loaded.application->getWidgetByType(Utilities::Main);
        loaded.control = loaded.application->getWidgetByType(Utilities::Control);
    }
    if (loaded.main) {
        loaded.main->resize(1000, 700);
        loaded.main->show();
    }
    return loaded;
}

template<typename T> T *Find(QObject *parent, const QString &name)
{
    return parent ? parent->findChild<T *>(name) : nullptr;
}

// The shown top-level widgets with the object name, in the application's order.
inline QList<QWidget *> ShownWindows(const QString &name)
{
    QList<QWidget *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            shown << widget;
    return shown;
}

inline void Click(QObject *parent, const QString &button)
{
    auto *found = Find<QAbstractButton>(parent, button);
    ASSERT_NE(found, nullptr) << qPrintable(button);
    found->click();
}

// Whether the closed window is gone once the deletions it posted have run.
inline bool DeletedOnClose(const QPointer<QWidget> &window)
{
    return Testing::WaitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    });
}

// Answers the modal dialogs and menus that open while it lives, in order, from a zero-time
// timer of the event loop that the dialog runs. An unexpected one is rejected.
class ModalScript : public QObject
{
public:
    using Answer = std::function<void(QWidget *)>;

    explicit ModalScript(QList<Answer> answers) : m_answers(std::move(answers))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(0);
    }
    int answered() const { return m_answered; }
    int unexpected() const { return m_unexpected; }
    bool done() const { return m_answers.isEmpty(); }

private:
    void poll()
    {
        QWidget *modal = QApplication::activePopupWidget();
        if (!modal)
            modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last || modal->inherits("QProgressDialog") ||
            modal->inherits("BusyWidget"))
            return;
        m_last = modal;
        if (m_answers.isEmpty()) {
            ++m_unexpected;
            modal->close();
            return;
        }
        ++m_answered;
        // From a timer of its own: this one is not called again while its call runs, and the
        // answer may open the next dialog.
        QTimer::singleShot(0, this,
                           [answer = m_answers.takeFirst(), modal = QPointer<QWidget>(modal)] {
                               if (modal)
                                   answer(modal);
                           });
    }

    QList<Answer> m_answers;
    QTimer m_timer;
    QPointer<QWidget> m_last;
    int m_answered = 0;
    int m_unexpected = 0;
};

// Chooses the menu entry with the text; fails when it is missing or disabled.
inline ModalScript::Answer ChooseMenu(const QString &text, bool *enabled = nullptr)
{
    return [text, enabled](QWidget *widget) {
        auto *menu = qobject_cast<QMenu *>(widget);
        ASSERT_NE(menu, nullptr);
        for (QAction *action : menu->actions()) {
            if (action->text() != text)
                continue;
            if (enabled)
                *enabled = action->isEnabled();
            if (action->isEnabled()) {
                menu->close();
                action->trigger();
            } else {
                menu->close();
            }
            return;
        }
        menu->close();
        ADD_FAILURE() << "no menu entry " << qPrintable(text);
    };
}

// Answers every text with its translation context, so a test sees where a text was looked up;
// it leaves the application when it is destroyed.
class BrowserContextTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return QString::fromLatin1(context) + QLatin1Char('|') + QString::fromUtf8(sourceText);
    }
};

// Writes a screenshot of the widget to the test's output folder.
inline void Screenshot(QWidget *widget, const QString &name)
{
    if (widget)
        Testing::SaveScreenshot(*widget, QStringLiteral("BrowsersTests"), name);
}

// The peer process, started once for the test executable.
struct Peer
{
    QProcess process;
    int backendPort = 0;
    int storagePort = 0;

    // The next "<path>=<value>" line about the path; empty after the time-out.
    QString nextValueOf(const QString &path, int timeoutMs = 10000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            const QString line = Testing::ReadChildLine(process, int(timeoutMs - timer.elapsed()));
            if (line.startsWith(path + QLatin1Char('=')))
                return line.mid(path.size() + 1);
        }
        return QString();
    }
};

inline std::unique_ptr<Peer> &PeerHolder()
{
    static std::unique_ptr<Peer> peer;
    return peer;
}

inline Peer &RunningPeer()
{
    std::unique_ptr<Peer> &peer = PeerHolder();
    if (!peer) {
        peer = std::make_unique<Peer>();
        Testing::StartChild(peer->process, Testing::RepositoryPeerChildName());
        const QStringList ports = Testing::ReadChildLine(peer->process, 30000).split(' ');
        if (ports.size() == 2) {
            peer->backendPort = ports.at(0).toInt();
            peer->storagePort = ports.at(1).toInt();
        }
    }
    return *peer;
}

// Ends the peer; called after the last case, while the application object still exists.
inline void StopPeer()
{
    std::unique_ptr<Peer> &peer = PeerHolder();
    if (!peer)
        return;
    peer->process.kill();
    peer->process.waitForFinished(5000);
    peer.reset();
}

} // namespace BrowsersTests
