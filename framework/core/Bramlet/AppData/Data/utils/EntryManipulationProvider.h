#pragma once

#include <Bramlet/AppData/Data/Elements/ElementUpdateData.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/Notification/Observer.h>

#include <QObject>

#include <memory>

namespace Bramlet::AppData::Data::Entries {
class Entry;
}

namespace Bramlet::AppData::Data::utils {

// Appends elements to an ordinary entry and reads, writes and activates them by index or uuid.
// Every change runs as an element task on the repository's pool. A full entry behaves as a
// ring: an append overwrites its oldest position.
class EntryManipulationProvider : public QObject, public Interfaces::DataEntryManipulationInterface
{
    Q_OBJECT
    Q_INTERFACES(Bramlet::AppData::Interfaces::DataEntryManipulationInterface)

public:
    // An append whose task has been started: the record shared with the task and the task's
    // observer (a create task for a new element, an update task for an overwrite).
    struct StartedAppend
    {
        std::shared_ptr<Elements::ElementInfo> info;
        // The uuid proposed for a new element, copied before the task started.
        QString proposedUuid;
        Notification::CreateObserver::Ptr created;
        Notification::UpdateObserver::Ptr overwritten;
        // The uuid and position of the element an overwrite takes, copied before its task
        // started.
        Elements::ElementInfo overwrittenElement;

        // A new record with a fresh braced uuid.
        static StartedAppend Prepare(const bool &indexRequested);
        // Waits as the point asks: the element's uuid (and index) on success, else empty. A call
        // that started no task fails also for the any-point. An overwrite answers with the
        // overwritten element at every point it waits for; a new element's caller released
        // before the task ended gets the proposed uuid and index 0.
        QString finish(const Notification::CreatePoint &point, quint64 *index) const;
    };

    explicit EntryManipulationProvider(Entries::Entry *entry);
    ~EntryManipulationProvider() override;

    QString appendDataElement(const quint64 &timestamp, const ElementDataType &type,
                              const QVariant &value, const Notification::CreatePoint &point,
                              quint64 *index = nullptr) override;
    bool changeDataElementActivationByUuid(const QString &uuid, const bool &active) override;
    bool changeDataElementActivationByIndex(const quint64 &index, const bool &active) override;
    bool readDataElementValueByUuid(const QString &uuid, QVariant &value) const override;
    bool writeDataElementValueByUuid(const QString &uuid, const ElementDataType &type,
                                     const QVariant &value) override;
    bool readDataElementValueByIndex(const quint64 &index, QVariant &value) const override;
    bool writeDataElementValueByIndex(const quint64 &index, const ElementDataType &type,
                                      const QVariant &value) override;

    // Whether the entry takes one more element (creations under way count); read without the
    // entry's lock.
    bool hasRoom() const;
    // Starts an elements create task for a new element; none when no task was started.
    Notification::CreateObserver::Ptr
    startNewElement(const quint64 &timestamp, const ElementDataType &type, const QVariant &value,
                    const std::shared_ptr<Elements::ElementInfo> &info,
                    const Notification::CreatePoint &point);
    // Starts an update task that overwrites the element at the entry's ring position; none when
    // the entry is full only because of creations under way. The element's uuid and position go
    // to overwritten before the task starts.
    Notification::UpdateObserver::Ptr
    startOverwrite(const quint64 &timestamp, const ElementDataType &type, const QVariant &value,
                   const std::shared_ptr<Elements::ElementInfo> &info,
                   const Notification::CreatePoint &point, Elements::ElementInfo &overwritten);

private:
    std::shared_ptr<Interfaces::DataElementInterface> findElement(const QString &uuid) const;
    std::shared_ptr<Interfaces::DataElementInterface> findElement(const quint64 &index) const;
    bool changeActivation(const std::shared_ptr<Interfaces::DataElementInterface> &element,
                          const bool &active);
    bool readValue(const std::shared_ptr<Interfaces::DataElementInterface> &element,
                   QVariant &value) const;
    bool writeValue(const std::shared_ptr<Interfaces::DataElementInterface> &element,
                    const ElementDataType &type, const QVariant &value);

    Entries::Entry *const m_entry;
};

} // namespace Bramlet::AppData::Data::utils
