#pragma once

#include "BusyWidget.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>
#include <memory>

// Work of a page that may take long (a backend that answers slowly): it runs on the thread pool
// while the busy indicator shows, and its result comes back on the owner's thread. One at a
// time: a start while one runs is refused.
template<typename Result> class BusyTask
{
public:
    explicit BusyTask(QObject *owner) : m_owner(owner) {}
    BusyTask(const BusyTask &) = delete;
    BusyTask &operator=(const BusyTask &) = delete;
    // An owner going away drops the result; the work itself runs to its end.
    ~BusyTask() { delete m_watcher; }

    bool isRunning() const { return m_watcher != nullptr; }

    // The work holds what it needs by value. `done` runs once the indicator is gone.
    template<typename Work>
    bool start(const QString &status, Work work, std::function<void(const Result &)> done)
    {
        if (m_watcher)
            return false;
        m_busy = std::make_unique<BusyWidget>(nullptr);
        m_busy->setStatusText(status);
        m_busy->show();
        m_watcher = new QFutureWatcher<Result>(m_owner);
        QObject::connect(m_watcher, &QFutureWatcher<Result>::finished, m_owner,
                         [this, done = std::move(done)] {
                             const Result result = m_watcher->result();
                             m_watcher->deleteLater();
                             m_watcher = nullptr;
                             m_busy.reset();
                             done(result);
                         });
        m_watcher->setFuture(QtConcurrent::run(std::move(work)));
        return true;
    }

private:
    QObject *const m_owner;
    std::unique_ptr<BusyWidget> m_busy;
    QFutureWatcher<Result> *m_watcher = nullptr;
};
