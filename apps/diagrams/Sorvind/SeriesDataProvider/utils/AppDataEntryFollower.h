#pragma once

#include <Utilities/DataEntryMonitor.h>

#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
}

namespace SeriesDataProvider::utils {

// The current element of the data-repository entry that the options "classification" and "name"
// name, for the providers that show an entry's newest element: it starts as the newest element
// and becomes every element added to the entry.
class AppDataEntryFollower
{
public:
    using ElementConstPtr =
        std::shared_ptr<const Bramlet::AppData::Interfaces::DataElementInterface>;

    AppDataEntryFollower();
    ~AppDataEntryFollower();

    // Stops following and drops the current element.
    void stop();
    // Follows the entry; its newest element (only active ones when asked) becomes the current one.
    // False, following nothing, when the classification or the name is empty.
    bool follow(const QMap<QString, QVariant> &options, const bool &activeElementsOnly);
    // Reports the uuids of added and updated elements as its signals.
    Utilities::DataEntryMonitor *getMonitor() const;

    ElementConstPtr getCurrent() const;
    // The current element's time stamp, 0 without one.
    quint64 getTimeStamp() const;
    bool isCurrent(const QString &uuid) const;
    // An added element becomes the current one; false when it is the current one already or the
    // entry does not hold it.
    bool takeNewElement(const QString &uuid);
    // The current element's parsed value; null, with the warning (text followed by the uuid), when
    // it has none.
    std::shared_ptr<QVariant> getParsedData(const char *warning) const;

private:
    ElementConstPtr m_current;
    std::shared_ptr<Utilities::DataEntryMonitor> m_monitor;
};

} // namespace SeriesDataProvider::utils
