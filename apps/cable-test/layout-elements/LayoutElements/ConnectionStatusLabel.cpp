#include "ConnectionStatusLabel.h"

#include <Widgets/DeviceElementFrame.h>

#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/ClassSeriesInstance.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/NotificationWrapper.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<ConnectionStatusLabel>
    ConnectionStatusLabelRegistration({QStringLiteral("ConnectionStatusLabel"),
                                       QStringLiteral("Status")});

const QString cDacDeviceClass = QStringLiteral("dac");
const QString cDacSeries = QStringLiteral("dac_drelm_1");

} // namespace

ConnectionStatusLabel::ConnectionStatusLabel(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
{
    const QString counterPath =
        getAttributePath(Shared::GuiContexts::Modules,
                         QStringList{QStringLiteral("classes"), cDacDeviceClass, cDacSeries,
                                     QStringLiteral("active_connections")});
    m_counterNotification =
        DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(counterPath, true, false);

    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ConnectionStatusLabel"));
    resize(744, 52);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(15);
    const QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(0, 20, 0, margins.bottom());
    m_labelCaption = Widgets::Frame::BoldLabel(this, "labelCaption", 14);
    m_btnNewConnection = new QPushButton(this);
    m_btnNewConnection->setObjectName(QStringLiteral("btnNewConnection"));
    m_btnNewConnection->setFlat(true);
    m_btnNewConnection->setIconSize(QSize(24, 24));
    layout->addWidget(m_labelCaption);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_btnNewConnection);
    retranslateForm();
    QMetaObject::connectSlotsByName(this);

    const auto counter = Widgets::Frame::ReadValue(counterPath)
                             .value<CommonDRELM::Connections::ActiveConnectionsCounterPtr>();
    if (counter) {
        takeCounter(counter);
    } else {
        const QPointer<ConnectionStatusLabel> self(this);
        m_counterNotification->connectUpdateHandler<QVariant>([self](const QVariant &value) {
            const auto published =
                value.value<CommonDRELM::Connections::ActiveConnectionsCounterPtr>();
            if (self && published)
                self->takeCounter(published);
        });
        m_counterNotification->setActive(true);
    }
    if (m_counter)
        onConnectionsChanged(m_counter->getConnections());
    m_btnNewConnection->setIcon(
        CommonDRELM::ClassSeriesInstance::GetConnectionIconForDevice(cDacDeviceClass, cDacSeries));
}

ConnectionStatusLabel::~ConnectionStatusLabel() = default;

void ConnectionStatusLabel::takeCounter(
    const CommonDRELM::Connections::ActiveConnectionsCounterPtr &counter)
{
    if (m_counter)
        disconnect(m_counter.get(), nullptr, this, nullptr);
    m_counter = counter;
    connect(m_counter.get(),
            &CommonDRELM::Connections::ActiveConnectionsCounter::connectionsChanged, this,
            &ConnectionStatusLabel::onConnectionsChanged);
}

void ConnectionStatusLabel::onConnectionsChanged(
    const CommonDRELM::Connections::ConnectionStatusList &connections)
{
    int established = 0;
    for (const auto &connection : connections) {
        if (connection.second == CommonDRELM::Established)
            ++established;
    }
    m_btnNewConnection->setVisible(established == 0);
    const char *const context = "LayoutElements::ConnectionStatusLabel";
    if (established == 0)
        m_labelCaption->setText(QCoreApplication::translate(
            context, "No connection established. Please connect to a device."));
    else if (established == 1)
        m_labelCaption->setText(QCoreApplication::translate(
            context, "Connection established, please select next task"));
    else
        m_labelCaption->setText(
            QCoreApplication::translate(
                context, "There are %1 DAC devices connected, please select a device")
                .arg(established));
}

void ConnectionStatusLabel::on_btnNewConnection_clicked()
{
    Widgets::Frame::WriteTextUnlessHeld(
        getAttributePath(Shared::GuiContexts::Navigation, QStringList{QStringLiteral("active")}),
        QStringLiteral("ConnectionManager"));
}

void ConnectionStatusLabel::retranslateForm()
{
    m_labelCaption->setText(QCoreApplication::translate(
        "ConnectionStatusLabel", "No connection established. Please connect to a device."));
    m_btnNewConnection->setText(
        QCoreApplication::translate("ConnectionStatusLabel", "New Connection"));
    m_btnNewConnection->setProperty(
        "subStyle", QCoreApplication::translate("ConnectionStatusLabel", "flat24IconStyle"));
}

void ConnectionStatusLabel::retranslateUi()
{
    retranslateForm();
    if (m_counter)
        onConnectionsChanged(m_counter->getConnections());
}

} // namespace LayoutElements
