/*
 * Gives the device widgets one way to build attribute paths, to read and write the configuration
 * attributes behind them, and to exchange JSON messages with a device. The free functions fetch
 * the repository anew on each call and keep no state. ProtocolMessage holds on to its path for its
 * whole life: send writes a request there, and the notification calls back when a response is
 * stored, which responseText then reads.
 */
#include "DeviceElementFrame.h"

#include <DacUtils/ConfigurationValues.h>
#include <DacUtils/DeletedLater.h>

#include <Utilities/AttributeWrapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QLabel>
#include <QPointer>

namespace Widgets::Frame {

QLabel *BoldLabel(QWidget *parent, const char *objectName, const int &pointSize)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    QFont font = label->font();
    // font() was copied above, so the changes take effect only through setFont. Qt requires a
    // point size above zero.
    font.setPointSize(pointSize);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    return label;
}

QString ContextPath(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                    const Shared::GuiContexts::Type &type, const QStringList &elements)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig)
        return QString();
    // A missing context is allowed and adds no elements, whereas a missing repository gives an
    // empty path, since the repository does the joining.
    const QStringList contextElements =
        context ? context->getGuiContextByType(type) : QStringList();
    return appConfig->getPathFromPathElements(contextElements + elements);
}

QVariant ReadValue(const QString &path)
{
    return DacUtils::ReadConfigurationVariant(Utilities::GetAppConfigRepositoryInterface(), path);
}

QString ReadText(const QString &path, const QString &defaultValue)
{
    return DacUtils::ReadConfigurationValue<QString>(Utilities::GetAppConfigRepositoryInterface(),
                                                     path, defaultValue);
}

void WriteValue(const QString &path, const QVariant &value)
{
    DacUtils::WriteConfigurationValue(Utilities::GetAppConfigRepositoryInterface(), path, value);
}

bool WriteTextUnlessHeld(const QString &path, const QString &text)
{
    // A missing attribute reads as empty text, so writing empty text to it counts as already held:
    // nothing is written and the result is false. With "a" stored, "a" returns false and "b" is
    // written and returns true.
    if (ReadText(path) == text)
        return false;
    WriteValue(path, QVariant(text));
    return true;
}

QString ProtocolPath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                     const QString &message)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    if (!appConfig)
        return QString();
    // The path is fixed to the connection read at this moment; after the device's connection
    // changes, callers have to ask for the path again.
    const QString connection =
        ReadText(getDeviceContextPath(visitor, Shared::GuiContexts::Modules, "connection"));
    return appConfig->getPathFromPathElements({connection, QStringLiteral("protocol"), message});
}

void WriteRequest(const QString &protocolPath, const QJsonObject &request,
                  const QJsonDocument::JsonFormat &format)
{
    // A request never becomes the attribute's value; its update ends as failed.
    if (const auto appConfig = Utilities::GetAppConfigRepositoryInterface())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            protocolPath, QVariant(QString::fromUtf8(QJsonDocument(request).toJson(format))),
            Bramlet::Notification::AnyUpdatePoint);
}

ProtocolMessage::ProtocolMessage(const QString &protocolPath, QObject *receiver,
                                 const std::function<void()> &onResponse)
    : m_attribute(std::make_shared<Utilities::AttributeWrapper>(
          protocolPath, Bramlet::Notification::AnyUpdatePoint))
    , m_notification(
          DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(protocolPath, true, false))
{
    // The handler drops the text it receives, so the callback has to fetch it with responseText.
    // The guard keeps the callback from running after the receiver is destroyed, as it may well
    // use that object.
    m_notification->connectUpdateHandler<QString>(
        [guard = QPointer<QObject>(receiver), onResponse](const QString &) {
            if (guard && onResponse)
                onResponse();
        });
    // Activated last, so that the handler is in place before the first update arrives.
    m_notification->setActive(true);
}

ProtocolMessage::~ProtocolMessage() = default;

QString ProtocolMessage::getPath() const
{
    return m_attribute->getAttributePath();
}

void ProtocolMessage::send(const QJsonObject &request)
{
    m_attribute->setValue<QString>(
        QString::fromUtf8(QJsonDocument(request).toJson(QJsonDocument::Compact)));
}

QString ProtocolMessage::responseText() const
{
    return m_attribute->isValid() ? m_attribute->getValue<QString>() : QString();
}

} // namespace Widgets::Frame
