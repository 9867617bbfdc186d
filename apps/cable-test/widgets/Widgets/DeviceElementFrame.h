#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QLabel;
class QWidget;

namespace Utilities {
class AttributeWrapper;
class NotificationWrapper;
} // namespace Utilities

// What the device layout elements share: paths below a device's contexts, the protocol
// attribute of a device message, requests written there and the responses stored there.
namespace Widgets::Frame {

using AppConfigPtr = std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>;

// The layout-instance option that names the device.
inline QString SerialNumberOption()
{
    return QStringLiteral("serial_number");
}

// Status icons: nothing known or pending, "success", any other status.
inline QString DeactivatedIcon()
{
    return QStringLiteral(":/Pellwick/Resources/deactivated.png");
}
inline QString ActivatedIcon()
{
    return QStringLiteral(":/Pellwick/Resources/activated.png");
}
inline QString ActivatedRedIcon()
{
    return QStringLiteral(":/Pellwick/Resources/activated_red.png");
}

// A label in a bold font of the point size, named for its form.
QLabel *BoldLabel(QWidget *parent, const char *objectName, const int &pointSize);

// The path list of the context for the type followed by the elements, joined by the
// repository; the elements alone without context. Elements may be "%1" to make a template.
QString ContextPath(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                    const Shared::GuiContexts::Type &type, const QStringList &elements);

inline QString PathElement(const QString &element)
{
    return element;
}
// A C string element is taken as ASCII.
inline QString PathElement(const char *element)
{
    return QString::fromLatin1(element);
}

template<typename... Elements>
QString getDeviceContextPath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                             const Shared::GuiContexts::Type &type, const Elements &...elements)
{
    return ContextPath(visitor.getDeviceContext(), type, {PathElement(elements)...});
}
template<typename... Elements>
QString getRequestContextPath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                              const Shared::GuiContexts::Type &type, const Elements &...elements)
{
    return ContextPath(visitor.getRequestContext(), type, {PathElement(elements)...});
}
template<typename... Elements>
QString getResponseContextPath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                               const Shared::GuiContexts::Type &type, const Elements &...elements)
{
    return ContextPath(visitor.getResponseContext(), type, {PathElement(elements)...});
}

// The value as text; the default when the attribute is missing or unreadable.
QString ReadText(const QString &path, const QString &defaultValue = QString());
QVariant ReadValue(const QString &path);
// Writes and returns once the value is stored; the result of the update is not examined.
void WriteValue(const QString &path, const QVariant &value);
// Writes the text unless the attribute holds it already; true when it wrote.
bool WriteTextUnlessHeld(const QString &path, const QString &text);

// <connection path>/protocol/<message>, the connection path read now from the device's
// "connection" attribute (empty when missing).
QString ProtocolPath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                     const QString &message);
// The request as JSON text into the protocol attribute, with update point 15.
void WriteRequest(const QString &protocolPath, const QJsonObject &request,
                  const QJsonDocument::JsonFormat &format);

// One device message of an element: the protocol attribute and a notification on it whose
// handler runs for each stored response (a request written there is passed on to the device
// and never becomes the value, so it does not call the handler).
class ProtocolMessage
{
public:
    ProtocolMessage(const QString &protocolPath, QObject *receiver,
                    const std::function<void()> &onResponse);
    ~ProtocolMessage();

    QString getPath() const;
    // Compact JSON text through the attribute wrapper.
    void send(const QJsonObject &request);
    // The text of the last stored response; empty when the attribute is missing.
    QString responseText() const;

private:
    std::shared_ptr<Utilities::AttributeWrapper> m_attribute;
    std::shared_ptr<Utilities::NotificationWrapper> m_notification;
};

} // namespace Widgets::Frame
