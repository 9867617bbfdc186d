// The cable browser of a catalogue page over a real SQLite catalogue of 100, 1,000 and 10,000
// cables: a search until its first page is shown, and one cable saved while the results are shown
// until the browser counts it. The browser needs a QApplication: this file brings its own main,
// which the linker takes in place of the benchmark library's.
#include "../tests/Catalog/CatalogTestSupport.h"

#include <Catalog/Cable/CableBrowser.h>

#include <CommonDRELM/DataEntryDisplayWidget.h>

#include <Utilities/CoreLibrary.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace CatalogBrowserBenchmarks {
namespace {

using PellwickTests::AppendCable;

// The test fixture's set-up, used outside a test: a catalogue made current with its loaders and
// a shown cable browser whose search is "search".
class CatalogBenchmarkSetup : public PellwickTests::CatalogStorageTest
{
public:
    bool prepare(int cables)
    {
        SetUp();
        if (::testing::Test::HasFailure() || openCatalog().isEmpty())
            return false;
        entry = entryOf(QStringLiteral("cable"));
        if (!entry)
            return false;
        for (int n = 0; n < cables; ++n)
            if (AppendCable(entry).isEmpty())
                return false;
        browser = std::make_unique<Catalog::Cable::CableBrowser>(
            context, PellwickTests::CatalogOrientation(QStringLiteral("CableBrowser")));
        browser->resize(500, 800);
        write(typePath(QStringLiteral("cable"), Catalog::Attributes::cCurrentAction),
              QStringLiteral("search"));
        browser->show();
        count = cables;
        return waitFor([&] { return browser->isVisible(); });
    }
    void release()
    {
        browser.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TearDown();
    }
    // One search by the selected property, until its first page is shown.
    bool search()
    {
        caption()->clear();
        browser->findChild<QToolButton *>(QStringLiteral("toolButtonSearch"))->click();
        return waitFor([&] { return caption()->text() == firstPage(); });
    }
    // One cable stored, until the browser counts it.
    bool save()
    {
        if (AppendCable(entry).isEmpty())
            return false;
        ++count;
        return waitFor([&] { return caption()->text() == firstPage(); });
    }
    // Cards that the browser holds.
    int cards() const
    {
        return browser->findChildren<CommonDRELM::DataEntryDisplayWidget *>().size();
    }

private:
    void TestBody() override {}

    QLabel *caption() const
    {
        return browser->findChild<QLabel *>(QStringLiteral("labelResultsCaption"));
    }
    QString firstPage() const { return Catalog::Browser::ResultsCaption(0, count); }
    template<typename Condition> static bool waitFor(Condition condition)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > 120000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    }

    PellwickTests::EntryPtr entry;
    std::unique_ptr<Catalog::Cable::CableBrowser> browser;
    int count = 0;
};

std::unique_ptr<CatalogBenchmarkSetup> &CurrentCatalogue()
{
    static std::unique_ptr<CatalogBenchmarkSetup> current;
    return current;
}

void ReleaseCatalogue()
{
    if (auto &current = CurrentCatalogue()) {
        current->release();
        current.reset();
    }
}

// The catalogue of the size, made anew when the size changes; null when it could not be made.
CatalogBenchmarkSetup *Catalogue(int cables)
{
    static int size = -1;
    auto &current = CurrentCatalogue();
    if (size == cables)
        return current.get();
    ReleaseCatalogue();
    size = cables;
    current = std::make_unique<CatalogBenchmarkSetup>();
    if (!current->prepare(cables))
        ReleaseCatalogue();
    return current.get();
}

void BM_BrowserSearchFirstPage(benchmark::State &state)
{
    CatalogBenchmarkSetup *setup = Catalogue(int(state.range(0)));
    if (!setup) {
        state.SkipWithError("the catalogue could not be made");
        return;
    }
    for (auto _ : state) {
        if (!setup->search()) {
            state.SkipWithError("the first page was not shown");
            return;
        }
    }
    state.counters["cards"] = setup->cards();
}
BENCHMARK(BM_BrowserSearchFirstPage)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SaveWhileResultsShown(benchmark::State &state)
{
    CatalogBenchmarkSetup *setup = Catalogue(int(state.range(0)));
    if (!setup || !setup->search()) {
        state.SkipWithError("the catalogue could not be made");
        return;
    }
    for (auto _ : state) {
        if (!setup->save()) {
            state.SkipWithError("the browser did not count the saved cable");
            return;
        }
    }
    state.counters["cards"] = setup->cards();
}
BENCHMARK(BM_SaveWhileResultsShown)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace CatalogBrowserBenchmarks

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    CatalogBrowserBenchmarks::ReleaseCatalogue();
    Utilities::UnloadCoreLibrary();
    benchmark::Shutdown();
    return 0;
}
