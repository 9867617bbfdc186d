// The data browser's clicks that wait for the framework core's tasks, as the operator makes them:
// "Delete Storage" on an SQLite storage that holds an entry of 1,000 elements, and "Create number
// of elements" of 1,000 elements in a volatile entry. stall_ms is the longest stall of the GUI
// thread's event loop from the click until the page has the result
// (Testing::EventLoopStallMeter, the thread's waits for a processor left out); the time is until
// then.
#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>
#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <Testing/EventLoopStall.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLibrary>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using DataBrowserApplication =
    std::shared_ptr<Utilities::ApplicationPlugins::ApplicationPluginInterface>;

// Serves the GUI thread's events until done() or the time-out; done() then.
bool DataBrowserServeUntil(const std::function<bool()> &done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // done() is asked before the first event is served, so a condition that already holds costs no
    // wait. With a done() that is false throughout, the function is a pause that keeps serving
    // events: the calls with 50 and 20 below use it so.
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Asked once more, so a result that arrives with the last events still counts after the
    // time-out. done() must therefore bear being called repeatedly.
    return done();
}

// The data browser's main widget, loaded once, with the core's SQLite storage plug-in.
QWidget *DataBrowserMain()
{
    // Holds the application for the rest of the program, as the widget handed out below belongs to
    // it. It stands before main, whose initializer writes to it.
    static DataBrowserApplication application;
    static QWidget *main = [] {
        // Holds nothing but the copied plug-in, so the added search path offers no other. It is
        // static because the path must stay valid after the lambda returns.
        static QTemporaryDir plugins;
        const QString sqlite = QStringLiteral("libLindquar.so");
        if (!QFile::copy(QCoreApplication::applicationDirPath() +
                             QStringLiteral("/../lib/plugins/") + sqlite,
                         plugins.filePath(sqlite)) ||
            !Utilities::AddPluginSearchPath(plugins.path()))
            return static_cast<QWidget *>(nullptr);
        auto *library = new QLibrary(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/../lib/plugins/libDorvail.so"));
        using Load = int (*)(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &,
                             const QString &, DataBrowserApplication *);
        const auto load =
            reinterpret_cast<Load>(library->resolve("loadApplicationByIdentification"));
        // The tests run left to right: the function is called only if it was found, and the
        // pointer is looked at only after a non-zero result. A failure leaves main null for the
        // rest of the run, and the benchmarks then skip.
        if (!load ||
            !load(std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
                      QStringList{QStringLiteral("data_browser_bench_gui")}),
                  QStringLiteral("Dorvail"), &application) ||
            !application)
            return static_cast<QWidget *>(nullptr);
        QWidget *widget = application->getWidgetByType(Utilities::Main);
        if (widget) {
            // A fixed size gives the layouts and views the same area to fill in each run.
            widget->resize(1000, 700);
            widget->show();
        }
        return static_cast<QWidget *>(widget);
    }();
    return main;
}

// A null parent gives null instead of a crash, so lookups can be chained from the main widget to a
// page and checked once at the end.
template<typename T> T *DataBrowserFind(QObject *parent, const char *name)
{
    return parent ? parent->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

// Appends elements to the entry through the core, waiting for each.
bool DataBrowserFill(const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry,
                     int elements)
{
    const auto manipulation = entry->getManipulationInterface();
    // Elements go in as 0 with "Number 0", 1 with "Number 1" and so on. An empty result from the
    // core means the element was not made, and the first one ends the filling.
    for (int element = 0; element < elements; ++element)
        if (manipulation
                ->appendDataElement(quint64(element), Bramlet::AppData::parsed,
                                    QStringLiteral("Number %1").arg(element),
                                    Bramlet::Notification::PostCreate)
                .isEmpty())
            return false;
    return true;
}

// Creates an entry with the page's create button; the entry, null when none was made.
std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
DataBrowserCreateEntry(QWidget *data, const QString &storage)
{
    DataBrowserFind<QComboBox>(data, "cbCategoryCreate")->setCurrentText(QStringLiteral("Text"));
    auto *isVolatile = DataBrowserFind<QAbstractButton>(data, "cbVolatile");
    // An empty storage name asks for a volatile entry. The button is clicked only if its state
    // differs: with an empty name and the button unchecked, false != true, so it is clicked.
    // click() also emits clicked(), which setChecked() would not.
    if (isVolatile->isChecked() != storage.isEmpty())
        isVolatile->click();
    if (!storage.isEmpty())
        DataBrowserFind<QComboBox>(data, "cbStorageCreate")->setCurrentText(storage);
    DataBrowserFind<QLineEdit>(data, "edtClassificationCreate")
        ->setText(QStringLiteral("browsers"));
    // The UUID, 32 hex digits without braces, keeps the names of repeated iterations apart.
    DataBrowserFind<QLineEdit>(data, "edtNameCreate")
        ->setText(QStringLiteral("bench") + QUuid::createUuid().toString(QUuid::Id128));
    DataBrowserFind<QAbstractButton>(data, "btnCreate")->click();
    // Read directly after the click with no events served between, so this relies on the page
    // filling in the UUID within the click itself. An empty field is taken as no entry made.
    const QString uuid = DataBrowserFind<QLineEdit>(data, "edtUuid")->text();
    return uuid.isEmpty() ? nullptr
                          : Utilities::GetAppDataRepositoryInterface()
                                ->getDataEntryInterface()
                                ->getDataEntryByUuid(uuid);
}

// An iteration builds a storage and a filled entry with the timer stopped, then times the removal
// from the click until the page shows the result.
void BM_DataBrowserDeleteStorage(benchmark::State &state)
{
    QWidget *main = DataBrowserMain();
    auto *storages = DataBrowserFind<QWidget>(main, "pageStorages");
    auto *data = DataBrowserFind<QWidget>(main, "pageData");
    // Covers a main widget that did not load as well, since both lookups then give null.
    if (!storages || !data) {
        state.SkipWithError("the data browser did not load");
        return;
    }
    auto *box = DataBrowserFind<QComboBox>(storages, "cbStorage");
    auto *remove = DataBrowserFind<QAbstractButton>(storages, "btnDeleteStorage");
    const int elements = int(state.range(0));
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        // A fresh name per iteration, so that finding it in the box, or no longer finding it, can
        // only refer to this storage.
        const QString name = QStringLiteral("bench") + QUuid::createUuid().toString(QUuid::Id128);
        DataBrowserFind<QComboBox>(storages, "cbStoragesTypes")
            ->setCurrentText(QStringLiteral("sqlite"));
        DataBrowserFind<QLineEdit>(storages, "edtStorageName")->setText(name);
        DataBrowserFind<QLineEdit>(storages, "edtStorageConnectionData")
            ->setText(folder.filePath(QStringLiteral("bench.sqlite")));
        // The text must be one of the storage page's open modes, as the page maps it back to a
        // number by its text. A box that is not editable ignores a text it does not hold.
        DataBrowserFind<QComboBox>(storages, "cbOpenMode")
            ->setCurrentText(QStringLiteral("Create"));
        DataBrowserFind<QAbstractButton>(storages, "btnCreateStorage")->click();
        // The name reaches the box through events, so they are served until it shows up, for 30
        // seconds at most.
        if (!DataBrowserServeUntil([&] { return box->findText(name) >= 0; }, 30000)) {
            state.SkipWithError("the storage was not made");
            return;
        }
        const auto entry = DataBrowserCreateEntry(data, name);
        if (!entry || !DataBrowserFill(entry, elements)) {
            state.SkipWithError("the entry was not filled");
            return;
        }
        // The page removes the storage whose name is current in this box at the click.
        box->setCurrentText(name);
        // Serves what the setup left in the queue for 50 ms, so that this work is not counted as a
        // stall of the removal.
        DataBrowserServeUntil([] { return false; }, 50);
        // Created anew per iteration and before the timer resumes, so it sees one removal and its
        // own start is not timed.
        Testing::EventLoopStallMeter meter;
        state.ResumeTiming();
        remove->click();
        // Both conditions are needed. The name can leave the box while the button is still
        // disabled, and the button is enabled again after a failed removal as well. The click
        // disables it before returning, so an enabled button here means that the removal ended.
        const bool removed = DataBrowserServeUntil(
            [&] { return remove->isEnabled() && box->findText(name) < 0; }, 60000);
        state.PauseTiming();
        // A stall at the end shows at the meter's next tick.
        DataBrowserServeUntil([] { return false; }, 20);
        longest = qMax(longest, double(meter.longestStallMs()));
        // The benchmark loop stops the timer itself at its end and needs it running by then.
        state.ResumeTiming();
        if (!removed) {
            state.SkipWithError("the storage was not removed");
            return;
        }
    }
    // The worst stall over the iterations, not their mean.
    state.counters["stall_ms"] = longest;
}
// The iteration count is fixed because the untimed setup is costly. Real time is what counts, as
// the work runs on other threads while this one waits.
BENCHMARK(BM_DataBrowserDeleteStorage)
    ->Arg(1000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Same pattern as the removal: an untimed setup, a pause for leftover events, then the time from
// the click to the visible result. A new entry per iteration keeps the count of an earlier one
// from satisfying the wait.
void BM_DataBrowserCreateElements(benchmark::State &state)
{
    QWidget *main = DataBrowserMain();
    auto *data = DataBrowserFind<QWidget>(main, "pageData");
    auto *elements = DataBrowserFind<QWidget>(data, "wElements");
    if (!data || !elements) {
        state.SkipWithError("the data browser did not load");
        return;
    }
    auto *create = DataBrowserFind<QAbstractButton>(elements, "btnCreateNumberOfElements");
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // An empty storage name makes the entry volatile, so no storage has to be set up.
        const auto entry = DataBrowserCreateEntry(data, QString());
        if (!entry) {
            state.SkipWithError("no entry made");
            return;
        }
        // Takes the operator's way to the new entry: find, mark the first row, select. No events
        // are served between the steps, so each has to take effect within its call.
        DataBrowserFind<QAbstractButton>(data, "btnFindByUuid")->click();
        DataBrowserFind<QTableView>(data, "tableDataView")->selectRow(0);
        DataBrowserFind<QAbstractButton>(data, "btnSelectUuid")->click();
        DataBrowserFind<QLineEdit>(elements, "edtCreateNumberOfElements")
            ->setText(QString::number(state.range(0)));
        DataBrowserFind<QComboBox>(elements, "cbCreatePoint")
            ->setCurrentText(QStringLiteral("Post Create"));
        DataBrowserServeUntil([] { return false; }, 50);
        Testing::EventLoopStallMeter meter;
        state.ResumeTiming();
        create->click();
        const bool created = DataBrowserServeUntil(
            [&] {
                // The enabled button speaks for the page and the count for the core; the wait
                // needs both. The count is cast to a signed type because range(0) is signed.
                return create->isEnabled() &&
                       qint64(entry->getQueryInterface()->getNumberOfDataElements(
                           Bramlet::AppData::AllElements)) >= state.range(0);
            },
            60000);
        state.PauseTiming();
        // Leaves the meter time for one more tick, as in the removal above.
        DataBrowserServeUntil([] { return false; }, 20);
        longest = qMax(longest, double(meter.longestStallMs()));
        state.ResumeTiming();
        if (!created) {
            state.SkipWithError("the elements were not made");
            return;
        }
    }
    state.counters["stall_ms"] = longest;
}
// Three fixed iterations in wall time, for the same reasons as the removal.
BENCHMARK(BM_DataBrowserCreateElements)
    ->Arg(1000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
