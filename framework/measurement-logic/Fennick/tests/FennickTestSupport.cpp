/*
 * Brings the plug-in into the measurement logic and lets tests start a sequence, wait for it and
 * read what it left. SetUp has to succeed first, as the fixture's other methods work through the
 * repository and the logic it stores. A run goes from container text to a container id, an
 * execution context and an execution, whose path is the root of the control and data values read
 * and written later.
 */
#include "FennickTestSupport.h"

#include "../../tests/SequenceContainerJson.h"

#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextRepositoryInterface.h>
#include <Ambrisk/Sequences/Interfaces/SequenceRepositoryInterface.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>

#include "Testing/ChildProcess.h"
#include "Testing/Helpers.h"

#include <QDir>
#include <QTextStream>

namespace FennickTesting {

QString FennickFile()
{
    return QDir(QStringLiteral(FENNICK_PLUGIN_DIR))
        .absoluteFilePath(QStringLiteral("libFennick.so"));
}

Ambrisk::MeasurementLogic::MeasurementLogicInterfacePtr MeasurementLogic(const QString &name)
{
    return Utilities::MeasurementLogic::GetMeasurementLogicInterface(name);
}

bool LoadFennick()
{
    // The lambda runs at the first call only and its answer is kept, a failure included, so later
    // tests do not scan again.
    static const bool loaded = [] {
        // The folder has to be known before the context below is asked for its step types.
        Utilities::MeasurementLogic::AddPluginSearchPath(QStringLiteral(FENNICK_PLUGIN_DIR));
        const auto logic = MeasurementLogic(UniqueName(QStringLiteral("load")));
        return logic && logic->getStepTypeRepository()->getStepTypeNames().contains(
                            QStringLiteral("fennick.dummy"));
    }();
    return loaded;
}

QString Container(const QString &startingStep, const QString &steps, const QString &variables,
                  const QString &furtherSequences)
{
    return MeasurementLogicTesting::SequenceContainerJson(
        QStringLiteral("fennick tests"), startingStep, steps, variables, furtherSequences);
}

QList<int> ProgressRecorder::percents() const
{
    QList<int> percents;
    for (const Report &report : m_reports)
        percents << report.percent;
    return percents;
}

ProgressHost::ProgressHost() : m_recorder(new ProgressRecorder)
{
    // The host owns the recorder from here on and deletes it with itself.
    m_recorder->setParent(this);
    setProperty("SequenceTableViewInnerPtr", QVariant::fromValue<QWidget *>(m_recorder));
}

void FennickRun::SetUp()
{
    m_repository = Utilities::GetAppConfigRepositoryInterface();
    ASSERT_TRUE(m_repository) << "the framework core did not load";
    ASSERT_TRUE(LoadFennick()) << "the measurement logic did not load Fennick";
    // A new name for each test, so that no two tests share a context.
    m_logic = Utilities::MeasurementLogic::GetMeasurementLogicInterface(
        UniqueName(QStringLiteral("fennick")));
    ASSERT_TRUE(m_logic);
}

FennickRun::Run FennickRun::start(const QString &container, QWidget *parentWidget) const
{
    const QString containerId =
        m_logic->getSequenceRepository()->getManipulationInterface()->loadSequenceContainer(
            container);
    const auto contexts = m_logic->getExecutionContextRepository();
    const QString uuid = contexts->getManipulationInterface()->createExecutionContext(containerId);
    Run run;
    run.context = contexts->getQueryInterface()->getExecutionContextByUuid(uuid);
    // The execution stays empty, which is how callers learn that nothing started.
    if (!run.context)
        return run;
    run.execution = run.context->execute(QStringLiteral("main"), parentWidget);
    run.path = run.context->getExecutionPath(run.execution);
    return run;
}

bool FennickRun::finished(const Run &run, const QString &subExecution, int timeoutMs) const
{
    return Testing::WaitForTrue(
        m_repository,
        join({run.path, QStringLiteral("control"), subExecution, QStringLiteral("finished")}),
        timeoutMs);
}

QString FennickRun::result(const Run &run, const QString &subExecution) const
{
    // A step's result is handed on as the next input, so after the last step its result stands
    // here.
    return valueAt(
               join({run.path, QStringLiteral("control"), subExecution, QStringLiteral("input")}))
        .toString();
}

QVariant FennickRun::data(const Run &run, const QStringList &elements) const
{
    return valueAt(join(QStringList{run.path, QStringLiteral("data")} + elements));
}

QString FennickRun::runToEnd(const QString &container, QWidget *parentWidget) const
{
    const Run run = start(container, parentWidget);
    // The marker texts end up in the caller's failed comparison and tell a sequence that did not
    // start from one that did not end.
    if (run.execution.isEmpty())
        return QStringLiteral("<not started>");
    return finished(run) ? result(run) : QStringLiteral("<not finished>");
}

QVariant FennickRun::valueAt(const QString &path) const
{
    return Testing::ReadAttribute(m_repository, path);
}

bool FennickRun::write(const QString &path, const QVariant &value) const
{
    return Testing::WriteAttribute(m_repository, path, value);
}

QString FennickRun::join(const QStringList &elements) const
{
    return m_repository->getPathFromPathElements(elements);
}

void ChildChecks::expect(bool condition, const QString &what)
{
    if (condition)
        return;
    QTextStream(stdout) << "failed: " << what << Qt::endl;
    // Not reset by later checks that hold, so one failure decides the exit code.
    m_failed = true;
}

void ExpectChildPasses(const QString &child)
{
    QProcess process;
    // Puts both output streams into one text, so the failure message below shows the child's
    // failed checks too.
    process.setProcessChannelMode(QProcess::MergedChannels);
    Testing::StartChild(process, child);
    ASSERT_TRUE(process.waitForFinished(60000)) << child.toStdString();
    // Checked beside the exit code, which means nothing after a crash.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << child.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}

} // namespace FennickTesting
