#include <Shared/Synchronization/SystemScopeLock.h>
#include <Testing/ChildProcess.h>
#include <Testing/Helpers.h>
#include <Testing/LogCapture.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using Shared::Synchronization::SystemScopeLock;

namespace {

// Takes the lock of the key given as argument and prints "won" or "lost"; then appends each
// line it reads to the lock's text, printing "appended", until its standard input closes.
const Testing::ChildMainRegistration
    SystemScopeLockHolderChild("SystemScopeLockHolder", [](const QStringList &arguments) {
        SystemScopeLock lock(arguments.value(0), 1000);
        std::printf(lock.tryToUse() ? "won\n" : "lost\n");
        std::fflush(stdout);
        QFile input;
        input.open(stdin, QIODevice::ReadOnly);
        while (true) {
            const QByteArray line = input.readLine().trimmed();
            if (line.isEmpty())
                break;
            lock.appendData(QString::fromUtf8(line));
            std::printf("appended\n");
            std::fflush(stdout);
        }
        return 0;
    });

// Arguments: key, rounds. In round r it prints "ready", blocks until it reads a line from its
// standard input (the parent writes "go" to every contender at once), then tries the lock of
// <key>r and prints "won" or "lost". Keeps its locks until its standard input closes.
const Testing::ChildMainRegistration
    SystemScopeLockContenderChild("SystemScopeLockContender", [](const QStringList &arguments) {
        const int rounds = arguments.value(1).toInt();
        std::vector<std::unique_ptr<SystemScopeLock>> locks;
        for (int round = 0; round < rounds; ++round)
            locks.push_back(std::make_unique<SystemScopeLock>(
                arguments.value(0) + QString::number(round), 1000));
        QFile input;
        input.open(stdin, QIODevice::ReadOnly);
        for (int round = 0; round < rounds; ++round) {
            std::printf("ready\n");
            std::fflush(stdout);
            if (input.readLine().trimmed() != "go")
                return 1;
            std::printf(locks[size_t(round)]->tryToUse() ? "won\n" : "lost\n");
            std::fflush(stdout);
        }
        input.readAll();
        return 0;
    });

// Arguments: key, user id, the path of the parent's segment. Becomes that user, then prints
// whether it can open the parent's segment ("reached" or "out of reach"), takes the lock of the
// key with one object and then with a second ("won" or "lost" each) and prints its own
// segment's path.
const Testing::ChildMainRegistration
    SystemScopeLockOtherUserChild("SystemScopeLockOtherUser", [](const QStringList &arguments) {
        const uid_t user = uid_t(arguments.value(1).toUInt());
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(user)) != 0 || ::setuid(user) != 0)
            return 2;
        const int parents = ::open(QFile::encodeName(arguments.value(2)).constData(), O_RDWR);
        std::printf(parents >= 0 ? "reached\n" : "out of reach\n");
        SystemScopeLock first(arguments.value(0), 1000);
        SystemScopeLock second(arguments.value(0), 1000);
        std::printf(first.tryToUse() ? "won\n" : "lost\n");
        std::printf(second.tryToUse() ? "won\n" : "lost\n");
        std::printf("%s\n", first.filePath().toLocal8Bit().constData());
        std::fflush(stdout);
        return 0;
    });

QString UniqueKey()
{
    return QUuid::createUuid().toString();
}

QString EntryOf(qint64 processId)
{
    return QString::number(processId) + "|" + QCoreApplication::applicationFilePath();
}

} // namespace

TEST(SystemScopeLock, FirstProcessTakesTheFreeLockOnce)
{
    SystemScopeLock lock(UniqueKey(), 1000);
    ASSERT_TRUE(lock.isValid());
    EXPECT_FALSE(lock.hasError());
    EXPECT_TRUE(lock.getErrorString().isEmpty());
    EXPECT_EQ(lock.getData(), "");
    EXPECT_FALSE(lock.isInUse());

    EXPECT_TRUE(lock.tryToUse());
    EXPECT_EQ(lock.getData(), EntryOf(QCoreApplication::applicationPid()));
    EXPECT_TRUE(lock.isInUse());
    // Its own process runs: a second try fails.
    EXPECT_FALSE(lock.tryToUse());

    EXPECT_TRUE(lock.clear());
    EXPECT_EQ(lock.getData(), "");
    EXPECT_TRUE(lock.tryToUse());
    EXPECT_TRUE(lock.appendData("closingdown"));
    EXPECT_EQ(lock.getData(), EntryOf(QCoreApplication::applicationPid()) + "|closingdown");
    // Marks keep the text from being cleared.
    EXPECT_FALSE(lock.clear());
    EXPECT_TRUE(lock.getData().endsWith("|closingdown"));
}

TEST(SystemScopeLock, AppendingToAFreeLockAndCuttingLongTexts)
{
    SystemScopeLock free(UniqueKey(), 1000);
    EXPECT_TRUE(free.appendData("mark"));
    EXPECT_EQ(free.getData(), "|mark");
    EXPECT_FALSE(free.isInUse());

    const int size = 9;
    SystemScopeLock small(UniqueKey(), size);
    const QString text = QString::fromUtf8("äöüßéèµ");
    EXPECT_TRUE(small.appendData(text));
    const QString expected = QString::fromLocal8Bit(("|" + text).toLocal8Bit().left(size - 1));
    EXPECT_EQ(small.getData(), expected);
}

TEST(SystemScopeLock, InvalidKeyMakesEveryOperationFail)
{
    SystemScopeLock lock(QString(), 1000);
    EXPECT_FALSE(lock.isValid());
    EXPECT_TRUE(lock.hasError());
    EXPECT_FALSE(lock.getErrorString().isEmpty());
    EXPECT_FALSE(lock.tryToUse());
    EXPECT_FALSE(lock.isInUse());
    EXPECT_EQ(lock.getData(), "");
    EXPECT_FALSE(lock.appendData("x"));
    EXPECT_FALSE(lock.clear());
}

TEST(SystemScopeLock, SecondProcessSeesTheHolderAndCannotTakeTheLock)
{
    const QString key = UniqueKey();
    QProcess holder;
    Testing::StartChild(holder, "SystemScopeLockHolder", {key});
    ASSERT_EQ(Testing::ReadChildLine(holder), "won") << holder.readAllStandardError().toStdString();

    Testing::LogCapture capture;
    SystemScopeLock lock(key, 1000);
    EXPECT_TRUE(lock.isValid());
    EXPECT_FALSE(lock.tryToUse());
    const QString entry = EntryOf(holder.processId());
    EXPECT_TRUE(
        capture.contains("SystemScopeLock::tryToUse() could not use shared memory with key=" + key +
                         " the memory is used through=" + entry));
    EXPECT_EQ(lock.getData(), entry);
    EXPECT_TRUE(lock.isInUse());

    holder.write("closingdown\n");
    ASSERT_EQ(Testing::ReadChildLine(holder), "appended");
    EXPECT_EQ(lock.getData(), entry + "|closingdown");

    // The holder ends with its mark still in the text: a stale entry, taken over.
    holder.closeWriteChannel();
    ASSERT_TRUE(Testing::WaitForChildEnd(holder));
    EXPECT_EQ(lock.getData(), entry + "|closingdown");
    EXPECT_FALSE(lock.isInUse());
    EXPECT_TRUE(lock.tryToUse());
    EXPECT_EQ(lock.getData(), EntryOf(QCoreApplication::applicationPid()));
}

TEST(SystemScopeLock, TheSegmentIsPrivateToItsUserAndGoesWithItsLastHolder)
{
    const QString key = UniqueKey();
    auto own = std::make_unique<SystemScopeLock>(key, 1000);
    ASSERT_TRUE(own->isValid()) << own->getErrorString().toStdString();
    const QString path = own->filePath();
    struct stat file = {}, folder = {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &file), 0);
    ASSERT_EQ(::lstat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folder), 0);
    EXPECT_TRUE(S_ISREG(file.st_mode));
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(file.st_uid, ::geteuid());
    EXPECT_TRUE(S_ISDIR(folder.st_mode));
    EXPECT_EQ(folder.st_mode & 022, 0u) << "others could plant a lock";
    EXPECT_EQ(folder.st_uid, ::geteuid());
    ASSERT_TRUE(own->tryToUse());

    QProcess holder;
    Testing::StartChild(holder, "SystemScopeLockHolder", {key});
    ASSERT_EQ(Testing::ReadChildLine(holder), "lost")
        << holder.readAllStandardError().toStdString();
    // One user left: the segment stays, free.
    own.reset();
    EXPECT_TRUE(QFileInfo::exists(path));
    auto observer = std::make_unique<SystemScopeLock>(key, 1000);
    EXPECT_EQ(observer->getData(), "");
    EXPECT_EQ(observer->filePath(), path);
    holder.closeWriteChannel();
    ASSERT_TRUE(Testing::WaitForChildEnd(holder));
    EXPECT_TRUE(QFileInfo::exists(path));

    // The last user lets go: the segment goes with it, marks and all.
    EXPECT_TRUE(observer->appendData("closingdown"));
    observer.reset();
    EXPECT_FALSE(QFileInfo::exists(path));
    SystemScopeLock next(key, 1000);
    EXPECT_EQ(next.getData(), "");
    EXPECT_TRUE(next.tryToUse());
}

// Two users of one machine: each has a lock of their own, which the other can neither take nor
// touch, and each still refuses its own second instance.
TEST(SystemScopeLock, AnotherUserNeitherBlocksNorIsBlocked)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "running a process under another user id needs root";
    const QString key = UniqueKey();
    SystemScopeLock lock(key, 1000);
    ASSERT_TRUE(lock.tryToUse());

    // The other user gets a temporary folder and home of its own: ours may be closed to it.
    // /tmp is the one folder every user of the machine can reach.
    const uid_t otherUser = 65534;
    QTemporaryDir otherHome(QStringLiteral("/tmp/suite-other-user-XXXXXX"));
    ASSERT_TRUE(otherHome.isValid());
    ASSERT_EQ(::chown(QFile::encodeName(otherHome.path()).constData(), otherUser, otherUser), 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), otherHome.path());
    environment.insert(QStringLiteral("HOME"), otherHome.path());
    QProcess other;
    other.setProcessEnvironment(environment);
    Testing::StartChild(other, "SystemScopeLockOtherUser",
                        {key, QString::number(otherUser), lock.filePath()});
    EXPECT_EQ(Testing::ReadChildLine(other), "out of reach")
        << other.readAllStandardError().toStdString();
    EXPECT_EQ(Testing::ReadChildLine(other), "won");
    EXPECT_EQ(Testing::ReadChildLine(other), "lost");
    const QString otherPath = Testing::ReadChildLine(other);
    ASSERT_TRUE(Testing::WaitForChildEnd(other));
    EXPECT_EQ(other.exitCode(), 0);
    EXPECT_FALSE(otherPath.isEmpty());
    EXPECT_NE(otherPath, lock.filePath());
    EXPECT_FALSE(QFileInfo::exists(otherPath)) << "its last user is gone";
    EXPECT_EQ(lock.getData(), EntryOf(QCoreApplication::applicationPid()));
}

TEST(SystemScopeLock, StaleLockOfAKilledProcessIsTakenOver)
{
    const QString key = UniqueKey();
    QProcess holder;
    Testing::StartChild(holder, "SystemScopeLockHolder", {key});
    ASSERT_EQ(Testing::ReadChildLine(holder), "won") << holder.readAllStandardError().toStdString();

    const qint64 holderId = holder.processId();
    SystemScopeLock lock(key, 1000);
    EXPECT_FALSE(lock.tryToUse());
    holder.kill();
    ASSERT_TRUE(Testing::WaitForChildEnd(holder));

    EXPECT_EQ(lock.getData(), EntryOf(holderId));
    EXPECT_FALSE(lock.isInUse());
    EXPECT_TRUE(lock.tryToUse());
    EXPECT_EQ(lock.getData(), EntryOf(QCoreApplication::applicationPid()));
}

TEST(SystemScopeLock, OfProcessesTryingAtOnceExactlyOneWins)
{
    const int contenderCount = 4, rounds = 10;
    const QString key = UniqueKey();
    std::vector<std::unique_ptr<QProcess>> contenders;
    for (int i = 0; i < contenderCount; ++i) {
        contenders.push_back(std::make_unique<QProcess>());
        Testing::StartChild(*contenders.back(), "SystemScopeLockContender",
                            {key, QString::number(rounds)});
    }
    std::vector<std::unique_ptr<SystemScopeLock>> observers;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        for (const auto &contender : contenders)
            ASSERT_EQ(Testing::ReadChildLine(*contender), "ready")
                << contender->readAllStandardError().toStdString();
        observers.push_back(std::make_unique<SystemScopeLock>(key + QString::number(round), 1000));
        // Written back to back, the contenders wake within a moment of each other.
        for (const auto &contender : contenders)
            contender->write("go\n");
        for (const auto &contender : contenders)
            contender->waitForBytesWritten(5000);

        int winners = 0;
        qint64 winner = 0;
        for (const auto &contender : contenders) {
            const QString result = Testing::ReadChildLine(*contender);
            ASSERT_TRUE(result == "won" || result == "lost") << result.toStdString();
            if (result == "won") {
                ++winners;
                winner = contender->processId();
            }
        }
        EXPECT_EQ(winners, 1);
        EXPECT_EQ(observers.back()->getData(), EntryOf(winner));
    }

    for (const auto &contender : contenders) {
        contender->closeWriteChannel();
        EXPECT_TRUE(Testing::WaitForChildEnd(*contender));
    }
    // Each winner cleared its own entry on its way out.
    for (const auto &observer : observers)
        EXPECT_EQ(observer->getData(), "");
}
