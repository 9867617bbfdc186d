#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>

namespace Ambrisk::MeasurementLogic {
class MeasurementLogicInterface;
}
namespace Utilities {
class GuiContextVisitor;
}
namespace Utilities::MeasurementLogic {
class ExecutionContextVisitor;
}

namespace Measurement {

// Filling the sequence templates of a device. The device serial comes from the test set over the
// network, so whatever goes into a template is checked or escaped here: it can never change the
// structure of the container or bring in another placeholder.

// A serial that may name a device in a template and in a configuration path: 1 to 64 ASCII
// letters, digits, '-' or '_'.
bool IsValidDeviceSerial(const QString &serial);

// The text as the content of a JSON string, without the enclosing quotes.
QString EscapeJsonStringContent(const QString &text);

// Replaces each "%NAME%" of the text that the map holds by its value in one pass, so that a value
// is never searched for placeholders again; other names stay as they are.
QString FillTemplateText(const QString &text, const QMap<QString, QString> &values);

// The execution-context settings of every device execution: {"max_history_count": 1}.
QMap<QString, QVariant> DeviceExecutionSettings();

// The execution context of a device template whose placeholders the measurement logic fills
// inside the parsed strings: "%DEVICE_PATH%" and "%SERIAL_NUMBER%" of the request/response
// provider below the execution's modules path, and the further values. Null, logged under the
// caller's name, when the resource is missing or unreadable, there is no provider, its serial is
// not valid or a value holds '%' (the library would take it for another placeholder).
std::shared_ptr<Utilities::MeasurementLogic::ExecutionContextVisitor> CreateDeviceTemplateContext(
    const Utilities::GuiContextVisitor &execution,
    const std::shared_ptr<Ambrisk::MeasurementLogic::MeasurementLogicInterface> &measurementLogic,
    const QString &templateResource, const QVariantMap &furtherValues, const QString &caller);

} // namespace Measurement
