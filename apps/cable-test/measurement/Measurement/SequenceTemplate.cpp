/*
 * Turns device data into the values a sequence template needs and pairs them with the template
 * file for the measurement logic. CreateDeviceTemplateContext is a chain of checks on the
 * resource, the provider, the serial and then the placeholder values; the first that fails returns
 * null, so a context is built after all of them have passed. It does not read the template's text,
 * but passes the file on with the map of values. FillTemplateText does a replacement itself, on
 * text the caller already holds.
 */
#include "SequenceTemplate.h"

#include <Devices/Device.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>
#include <CommonDRELM/Devices/utils/DeviceUtils.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/GuiContextVisitor.h>
#include <Utilities/MeasurementLogic/ExecutionContextVisitor.h>

#include <Shared/GuiContexts/Type.h>
#include <Shared/Logging/Log.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaType>
#include <QPair>
#include <QRegularExpression>

namespace Measurement {

namespace {

using SequenceTemplateContainer = QPair<QVariant, QVariantMap>;

const QString cSequenceTemplateDevicePath = QStringLiteral("%DEVICE_PATH%");
const QString cSequenceTemplateSerialNumber = QStringLiteral("%SERIAL_NUMBER%");

} // namespace

bool IsValidDeviceSerial(const QString &serial)
{
    // An empty serial does not match, because at least one character is required. The static
    // expression is built on the first call and shared by later ones.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return pattern.match(serial).hasMatch();
}

QString EscapeJsonStringContent(const QString &text)
{
    // The array is needed because a JSON document has an array or object at its top. For a"b the
    // compact form is ["a\"b"], 8 bytes; mid(2, 4) leaves a\"b. Empty text gives [""], 4 bytes,
    // and so an empty result.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // ["..."]: the string's content lies between the quotes.
    return QString::fromUtf8(json.mid(2, json.size() - 4));
}

QString FillTemplateText(const QString &text, const QMap<QString, QString> &values)
{
    static const QRegularExpression placeholder(QStringLiteral("%[A-Za-z0-9_]+%"));
    QString filled;
    filled.reserve(text.size());
    int copied = 0;
    auto match = placeholder.globalMatch(text);
    while (match.hasNext()) {
        const auto found = match.next();
        const auto value = values.constFind(found.captured());
        // An unknown name leaves copied where it is, so its text goes along with the next literal
        // piece. With only %Y% = 1 in the map, "a%X%b%Y%c" skips %X%, then copies "a%X%b" up to
        // position 5, adds 1 and goes on from 8: "a%X%b1c".
        if (value == values.cend())
            continue;
        filled += text.midRef(copied, found.capturedStart() - copied);
        filled += value.value();
        copied = found.capturedEnd();
    }
    // The rest after the last replacement; without one, copied is still 0 and this is the whole
    // text.
    filled += text.midRef(copied);
    return filled;
}

QMap<QString, QVariant> DeviceExecutionSettings()
{
    return {{QStringLiteral("max_history_count"), QVariant(1)}};
}

std::shared_ptr<Utilities::MeasurementLogic::ExecutionContextVisitor> CreateDeviceTemplateContext(
    const Utilities::GuiContextVisitor &execution,
    const std::shared_ptr<Ambrisk::MeasurementLogic::MeasurementLogicInterface> &measurementLogic,
    const QString &templateResource, const QVariantMap &furtherValues, const QString &caller)
{
    const QFileInfo resource(templateResource);
    if (!resource.exists() || !resource.isReadable()) {
        MODULE_LOG().warning() << caller << " the template " << templateResource
                               << " is missing or not readable";
        return nullptr;
    }
    const auto provider = CommonDRELM::Devices::utils::GetDeviceRequestResponseProvider(
        execution.getContext(Shared::GuiContexts::Modules));
    if (!provider) {
        MODULE_LOG().debug() << caller << " no request/response provider below "
                             << execution.getContext(Shared::GuiContexts::Modules);
        return nullptr;
    }
    const QString serial = provider->getDeviceIdentification();
    if (!IsValidDeviceSerial(serial)) {
        // Escaped because a refused serial may hold anything: a line break appears as \n and
        // cannot split the log entry. The attribute below gets the same escaped text.
        const QString shown = EscapeJsonStringContent(serial);
        MODULE_LOG().warning() << caller << " refused the device serial \"" << shown
                               << "\": it may hold 1 to 64 letters, digits, '-' or '_'";
        // The device's screens tell the operator why the test set runs no measurement.
        if (const auto appConfig = Utilities::GetAppConfigRepositoryInterface())
            appConfig->getAttributesManipulationInterface()->createAttribute(
                execution.getAttributePath(Shared::GuiContexts::Modules,
                                           QLatin1String(Devices::RefusedSerialAttribute)),
                shown, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
        return nullptr;
    }
    QVariantMap placeholders = furtherValues;
    // Inserted after the caller's values, so the provider's path and serial replace entries of the
    // same name in furtherValues.
    placeholders.insert(cSequenceTemplateDevicePath,
                        provider->getDeviceContext(Shared::GuiContexts::Modules));
    placeholders.insert(cSequenceTemplateSerialNumber, serial);
    // Runs after both inserts, so the device path is checked like the caller's values. One value
    // such as "50%" refuses the whole context.
    for (auto value = placeholders.cbegin(); value != placeholders.cend(); ++value) {
        if (value.value().toString().contains(QLatin1Char('%'))) {
            MODULE_LOG().warning()
                << caller << " refused the value of " << value.key() << ": it holds '%'";
            return nullptr;
        }
    }

    const QVariant container =
        QVariant::fromValue(SequenceTemplateContainer(QVariant::fromValue(resource), placeholders));
    return std::make_shared<Utilities::MeasurementLogic::ExecutionContextVisitor>(
        measurementLogic, container, DeviceExecutionSettings());
}

} // namespace Measurement
