/*
 * Sends register requests of a test set as JSON text and turns the answers into one result line.
 * The click slots read the edits, build a request object and hand it to sendRequest with the path
 * resolved for that kind of request. Answers take another way: the binding wrapper watches both
 * paths and its signal reaches onBindingsChanged, which tells a write from a read by the name the
 * path was bound under. Input that can't be read ends a click without a request and leaves the
 * result line as it was.
 */
#include "RegisterManipulation.h"

#include "ui_RegisterManipulation.h"

#include <DacUtils/DeletedLater.h>
#include <Widgets/DeviceElementFrame.h>

#include <CommonDRELM/Protocols/ProtocolMessageResponse.h>

#include <Utilities/BindingWrapper.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

namespace Widgets {

namespace {

// These names are passed to addNewBinding and come back as the bound value of an update, so
// onBindingsChanged compares with the same constants.
const QString cRegisterGetBinding = QStringLiteral("get");
const QString cRegisterSetBinding = QStringLiteral("set");

// The object of a stored response; the empty object for anything that is no JSON object. The
// text comes from a peer, so it is only parsed, never taken as a file name.
QJsonObject RegisterResponseObject(const QVariant &value)
{
    // A response may come wrapped in a ProtocolMessageResponse, so it is unwrapped first and the
    // type checks below see the payload itself.
    const int responseType = CommonDRELM::Protocols::ProtocolMessageResponse::MetaTypeId();
    const QVariant response =
        value.userType() == responseType
            ? value.value<CommonDRELM::Protocols::ProtocolMessageResponse>().response
            : value;
    if (response.userType() == QMetaType::QJsonDocument)
        return response.toJsonDocument().object();
    if (response.userType() == QMetaType::QJsonObject)
        return response.toJsonObject();
    // Text that does not parse gives a null document, whose object is empty. The readers then fall
    // back to their defaults, an empty status and zeros.
    return QJsonDocument::fromJson(response.toString().toUtf8()).object();
}

} // namespace

RegisterManipulation::RegisterManipulation(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &deviceIdentification, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, deviceIdentification)
    , ui(std::make_unique<::Ui::RegisterManipulation>())
    , m_bindings(DacUtils::MakeDeletedLater<Utilities::BindingWrapper>())
{
    ui->setupUi(this);

    // Both request attributes are resolved once, at construction.
    m_setPath = Widgets::Frame::ProtocolPath(*this, QStringLiteral("set_register_value"));
    m_getPath = Widgets::Frame::ProtocolPath(*this, QStringLiteral("get_register_value"));
    m_bindings->addNewBinding(cRegisterSetBinding, m_setPath, QVariant(), true, true, false);
    m_bindings->addNewBinding(cRegisterGetBinding, m_getPath, QVariant(), true, true, false);
    // The widget is the context object of the connection, so Qt drops the connection when the
    // widget is destroyed and the lambda can't run on a dead object.
    connect(m_bindings.get(), &Utilities::BindingWrapper::updateSuccessful, this,
            [this](const QVariant &boundValue, const QString &fullPath, const QVariant &newValue,
                   const QVariant &) { onBindingsChanged(boundValue, fullPath, newValue); });
}

// Defaulted here, where the generated header makes the Ui class complete; the unique_ptr could not
// delete it in a file that sees only the forward declaration.
RegisterManipulation::~RegisterManipulation() = default;

bool RegisterManipulation::ReadRegisterNumber(const QString &text, qint32 &number)
{
    bool ok = false;
    if (text.startsWith(QLatin1String("0x"))) {
        // The conversion is signed: "0x7fffffff" is the largest value accepted, while "0x80000000"
        // is out of range and gives false.
        number = QString(text).remove(QStringLiteral("0x")).toInt(&ok, 16);
        return ok;
    }
    number = text.toInt(&ok, 10);
    // Decimal wins for text made of digits alone: "10" gives 10, while "1F" fails as decimal and
    // gives 31.
    if (!ok)
        number = text.toInt(&ok, 16);
    return ok;
}

bool RegisterManipulation::readIndex(int &index) const
{
    bool ok = false;
    // The mask wraps instead of rejecting: 255 stays 255, 256 becomes 0 and 300 becomes 44. Text
    // that is no number gives index 0 together with false, so callers must check the result.
    index = ui->edtRegIndex->text().toInt(&ok, 10) & 255;
    return ok;
}

void RegisterManipulation::on_btnSetRegisterValue_clicked()
{
    int index = 0;
    qint32 mask = 0;
    qint32 value = 0;
    if (!readIndex(index) || !ReadRegisterNumber(ui->edtMask->text(), mask) ||
        !ReadRegisterNumber(ui->edtValue->text(), value))
        return;
    const QJsonObject request{{QStringLiteral("index"), index},
                              {QStringLiteral("value"), value},
                              {QStringLiteral("mask"), mask}};
    sendRequest(m_setPath, request);
}

void RegisterManipulation::on_btnGetRegisterValue_clicked()
{
    int index = 0;
    if (!readIndex(index))
        return;
    const QJsonObject request{{QStringLiteral("index"), index}};
    sendRequest(m_getPath, request);
}

void RegisterManipulation::sendRequest(const QString &path, const QJsonObject &request)
{
    // The write returns once its update is done, so that requests reach the set in the order
    // of the clicks.
    Widgets::Frame::WriteValue(
        path, QVariant(QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact))));
}

void RegisterManipulation::onBindingsChanged(const QVariant &boundValue, const QString &,
                                             const QVariant &newValue)
{
    const QJsonObject response = RegisterResponseObject(newValue);
    const QString status = response.value(QLatin1String("status")).toString();
    if (boundValue.toString() == cRegisterSetBinding) {
        ui->lblResult->setText(
            QCoreApplication::translate("RegisterManipulation",
                                        "Result: set register values finished with %1")
                .arg(status));
    } else if (boundValue.toString() == cRegisterGetBinding) {
        const int index = response.value(QLatin1String("index")).toInt(0);
        // Read as double because toInt falls back to its default above 2147483647, and an address
        // or value may use all 32 bits. A double holds such numbers exactly, for example
        // 4294967295, shown as 0xffffffff.
        const auto address = quint32(response.value(QLatin1String("address")).toDouble(0));
        const auto value = quint32(response.value(QLatin1String("value")).toDouble(0));
        // The texts go in through one arg call, which replaces all place markers in a single pass;
        // a "%2" inside the status would otherwise be filled by the next argument.
        ui->lblResult->setText(
            QCoreApplication::translate("RegisterManipulation",
                                        "Result: get register values finished with %1, "
                                        "RegIndex: %2 (0x%3), RegAddress: %4 (0x%5), "
                                        "RegValue: %6 (0x%7)")
                .arg(status, QString::number(index), QString::number(index, 16),
                     QString::number(address), QString::number(address, 16), QString::number(value),
                     QString::number(value, 16)));
    }
}

void RegisterManipulation::retranslateUi()
{
    ui->retranslateUi(this);
}

} // namespace Widgets
