#pragma once

#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/Notification/Observer.h>
#include <Shared/Synchronization/SharedLockable.h>

namespace Bramlet::AppData::Data::Elements {
class Element;
}

namespace Bramlet::AppData::MemoryStrategy {
class MemoryStrategyWrapper;
}

namespace Bramlet::AppData::Data::utils {

// Changes an element through update tasks, loads its parsed value on demand and unloads it
// when the entry's memory strategy no longer keeps it. Lives in the application's main thread.
class ElementManipulationProvider
    : public Shared::Synchronization::SharedLockable<ElementManipulationProvider>,
      public Interfaces::DataElementManipulationInterface
{
    Q_OBJECT
    Q_INTERFACES(Bramlet::AppData::Interfaces::DataElementManipulationInterface)

public:
    explicit ElementManipulationProvider(Elements::Element *element);
    ~ElementManipulationProvider() override;

    bool setActive(const bool &active, const Notification::UpdatePoint &point) override;
    bool setTimestamp(const quint64 &timestamp, const Notification::UpdatePoint &point) override;
    bool setData(const ElementDataType &type, const QVariant &value,
                 const Notification::UpdatePoint &point) override;
    bool updateElement(const ElementDataType &type, const QVariant &value, const quint64 &timestamp,
                       const bool &active, const Notification::UpdatePoint &point) override;
    bool performCommand(const ElementCommand &command) override;

    // The same changes without waiting: each starts the update task and returns its observer,
    // or none when no task was started.
    Notification::UpdateObserver::Ptr startSetActive(const bool &active,
                                                     const Notification::UpdatePoint &point);
    Notification::UpdateObserver::Ptr startSetTimestamp(const quint64 &timestamp,
                                                        const Notification::UpdatePoint &point);
    Notification::UpdateObserver::Ptr startSetData(const ElementDataType &type,
                                                   const QVariant &value,
                                                   const Notification::UpdatePoint &point);
    Notification::UpdateObserver::Ptr
    startUpdateElement(const ElementDataType &type, const QVariant &value, const quint64 &timestamp,
                       const bool &active, const Notification::UpdatePoint &point);

    // Waits for the started update without time limit; true when it reported no error.
    static bool WaitForUpdate(const Notification::UpdateObserver::Ptr &observer);

    // The Load command, from the given raw bytes, or from the storage without them.
    bool load(const QByteArray *raw);
    // Makes the parsed value from the raw data; the loading step of Load.
    bool parseRawData(const QByteArray &raw);
    // Follows the wrapper's invalidated() while the element lives; an element without a
    // storage has nothing to follow it for.
    bool
    connectToStrategyWrapper(const std::shared_ptr<MemoryStrategy::MemoryStrategyWrapper> &wrapper);
    // Stops following the wrapper. Called under the element's data lock, as the connect is.
    void disconnectFromStrategyWrapper();

public Q_SLOTS:
    QString getId() const override;
    void onMemoryStrategyInvalidated();

Q_SIGNALS:
    void dataLoaded();
    void dataUnloaded();

private:
    Notification::UpdateObserver::Ptr startUpdate(const QVariant &changes,
                                                  const Notification::UpdatePoint &point);

    Elements::Element *const m_element;
    QMetaObject::Connection m_strategyConnection;
};

} // namespace Bramlet::AppData::Data::utils
