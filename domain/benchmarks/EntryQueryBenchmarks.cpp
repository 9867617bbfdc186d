// A text search shown over a data-repository entry while elements are appended: the time from an
// append to the search result that holds the element, for an entry that starts empty and one
// that starts with 10,000 elements, against the same append waited for through a bare monitor.
#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Widgets/QueryWidgets/StringPropertySearchWidget.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>
#include <Bramlet/AppData/Storages/StorageCreateData.h>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace EntryQueryBenchmarks {

// A record with the one searched text.
class NamedEntryV1 : public CommonDRELM::DataEntry
{
public:
    static QString Category() { return QStringLiteral("trastor_benchmark_named"); }
    static QString Version() { return QStringLiteral("v1"); }
    static QString Guid() { return QStringLiteral("{0b3d8a52-4c11-4f4e-8b1e-5d2f3a6c7e91}"); }
    // The name is declared searchable by the third value, and its key is the one that the search
    // widget and append() use.
    NamedEntryV1()
        : DataEntry(Guid(),
                    {{QStringLiteral("name"), QString(), true, QIcon(), QStringLiteral("Name")}})
    {}
};

using NamedEntryV1Ptr = std::shared_ptr<NamedEntryV1>;
using NamedEntryV1ConstPtr = std::shared_ptr<const NamedEntryV1>;

} // namespace EntryQueryBenchmarks

Q_DECLARE_METATYPE(EntryQueryBenchmarks::NamedEntryV1)
Q_DECLARE_METATYPE(EntryQueryBenchmarks::NamedEntryV1Ptr)
Q_DECLARE_METATYPE(EntryQueryBenchmarks::NamedEntryV1ConstPtr)

namespace EntryQueryBenchmarks {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<NamedEntryV1>
    NamedEntryRegistration;

using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;

// Prepares the core, the storage plugin and the parsers on the first call and returns the
// remembered result afterwards, a failure included.
bool CoreWithSqliteStorage()
{
    static const bool loaded = [] {
        // Static, because the folder is deleted with its object and the plugin search path still
        // refers to it after the lambda has returned.
        static const QTemporaryDir folder;
        const QString name = QStringLiteral("libLindquar.so");
        // The steps depend on their order: without a repository interface nothing is copied, and
        // the folder becomes a search path once the plugin lies in it. A folder of its own offers
        // this one plugin and not its neighbours.
        const bool found = Utilities::GetAppDataRepositoryInterface() &&
                           QFile::copy(QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/../lib/plugins/") + name,
                                       folder.filePath(name)) &&
                           Utilities::AddPluginSearchPath(folder.path());
        // Runs whether or not the plugin was found, and before a QueriedEntry asks for the parser
        // key of NamedEntryV1.
        CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
        return found;
    }();
    return loaded;
}

// A storage of its own with one entry of named records, half of them "north".
class QueriedEntry
{
public:
    // Leaves m_entry null if the storage or the entry cannot be made; callers have to ask
    // isValid() before they append.
    explicit QueriedEntry(const int count)
    {
        // The counter gives each object a new storage name, query_bench_1, then query_bench_2. The
        // file name can stay the same, as it lies in the object's own temporary folder.
        m_storage = QStringLiteral("query_bench_%1").arg(++s_storages);
        Bramlet::AppData::Storages::StorageConnectionOptions options;
        options.connectionMode = Bramlet::AppData::Storages::Create;
        options.loadDataHint = Bramlet::AppData::LoadData;
        options.connectionData = m_folder.filePath(QStringLiteral("query.tdac"));
        const auto repository = Utilities::GetAppDataRepositoryInterface();
        if (!repository->getStorageInterface()->createStorage(
                QStringLiteral("sqlite"), m_storage, options, Bramlet::Notification::PostCreate,
                QStringLiteral("query benchmark")))
            return;
        m_entry = repository->getDataEntryInterface()->addDataEntry(
            m_storage, m_storage, QStringLiteral("named"), Bramlet::AppData::Custom,
            CommonDRELM::DataEntryParserKey<NamedEntryV1>(), Bramlet::AppData::Volatile);
        // Even indices are "north": 10,000 elements hold 5,000 matches, and 3 elements hold 2.
        for (int index = 0; m_entry && index < count; ++index)
            append(index % 2 ? QStringLiteral("south") : QStringLiteral("north"));
    }

    ~QueriedEntry()
    {
        // The entry is let go before its storage is removed. The temporary folder goes last, when
        // the members are destroyed after this body.
        m_entry.reset();
        Utilities::GetAppDataRepositoryInterface()->getStorageInterface()->removeStorage(
            m_storage, Bramlet::Notification::PostDelete);
    }

    bool isValid() const { return m_entry != nullptr; }
    QString storage() const { return m_storage; }

    void append(const QString &name)
    {
        auto entry = std::make_shared<NamedEntryV1>();
        entry->set(QStringLiteral("name"), name);
        // The timestamp is raised before use, so elements are numbered 1, 2, 3 in the order of
        // appending, those of the constructor included.
        m_entry->getManipulationInterface()->appendDataElement(
            ++m_timestamp, Bramlet::AppData::parsed, QVariant::fromValue(entry),
            Bramlet::Notification::PostCreate);
    }

private:
    static int s_storages;
    QTemporaryDir m_folder;
    QString m_storage;
    EntryPtr m_entry;
    quint64 m_timestamp = 0;
};

int QueriedEntry::s_storages = 0;

// The entry of a row, or null with the row skipped.
std::unique_ptr<QueriedEntry> EntryOfRow(benchmark::State &state)
{
    // Null tells the benchmark to return at once; the row has then already been marked as skipped.
    if (!CoreWithSqliteStorage()) {
        state.SkipWithError("no framework core");
        return nullptr;
    }
    auto entry = std::make_unique<QueriedEntry>(int(state.range(0)));
    if (!entry->isValid()) {
        state.SkipWithError("no entry");
        return nullptr;
    }
    return entry;
}

// Runs the event loop until the counter moved past the value it had.
void WaitForReport(const int &counter, const int before)
{
    // The counter is raised by a slot that runs inside processEvents(), which sleeps between
    // events instead of spinning. There is no time limit, so a report has to be on its way. One
    // that came during the append itself has already moved the counter, and the loop is not
    // entered.
    while (counter == before)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_EntryQueryAppend(benchmark::State &state)
{
    // Declared before the widget and so destroyed after it: the search is gone by the time the
    // storage is removed.
    const auto entry = EntryOfRow(state);
    if (!entry)
        return;
    CommonDRELM::Widgets::QueryWidgets::StringPropertySearchWidget widget(
        nullptr, entry->storage(), QStringLiteral("named"), QStringList{QStringLiteral("name")},
        nullptr);
    int reports = 0;
    QObject::connect(&widget, &CommonDRELM::DataEntryPropertyQueryWidget::queryExecuted,
                     [&reports](const QVariant &, const QStringList &) { ++reports; });
    // The field is found by its object name, which has to match the one in the widget. Connection
    // and search text are in place before publish().
    widget.findChild<QLineEdit *>(QStringLiteral("editSearch"))->setText(QStringLiteral("north"));
    widget.publish();
    for (auto _ : state) {
        // Taken before the append, so that a report arriving during the call is counted too. The
        // appended text matches the search, so the result grows with the entry.
        const int before = reports;
        entry->append(QStringLiteral("north"));
        WaitForReport(reports, before);
    }
    state.SetItemsProcessed(state.iterations());
}

// The baseline: the same append and the same wait without a search, so the difference to
// BM_EntryQueryAppend is the cost of the query and its widget.
void BM_EntryAppendNotice(benchmark::State &state)
{
    const auto entry = EntryOfRow(state);
    if (!entry)
        return;
    const auto monitor = std::make_shared<Utilities::DataEntryMonitor>();
    int notices = 0;
    // With qApp as context the slot runs in the main thread, the one that waits, even if the
    // signal comes from another; a plain int is enough.
    QObject::connect(monitor.get(), &Utilities::DataEntryMonitor::elementAdded, qApp,
                     [&notices](const QString &) { ++notices; });
    monitor->initializeEntryMonitor(entry->storage(), QStringLiteral("named"), nullptr);
    for (auto _ : state) {
        const int before = notices;
        entry->append(QStringLiteral("north"));
        WaitForReport(notices, before);
    }
    state.SetItemsProcessed(state.iterations());
}

// A fixed number of iterations bounds the growth, from 0 to 1,000 elements and from 10,000 to
// 11,000. It also spares the trial runs that would fill a new storage each time.
BENCHMARK(BM_EntryAppendNotice)
    ->Arg(0)
    ->Arg(10000)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EntryQueryAppend)->Arg(0)->Arg(10000)->Iterations(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace EntryQueryBenchmarks

// The search field needs a QApplication and the framework core: this main stands in for the
// shared one, which the linker then leaves in its static library.
int main(int argc, char **argv)
{
    // Has to precede the QApplication, which picks its platform plugin on construction. A platform
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Sends the standard paths to test locations before the core is first used, away from the
    // user's own data.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // After the last benchmark has released its entries, and while the QApplication still exists.
    Utilities::UnloadCoreLibrary();
    return 0;
}
