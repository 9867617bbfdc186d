#include "AppConfigTestSupport.h"

#include <Bramlet/AppConfig/Attributes/AttributeReference.h>
#include <Bramlet/AppConfig/Backends/Backend.h>
#include <Bramlet/AppConfig/Backends/BackendReference.h>
#include <Bramlet/AppConfig/ManagedRepository.h>

#include <QReadWriteLock>

#include <chrono>
#include <future>
#include <thread>

using Bramlet::Notification::PostCreate;
using Bramlet::Notification::PostUpdate;

namespace {

// Records whether the repository lock became free while a write ran on the task's thread (the
// task may start before the writer let go of the lock).
class ManagedRepositoryLockProbe
    : public Bramlet::AppConfig::Interfaces::CustomAttributeDataInterface
{
public:
    explicit ManagedRepositoryLockProbe(QReadWriteLock *lock) : m_lock(lock) {}

    bool read(const QVariant &stored, QVariant &value) const override
    {
        value = stored;
        return true;
    }
    bool write(QVariant &stored, const QVariant &value) const override
    {
        const bool free = m_lock->tryLockForRead(10000);
        if (free)
            m_lock->unlock();
        freeDuringWrite.storeRelease(free ? 1 : 0);
        stored = value;
        return true;
    }

    mutable QAtomicInt freeDuringWrite{-1};

private:
    QReadWriteLock *const m_lock;
};

} // namespace

class ManagedRepositoryCalls : public AppConfigTests::BackendFixture
{
protected:
    void SetUp() override
    {
        BackendFixture::SetUp();
        m_managed =
            std::make_shared<Bramlet::AppConfig::ManagedRepository>(m_localization, &m_lock);
    }

    QReadWriteLock m_lock{QReadWriteLock::Recursive};
    const std::shared_ptr<AppConfigTests::TestLocalization> m_localization =
        std::make_shared<AppConfigTests::TestLocalization>(
            QLocale(QLocale::German, QLocale::Germany), QList<QLocale>());
    std::shared_ptr<Bramlet::AppConfig::ManagedRepository> m_managed;
};

TEST_F(ManagedRepositoryCalls, AttributesComeAsReferencesThatReadThroughTheLocalization)
{
    ASSERT_TRUE(
        manipulation()->createAttribute(QStringLiteral("n"), QStringLiteral("1,5"), PostCreate, 3));
    ASSERT_TRUE(
        manipulation()->createAttribute(QStringLiteral("empty"), QVariant(), PostCreate, 3));
    const auto managedQuery = m_managed->getAttributesQueryInterface();

    const auto attribute = managedQuery->getAttribute(QStringLiteral("n"));
    ASSERT_TRUE(attribute);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<Bramlet::AppConfig::Attributes::AttributeReference>(attribute));
    EXPECT_EQ(attribute->getPath(), QStringLiteral("n"));
    EXPECT_FALSE(managedQuery->getAttribute(QStringLiteral("missing")));
    for (const auto &found : managedQuery->queryAttributes(QStringLiteral("*")))
        EXPECT_TRUE(
            std::dynamic_pointer_cast<Bramlet::AppConfig::Attributes::AttributeReference>(found));

    QVariant number;
    EXPECT_TRUE(managedQuery->readAttributeValue(QStringLiteral("n"), number, QMetaType::Double));
    EXPECT_DOUBLE_EQ(number.toDouble(), 1.5);
    QVariant plain;
    EXPECT_FALSE(query()->readAttributeValue(QStringLiteral("n"), plain, QMetaType::Double));

    // Without a validity check first, an invalid value reads as it is.
    QVariant empty;
    EXPECT_TRUE(managedQuery->readAttributeValue(QStringLiteral("empty"), empty, 0));
    EXPECT_FALSE(query()->readAttributeValue(QStringLiteral("empty"), empty, 0));
}

TEST_F(ManagedRepositoryCalls, AWriterWaitsWithTheLockReleased)
{
    const auto probe = std::make_shared<ManagedRepositoryLockProbe>(&m_lock);
    const auto managedChanges = m_managed->getAttributesManipulationInterface();
    ASSERT_TRUE(
        managedChanges->createCustomAttribute(QStringLiteral("probe"), 0, probe, PostCreate, 3));
    EXPECT_EQ(managedChanges->writeAttributeValue(QStringLiteral("probe"), 5, PostUpdate),
              Bramlet::Notification::UpdateSucceeded);
    EXPECT_EQ(probe->freeDuringWrite.loadAcquire(), 1);

    // The lock is recursive: a thread that holds it may call in again.
    QWriteLocker locker(&m_lock);
    EXPECT_TRUE(managedChanges->createAttribute(QStringLiteral("nested"), 1, PostCreate, 3));
    EXPECT_EQ(managedChanges->writeAttributeValue(QStringLiteral("nested"), 2, PostUpdate),
              Bramlet::Notification::UpdateSucceeded);
}

// Creates and writes of existing attributes change nothing while they start: another thread's
// reading does not hold them up, and what they store is there when they return.
TEST_F(ManagedRepositoryCalls, ChangesStartWhileAnotherThreadReads)
{
    const auto managedChanges = m_managed->getAttributesManipulationInterface();
    const auto managedQuery = m_managed->getAttributesQueryInterface();
    ASSERT_TRUE(managedChanges->createAttribute(QStringLiteral("w"), 0, PostCreate, 3));
    ASSERT_TRUE(managedChanges->createAttribute(QStringLiteral("r"), 0, PostCreate, 1));

    std::promise<void> held;
    std::promise<void> letGo;
    std::thread reader([&] {
        QReadLocker locker(&m_lock);
        held.set_value();
        letGo.get_future().wait();
    });
    held.get_future().wait();

    struct Change
    {
        const char *name;
        std::function<bool()> run;
        QString path;
        int expected;
    };
    const QList<Change> changes = {
        {"write",
         [&] {
             return managedChanges->writeAttributeValue(QStringLiteral("w"), 1, PostUpdate) ==
                    Bramlet::Notification::UpdateSucceeded;
         },
         QStringLiteral("w"), 1},
        {"write to an earlier point",
         [&] {
             return managedChanges->writeAttributeValue(QStringLiteral("w"), 2,
                                                        Bramlet::Notification::PreUpdate) ==
                    Bramlet::Notification::UpdateSucceeded;
         },
         QStringLiteral("w"), 2},
        {"create of an existing read-only attribute",
         [&] { return managedChanges->createAttribute(QStringLiteral("r"), 3, PostCreate, 1); },
         QStringLiteral("r"), 3},
        {"create of a new attribute",
         [&] { return managedChanges->createAttribute(QStringLiteral("n"), 4, PostCreate, 3); },
         QStringLiteral("n"), 4},
    };
    std::vector<bool> done;
    auto changing = std::async(std::launch::async, [&] {
        for (const auto &change : changes)
            done.push_back(change.run());
    });
    const bool returned = changing.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    letGo.set_value();
    reader.join();
    changing.wait();
    EXPECT_TRUE(returned);
    ASSERT_EQ(done.size(), size_t(changes.size()));
    for (int i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(changes[i].name);
        EXPECT_TRUE(done[i]);
        QVariant value;
        EXPECT_TRUE(managedQuery->readAttributeValue(changes[i].path, value, QMetaType::Int));
        if (i + 1 == changes.size() || changes[i + 1].path != changes[i].path)
            EXPECT_EQ(value.toInt(), changes[i].expected);
    }
}

TEST_F(ManagedRepositoryCalls, BackendsComeAsReferences)
{
    const auto managedBackends = m_managed->getBackendInterface();
    ASSERT_TRUE(managedBackends->createBackend(QStringLiteral("memory"), QStringLiteral("cfg"), {},
                                               PostCreate));
    const auto backend = managedBackends->getBackend(QStringLiteral("cfg"));
    ASSERT_TRUE(backend);
    EXPECT_TRUE(std::dynamic_pointer_cast<Bramlet::AppConfig::Backends::BackendReference>(backend));
    EXPECT_EQ(backend->getName(), QStringLiteral("cfg"));
    EXPECT_EQ(managedBackends->getBackendNames(), QStringList{QStringLiteral("cfg")});
    EXPECT_FALSE(managedBackends->getBackend(QStringLiteral("other")));
    EXPECT_EQ(m_managed->getBackendTypes(), provider()->getBackendTypes());
    EXPECT_TRUE(m_managed->getNotificationInterface());
    EXPECT_TRUE(m_managed->getAttributeValidationInterface());
}

TEST_F(ManagedRepositoryCalls, AfterAResetHeldInterfacesRefuseChanges)
{
    AppConfigTests::RepositoryProvider::NodePtr holder;
    provider()->initialize(holder, true);
    const auto managedChanges = m_managed->getAttributesManipulationInterface();
    EXPECT_EQ(managedChanges->writeAttributeValue(QStringLiteral("x"), 1, PostUpdate),
              Bramlet::Notification::UpdateNotProcessed);
    EXPECT_FALSE(managedChanges->createAttribute(QStringLiteral("x"), 1, PostCreate, 3));
    EXPECT_FALSE(m_managed->getBackendInterface()->createBackend(
        QStringLiteral("memory"), QStringLiteral("cfg"), {}, PostCreate));
}
