/*
 * Shows the number of established DAC connections as a caption and offers a button for connecting
 * while there are none. The counter object arrives as an attribute value: the constructor takes it
 * at once when it is present and otherwise waits for a notification. From then on its
 * connectionsChanged signal drives onConnectionsChanged, which the constructor and retranslateUi
 * also call to draw the current state.
 */
#include "ConnectionStatusLabel.h"

#include "ui_ConnectionStatusLabel.h"

#include <Widgets/DeviceElementFrame.h>

#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/ClassSeriesInstance.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/NotificationWrapper.h>

#include <QCoreApplication>
#include <QPointer>

namespace LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<ConnectionStatusLabel>
    ConnectionStatusLabelRegistration({QStringLiteral("ConnectionStatusLabel"),
                                       QStringLiteral("Status")});

// This pair selects both the counter's attribute path and the icon of the button, so the two stay
// on the same device series.
const QString cDacDeviceClass = QStringLiteral("dac");
const QString cDacSeries = QStringLiteral("dac_drelm_1");

} // namespace

ConnectionStatusLabel::ConnectionStatusLabel(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , ui(std::make_unique<::Ui::ConnectionStatusLabel>())
{
    const QString counterPath =
        getAttributePath(Shared::GuiContexts::Modules,
                         QStringList{QStringLiteral("classes"), cDacDeviceClass, cDacSeries,
                                     QStringLiteral("active_connections")});
    m_counterNotification =
        DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(counterPath, true, false);

    ui->setupUi(this);

    const auto counter = Widgets::Frame::ReadValue(counterPath)
                             .value<CommonDRELM::Connections::ActiveConnectionsCounterPtr>();
    if (counter) {
        takeCounter(counter);
    } else {
        // The wrapper is deleted later and may outlive the label, so the handler checks the
        // guarded pointer before using it.
        const QPointer<ConnectionStatusLabel> self(this);
        m_counterNotification->connectUpdateHandler<QVariant>([self](const QVariant &value) {
            const auto published =
                value.value<CommonDRELM::Connections::ActiveConnectionsCounterPtr>();
            if (self && published)
                self->takeCounter(published);
        });
        m_counterNotification->setActive(true);
    }
    // The signal reports only changes, so the list that already exists has to be shown once by
    // hand, after setupUi has created the widgets.
    if (m_counter)
        onConnectionsChanged(m_counter->getConnections());
    ui->btnNewConnection->setIcon(
        CommonDRELM::ClassSeriesInstance::GetConnectionIconForDevice(cDacDeviceClass, cDacSeries));
}

ConnectionStatusLabel::~ConnectionStatusLabel() = default;

void ConnectionStatusLabel::takeCounter(
    const CommonDRELM::Connections::ActiveConnectionsCounterPtr &counter)
{
    // The old counter is released from the label before the pointer is replaced; otherwise it
    // would go on changing the caption beside the new one.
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
    // Entries in other states do not count: one established and one pending connection give 1,
    // which hides the button and asks for the next task.
    int established = 0;
    for (const auto &connection : connections) {
        if (connection.second == CommonDRELM::Established)
            ++established;
    }
    ui->btnNewConnection->setVisible(established == 0);
    // Translations are looked up under this exact context, so changing the string would leave the
    // captions untranslated.
    const char *const context = "LayoutElements::ConnectionStatusLabel";
    if (established == 0)
        ui->labelCaption->setText(QCoreApplication::translate(
            context, "No connection established. Please connect to a device."));
    else if (established == 1)
        ui->labelCaption->setText(QCoreApplication::translate(
            context, "Connection established, please select next task"));
    else
        ui->labelCaption->setText(
            QCoreApplication::translate(
                context, "There are %1 DAC devices connected, please select a device")
                .arg(established));
}

// Opens no page directly; it requests one by writing its name to the navigation attribute.
void ConnectionStatusLabel::on_btnNewConnection_clicked()
{
    Widgets::Frame::WriteTextUnlessHeld(
        getAttributePath(Shared::GuiContexts::Navigation, QStringList{QStringLiteral("active")}),
        QStringLiteral("ConnectionManager"));
}

void ConnectionStatusLabel::retranslateUi()
{
    // The form's own texts come first, because they can overwrite the caption, which is then
    // rebuilt from the counter in the new language.
    ui->retranslateUi(this);
    if (m_counter)
        onConnectionsChanged(m_counter->getConnections());
}

} // namespace LayoutElements
