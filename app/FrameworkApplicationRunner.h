#pragma once

#include "FrameworkApplication.h"
#include "FrameworkGuiCommandLineParser.h"

#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <functional>
#include <memory>
#include <thread>

class FrameworkGui;
class FrameworkGuiLauncher;
class FrameworkGuiSettingsLoader;
class TerminationSignals;

// Owns everything the start-up creates: run() takes the program from an empty process to a
// shown main window, and a watcher thread drives the ordered shut-down once the window is
// closed. The entry point keeps the runner for the whole process.
class FrameworkApplicationRunner
{
public:
    // Results of run() besides 0 (start-up complete, enter the event loop).
    static constexpr int LockTaken = 16;
    static constexpr int AboutAnswered = 22;

    FrameworkApplicationRunner(int &argc, char **argv);
    ~FrameworkApplicationRunner();
    FrameworkApplicationRunner(const FrameworkApplicationRunner &) = delete;
    FrameworkApplicationRunner &operator=(const FrameworkApplicationRunner &) = delete;

    int run();

    // How long the shut-down waits for each of its steps before it goes on without it.
    static constexpr int ShutdownStepTimeoutMs = 30000;

private:
    // A raw pointer whose object is released with deleteLater, also from another thread.
    template<typename T> class OwnerSlot
    {
    public:
        ~OwnerSlot() { reset(); }
        T *get() const { return m_object; }
        void set(T *object)
        {
            reset();
            m_object = object;
        }
        void reset()
        {
            if (m_object)
                m_object->deleteLater();
            m_object = nullptr;
        }

    private:
        T *m_object = nullptr;
    };

    void completeDirectoryLists();
    void loadPluginsAndWriteConfiguration();
    void restoreLanguage();
    void applyStyleSheets();
    void showMainWindow();
    // A termination signal closes the main window as its Close does, every question answered
    // with the button that closes.
    void closeOnTerminationSignals();

    void watchShutdown();
    // Waits under the shut-down mutex until done holds, the runner stops or the time is up (a
    // negative time waits without limit); whether done holds.
    bool waitFor(const std::function<bool()> &done, int timeoutMs);
    bool stopping();
    // Changes the shut-down state under its mutex and wakes the waiting watcher.
    void progress(const std::function<void()> &change);
    // Runs the function in the GUI thread and waits for it at most ShutdownStepTimeoutMs.
    bool runInGuiThread(const char *step, const std::function<void()> &function);

    // Held from the construction to the end of run(); only the GUI thread locks it for long.
    QMutex m_startupMutex;
    bool m_startupHeld = false;
    // Guards the flags below; handed to the main window, which holds it while it is destroyed.
    QMutex m_shutdownMutex;
    QWaitCondition m_shutdownProgress;
    bool m_closeAccepted = false;
    bool m_mainWindowDestroyed = false;
    bool m_executionsEnded = false;
    bool m_librariesUnloaded = false;
    int m_guiStepsStarted = 0;
    int m_guiStepsDone = 0;
    bool m_stopRequested = false;

    FrameworkApplication m_application;
    FrameworkGuiCommandLineParser m_commandLineParser;
    std::unique_ptr<TerminationSignals> m_terminationSignals;
    QString m_logFilterId;
    int m_exitCode = 0;
    std::thread m_shutdownWatcher;
    OwnerSlot<FrameworkGuiLauncher> m_launcher;
    OwnerSlot<FrameworkGuiSettingsLoader> m_settingsLoader;
    OwnerSlot<FrameworkGui> m_mainWindow;
};
