// Reading 100,000 attributes into the configuration browser (tree model and filter walk) against
// the repository query that the read starts with.
#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>
#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Backends/BackendCreateData.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const int BrowserBenchmarkGroups = 100;
const int BrowserBenchmarkPerGroup = 1000;

// The backend's name, the query pattern and the search path are built from this one string, so
// they cannot drift apart.
QString BrowserBenchmarkRoot()
{
    return QStringLiteral("browser_bench");
}

// The attributes, loaded at once from a JSON backend: 100 groups of 1,000 integers.
bool BrowserBenchmarkFill()
{
    // The static runs the filling once for both benchmarks, however often the library calls them.
    // A failure is kept too, and later calls then skip without another try.
    static const bool filled = [] {
        const auto repository = Utilities::GetAppConfigRepositoryInterface();
        if (!repository)
            return false;
        QJsonObject groups;
        // Gives {"g0":{"a0":0,...,"a999":999},...,"g99":{...}}, so a value equals the number in
        // its name.
        for (int group = 0; group < BrowserBenchmarkGroups; ++group) {
            QJsonObject values;
            for (int value = 0; value < BrowserBenchmarkPerGroup; ++value)
                values.insert(QStringLiteral("a%1").arg(value), value);
            groups.insert(QStringLiteral("g%1").arg(group), values);
        }
        // Static, so that the folder and the file in it last until the program ends. A local one
        // would delete the backend's file as soon as this lambda returns.
        static QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("attributes.json")));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QJsonDocument(groups).toJson(QJsonDocument::Compact));
        // Closing writes out the buffered bytes before the backend is given the file's name.
        file.close();
        Bramlet::AppConfig::Backends::BackendCreateDataDetails details;
        details.data = file.fileName();
        if (!repository->getBackendInterface()->createBackend(QStringLiteral("json"),
                                                              BrowserBenchmarkRoot(), details,
                                                              Bramlet::Notification::PostCreate))
            return false;
        // The backend's attributes are made by tasks after the call and handed on to the core's
        // thread through events of this one: both end here, not in a measured run.
        const auto query = repository->getAttributesQueryInterface();
        // Counting starts at zero, so this is "browser_bench.g99.a999", the attribute written
        // last.
        const QString last = QStringLiteral("%1.g%2.a%3")
                                 .arg(BrowserBenchmarkRoot())
                                 .arg(BrowserBenchmarkGroups - 1)
                                 .arg(BrowserBenchmarkPerGroup - 1);
        QElapsedTimer settling;
        settling.start();
        // Waits at most ten minutes for that attribute. Events must be served in the meantime,
        // since the loading depends on this thread's event loop.
        while (settling.elapsed() < 600000 && !query->getAttribute(last))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        // A round returns once no event is pending, and 100 ms is only its upper limit, so the 50
        // rounds add five seconds or so at worst.
        for (int round = 0; round < 50; ++round)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        // Asked again because the loop above also ends on its time limit.
        return query->getAttribute(last) != nullptr;
    }();
    return filled;
}

void BM_BrowserQueryAttributes(benchmark::State &state)
{
    if (!BrowserBenchmarkFill()) {
        state.SkipWithError("no framework core");
        return;
    }
    const auto query = Utilities::GetAppConfigRepositoryInterface()->getAttributesQueryInterface();
    const QString pattern = BrowserBenchmarkRoot() + QStringLiteral(".*");
    // Handing the size to DoNotOptimize keeps the compiler from dropping the query as unused.
    for (auto _ : state)
        benchmark::DoNotOptimize(query->queryAttributes(pattern).size());
    // Ten iterations count as 10 * 100 * 1000 = 1,000,000 items. The 64-bit iteration count comes
    // first, so the product does not overflow an int.
    state.SetItemsProcessed(state.iterations() * BrowserBenchmarkGroups * BrowserBenchmarkPerGroup);
}

void BM_BrowserReadAttributes(benchmark::State &state)
{
    if (!BrowserBenchmarkFill()) {
        state.SkipWithError("no framework core");
        return;
    }
    QLibrary library(QCoreApplication::applicationDirPath() +
                     QStringLiteral("/../lib/plugins/libCavell.so"));
    using Load = int (*)(
        const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &, const QString &,
        std::shared_ptr<Utilities::ApplicationPlugins::ApplicationPluginInterface> *);
    // resolve() loads the library on demand and gives null when the library or the symbol is not
    // found. The cast checks nothing, so Load must match the plug-in's exported function exactly.
    const auto load = reinterpret_cast<Load>(library.resolve("loadApplicationByIdentification"));
    std::shared_ptr<Utilities::ApplicationPlugins::ApplicationPluginInterface> application;
    if (!load || !load(std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
                           QStringList{QStringLiteral("browser_bench_gui")}),
                       QStringLiteral("Cavell"), &application)) {
        state.SkipWithError("Cavell not loaded");
        return;
    }
    QWidget *page = application->getWidgetByType(Utilities::Main)
                        ->findChild<QWidget *>(QStringLiteral("pageAttributes"));
    // Switched off before the path is set, so the text does not arrive with completion on.
    page->findChild<QCheckBox *>(QStringLiteral("chkAutoCompletion"))->setChecked(false);
    page->findChild<QLineEdit *>(QStringLiteral("edtSearchPath"))
        ->setText(BrowserBenchmarkRoot() + QStringLiteral(".*"));
    auto *read = page->findChild<QPushButton *>(QStringLiteral("btnReadAttribute"));
    // click() runs the directly connected slots before it returns, so the time is that of the work
    // done within the click. The loop itself serves no events between clicks.
    for (auto _ : state)
        read->click();
    state.SetItemsProcessed(state.iterations() * BrowserBenchmarkGroups * BrowserBenchmarkPerGroup);
}

BENCHMARK(BM_BrowserQueryAttributes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowserReadAttributes)->Unit(benchmark::kMillisecond);

} // namespace

// The browser needs a QApplication: this main stands in for the shared one, which the linker
// then leaves in its static library.
int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform plug-in while it is constructed.
    // A platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Points the standard paths at Qt's test locations, so the run stays away from the user's own
    // settings and data.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs while app still exists, since app is destroyed only when main returns.
    Utilities::UnloadCoreLibrary();
    return 0;
}
