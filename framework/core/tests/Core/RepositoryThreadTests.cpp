#include <Bramlet/AppConfig/utils/RepositoryProvider.h>
#include <Bramlet/Core/RepositoryHierarchyThreadProvider.h>

#include <Shared/Hierarchy/HierarchyNode.h>

#include "Testing/ChildProcess.h"
#include "Testing/Helpers.h"

#include <QAtomicPointer>
#include <QCoreApplication>
#include <QMetaObject>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

// A link of a chain of objects in the repository thread: its deletion defers the deletion of
// the next link; the last link tells whether the thread still served events as it went.
class RepositoryThreadChainLink : public QObject
{
public:
    explicit RepositoryThreadChainLink(QObject *next) : m_next(next) {}
    ~RepositoryThreadChainLink() override
    {
        if (m_next) {
            m_next->deleteLater();
            return;
        }
        std::fputs(QThread::currentThread()->isRunning() ? "deleted while serving events\n"
                                                         : "deleted as the thread ended\n",
                   stdout);
        std::fflush(stdout);
    }

private:
    QObject *const m_next;
};

QAtomicPointer<QObject> repositoryThreadChainHead;

// Runs as the application object goes, just before the repository thread is told to end.
void RepositoryThreadDeleteChainAtExit()
{
    if (QObject *const head = repositoryThreadChainHead.fetchAndStoreOrdered(nullptr))
        head->deleteLater();
}

// Starts deleting a chain of 32 links as the application object goes.
const Testing::ChildMainRegistration
    RepositoryThreadChainChild("repository-thread-chain-child", [](const QStringList &) {
        QThread *const thread =
            Bramlet::Core::RepositoryHierarchyThreadProvider::getInstance()->getThread();
        QObject *link = nullptr;
        for (int i = 0; i < 32; ++i) {
            link = new RepositoryThreadChainLink(link);
            link->moveToThread(thread);
        }
        repositoryThreadChainHead.storeRelease(link);
        // Registered after the thread's own routine, so run before it.
        qAddPostRoutine(&RepositoryThreadDeleteChainAtExit);
        return 0;
    });

// This executable loads the library before its application object exists.
TEST(RepositoryThread, LoadingTheLibraryRunsNoEventLoopBeforeTheApplicationExists)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_list_tests"),
                   QStringLiteral("--gtest_filter=RepositoryThread.*")});
    ASSERT_TRUE(process.waitForFinished(60000)) << qPrintable(process.errorString());
    EXPECT_EQ(process.exitCode(), 0);
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_FALSE(errors.contains(QStringLiteral("QEventLoop"))) << qPrintable(errors);
    EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardOutput())
                    .contains(QStringLiteral("LoadingTheLibraryRunsNoEventLoop")));
}

// The configuration root is moved into the thread at load, before the application object.
TEST(RepositoryThread, ServesTheObjectsMovedIntoItAtLoad)
{
    QThread *const thread =
        Bramlet::Core::RepositoryHierarchyThreadProvider::getInstance()->getThread();
    ASSERT_TRUE(thread->isRunning());
    const auto root = Bramlet::AppConfig::utils::RepositoryProvider::getInstance()->getRootNode();
    ASSERT_EQ(root->thread(), thread);

    const auto servedBy = std::make_shared<QAtomicPointer<QThread>>(nullptr);
    QMetaObject::invokeMethod(
        root.get(), [servedBy] { servedBy->storeRelease(QThread::currentThread()); },
        Qt::QueuedConnection);
    ASSERT_TRUE(Testing::WaitUntil([&] { return servedBy->loadAcquire() != nullptr; }));
    EXPECT_EQ(servedBy->loadAcquire(), thread);
}

// What is deleted in the thread as the application object goes, and what those deletions defer
// in turn, is deleted while the thread still serves events, before anyone waiting for the
// thread's end goes on to take apart what those deletions reach.
TEST(RepositoryThread, DeletionsDeferredAtTheEndAreDoneBeforeTheThreadEnds)
{
    QProcess child;
    Testing::StartChild(child, QStringLiteral("repository-thread-chain-child"));
    ASSERT_TRUE(Testing::WaitForChildEnd(child, 60000));
    EXPECT_EQ(child.exitCode(), 0);
    const QStringList told =
        QString::fromLocal8Bit(child.readAllStandardOutput()).split('\n').filter("deleted");
    EXPECT_EQ(told, QStringList({QStringLiteral("deleted while serving events")}))
        << told.join(" / ").toStdString();
}

} // namespace
