#pragma once

#include "Framework/FrameworkCore.h"

#include <Utilities/NotificationWrapper.h>

#include "Testing/Attributes.h"
#include "Testing/Helpers.h"
#include "Testing/Repositories.h"
#include "Testing/StoragePlugin.h"

#include <QAtomicInt>

#include <type_traits>

namespace BindingsTests {

using FrameworkTests::FrameworkCoreLoaded;

using Testing::AppConfig;

// A path of its own for each use, so that the cases of one process never meet.
inline QString UniquePath(const QString &name)
{
    return QStringLiteral("bindings_tests.") + Testing::UniqueName(name);
}

// Runs a change of the attribute (a creation or an update) and returns once the core has
// dispatched its report: watchers made afterwards never hear of it, and the report of a later
// change is dispatched after it.
inline bool Settled(const QString &path, const std::function<bool()> &create)
{
    Utilities::NotificationWrapper witness(path, true, true);
    QAtomicInt reported;
    QObject::connect(
        &witness, &Utilities::NotificationWrapper::updateSuccessful, &witness,
        [&reported] { reported.storeRelease(1); }, Qt::DirectConnection);
    return create() && Testing::WaitUntil([&] { return reported.loadAcquire() == 1; });
}

inline bool CreateAttribute(const QString &path, const QVariant &value)
{
    return Settled(path, [&] { return Testing::CreateAttribute(AppConfig(), path, value); });
}

// Waits until the value is stored.
inline Bramlet::Notification::UpdateResult WriteAttribute(const QString &path,
                                                          const QVariant &value)
{
    return AppConfig()->getAttributesManipulationInterface()->writeAttributeValue(
        path, value, Bramlet::Notification::PostUpdate);
}

inline bool DeleteAttribute(const QString &path)
{
    return AppConfig()->getAttributesManipulationInterface()->deleteAttribute(
        path, Bramlet::Notification::PostDelete);
}

// The stored value; invalid when the attribute is missing.
inline QVariant ReadAttribute(const QString &path)
{
    return Testing::ReadAttribute(AppConfig(), path);
}

// Records the arguments of a signal in the test's thread, whatever thread emits it (a signal
// spy would record on the emitting pool thread while the test reads).
class Recorder : public QObject
{
public:
    template<typename Sender, typename... Args>
    Recorder(const Sender *sender, void (Sender::*signal)(Args...) const)
    {
        connect(sender, signal, this, [this](Args... args) { record(args...); });
    }
    template<typename Sender, typename... Args>
    Recorder(const Sender *sender, void (Sender::*signal)(Args...))
    {
        connect(sender, signal, this, [this](Args... args) { record(args...); });
    }

    int count() const { return m_calls.size(); }
    bool isEmpty() const { return m_calls.isEmpty(); }
    QVariantList at(int index) const { return m_calls.at(index); }
    QList<QVariantList> calls() const { return m_calls; }

private:
    template<typename... Args> void record(const Args &...args)
    {
        m_calls.append(QVariantList{QVariant::fromValue(std::decay_t<Args>(args))...});
    }

    QList<QVariantList> m_calls;
};

// An attribute whose writes are all refused.
class RefusingAttributeData : public Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface
{
public:
    bool read(const QVariant &stored, QVariant &value) const override
    {
        value = stored;
        return true;
    }
    bool write(QVariant &, const QVariant &) const override { return false; }
};

inline bool
CreateCustomAttribute(const QString &path, const QVariant &value,
                      const Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface::Ptr &data)
{
    return Settled(path, [&] {
        return AppConfig()->getAttributesManipulationInterface()->createCustomAttribute(
            path, value, data, Bramlet::Notification::PostCreate,
            Bramlet::AppConfig::ReadWriteAccess);
    });
}

inline bool CreateRefusingAttribute(const QString &path, const QVariant &value)
{
    return CreateCustomAttribute(path, value, std::make_shared<RefusingAttributeData>());
}

inline ::testing::AssertionResult SqliteStoragesLoaded()
{
    if (Testing::LoadSqliteStoragePlugin())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the storage plug-in (Lindquar) could not be loaded";
}

} // namespace BindingsTests
