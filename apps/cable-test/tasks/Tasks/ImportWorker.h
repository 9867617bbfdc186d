#pragma once

#include <QObject>
#include <QString>

#include <atomic>

namespace Tasks {

// Imports the ".tst"/".bin" pairs of one folder into a storage, in the thread it is moved to,
// and reports how many of the ".tst" files it has handled.
class ImportWorker : public QObject
{
    Q_OBJECT

public:
    ImportWorker(const QString &storageName, const QString &testUuid, const QString &sourcePath);
    ~ImportWorker() override;

    QString getId() const;

public Q_SLOTS:
    void start();
    // Ends the import after the current file. Safe from any thread: the import loop blocks the
    // worker's event loop, so a queued call would come too late.
    void cancel();

Q_SIGNALS:
    void progress(const QString &id, int value, int total);
    void finished(const QString &id);

private:
    bool isCancelled() const;

    const QString id;
    const QString storageName;
    const QString testUuid;
    const QString sourcePath;
    std::atomic<bool> cancelled{false};
};

} // namespace Tasks
