#pragma once

#include <CommonDRELM/Recording/RecorderWorkerInterface.h>

#include <QMutex>
#include <QPointer>
#include <QVector>

namespace CommonDRELM::Recording {

// Hands a PD device's live data to every recorder worker registered with it. Workers are held
// by weak references; a destroyed worker is passed over and forgotten.
class RecorderWorkerConsumer : public QObject
{
    Q_OBJECT

public:
    explicit RecorderWorkerConsumer(QObject *parent = nullptr);
    ~RecorderWorkerConsumer() override;

    void addRecorderWorker(QPointer<RecorderWorkerInterface> worker);
    void addPeriodBlock(int channel, DataEntryPtr block);
    void addVoltageScope(DataEntryPtr scope);

private:
    // Devices deliver from their monitors' threads.
    mutable QMutex m_mutex;
    QVector<QPointer<RecorderWorkerInterface>> m_workers;
};

} // namespace CommonDRELM::Recording
