#pragma once

#include <Shared/Export.h>

#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>

namespace Utilities::Diagrams::SeriesDataProvider::utils {

// The bookkeeping every data provider shares, over the provider interface it implements: the
// source name, the options, whether it ever refreshes and the one receiver a series registered.
// A copy notifies the same receiver. No lock: the options are set before the provider is shared
// and the receiver while the series is built.
template<typename Interface> class QUENBY_INTERFACE SeriesDataProviderBase : public Interface
{
public:
    SeriesDataProviderBase(const SeriesDataProviderBase &other) = default;
    SeriesDataProviderBase &operator=(const SeriesDataProviderBase &other) = default;
    ~SeriesDataProviderBase() override = default;

    QString getSource() const override { return m_source; }
    QMap<QString, QVariant> getOptions() const override { return m_options; }

protected:
    SeriesDataProviderBase(const QString &source, const bool &hasRefreshSignal)
        : m_source(source), m_hasRefreshSignal(hasRefreshSignal)
    {}

    // Providers call it first thing in initializeProvider.
    void setOptions(const QMap<QString, QVariant> &options) { m_options = options; }
    // Calls the receiver, if any, in the calling thread.
    void triggerRefresh() const
    {
        if (m_receiver)
            m_receiver();
    }

private:
    bool hasRefreshSignal() const override { return m_hasRefreshSignal; }
    // Refused without a refresh signal; otherwise the receiver replaces the one held (an empty
    // one clears it).
    bool registerRefreshSignalReceiver(const std::function<void()> &receiver) override
    {
        if (!m_hasRefreshSignal)
            return false;
        m_receiver = receiver;
        return true;
    }

    QString m_source;
    QMap<QString, QVariant> m_options;
    bool m_hasRefreshSignal;
    std::function<void()> m_receiver;
};

} // namespace Utilities::Diagrams::SeriesDataProvider::utils
