#include "SeriesDataProvider/utils/CurveProviderSupport.h"

#include <SeriesDataProvider/utils/StringOption.h>

#include <Shared/Logging/Log.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>

#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

namespace SeriesDataProvider::utils {

quint64 NextPublishedStamp()
{
    // 0 is the stamp of a thread that read nothing yet.
    static std::atomic<quint64> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

double MicrosecondsPerSample(const double &sampleRate)
{
    return 1000000.0 / (sampleRate > 0.0 ? sampleRate : cDefaultSampleRate);
}

double MicrosecondsPerSample(const CommonDRELM::DataEntry &entry,
                             const CommonDRELM::EntryPropertyKey<double> &sampleRate)
{
    double rate = cDefaultSampleRate;
    ReadEntryDouble(entry, sampleRate.name(), rate);
    return MicrosecondsPerSample(rate);
}

double GetNumberOption(const CurveProvider &provider, const QString &key)
{
    bool ok = false;
    const double value = provider.getOptions().value(key).toDouble(&ok);
    return ok ? value : 0.0;
}

bool GetBoolOption(const CurveProvider &provider, const QString &key)
{
    const QVariant value = provider.getOptions().value(key);
    return value.canConvert<bool>() && value.toBool();
}

bool ReadConfigurationValue(const QString &path, QVariant &value)
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    return repository && !path.isEmpty() &&
           repository->getAttributesQueryInterface()->readAttributeValue(path, value, 0);
}

bool ConfigurationAttributeExists(const QString &path)
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    return repository && !path.isEmpty() &&
           repository->getAttributesQueryInterface()->getAttribute(path) != nullptr;
}

bool ReadEntryDouble(const CommonDRELM::DataEntry &entry, const QString &name, double &value)
{
    bool ok = false;
    const double read = entry.get(name).toDouble(&ok);
    if (ok)
        value = read;
    return ok;
}

ElementConstPtr NewestActiveElement(const Utilities::DataEntryMonitor &monitor)
{
    const auto entry = monitor.getEntry();
    if (!entry)
        return nullptr;
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    const auto elements = entry->getQueryInterface()->getDataElements(
        Bramlet::AppData::ActiveElements, Query::ConstPostProcessor(Query::TimeStampSorter()));
    return elements.isEmpty() ? nullptr : elements.last();
}

CommonDRELM::DataEntryConstPtr ElementDataEntry(const ElementConstPtr &element,
                                                const QString &providerName)
{
    if (!element)
        return nullptr;
    const std::shared_ptr<QVariant> value = element->getQueryInterface()->getParsedData();
    if (!value) {
        MODULE_LOG().warning() << providerName
                               << "::getDataSamples() retrieve nullptr data for element uuid="
                               << element->getUuid();
        return nullptr;
    }
    const auto entry = value->value<CommonDRELM::DataEntryConstPtr>();
    if (!entry)
        MODULE_LOG().warning() << providerName
                               << "::getDataSamples() retrieved invalid "
                                  "CommonDRELM::DataEntryConstPtr from "
                               << "element=" << element->getUuid();
    return entry;
}

DrawnElement::DrawnElement(const QString &monitorName)
    : m_monitor(std::make_shared<Utilities::DataEntryMonitor>(monitorName))
{}

void DrawnElement::stop()
{
    m_monitor->uninitializeEntryMonitor();
    m_current.reset();
}

void DrawnElement::follow(const QString &classification, const QString &name)
{
    m_monitor->initializeEntryMonitor(classification, name,
                                      Utilities::DataEntryMonitor::Callback());
}

void DrawnElement::takeNewest()
{
    if (const ElementConstPtr newest = NewestActiveElement(*m_monitor))
        m_current = newest;
}

bool DrawnElement::isCurrent(const QString &uuid) const
{
    return m_current && m_current->getUuid() == uuid;
}

quint64 DrawnElement::timeStamp() const
{
    return m_current ? m_current->getQueryInterface()->getTimestamp() : 0;
}

bool DrawnElement::takeAdded(const QString &uuid)
{
    if (isCurrent(uuid))
        return false;
    const ElementConstPtr element = std::as_const(*m_monitor).getElement(uuid);
    if (!element)
        return false;
    m_current = element;
    return true;
}

bool DrawnElement::takeUpdated(const QString &uuid)
{
    if (!m_current)
        m_current = std::as_const(*m_monitor).getElement(uuid);
    return isCurrent(uuid);
}

bool DrawnElement::select(const QString &uuid)
{
    if (isCurrent(uuid))
        return false;
    m_current = std::as_const(*m_monitor).getElement(uuid);
    return true;
}

void DrawnElement::disconnectSlots(QObject *receiver)
{
    QObject::disconnect(m_monitor.get(), nullptr, receiver, nullptr);
}

} // namespace SeriesDataProvider::utils
