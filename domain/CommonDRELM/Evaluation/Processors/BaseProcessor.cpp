/*
 * Gives the processors their common handling of a result entry. A derived constructor calls
 * initializeEntry(), which finds or adds the entry and sets the monitor on it; from then on
 * isReady() and publish() ask the monitor for the entry at each call instead of keeping a pointer
 * of their own. The destructors of the two abstract processor interfaces are defined here as well.
 */
#include "CommonDRELM/Evaluation/Processors/BaseProcessor.h"

#include <CommonDRELM/Evaluation/Processors/AbstractDeviceProcessor.h>
#include <CommonDRELM/Evaluation/Processors/AbstractSingleChannelProcessor.h>

#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

namespace CommonDRELM::Evaluation::Processors {

// Protected in the class, so nobody can delete a processor through this interface. A shared
// pointer to it has to be made from the concrete type, whose deleter it then keeps.
AbstractSingleChannelProcessor::~AbstractSingleChannelProcessor() = default;

AbstractDeviceProcessor::AbstractDeviceProcessor() : QObject(nullptr)
{}

AbstractDeviceProcessor::~AbstractDeviceProcessor() = default;

QHash<QString, QVariant> ResultEntrySpecification(
    const QString &classification, const QString &name, const QString &categoryDetail,
    const Bramlet::AppData::PersistenceType &persistence, const bool &singleElement)
{
    return {{QStringLiteral("classification"), classification},
            {QStringLiteral("name"), name},
            {QStringLiteral("category_type"), QVariant::fromValue(Bramlet::AppData::Custom)},
            {QStringLiteral("category_detail"), categoryDetail},
            {QStringLiteral("persistence"), QVariant::fromValue(persistence)},
            {QStringLiteral("single_element"), singleElement}};
}

BaseProcessor::BaseProcessor(const Shared::GuiContexts::ReaderInterface::ConstPtr &deviceContext,
                             const QString &processorName)
    : m_deviceContext(deviceContext)
    , m_processorName(processorName)
    , m_entryMonitor(std::make_shared<Utilities::DataEntryMonitor>(processorName))
{}

BaseProcessor::~BaseProcessor() = default;

bool BaseProcessor::isReady() const
{
    // A shared pointer does not pass constness on to its object, so as_const is needed to reach
    // the monitor's const access.
    return std::as_const(*m_entryMonitor).getEntry() != nullptr;
}

Utilities::GuiContextVisitor BaseProcessor::getDeviceContext() const
{
    return m_deviceContext;
}

QString BaseProcessor::getProcessorName() const
{
    return m_processorName;
}

std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> BaseProcessor::getEntry()
{
    return m_entryMonitor->getEntry();
}

std::shared_ptr<const Bramlet::AppData::Interfaces::DataEntryInterface>
BaseProcessor::getEntry() const
{
    return std::as_const(*m_entryMonitor).getEntry();
}

void BaseProcessor::publish(const quint64 &timeStamp, const QVariant &value)
{
    const auto entry = getEntry();
    const auto manipulation = entry ? entry->getManipulationInterface() : nullptr;
    if (!manipulation)
        return;
    // Until its first element exists, a single-element entry with that creation under way takes
    // no append: the first result is created before the next one comes.
    const auto query = entry->getQueryInterface();
    // An entry with no elements gives PostCreate, one with an element or more gives
    // AnyCreatePoint. Without a query interface the value counts as a later one and the creation
    // is not waited for.
    const bool first = query && query->getNumberOfDataElements(Bramlet::AppData::AllElements) == 0;
    manipulation->appendDataElement(timeStamp, Bramlet::AppData::parsed, value,
                                    first ? Bramlet::Notification::PostCreate
                                          : Bramlet::Notification::AnyCreatePoint);
}

// An entry already present under the classification and name is used as it is; storage name,
// category detail, persistence and the single-element flag count only when the entry is added.
// Without application data nothing is added, but the monitor is still set up, and the result tells
// whether it holds an entry at this moment.
bool BaseProcessor::initializeEntry(const QString &storageName, const QString &classification,
                                    const QString &categoryDetail,
                                    const Bramlet::AppData::PersistenceType &persistence,
                                    const bool &singleElement)
{
    // Pure virtual in this class, so this method must not be called from the BaseProcessor
    // constructor; in a derived constructor the call reaches the override of that class or of its
    // bases.
    const QString name = getEntryName();
    m_lastClassification = classification;
    const auto appData = m_deviceContext.getAppData();
    if (appData) {
        const auto entries = appData->getDataEntryInterface();
        if (!entries->getDataEntryByName(classification, name))
            entries->addDataEntryExtended(
                storageName, ResultEntrySpecification(classification, name, categoryDetail,
                                                      persistence, singleElement));
    }
    m_entryMonitor->initializeEntryMonitor(classification, name,
                                           Utilities::DataEntryMonitor::Callback());
    return isReady();
}

void BaseProcessor::reportFailure(const QString &where)
{
    m_failures.report(where, getEntryName());
}

} // namespace CommonDRELM::Evaluation::Processors
