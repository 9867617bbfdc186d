#include <Testing/Helpers.h>
#include <Testing/SignalRecorder.h>

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QObject>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <memory>
#include <vector>

namespace SignalRecorderTests {
namespace {

class Emitter : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void emitted(int thread, int index);
    void valued(const QString &name, const QVariant &value);
};

// Threads that each emit the numbers 0..count-1 tagged with their own number, all at once.
class EmittingThreads
{
public:
    EmittingThreads(Emitter &emitter, int threads, int count)
    {
        for (int thread = 0; thread < threads; ++thread) {
            m_threads.emplace_back(QThread::create([this, &emitter, thread, count] {
                while (!m_go.load())
                    QThread::yieldCurrentThread();
                for (int index = 0; index < count; ++index)
                    Q_EMIT emitter.emitted(thread, index);
            }));
            m_threads.back()->start();
        }
    }
    ~EmittingThreads() { join(); }
    void go() { m_go.store(true); }
    bool join()
    {
        bool joined = true;
        for (const auto &thread : m_threads)
            joined = thread->wait(30000) && joined;
        return joined;
    }

private:
    std::atomic<bool> m_go{false};
    std::vector<std::unique_ptr<QThread>> m_threads;
};

// Many threads emit while the test's thread reads and takes the whole time: every emission is
// recorded exactly once, each thread's in its order. A QSignalSpy in its place loses emissions
// or corrupts its list.
TEST(SignalRecorder, KeepsEveryEmissionOfManyThreadsWhileTheTestReads)
{
    constexpr int threads = 8;
    constexpr int count = 5000;
    Emitter emitter;
    Testing::SignalRecorder recorder(&emitter, &Emitter::emitted);
    std::vector<int> next(threads, 0);
    int taken = 0;
    bool ordered = true;
    const auto take = [&] {
        while (!recorder.isEmpty()) {
            const Testing::SignalRecorder::Arguments arguments = recorder.takeFirst();
            const int thread = arguments.at(0).toInt();
            ordered = ordered && arguments.at(1).toInt() == next[size_t(thread)];
            ++next[size_t(thread)];
            ++taken;
        }
    };

    EmittingThreads emitting(emitter, threads, count);
    emitting.go();
    // Reads of every kind interleave with the appends, each of which could detach the list.
    QDeadlineTimer deadline(30000);
    while (taken < threads * count && !deadline.hasExpired()) {
        const int seen = recorder.count();
        if (seen > 0) {
            EXPECT_EQ(recorder.at(seen - 1).size(), 2);
        }
        EXPECT_LE(recorder.records().size(), threads * count - taken);
        take();
    }
    ASSERT_TRUE(emitting.join());
    take();

    EXPECT_EQ(taken, threads * count);
    EXPECT_TRUE(ordered);
    EXPECT_EQ(next, std::vector<int>(threads, count));
}

TEST(SignalRecorder, RecordsTheArgumentsAsASignalSpyDoes)
{
    Emitter emitter;
    Testing::SignalRecorder recorder(&emitter, &Emitter::valued);
    EXPECT_TRUE(recorder.isEmpty());

    Q_EMIT emitter.valued(QStringLiteral("a"), QVariant(1));
    Q_EMIT emitter.valued(QStringLiteral("b"), QVariant(QStringLiteral("two")));
    Q_EMIT emitter.valued(QStringLiteral("c"), QVariant());

    ASSERT_EQ(recorder.count(), 3);
    // The QVariant argument is held as it is, not wrapped in another QVariant.
    EXPECT_EQ(recorder.first(), (QVariantList{QStringLiteral("a"), 1}));
    EXPECT_EQ(recorder.at(1), (QVariantList{QStringLiteral("b"), QStringLiteral("two")}));
    EXPECT_EQ(recorder.last(), (QVariantList{QStringLiteral("c"), QVariant()}));
    EXPECT_EQ(recorder.records().size(), 3);
    EXPECT_EQ(recorder.takeFirst().at(0), QVariant(QStringLiteral("a")));
    EXPECT_EQ(recorder.count(), 2);
    recorder.clear();
    EXPECT_TRUE(recorder.isEmpty());
}

// A wait ends with the next emission from another thread, even after the records were taken or
// cleared, and runs out without one.
TEST(SignalRecorder, WaitEndsWithTheNextEmissionOrRunsOut)
{
    Emitter emitter;
    Testing::SignalRecorder recorder(&emitter, &Emitter::emitted);
    Q_EMIT emitter.emitted(0, 0);
    recorder.clear();
    EXPECT_FALSE(recorder.wait(50)) << "an earlier emission is no new one";

    EmittingThreads emitting(emitter, 1, 1);
    emitting.go();
    EXPECT_TRUE(recorder.wait(5000));
    ASSERT_TRUE(emitting.join());
    EXPECT_EQ(recorder.first(), (QVariantList{0, 0}));
}

// Threads still emit after the recorder went: they write into records of their own.
TEST(SignalRecorder, MayGoWhileOtherThreadsStillEmit)
{
    Emitter emitter;
    EmittingThreads emitting(emitter, 4, 20000);
    {
        Testing::SignalRecorder recorder(&emitter, &Emitter::emitted);
        emitting.go();
        ASSERT_TRUE(Testing::WaitUntil([&] { return recorder.count() > 100; }));
    }
    EXPECT_TRUE(emitting.join());
}

} // namespace
} // namespace SignalRecorderTests

#include "SignalRecorderTests.moc"
