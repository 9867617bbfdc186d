#include "SequenceExecutionProvider.h"

#include <Utilities/MeasurementLogic/ExecutionContextVisitor.h>
#include <Utilities/MeasurementLogic/ExecutionVisitor.h>
#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>

#include <Shared/Logging/Log.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace CommonDRELM::MeasurementLogic {
namespace {

const int SequenceExecutionFinishTimeoutMs = 10000;
const QString SequenceExecutionAutoMode = QStringLiteral("AUTO");

} // namespace

SequenceExecutionProvider::SequenceExecutionProvider(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &executionContextName, const QString &sequenceName)
    : QObject(nullptr)
    , Utilities::GuiContextVisitor(context)
    , m_measurementLogic(
          Utilities::MeasurementLogic::GetMeasurementLogicInterface(executionContextName))
    , m_sequenceName(sequenceName)
{}

SequenceExecutionProvider::~SequenceExecutionProvider()
{
    m_releasing = true;
    // Waited for in the owner's thread (the device's: the GUI thread), as the owner's contract is
    // synchronous: the device makes new executions only once these have ended, so that two never
    // drive one test set, deletes its attachment after them, and the program unloads the
    // measurement logic after the devices. An execution that the unloaded measurement logic has
    // ended is not waited for: its end report may never arrive.
    if (isRunning() && !m_execution->hasEnded()) {
        m_execution->requestAbort();
        if (isRunning())
            waitForFinish();
    }
}

void SequenceExecutionProvider::setExecutionSequenceName(const QString &name)
{
    m_sequenceName = name;
}

QString SequenceExecutionProvider::getExecutionSequenceName() const
{
    return m_sequenceName;
}

bool SequenceExecutionProvider::isValid() const
{
    return !m_sequenceName.isEmpty();
}

void SequenceExecutionProvider::startExecution()
{
    if (m_releasing)
        return;
    if (!initializeExecutionContext()) {
        MODULE_LOG().warning()
            << "SequenceExecutionProvider::startExecution() could not initialize the execution "
               "context";
        return;
    }

    if (isRunning()) {
        MODULE_LOG().debug() << "SequenceExecutionProvider::startExecution() execution is "
                                "running, could not start again";
        const auto repository = getAppConfig();
        const auto query = repository ? repository->getAttributesQueryInterface() : nullptr;
        QVariant mode;
        if (query)
            query->readAttributeValue(m_execution->controlPath(QStringLiteral("mode")), mode, 0);
        // A paused or stepping execution goes on by itself.
        if (mode.toString() != SequenceExecutionAutoMode)
            m_execution->setMode(SequenceExecutionAutoMode);
        return;
    }

    if (!m_executionContext)
        return;
    m_execution = m_executionContext->execute(this, m_sequenceName, nullptr);
    if (m_execution && m_execution->getId().isEmpty()) {
        // Nothing runs (the measurement logic logged why): nothing to wait for or to abort, and
        // the next start tries again.
        MODULE_LOG().warning() << "SequenceExecutionProvider::startExecution() could not start "
                                  "the sequence "
                               << m_sequenceName;
        delete m_execution.data();
        m_execution.clear();
    }
    if (m_execution) {
        connect(m_execution.data(), &Utilities::MeasurementLogic::ExecutionVisitor::finished, this,
                &SequenceExecutionProvider::onFinished);
        m_execution->setMode(SequenceExecutionAutoMode);
    }
    m_finished = false;
}

void SequenceExecutionProvider::abortExecution()
{
    if (isRunning())
        m_execution->requestAbort();
}

void SequenceExecutionProvider::onFinished()
{
    m_finished = true;
    if (isRunning()) {
        m_execution->deleteLater();
        m_execution.clear();
        return;
    }
    MODULE_LOG().debug()
        << "SequenceExecutionProvider::onFinished() is called with not execution instance";
}

bool SequenceExecutionProvider::waitForFinish()
{
    // Woken by the execution's end (queued, so that onFinished has run) or by the deadline;
    // the events of this thread are served meanwhile, the end report among them.
    const QDeadlineTimer deadline(SequenceExecutionFinishTimeoutMs);
    while (!m_finished && isRunning() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(m_execution.data(), &Utilities::MeasurementLogic::ExecutionVisitor::finished, &loop,
                &QEventLoop::quit, Qt::QueuedConnection);
        connect(m_execution.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
        timer.start(static_cast<int>(deadline.remainingTime()));
        loop.exec();
    }
    if (m_finished)
        return true;
    if (isRunning()) {
        MODULE_LOG().warning() << "SequenceExecutionProvider::waitForFinish() sequence "
                               << m_sequenceName << " did not finish within "
                               << SequenceExecutionFinishTimeoutMs << " ms, its abort is requested";
        m_execution->requestAbort();
    }
    return false;
}

bool SequenceExecutionProvider::isRunning() const
{
    return !m_execution.isNull();
}

} // namespace CommonDRELM::MeasurementLogic
