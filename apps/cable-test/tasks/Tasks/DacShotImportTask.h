#pragma once

#include <Utilities/AttributeWrapper.h>
#include <Utilities/GuiContextVisitor.h>
#include <Utilities/NotificationWrapper.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QSet>

namespace Tasks {

// Answers import requests written to "dac/import/load": each request imports the shot file
// pairs of a folder into a storage by a worker on a low-priority thread of its own; the
// progress of all running imports is published as one JSON document at "dac/import/progress".
class DacShotImportTask : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT
    Q_INTERFACES(Utilities::GuiContextVisitor)

public:
    explicit DacShotImportTask(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    // Ends running imports after their current file and waits for their threads.
    ~DacShotImportTask() override;

public Q_SLOTS:
    void onImportRequest(const QJsonDocument &request);
    void onWorkerProgress(const QString &id, int value, int total);
    void onWorkerFinished(const QString &id);

private:
    void importShotsForTestFromPath(const QString &storageName, const QString &testUuid,
                                    const QString &sourcePath);
    // Called under the progress lock.
    void publishProgress();

    Utilities::NotificationWrapper requestWrapper;
    Utilities::AttributeWrapper progressAttribute;
    QJsonObject progressDocument;
    QMutex progressLock;
    QMutex testLock;
    QSet<QString> testsBeingImported;
};

} // namespace Tasks
