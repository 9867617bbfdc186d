#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Export.h>

#include <Shared/Diagrams/Interfaces/SeriesDataProviderInterface.h>

#include <Utilities/DataEntryMonitor.h>

#include <QString>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
}

namespace CommonDRELM::SeriesDataProvider {

// The provider's option as text (empty when it is no text); the default without the key.
TRASTOR_EXPORT QString
GetStringOption(const Shared::Diagrams::Interfaces::SeriesDataProviderInterface &provider,
                const QString &key, const QString &defaultValue = QString());
// The text read as a number in each of the distinct locales in turn; the default, with ok
// false, when none reads it.
TRASTOR_EXPORT double ParseLocalizedDouble(const QString &text, const double &defaultValue,
                                           bool *ok = nullptr);

// The element a provider shows of the data entry its options name, with the entry's monitor:
// the newest active element at the start, then each added one.
class DisplayedElementFollower
{
public:
    using ElementConstPtr =
        std::shared_ptr<const Bramlet::AppData::Interfaces::DataElementInterface>;

    DisplayedElementFollower();
    ~DisplayedElementFollower();

    // Stops the monitor and drops the element.
    void stop();
    // Follows the entry of the option "uuid" when uuids are taken and the options hold that key,
    // else of "classification" and "name"; false, following nothing, when either is empty. The
    // entry need not exist yet.
    bool follow(const Shared::Diagrams::Interfaces::SeriesDataProviderInterface &provider,
                const bool &takeUuid);
    // The newest active element of the entry, if any, goes on display; true when one did.
    bool showNewestActiveElement();

    ElementConstPtr current() const;
    // The time stamp of the element on display, 0 without one.
    quint64 timeStamp() const;
    bool isCurrent(const QString &uuid) const;
    // An added element goes on display unless it is on display already or the entry does not
    // hold it; true when it went on display.
    bool showAddedElement(const QString &uuid);
    // Without an element on display, the updated one (if the entry holds it) goes on display.
    void adoptUpdatedElement(const QString &uuid);
    // Hands the uuids of added and updated elements to the receiver's slots, in its thread.
    template<typename Receiver>
    void connectSlots(Receiver *receiver, void (Receiver::*added)(const QString &),
                      void (Receiver::*updated)(const QString &))
    {
        QObject::connect(m_monitor.get(), &Utilities::DataEntryMonitor::elementAdded, receiver,
                         added, Qt::UniqueConnection);
        QObject::connect(m_monitor.get(), &Utilities::DataEntryMonitor::elementUpdated, receiver,
                         updated, Qt::UniqueConnection);
    }
    // The entry held by the element on display. Null, with a warning of the text and the
    // element's uuid, when the element has no value or its value is no entry.
    DataEntryConstPtr currentEntry(const char *noValueWarning, const char *noEntryWarning) const;

private:
    ElementConstPtr m_current;
    std::shared_ptr<Utilities::DataEntryMonitor> m_monitor;
};

} // namespace CommonDRELM::SeriesDataProvider
