#include <Bramlet/Core/RepositoryHierarchyThreadProvider.h>
#include <Bramlet/AppConfig/utils/RepositoryProvider.h>

#include <Shared/Hierarchy/HierarchyNode.h>

#include "Testing/Helpers.h"

#include <QAtomicPointer>
#include <QCoreApplication>
#include <QMetaObject>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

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

} // namespace
