#include "SequenceExecutionProvider.h"

#include <Utilities/MeasurementLogic/ExecutionContextVisitor.h>
#include <Utilities/MeasurementLogic/ExecutionVisitor.h>
#include <Utilities/MeasurementLogic/MeasurementLogicLibrary.h>

#include <Shared/Logging/Log.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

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
{
    m_endDeadline.setSingleShot(true);
    // A coarse timer may fire up to 5 % early.
    m_endDeadline.setTimerType(Qt::PreciseTimer);
    m_endDeadline.setInterval(SequenceExecutionFinishTimeoutMs);
    connect(&m_endDeadline, &QTimer::timeout, this, &SequenceExecutionProvider::onEndDeadline);
}

SequenceExecutionProvider::~SequenceExecutionProvider()
{
    // Nothing is awaited here: an execution still running (its owner did not end it, or its end
    // did not come in time) is only asked to abort. One that the unloaded measurement logic has
    // ended needs nothing.
    if (isRunning() && !m_execution->hasEnded())
        m_execution->requestAbort();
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
    if (m_ending)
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
}

void SequenceExecutionProvider::abortExecution()
{
    if (isRunning())
        m_execution->requestAbort();
}

void SequenceExecutionProvider::onFinished()
{
    if (isRunning()) {
        m_execution->deleteLater();
        m_execution.clear();
        completeEnd();
        return;
    }
    MODULE_LOG().debug()
        << "SequenceExecutionProvider::onFinished() is called with not execution instance";
}

void SequenceExecutionProvider::endExecution(const std::function<void()> &ended)
{
    m_ending = true;
    if (!isRunning() || m_execution->hasEnded()) {
        ended();
        return;
    }
    m_ended = ended;
    // An execution deleted by another hand reports no end.
    connect(m_execution.data(), &QObject::destroyed, this, &SequenceExecutionProvider::completeEnd,
            Qt::UniqueConnection);
    m_endDeadline.start();
    m_execution->requestAbort();
}

void SequenceExecutionProvider::completeEnd()
{
    if (!m_ended)
        return;
    m_endDeadline.stop();
    std::function<void()> ended;
    ended.swap(m_ended);
    // Queued without a receiver of this provider's, so that the call may delete it.
    QTimer::singleShot(0, ended);
}

void SequenceExecutionProvider::onEndDeadline()
{
    if (isRunning()) {
        MODULE_LOG().warning() << "SequenceExecutionProvider::endExecution() sequence "
                               << m_sequenceName << " did not finish within "
                               << SequenceExecutionFinishTimeoutMs << " ms, its abort is requested";
        m_execution->requestAbort();
    }
    completeEnd();
}

bool SequenceExecutionProvider::isRunning() const
{
    return !m_execution.isNull();
}

} // namespace CommonDRELM::MeasurementLogic
