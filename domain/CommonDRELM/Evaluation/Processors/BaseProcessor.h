#pragma once

#include <CommonDRELM/Evaluation/Processors/ProcessorFailureReport.h>
#include <Utilities/GuiContextVisitor.h>

#include <Bramlet/AppData/AppDataTypes.h>

#include <QHash>
#include <QVariant>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}
namespace Utilities {
class DataEntryMonitor;
}

namespace CommonDRELM::Evaluation::Processors {

// The specification under which a processor adds its result entry: classification, name,
// category type (custom), category detail, persistence and the single-element flag.
QHash<QString, QVariant> ResultEntrySpecification(
    const QString &classification, const QString &name, const QString &categoryDetail,
    const Bramlet::AppData::PersistenceType &persistence, const bool &singleElement);

// Common base of all processors: the device context and the result entry, watched by a monitor.
class BaseProcessor
{
public:
    // True while the monitor holds the result entry.
    virtual bool isReady() const;
    Utilities::GuiContextVisitor getDeviceContext() const;
    QString getProcessorName() const;

protected:
    BaseProcessor(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
                  const QString &processorName);
    virtual ~BaseProcessor();

    virtual QString getEntryName() const = 0;
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> getEntry();
    std::shared_ptr<const Bramlet::AppData::Interfaces::DataEntryInterface> getEntry() const;

    // Finds or adds the result entry of the class and starts watching it; isReady().
    template<typename Entry>
    bool initializeEntry(const QString &storageName, const QString &classification,
                         const Bramlet::AppData::PersistenceType &persistence,
                         const bool &singleElement)
    {
        return initializeEntry(storageName, classification,
                               Entry::Category() + QLatin1Char('_') + Entry::Version(), persistence,
                               singleElement);
    }
    // Appends the value as a parsed element, waiting only for the creation of the entry's first
    // element; failures are not looked at.
    void publish(const quint64 &timeStamp, const QVariant &value);
    // Inside the handler of a failed evaluation: logs it, rate-limited (ProcessorFailureReport).
    void reportFailure(const QString &where);

private:
    bool initializeEntry(const QString &storageName, const QString &classification,
                         const QString &categoryDetail,
                         const Bramlet::AppData::PersistenceType &persistence,
                         const bool &singleElement);

    Utilities::GuiContextVisitor m_deviceContext;
    QString m_processorName;
    QString m_lastClassification;
    std::shared_ptr<Utilities::DataEntryMonitor> m_entryMonitor;
    ProcessorFailureReport m_failures;
};

} // namespace CommonDRELM::Evaluation::Processors
