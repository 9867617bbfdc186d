/*
 * Tests steps that show a widget and end with the result that widget delivers, and the holders
 * that open and delete such widgets. A runner executes the provider in a worker thread, while the
 * test thread owns the host widget, waits for the step's widget to appear and then sets a result
 * or closes it. The widget outlives its step: it is removed by the next execution or when the
 * provider is released. The holder tests work without the runner and check single opening, single
 * reporting and the thread rule.
 */
#include <Utilities/MeasurementLogic/WidgetStepTypeProvider.h>

#include "Testing/Helpers.h"
#include "Testing/LogCapture.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QThread>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <atomic>

namespace StepTypeTests {
namespace {

using Ambrisk::StepTypes::Interfaces::StepExecutionContainer;
using Utilities::MeasurementLogic::QWidgetPtr;
using Utilities::MeasurementLogic::WidgetHolder;
using Utilities::MeasurementLogic::WidgetStepTypeProvider;
using Utilities::MeasurementLogic::WidgetStepTypeUi;

// Makes setResult callable from the tests, which play the part of the user finishing the step.
class ResultUi : public WidgetStepTypeUi
{
public:
    using WidgetStepTypeUi::setResult;
};

// Supplies the parameter expression the provider needs to be instantiated; the inherited
// constructor takes the widget creator and the validator.
class TestWidgetStep : public WidgetStepTypeProvider
{
public:
    using WidgetStepTypeProvider::WidgetStepTypeProvider;
    QRegExp getParameterRegExp(const QString &) const override { return QRegExp(); }
};

// Runs a widget step type the way a sub-execution does: the provider lives in a worker thread
// of its own and each execution runs there while the test thread serves the GUI.
class WorkerStepRunner
{
public:
    // Constructs the provider inside the worker thread by way of a context object living there.
    // The blocking call returns only once the provider exists, so start() can use it at once. It
    // must come from another thread than the worker, or it would deadlock.
    WorkerStepRunner(const WidgetStepTypeProvider::UiCreator &creator,
                     const WidgetStepTypeProvider::Validator &validator)
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_context,
            [this, creator, validator]() {
                m_provider = std::make_unique<TestWidgetStep>(creator, validator);
            },
            Qt::BlockingQueuedConnection);
    }
    ~WorkerStepRunner()
    {
        // The provider has to be destroyed in its own thread, which needs that thread's event
        // loop, so this comes before quit(). After an earlier explicit release it merely resets an
        // empty pointer.
        releaseProvider();
        m_thread.quit();
        m_thread.wait();
    }

    // Posts an execution to the worker and returns immediately, leaving the calling thread free to
    // handle the widget. The container is captured by value because the execution outlives this
    // call.
    void start(QWidget *parent)
    {
        // Cleared before posting; clearing it later could wipe out the signal of an execution that
        // had already ended.
        m_finished = false;
        StepExecutionContainer container;
        container.parentWidget = parent;
        container.input = QStringLiteral("input");
        QMetaObject::invokeMethod(&m_context, [this, container]() {
            m_result = m_provider->executeStep(container);
            // Set after the result is stored. The atomic flag publishes the plain string to the
            // test thread, so result() may be read only after waitFinished() has returned true.
            m_finished = true;
        });
    }
    bool waitFinished()
    {
        return Testing::WaitUntil([this]() { return m_finished.load(); });
    }
    QString result() const { return m_result; }
    void releaseProvider()
    {
        QMetaObject::invokeMethod(
            &m_context, [this]() { m_provider.reset(); }, Qt::BlockingQueuedConnection);
    }

private:
    QThread m_thread;
    QObject m_context;
    std::unique_ptr<TestWidgetStep> m_provider;
    std::atomic<bool> m_finished{false};
    QString m_result;
};

// Looks only at direct children, so it finds a step widget placed in the host itself. It returns
// null when there is none.
ResultUi *FindUi(QWidget &host)
{
    return host.findChild<ResultUi *>(QString(), Qt::FindDirectChildrenOnly);
}

// Waits for visibility as well as existence, since the worker requests the widget and the test
// must not act on one that is not yet shown.
bool WaitForUi(QWidget &host)
{
    return Testing::WaitUntil([&host]() { return FindUi(host) && FindUi(host)->isVisible(); });
}

bool WaitUntilDeleted(const QPointer<QWidget> &widget)
{
    return Testing::WaitUntil([&widget]() {
        // Deferred deletions are normally carried out when control returns to an event loop. No
        // such loop runs around the test body, so they are delivered explicitly; the null receiver
        // covers all objects of this thread.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return widget.isNull();
    });
}

// Builds a creator that makes a parentless ResultUi and hands it the container. When seenInput is
// given, it must outlive the creator, which writes the container's input through it.
WidgetStepTypeProvider::UiCreator ResultUiCreator(QString *seenInput = nullptr)
{
    return [seenInput](const StepExecutionContainer &container) -> WidgetStepTypeUi * {
        if (seenInput)
            *seenInput = container.input;
        auto *ui = new ResultUi;
        ui->setStepExecutionContext(container);
        return ui;
    };
}

bool AcceptAll(const StepExecutionContainer &)
{
    return true;
}

TEST(WidgetStepTypes, StepEndsWithTheResultItsWidgetSets)
{
    QWidget host;
    host.show();
    QString seenInput;
    // The runner is declared after the host and the string, so it is destroyed first and releases
    // the provider while both still exist.
    WorkerStepRunner runner(ResultUiCreator(&seenInput), AcceptAll);
    runner.start(&host);
    ASSERT_TRUE(WaitForUi(host));
    ResultUi *ui = FindUi(host);
    EXPECT_EQ(seenInput, "input");
    EXPECT_EQ(ui->getStepExecutionContext().input, "input");
    // A host without a layout is given a stacked one, with the step widget as its first entry.
    EXPECT_TRUE(qobject_cast<QStackedLayout *>(host.layout()));
    EXPECT_EQ(host.layout()->indexOf(ui), 0);

    EXPECT_TRUE(ui->setResult(QStringLiteral("OK")));
    ASSERT_TRUE(runner.waitFinished());
    EXPECT_EQ(runner.result(), "OK");
    // The widget is hidden but not deleted when the step ends, which is why the pointer can still
    // be used here.
    EXPECT_FALSE(ui->isVisible());
}

TEST(WidgetStepTypes, ClosingTheWidgetWithoutResultEndsWithAnEmptyResult)
{
    QWidget host;
    auto *existing = new QVBoxLayout(&host);
    existing->addWidget(new QLabel(QStringLiteral("above")));
    host.show();
    WorkerStepRunner runner(ResultUiCreator(), AcceptAll);
    runner.start(&host);
    ASSERT_TRUE(WaitForUi(host));
    // An existing layout is kept, and the step widget is appended to it: the label has index 0,
    // the widget index 1.
    EXPECT_EQ(host.layout(), existing);
    EXPECT_EQ(existing->indexOf(FindUi(host)), 1);

    FindUi(host)->close();
    ASSERT_TRUE(runner.waitFinished());
    EXPECT_TRUE(runner.result().isEmpty());
    // Empty but not null tells a delivered empty result apart from the runner's initial QString,
    // which is null.
    EXPECT_FALSE(runner.result().isNull());
}

TEST(WidgetStepTypes, NextExecutionAndReleaseRemoveThePreviousWidget)
{
    QWidget host;
    host.show();
    WorkerStepRunner runner(ResultUiCreator(), AcceptAll);
    runner.start(&host);
    ASSERT_TRUE(WaitForUi(host));
    QPointer<QWidget> first = FindUi(host);
    FindUi(host)->setResult(QStringLiteral("first"));
    ASSERT_TRUE(runner.waitFinished());
    // Finishing the step leaves its widget alive; the next start() is what removes it.
    EXPECT_FALSE(first.isNull());

    runner.start(&host);
    // The old widget must be gone before looking for the new one, because both would be children
    // of the same host and the search could return the old one.
    ASSERT_TRUE(WaitUntilDeleted(first));
    ASSERT_TRUE(WaitForUi(host));
    QPointer<QWidget> second = FindUi(host);
    FindUi(host)->setResult(QStringLiteral("second"));
    ASSERT_TRUE(runner.waitFinished());
    EXPECT_EQ(runner.result(), "second");

    runner.releaseProvider();
    EXPECT_TRUE(WaitUntilDeleted(second));
}

TEST(WidgetStepTypes, StepThatCannotOpenItsWidgetEndsWithError)
{
    Testing::LogCapture capture;
    QWidget host;
    const auto refuse = [](const StepExecutionContainer &) { return false; };
    const auto noWidget = [](const StepExecutionContainer &) -> WidgetStepTypeUi * {
        return nullptr;
    };
    // Each row takes away one thing a step needs. A missing validator counts as a refusal, not as
    // consent, and a creator that returns null fails just like a missing creator.
    const struct
    {
        const char *name;
        WidgetStepTypeProvider::UiCreator creator;
        WidgetStepTypeProvider::Validator validator;
        QWidget *parent;
    } cases[] = {
        {"no validator", ResultUiCreator(), nullptr, &host},
        {"refused container", ResultUiCreator(), refuse, &host},
        {"no creator", nullptr, AcceptAll, &host},
        {"no parent widget", ResultUiCreator(), AcceptAll, nullptr},
        {"creator makes no widget", noWidget, AcceptAll, &host},
    };
    for (const auto &row : cases) {
        WorkerStepRunner runner(row.creator, row.validator);
        runner.start(row.parent);
        ASSERT_TRUE(runner.waitFinished()) << row.name;
        EXPECT_EQ(runner.result(), "ERROR") << row.name;
        EXPECT_FALSE(FindUi(host)) << row.name;
    }
}

TEST(WidgetHolders, OpensOneWidgetAtATimeAndDeletesItWithTheHolder)
{
    int created = 0;
    const auto creator = [&created]() -> QWidget * {
        ++created;
        auto *window = new QLabel(QStringLiteral("window"));
        // Closing the last window can make the application quit; without this, closing the test
        // window could end event processing for later tests.
        window->setAttribute(Qt::WA_QuitOnClose, false);
        return window;
    };
    auto holder = std::make_unique<WidgetHolder>(nullptr);
    QSignalSpy opened(holder.get(), &WidgetHolder::widgetOpened);
    holder->openWidgetWithCreator(creator);
    // The first window is still open, so this call neither runs the creator nor emits a second
    // signal.
    holder->openWidgetWithCreator(creator);
    EXPECT_EQ(created, 1);
    ASSERT_EQ(opened.count(), 1);
    QPointer<QWidget> window = opened.at(0).at(0).value<QWidgetPtr>();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());

    // Without a parent widget the window is owned by nobody else, so the holder must dispose of
    // it. The deletion is deferred, hence the wait.
    holder.reset();
    EXPECT_TRUE(WaitUntilDeleted(window));
}

TEST(WidgetHolders, StepWidgetReportsItsEndOnce)
{
    QWidget host;
    Utilities::MeasurementLogic::WidgetStepTypeUiHolder holder(&host);
    QSignalSpy closed(&holder, &Utilities::MeasurementLogic::WidgetStepTypeUiHolder::widgetClosed);

    holder.openWidgetStepTypeUi(StepExecutionContainer(), ResultUiCreator());
    ASSERT_TRUE(FindUi(host));
    FindUi(host)->setResult(QStringLiteral("OK"));
    // The end was already reported by setResult, so destroying the widget afterwards must not emit
    // a second signal.
    delete FindUi(host);
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toString(), "OK");

    // A widget destroyed without being closed ends with an empty result.
    holder.openWidgetStepTypeUi(StepExecutionContainer(), ResultUiCreator());
    ASSERT_TRUE(FindUi(host));
    delete FindUi(host);
    ASSERT_EQ(closed.count(), 2);
    EXPECT_EQ(closed.at(1).at(0).toString(), "");
}

// A QObject can only be moved away by the thread it lives in. This holder belongs to the worker
// but is used from the test thread, so opening fails with a signal and a log entry, and the
// creator is not run.
TEST(WidgetHolders, HolderOfAnotherThreadIsNotMovedAndReportsTheFailure)
{
    Testing::LogCapture capture;
    QThread worker;
    worker.start();
    QObject workerContext;
    workerContext.moveToThread(&worker);
    WidgetHolder *holder = nullptr;
    QMetaObject::invokeMethod(
        &workerContext, [&holder]() { holder = new WidgetHolder(nullptr); },
        Qt::BlockingQueuedConnection);
    std::atomic<bool> failed{false};
    // The direct connection runs the slot in whichever thread emits the signal, so the flag it
    // sets is atomic.
    QObject::connect(
        holder, &WidgetHolder::widgetOpenFailed, holder, [&failed]() { failed = true; },
        Qt::DirectConnection);

    bool created = false;
    holder->openWidgetWithCreator([&created]() -> QWidget * {
        created = true;
        return new QLabel;
    });
    EXPECT_TRUE(Testing::WaitUntil([&failed]() { return failed.load(); }));
    EXPECT_FALSE(created);
    EXPECT_TRUE(capture.contains(
        "void Utilities::MeasurementLogic::WidgetHolder::openWidgetWithCreator(const "
        "std::function<QWidget*()>&) Could not move WidgetHolder to main thread because "
        "objects can only be moved by creating thread."));
    // The holder is deleted in the thread it belongs to, which has to happen while that thread's
    // event loop is still running.
    QMetaObject::invokeMethod(
        &workerContext, [holder]() { delete holder; }, Qt::BlockingQueuedConnection);
    worker.quit();
    worker.wait();
}

} // namespace
} // namespace StepTypeTests
