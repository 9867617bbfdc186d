// The GUI thread's longest stall while a tool page takes a flood of text (counter stall_ms, the
// longest gap of a 5 ms timer on that thread, its waits for a processor left out), and how long
// until the page shows all of it (the run's time).
// ToolsBenchmarksLogArrivals: 100,000 messages logged from another thread reach the log browser.
// ToolsBenchmarksLogClearFilter: with 100,000 messages stored and a filter that hides them all,
// the filter is cleared and all are shown again.
// ToolsBenchmarksConsoleOutput: the SSH console's text view gets the output of a command that
// prints state.range(0) lines, in the 256-byte blocks the connection reads, then its result
// line; then the page is changed away and back and a button is clicked.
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
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QUuid>

#include <benchmark/benchmark.h>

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
    using Load = bool (*)(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &,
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
    return page.main->findChild<QTextEdit *>("logMessages")->document();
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
        page.main->findChild<QPushButton *>("btnClearLog")->click();
        Testing::EventLoopStallMeter meter;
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

void ToolsBenchmarksConsoleOutput(benchmark::State &state)
{
    const int lineCount = int(state.range(0));
    QString output;
    for (int line = 1; line <= lineCount; ++line)
        output += QString::number(line) + QLatin1Char('\n');
    const QString command = QStringLiteral("seq 1 %1").arg(lineCount);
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
        const QString last = QStringLiteral("Run Command result: %1").arg(output.simplified());
        state.ResumeTiming();
        Testing::EventLoopStallMeter meter;
        // Queued as the session thread's blocks are.
        for (int at = 0; at < output.size(); at += 256) {
            QMetaObject::invokeMethod(
                page.main, "appendResponse", Qt::QueuedConnection,
                Q_ARG(QString, QStringLiteral("Cmd=%1 Result=%2")
                                   .arg(command, output.mid(at, 256).trimmed())));
        }
        QMetaObject::invokeMethod(page.main, "appendResponse", Qt::QueuedConnection,
                                  Q_ARG(QString, last));
        // The result line, whole or cut to the view's bound.
        if (!ToolsBenchmarksServeUntil([&] {
                return view->lastBlock().text().startsWith(
                    QStringLiteral("Run Command result: 1 2 "));
            })) {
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
        page.main->hide();
        page = {};
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["stall_ms"] = double(longest);
    state.counters["stall_after_page_change_ms"] = double(longestAfterChange);
}

BENCHMARK(ToolsBenchmarksLogArrivals)->Unit(benchmark::kMillisecond)->Iterations(1);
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
    if (!Utilities::GetAppConfigRepositoryInterface())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Utilities::UnloadCoreLibrary();
    return 0;
}
