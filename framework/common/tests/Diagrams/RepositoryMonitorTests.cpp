// The repository monitors against the framework core's configuration repository, each case with
// a GUI context of its own.
#include "Bindings/BindingsTestSupport.h"
#include "Diagrams/DiagramsTestRepositories.h"

#include <Shared/Diagrams/Interfaces/CustomPickerClassRepositoryInterface.h>
#include <Shared/Diagrams/Interfaces/SeriesCurveDataProviderInterface.h>
#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>
#include <Utilities/Diagrams/SeriesDataProvider/SeriesDataProviderRepositoryMonitor.h>
#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>
#include <Utilities/Diagrams/ToolsProvider/ToolProviderRepositoryMonitor.h>

#include "Testing/LogCapture.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QThread>

#include <atomic>
#include <thread>

namespace DiagramsTests {
namespace {

using BindingsTests::AppConfig;
using BindingsTests::FrameworkCoreLoaded;
using BindingsTests::Recorder;

// What the test needs of each of the three monitor classes.
struct DiagramMonitorFace
{
    using Monitor = Utilities::Diagrams::DiagramRepositoryMonitor;
    // Last element of the attribute path. Publication joins it as prefix, "diagrams", key, and the
    // monitor must look at that same path to find the repository.
    static constexpr const char *key = "diagram_repository";
    // Start of the warning text expected for an empty context. The trailing space belongs to it,
    // because the test appends the rest of the message directly.
    static constexpr const char *caller =
        "DiagramRepositoryMonitor::initializeDiagramRepositoryMonitor() ";
    // Returns the monitor's own pointer type rather than a pointer to the test class, so that the
    // QVariant later made from it carries the type the monitor asks for.
    static Monitor::RepositoryPtr makeRepository()
    {
        return std::make_shared<TestDiagramRepository>();
    }
    // The argument type is deduced, so this one wrapper reaches both forms of the call: watching a
    // GUI context and taking a repository directly.
    template<typename Argument> static bool initialize(Monitor &monitor, const Argument &argument)
    {
        return monitor.initializeDiagramRepositoryMonitor(argument);
    }
    static void uninitialize(Monitor &monitor) { monitor.uninitializeDiagamRepositoryMonitor(); }
};

// The typed tests reach a monitor class through its face, so the member names and signatures here
// must stay the same as in the other faces.
struct DataProviderMonitorFace
{
    using Monitor = Utilities::Diagrams::SeriesDataProvider::SeriesDataProviderRepositoryMonitor;
    static constexpr const char *key = "data_provider_repository";
    static constexpr const char *caller =
        "SeriesDataProviderRepositoryMonitor::initializeSeriesDataProviderRepositoryMonitor() ";
    static Monitor::RepositoryPtr makeRepository()
    {
        return std::make_shared<TestDataProviderRepository>();
    }
    template<typename Argument> static bool initialize(Monitor &monitor, const Argument &argument)
    {
        return monitor.initializeSeriesDataProviderRepositoryMonitor(argument);
    }
    static void uninitialize(Monitor &monitor)
    {
        monitor.uninitializeSeriesDataProviderRepositoryMonitor();
    }
};

struct ToolProviderMonitorFace
{
    using Monitor = Utilities::Diagrams::ToolsProvider::ToolProviderRepositoryMonitor;
    static constexpr const char *key = "tool_provider_repository";
    static constexpr const char *caller =
        "ToolProviderRepositoryMonitor::initializeToolProviderRepositoryMonitor() ";
    static Monitor::RepositoryPtr makeRepository()
    {
        return std::make_shared<TestToolProviderRepository>();
    }
    template<typename Argument> static bool initialize(Monitor &monitor, const Argument &argument)
    {
        return monitor.initializeToolProviderRepositoryMonitor(argument);
    }
    static void uninitialize(Monitor &monitor)
    {
        monitor.uninitializeToolProviderRepositoryMonitor();
    }
};

// A GUI context of its own and the publication path of the face's repository below it.
template<typename Face> struct Publication
{
    // Takes the text after the last dot of the unique path, so "a.b.c" would give "c". A single
    // element is needed because it serves both as the context's prefix and as one path element.
    // Must stay the first member: the two below are initialised from it in declaration order.
    const QString prefix = BindingsTests::UniquePath(QStringLiteral("diagrams")).section('.', -1);
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> context =
        std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(QStringList{prefix});
    // Built by hand instead of being asked of a monitor, so the tests also check that the path a
    // monitor derives from the context is this one.
    const QString path = AppConfig()->getPathFromPathElements(
        {prefix, QStringLiteral("diagrams"), QString::fromLatin1(Face::key)});

    // Returns once the creation has been reported to the path's examiners.
    bool publish(const QVariant &value) const
    {
        return BindingsTests::CreateAttribute(path, value);
    }
};

// The variant's type follows the static type of the pointer. Wrapping a pointer to the test class
// directly would store a different type, which a monitor refuses. The parameter type is nested in
// the face and can't be deduced, so callers have to name the face.
template<typename Face>
QVariant PublishedValue(const typename Face::Monitor::RepositoryPtr &repository)
{
    return QVariant::fromValue(repository);
}

// Each recorder entry is the argument list of one emission, and the status is its first argument.
// The index must be below the recorder's count, which is why the tests assert the count first.
template<typename Face>
typename Face::Monitor::CreateStatus RecordedStatus(const Recorder &recorder, int index)
{
    return recorder.at(index).at(0).value<typename Face::Monitor::CreateStatus>();
}

// GoogleTest makes a new fixture object for each test, so no monitor or publication path is shared
// between tests or faces. The base class depends on the type parameter, so test bodies must reach
// these members through this->.
template<typename Face> class RepositoryMonitor : public ::testing::Test
{
protected:
    using Monitor = typename Face::Monitor;

    // A fatal failure in SetUp keeps the test body from running, so the tests can use the
    // configuration without checking for it again.
    void SetUp() override { ASSERT_TRUE(FrameworkCoreLoaded()); }

    const std::shared_ptr<Monitor> monitor = std::make_shared<Monitor>(QStringLiteral("Owner"));
    const Publication<Face> publication;
};

using MonitorFaces =
    ::testing::Types<DiagramMonitorFace, DataProviderMonitorFace, ToolProviderMonitorFace>;
// Runs every TYPED_TEST of this suite once for each face. Another monitor class is covered by
// writing a face for it and adding it to the list.
TYPED_TEST_SUITE(RepositoryMonitor, MonitorFaces);

TYPED_TEST(RepositoryMonitor, RepositoryPublishedBeforeTheWatchIsReportedBeforeTheCallReturns)
{
    using Monitor = typename TypeParam::Monitor;
    const auto repository = TypeParam::makeRepository();
    ASSERT_TRUE(this->publication.publish(PublishedValue<TypeParam>(repository)));

    // Connected directly: the report comes under the monitor's lock, which the slot may take again.
    QList<bool> lockedInSlot;
    QList<typename Monitor::RepositoryPtr> seenInSlot;
    QObject::connect(
        this->monitor.get(), &Monitor::createStatusChanged, this->monitor.get(),
        [this, &lockedInSlot, &seenInSlot] {
            lockedInSlot << this->monitor->isLocked();
            seenInSlot << this->monitor->getRepository();
        },
        Qt::DirectConnection);
    const Recorder statuses(this->monitor.get(), &Monitor::createStatusChanged);

    EXPECT_TRUE(TypeParam::initialize(*this->monitor, this->publication.context));
    // No events are processed between the call and this check, so a report that was merely queued
    // for the event loop would leave the count at 0.
    ASSERT_EQ(statuses.count(), 1);
    EXPECT_EQ(RecordedStatus<TypeParam>(statuses, 0), Monitor::Created);
    EXPECT_EQ(lockedInSlot, QList<bool>{true});
    // The repository has to be stored before the signal is emitted; otherwise the slot would have
    // read a null pointer here.
    EXPECT_EQ(seenInSlot, QList<typename Monitor::RepositoryPtr>{repository});
    EXPECT_EQ(this->monitor->getRepository(), repository);
    EXPECT_EQ(this->monitor->getCreateStatus(), Monitor::Created);
    EXPECT_EQ(this->monitor->getId(), "Owner");
    EXPECT_TRUE(std::make_shared<Monitor>()->getId().isEmpty());
}

TYPED_TEST(RepositoryMonitor, RepositoryPublishedLaterIsReportedOnceInTheGuiThread)
{
    using Monitor = typename TypeParam::Monitor;
    // Context object of the connection, living in the test's thread. If the signal is emitted from
    // another thread, Qt queues the call to this one, so the two lists need no lock. Without a
    // context object the lambda would run in the emitting thread.
    QObject receiver;
    QList<typename Monitor::CreateStatus> statuses;
    QList<bool> inGuiThread;
    QObject::connect(this->monitor.get(), &Monitor::createStatusChanged, &receiver,
                     [&](const typename Monitor::CreateStatus &status) {
                         statuses << status;
                         inGuiThread << (QThread::currentThread() == qApp->thread());
                     });

    // Watching a path with nothing published yet counts as success: the call returns true, sends
    // no status, and the monitor stays at NotCreated.
    EXPECT_TRUE(TypeParam::initialize(*this->monitor, this->publication.context));
    QCoreApplication::processEvents();
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(this->monitor->getCreateStatus(), Monitor::NotCreated);

    const auto repository = TypeParam::makeRepository();
    ASSERT_TRUE(this->publication.publish(PublishedValue<TypeParam>(repository)));
    ASSERT_TRUE(Testing::WaitUntil([&] { return !statuses.isEmpty(); }));
    // Delivers a second report that may already be queued. Without this, a duplicate could go
    // unnoticed and the comparison with a one-element list would prove less.
    QCoreApplication::processEvents();
    EXPECT_EQ(statuses, QList<typename Monitor::CreateStatus>{Monitor::Created});
    EXPECT_EQ(inGuiThread, QList<bool>{true});
    EXPECT_EQ(this->monitor->getRepository(), repository);
}

// Read once: a good value written afterwards is not taken.
TYPED_TEST(RepositoryMonitor, ValueOfAnotherTypeFailsForGood)
{
    using Monitor = typename TypeParam::Monitor;
    // A second path beside the fixture's: this one holds a wrong value before the watch starts,
    // the fixture's gets one after it.
    const Publication<TypeParam> early;
    ASSERT_TRUE(early.publish(QVariant(42)));
    const Recorder earlyStatuses(this->monitor.get(), &Monitor::createStatusChanged);
    // The value is already there, so the type mismatch shows in the return value as well as in a
    // NotCreated report.
    EXPECT_FALSE(TypeParam::initialize(*this->monitor, early.context));
    ASSERT_EQ(earlyStatuses.count(), 1);
    EXPECT_EQ(RecordedStatus<TypeParam>(earlyStatuses, 0), Monitor::NotCreated);
    EXPECT_FALSE(this->monitor->getRepository());

    const auto late = std::make_shared<Monitor>();
    const Recorder lateStatuses(late.get(), &Monitor::createStatusChanged);
    // Here the call can't know about the mismatch yet and returns true; the failure arrives later,
    // through the status signal alone.
    EXPECT_TRUE(TypeParam::initialize(*late, this->publication.context));
    ASSERT_TRUE(this->publication.publish(QVariant(QStringLiteral("no repository"))));
    ASSERT_TRUE(Testing::WaitUntil([&] { return lateStatuses.count() == 1; }));
    EXPECT_EQ(RecordedStatus<TypeParam>(lateStatuses, 0), Monitor::NotCreated);

    // Has the type the monitor accepts, so if it is ignored below, that is because of the earlier
    // failure and not because of the value.
    const QVariant good = PublishedValue<TypeParam>(TypeParam::makeRepository());
    // Both attributes already exist with their wrong values, so these writes are updates and not
    // creations.
    for (const QString &path : {early.path, this->publication.path}) {
        BindingsTests::Settled(path, [&] {
            return BindingsTests::WriteAttribute(path, good) ==
                   Bramlet::Notification::UpdateSucceeded;
        });
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(earlyStatuses.count(), 1);
    EXPECT_EQ(lateStatuses.count(), 1);
    EXPECT_FALSE(this->monitor->getRepository());
    EXPECT_FALSE(late->getRepository());
    EXPECT_EQ(late->getCreateStatus(), Monitor::NotCreated);
}

TYPED_TEST(RepositoryMonitor, SecondWatchReplacesTheFirst)
{
    using Monitor = typename TypeParam::Monitor;
    const Recorder statuses(this->monitor.get(), &Monitor::createStatusChanged);
    EXPECT_TRUE(TypeParam::initialize(*this->monitor, this->publication.context));
    // Same context as the first watch. If the first one stayed active, the single publication
    // below would be reported twice.
    EXPECT_TRUE(TypeParam::initialize(*this->monitor, this->publication.context));
    ASSERT_TRUE(this->publication.publish(PublishedValue<TypeParam>(TypeParam::makeRepository())));
    // Waits for at least one report, not exactly one, so that a surplus report ends the wait and
    // fails the exact check below instead of keeping the condition false.
    ASSERT_TRUE(Testing::WaitUntil([&] { return statuses.count() >= 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(statuses.count(), 1);
    EXPECT_EQ(this->monitor->getCreateStatus(), Monitor::Created);
}

TYPED_TEST(RepositoryMonitor, EmptyContextIsRefusedWithAWarning)
{
    using Monitor = typename TypeParam::Monitor;
    const Recorder statuses(this->monitor.get(), &Monitor::createStatusChanged);
    const Testing::LogCapture capture;
    // The null pointer is given its full type so that the context form of the call is chosen and
    // not the one taking a repository.
    EXPECT_FALSE(TypeParam::initialize(
        *this->monitor, std::shared_ptr<const Shared::GuiContexts::ReaderInterface>()));
    // For the diagram monitor this gives
    // "DiagramRepositoryMonitor::initializeDiagramRepositoryMonitor() invalid context provided,
    // monitoring not initialized".
    const QString expected = QString::fromLatin1(TypeParam::caller) +
                             "invalid context provided, monitoring not initialized";
    // Other messages may be captured too, so the exact text is searched for among them, and the
    // level and module are checked on the match.
    bool found = false;
    for (const auto &message : capture.messages()) {
        if (message.text == expected) {
            found = true;
            EXPECT_EQ(message.level, Shared::Logging::WARNING);
            EXPECT_EQ(message.context.module, "Quenby");
        }
    }
    EXPECT_TRUE(found) << capture.lines().join('\n').toStdString();
    QCoreApplication::processEvents();
    // A refused context sends no status at all, unlike a value of the wrong type, which is
    // reported as NotCreated.
    EXPECT_TRUE(statuses.isEmpty());
}

TYPED_TEST(RepositoryMonitor, ReleaseDropsTheRepositoryWithoutAReport)
{
    using Monitor = typename TypeParam::Monitor;
    const Recorder statuses(this->monitor.get(), &Monitor::createStatusChanged);
    // Hands the repository over directly, without any context or publication; the monitor reports
    // Created before the call returns.
    EXPECT_TRUE(TypeParam::initialize(*this->monitor, TypeParam::makeRepository()));
    ASSERT_EQ(statuses.count(), 1);
    TypeParam::uninitialize(*this->monitor);
    EXPECT_EQ(this->monitor->getCreateStatus(), Monitor::NotCreated);
    EXPECT_FALSE(this->monitor->getRepository());
    // The count is still the 1 from the initialisation. Whoever listens to the signal isn't told
    // of a release and has to ask the monitor for its state.
    EXPECT_EQ(statuses.count(), 1);

    // A released watch takes nothing published afterwards.
    EXPECT_TRUE(TypeParam::initialize(*this->monitor, this->publication.context));
    TypeParam::uninitialize(*this->monitor);
    // Publishing returns after the path's examiners have been told, so a watch still active would
    // have been reached by now; the event processing below then delivers anything it queued.
    ASSERT_TRUE(this->publication.publish(PublishedValue<TypeParam>(TypeParam::makeRepository())));
    QCoreApplication::processEvents();
    EXPECT_EQ(statuses.count(), 1);
    EXPECT_FALSE(this->monitor->getRepository());
}

// Monitors go away on this thread while their repositories are published from another thread
// and the creation reports run on the notification pool (a case for ThreadSanitizer too).
TYPED_TEST(RepositoryMonitor, GoesAwayWhileItsRepositoryIsPublished)
{
    using Monitor = typename TypeParam::Monitor;
    const auto repository = TypeParam::makeRepository();
    const QVariant value = PublishedValue<TypeParam>(repository);
    // Many rounds, because each one hits a different interleaving of destruction and creation
    // report.
    for (int round = 0; round < 100; ++round) {
        // Each round needs a new path, since nothing here removes the attribute created in the
        // round before.
        const Publication<TypeParam> publication;
        auto monitor = std::make_shared<Monitor>();
        ASSERT_TRUE(TypeParam::initialize(*monitor, publication.context));
        const QString path = publication.path;
        // 0 while the publisher is still running, 1 when the attribute was created, 2 when
        // creation failed. The separate 2 lets the wait end on failure too.
        std::atomic<int> created{0};
        std::thread publisher([&created, path, value] {
            created = Testing::CreateAttribute(AppConfig(), path, value) ? 1 : 2;
        });
        // Odd rounds give the publisher a chance to get ahead; even rounds drop the monitor at
        // once. This spreads the destruction over moments before, during and after the
        // publication.
        if (round % 2)
            QThread::yieldCurrentThread();
        monitor.reset();
        // The result is kept instead of asserted here, because a failing ASSERT returns from the
        // test, and destroying a std::thread that has not been joined terminates the program.
        const bool finished = Testing::WaitUntil([&] { return created != 0; });
        publisher.join();
        ASSERT_TRUE(finished);
        EXPECT_EQ(created, 1);
    }
}

TEST(RepositoryMonitorTypes, AreRegisteredUnderTheirNames)
{
    // The monitors register their status types when they are made.
    std::make_shared<DiagramMonitorFace::Monitor>();
    std::make_shared<DataProviderMonitorFace::Monitor>();
    std::make_shared<ToolProviderMonitorFace::Monitor>();
    using namespace Shared::Diagrams;
    // Pairs each fully qualified name with the id Qt gives the C++ type. The names are plain
    // strings that the compiler doesn't check, so renaming a type or namespace means changing them
    // here as well.
    const QList<QPair<const char *, int>> types{
        {"Shared::Diagrams::QwtRegion", qMetaTypeId<QwtRegion>()},
        {"Shared::Diagrams::Interfaces::DiagramRepositoryInterfaceConstPtr",
         qMetaTypeId<Interfaces::DiagramRepositoryInterfaceConstPtr>()},
        {"Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterfacePtr",
         qMetaTypeId<Interfaces::SeriesDataProviderRepositoryInterfacePtr>()},
        {"Shared::Diagrams::Interfaces::ToolProviderRepositoryInterfacePtr",
         qMetaTypeId<Interfaces::ToolProviderRepositoryInterfacePtr>()},
        {"Shared::Diagrams::Interfaces::CustomPickerClassRepositoryInterfacePtr",
         qMetaTypeId<Interfaces::CustomPickerClassRepositoryInterfacePtr>()},
        {"Shared::Diagrams::Interfaces::ToolProviderInterfaceConstPtr",
         qMetaTypeId<Interfaces::ToolProviderInterfaceConstPtr>()},
        {"Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus",
         qMetaTypeId<DiagramMonitorFace::Monitor::CreateStatus>()},
        {"Utilities::Diagrams::SeriesDataProvider::SeriesDataProviderRepositoryMonitor::"
         "CreateStatus",
         qMetaTypeId<DataProviderMonitorFace::Monitor::CreateStatus>()},
        {"Utilities::Diagrams::ToolsProvider::ToolProviderRepositoryMonitor::CreateStatus",
         qMetaTypeId<ToolProviderMonitorFace::Monitor::CreateStatus>()}};
    for (const auto &[name, id] : types) {
        SCOPED_TRACE(name);
        // Checks both directions. An additional alias for a type would pass the lookup by name,
        // but the lookup by id returns the one name the type is registered under.
        EXPECT_EQ(QMetaType::type(name), id);
        EXPECT_STREQ(QMetaType::typeName(id), name);
    }
}

// Another library publishes its own repository; the monitor here takes it out of the
// configuration and uses it across the library border.
TEST(RepositoryMonitorAcrossLibraries, TakesARepositoryPublishedByAnotherLibrary)
{
    ASSERT_TRUE(FrameworkCoreLoaded());
    // QLibrary's destructor doesn't unload the library. That matters here: the repository stays in
    // the configuration after the test, and its code lives in the library, so unload() must not be
    // called.
    QLibrary library(Testing::BuildPath(QStringLiteral("lib/test/libDiagramsTestPublisher.so")));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    using Publish = bool (*)(const char *);
    // The name can be looked up as written because the function is exported as extern "C". Neither
    // compiler nor linker checks the cast, so the Publish type must be kept in step with the
    // function's signature.
    const auto publish =
        reinterpret_cast<Publish>(library.resolve("publishDataProviderRepository"));
    ASSERT_TRUE(publish);

    using Monitor = DataProviderMonitorFace::Monitor;
    const Publication<DataProviderMonitorFace> publication;
    const auto monitor = std::make_shared<Monitor>(QStringLiteral("CableTest"));
    const Recorder statuses(monitor.get(), &Monitor::createStatusChanged);
    ASSERT_TRUE(monitor->initializeSeriesDataProviderRepositoryMonitor(publication.context));
    // The temporary byte array lives until the end of this full expression, which covers the call;
    // the library turns the characters into a QString of its own.
    ASSERT_TRUE(publish(publication.prefix.toUtf8().constData()));
    ASSERT_TRUE(Testing::WaitUntil([&] { return statuses.count() == 1; }));
    // Created also shows that the pointer type stored in the variant by the library is recognised
    // as the same type in this executable.
    EXPECT_EQ(RecordedStatus<DataProviderMonitorFace>(statuses, 0), Monitor::Created);
    const auto repository = monitor->getRepository();
    ASSERT_TRUE(repository);

    // The library's own provider, cast here to the curve interface.
    const auto provider =
        std::dynamic_pointer_cast<Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterface>(
            repository->createByName(QStringLiteral("LibraryCurve")));
    // The cast works only if the runtime type information of the interface matches on both sides
    // of the library border; otherwise the result is null.
    ASSERT_TRUE(provider);
    // The repository looks names up in lower case but passes the requested spelling to the
    // creator, so the source keeps its capitals.
    EXPECT_EQ(provider->getSource(), "LibraryCurve");
    QVector<double> samples;
    // The library's provider ignores the region and fills in 0, 1, 2, hence 3 samples. Index 2
    // then reads x = 2 and y = 2 * 2, the point (2, 4).
    ASSERT_EQ(provider->getDataSamples(samples, Shared::Diagrams::QwtRegion()), 3);
    EXPECT_EQ(provider->readSamplePoint(2, samples), QPointF(2, 4));

    // A provider of this executable, registered and created through the library's repository.
    class ExecutableProvider
        : public Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider
    {
    public:
        // Passes true where the library's provider passes false; the hasRefreshSignal() check at
        // the end relies on it.
        explicit ExecutableProvider(const QString &source) : SeriesCurveDataProvider(source, true)
        {}
        bool initializeProvider(const QMap<QString, QVariant> &options) override
        {
            setOptions(options);
            return true;
        }
        bool isValid() const override { return true; }
        quint64 getLastDataTimeStamp() const override { return 7; }
        int getDataSamples(QVector<double> &, const Shared::Diagrams::QwtRegion &) const override
        {
            return 0;
        }
        QPointF readSamplePoint(const int &, const QVector<double> &) override { return {}; }
    };
    // True only if both names are new to the repository. Its table, filled by the library's code,
    // now also holds a creator whose code is in this executable.
    EXPECT_TRUE(repository->registerCreator(
        {QStringLiteral("Sine"), QStringLiteral("SineWave")},
        [](const QString &name) { return std::make_shared<ExecutableProvider>(name); }));
    // Registered as "SineWave" and found as "sinewave", because names are stored and compared in
    // lower case.
    EXPECT_TRUE(repository->isRegistered(QStringLiteral("sinewave")));
    const auto own = repository->createByName(QStringLiteral("Sine"));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->getSource(), "Sine");
    // The options pass through the virtual call into setOptions() of the base class, and the next
    // line reads them back through the interface.
    EXPECT_TRUE(own->initializeProvider({{QStringLiteral("period"), 2}}));
    EXPECT_EQ(own->getOptions().value(QStringLiteral("period")), QVariant(2));
    EXPECT_TRUE(own->hasRefreshSignal());
    EXPECT_EQ(own->getLastDataTimeStamp(), 7u);
}

} // namespace
} // namespace DiagramsTests
