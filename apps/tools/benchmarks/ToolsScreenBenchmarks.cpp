// The GUI thread's longest stall while a tool page takes a flood of text (counter stall_ms, the
// longest gap of a 5 ms timer on that thread, its waits for a processor left out), and how long
// until the page shows all of it (the run's time).
// ToolsBenchmarksLogArrivals: "Clear log messages" is clicked, then 100,000 messages logged from
// another thread reach the log browser; the second iteration clears the first one's.
// ToolsBenchmarksLogClearFilter: with 100,000 messages stored and a filter that hides them all,
// the filter is cleared and all are shown again.
// ToolsBenchmarksConsoleOutput: the SSH console, logged in to an OpenSSH server on 127.0.0.1,
// runs "seq 1 N" (N = state.range(0)) and shows its output, a line per block the connection
// reads, then its result line; then the page is changed away and back and a button is clicked.
#include "SkelvarTestServer.h"
#include "Testing/EventLoopStall.h"

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Logging/Log.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>
#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>

namespace {

using ToolsBenchmarksApplication =
    std::shared_ptr<Utilities::ApplicationPlugins::ApplicationPluginInterface>;

// The main widget of a new application of the module, kept with it.
struct ToolsBenchmarksPage
{
    ToolsBenchmarksApplication application;
    QPointer<Utilities::ApplicationWidgets::ApplicationWidget> main;
};

ToolsBenchmarksPage ToolsBenchmarksOpen(const QString &module)
{
    ToolsBenchmarksPage page;
    static QMap<QString, QLibrary *> libraries;
    if (!libraries.contains(module)) {
        auto *library = new QLibrary(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/../lib/plugins/lib%1.so").arg(module));
        library->load();
        libraries.insert(module, library);
    }
    using Load = int (*)(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &,
                         const QString &, ToolsBenchmarksApplication *);
    const auto load =
        reinterpret_cast<Load>(libraries.value(module)->resolve("loadApplicationByIdentification"));
    if (!load)
        return page;
    const auto context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(QStringList{
        QStringLiteral("tools_bench_%1").arg(QUuid::createUuid().toString(QUuid::Id128))});
    load(context, module, &page.application);
    if (page.application)
        page.main = page.application->getWidgetByType(Utilities::Main);
    return page;
}

// Serves events until the condition holds (at most ten minutes).
bool ToolsBenchmarksServeUntil(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 600000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

const int ToolsBenchmarksMessages = 100000;

// The log browser enabled and emptied.
ToolsBenchmarksPage ToolsBenchmarksLogPage()
{
    ToolsBenchmarksPage page = ToolsBenchmarksOpen(QStringLiteral("Lorrimet"));
    if (page.main) {
        page.main->resize(800, 600);
        page.main->show();
        page.main->findChild<QCheckBox *>("cbEndabled")->click();
        page.main->findChild<QPushButton *>("btnClearLog")->click();
    }
    return page;
}

QTextDocument *ToolsBenchmarksLogView(const ToolsBenchmarksPage &page)
{
    // A plain text view, or the text browser of the modules before it.
    QWidget *const view = page.main->findChild<QWidget *>("logMessages");
    if (auto *plain = qobject_cast<QPlainTextEdit *>(view))
        return plain->document();
    return qobject_cast<QTextEdit *>(view)->document();
}

// Logs the messages from a thread of its own and serves events until the page shows them all.
bool ToolsBenchmarksLogFlood(const ToolsBenchmarksPage &page, const QString &tag)
{
    std::thread writer([&tag] {
        for (int index = 0; index < ToolsBenchmarksMessages; ++index)
            MODULE_LOG().warning() << tag << " message " << index;
    });
    QTextDocument *const view = ToolsBenchmarksLogView(page);
    const QString lastText =
        QStringLiteral("%1 message %2").arg(tag).arg(ToolsBenchmarksMessages - 1);
    // Other messages (the platform's) may come after the last one.
    const auto lastShown = [&] {
        QTextBlock block = view->lastBlock();
        for (int back = 0; back < 16 && block.isValid(); ++back, block = block.previous()) {
            if (block.text().endsWith(lastText))
                return true;
        }
        return false;
    };
    const bool shown = ToolsBenchmarksServeUntil(
        [&] { return view->blockCount() >= ToolsBenchmarksMessages && lastShown(); });
    writer.join();
    return shown;
}

void ToolsBenchmarksLogArrivals(benchmark::State &state)
{
    const ToolsBenchmarksPage page = ToolsBenchmarksLogPage();
    if (!page.main) {
        state.SkipWithError("no log browser");
        return;
    }
    qint64 longest = 0;
    for (auto _ : state) {
        // From the second iteration on, the view shows the messages of the one before.
        Testing::EventLoopStallMeter meter;
        page.main->findChild<QPushButton *>("btnClearLog")->click();
        if (!ToolsBenchmarksLogFlood(page, QStringLiteral("arrival"))) {
            state.SkipWithError("not all messages shown");
            return;
        }
        longest = qMax(longest, meter.longestStallMs());
    }
    state.counters["stall_ms"] = double(longest);
}

void ToolsBenchmarksLogClearFilter(benchmark::State &state)
{
    const ToolsBenchmarksPage page = ToolsBenchmarksLogPage();
    if (!page.main) {
        state.SkipWithError("no log browser");
        return;
    }
    if (!ToolsBenchmarksLogFlood(page, QStringLiteral("stored"))) {
        state.SkipWithError("not all messages shown");
        return;
    }
    auto *const filter = page.main->findChild<QLineEdit *>("edtSourceFilter");
    QTextDocument *const view = ToolsBenchmarksLogView(page);
    qint64 longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        filter->setText(QStringLiteral("no such message"));
        ToolsBenchmarksServeUntil([&] { return view->isEmpty(); });
        state.ResumeTiming();
        Testing::EventLoopStallMeter meter;
        filter->clear();
        if (!ToolsBenchmarksServeUntil(
                [&] { return view->blockCount() >= ToolsBenchmarksMessages; })) {
            state.SkipWithError("not all messages shown again");
            return;
        }
        longest = qMax(longest, meter.longestStallMs());
    }
    state.counters["stall_ms"] = double(longest);
}

// The console's device, started before the framework core loads the modules; null when there
// is no SSH server.
std::unique_ptr<ToolsTests::SkelvarServer> &ToolsBenchmarksDevice()
{
    static std::unique_ptr<ToolsTests::SkelvarServer> device;
    return device;
}

// Serves events until every button of the console is enabled again: its step is done.
bool ToolsBenchmarksConsoleIdle(const ToolsBenchmarksPage &page)
{
    return ToolsBenchmarksServeUntil([&] {
        const auto buttons = page.main->findChildren<QPushButton *>();
        return std::all_of(buttons.cbegin(), buttons.cend(),
                           [](const QPushButton *button) { return button->isEnabled(); });
    });
}

void ToolsBenchmarksConsoleOutput(benchmark::State &state)
{
    const auto &device = ToolsBenchmarksDevice();
    if (!device || !device->skipReason.isEmpty()) {
        state.SkipWithError(device ? qPrintable(device->skipReason) : "no SSH server");
        return;
    }
    const int lineCount = int(state.range(0));
    qint64 longest = 0;
    qint64 longestAfterChange = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ToolsBenchmarksPage page = ToolsBenchmarksOpen(QStringLiteral("Skelvar"));
        if (!page.main) {
            state.SkipWithError("no console");
            return;
        }
        page.main->resize(800, 600);
        page.main->show();
        QTextDocument *const view = page.main->findChild<QTextEdit *>("responseEdit")->document();
        page.main->findChild<QLineEdit *>("ipEdit")->setText(QStringLiteral("127.0.0.1"));
        page.main->findChild<QLineEdit *>("portEdit")
            ->setText(QString::number(device->server.port()));
        page.main->findChild<QPushButton *>("btnConnect")->click();
        if (!ToolsBenchmarksConsoleIdle(page) ||
            view->lastBlock().text() != QStringLiteral("Connect to Host result: 1")) {
            state.SkipWithError("the console did not connect");
            return;
        }
        page.main->findChild<QLineEdit *>("commandEdit")
            ->setText(QStringLiteral("seq 1 %1").arg(lineCount));
        state.ResumeTiming();
        Testing::EventLoopStallMeter meter;
        page.main->findChild<QPushButton *>("sendButton")->click();
        // The result line, whole or cut to the view's bound.
        if (!ToolsBenchmarksConsoleIdle(page) ||
            !view->lastBlock().text().startsWith(QStringLiteral("Run Command result: 1 2 "))) {
            state.SkipWithError("the result line not shown");
            return;
        }
        longest = qMax(longest, meter.longestStallMs());
        meter.restart();
        page.main->hide();
        QCoreApplication::processEvents();
        page.main->show();
        page.main->findChild<QPushButton *>("btnRefreshDevices")->click();
        for (int round = 0; round < 20; ++round)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        longestAfterChange = qMax(longestAfterChange, meter.longestStallMs());
        state.PauseTiming();
        page.main->findChild<QPushButton *>("btnDisconnect")->click();
        ToolsBenchmarksConsoleIdle(page);
        page.main->hide();
        page = {};
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["stall_ms"] = double(longest);
    state.counters["stall_after_page_change_ms"] = double(longestAfterChange);
}

BENCHMARK(ToolsBenchmarksLogArrivals)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(ToolsBenchmarksLogClearFilter)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ToolsBenchmarksConsoleOutput)
    ->Arg(200000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

// The pages need a QApplication: this main stands in for the shared one, which the linker then
// leaves in its static library.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ToolsBenchmarksDevice() = std::make_unique<ToolsTests::SkelvarServer>();
    ToolsBenchmarksDevice()->skipReason = ToolsTests::StartSkelvarServer(*ToolsBenchmarksDevice());
    if (!Utilities::GetAppConfigRepositoryInterface())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Utilities::UnloadCoreLibrary();
    ToolsBenchmarksDevice().reset();
    return 0;
}
