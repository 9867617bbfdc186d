/*
 * Builds the "keep_alive" execution context from its template text, filled in here with the
 * device's path and a time-out. Started by its own timer if asked to, it does not depend on
 * another object to begin.
 */
#include "KeepAliveExecution.h"

#include "SequenceTemplate.h"

#include <Utilities/MeasurementLogic/ExecutionContextVisitor.h>

#include <Shared/GuiContexts/Type.h>
#include <Shared/Logging/Log.h>

#include <QFile>
#include <QTimer>

namespace Measurement {

KeepAliveExecution::KeepAliveExecution(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, bool autoStart)
    : SequenceExecutionProvider(context, QStringLiteral("dac_keep_alive"),
                                QStringLiteral("keep_alive"))
{
    // The start waits for the event loop, when the object is fully constructed and virtual calls
    // reach this class. With this as the timer's context, an object destroyed within the 100 ms is
    // not called.
    if (autoStart)
        QTimer::singleShot(100, this, &KeepAliveExecution::startExecution);
}

KeepAliveExecution::~KeepAliveExecution() = default;

bool KeepAliveExecution::initializeExecutionContext()
{
    if (m_executionContext)
        return true;
    QFile resource(QStringLiteral(":/Sequences/KeepAlive.sequence.template"));
    if (!resource.exists() || !resource.open(QIODevice::ReadOnly | QIODevice::Text)) {
        MODULE_LOG().warning() << "KeepAliveExecution::initializeExecutionContext() the template "
                               << resource.fileName() << " could not be opened";
        // No context has been set at this point, so a later call opens the resource again.
        return false;
    }
    // The path holds the device serial: it goes into its JSON string escaped. The time-out is
    // written without quotes, a number.
    const QString container =
        FillTemplateText(QString::fromUtf8(resource.readAll()),
                         {{QStringLiteral("%DEVICE_PATH%"),
                           EscapeJsonStringContent(getContext(Shared::GuiContexts::Modules))},
                          {QStringLiteral("%KEEP_ALIVE_TIMEOUT%"), QString::number(100)}});
    m_executionContext = std::make_shared<Utilities::MeasurementLogic::ExecutionContextVisitor>(
        m_measurementLogic, QVariant(container), DeviceExecutionSettings());
    return true;
}

} // namespace Measurement
