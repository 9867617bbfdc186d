#pragma once

#include <CommonDRELM/DataEntry.h>
#include <QObject>

namespace CommonDRELM::Recording {

// What a PD recorder takes from its device: new period blocks of a channel and new voltage
// scopes of the device. Called in the device's thread; an implementation only queues them.
class RecorderWorkerInterface : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void addPeriodBlock(const int &channelIndex, const DataEntryPtr &element) = 0;
    virtual void addVoltageScope(const DataEntryPtr &element) = 0;
};

} // namespace CommonDRELM::Recording
