#pragma once

#include <Shared/Export.h>

#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace Shared::Diagrams::Interfaces {

// The source of a series' data, created by name from the data-provider repository and set up
// with the options of the series' data specification.
class QUENBY_EXPORT SeriesDataProviderInterface
{
public:
    SeriesDataProviderInterface();
    SeriesDataProviderInterface(const SeriesDataProviderInterface &other);
    SeriesDataProviderInterface &operator=(const SeriesDataProviderInterface &other);

    // False when the options are unusable.
    virtual bool initializeProvider(const QMap<QString, QVariant> &options) = 0;
    // The provider name it was created under.
    virtual QString getSource() const = 0;
    virtual QMap<QString, QVariant> getOptions() const = 0;
    virtual bool isValid() const = 0;
    // A series reloads when this differs from the stamp of its last load.
    virtual quint64 getLastDataTimeStamp() const = 0;
    // Whether the provider announces new data itself; only the series asks.
    virtual bool hasRefreshSignal() const = 0;
    // The one receiver the provider calls on new data (the last one wins, from any thread);
    // false without a refresh signal.
    virtual bool registerRefreshSignalReceiver(const std::function<void()> &receiver) = 0;

protected:
    virtual ~SeriesDataProviderInterface() = 0;
};

using SeriesDataProviderInterfacePtr = std::shared_ptr<SeriesDataProviderInterface>;
using SeriesDataProviderInterfaceConstPtr = std::shared_ptr<const SeriesDataProviderInterface>;

} // namespace Shared::Diagrams::Interfaces
