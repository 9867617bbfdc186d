/*
 * Shows the live status of a device: its status bits, the bit mask, the voltage with statistics,
 * the leakage current and a diagram. The connection status starts and stops a timer, and each tick
 * reads the bound attributes, extends the sample list and publishes that list as a data element.
 * The same samples feed the figures in the label. The diagram is created separately, once the
 * monitored repository reports that it exists.
 */
#include "StatusView.h"

#include "ui_StatusView.h"

#include <Devices/utils/DeviceHardwareParameter.h>
#include <Widgets/DeviceElementFrame.h>
#include <Widgets/StatusBit.h>
#include <Widgets/StatusBits.h>

#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingAttributeWrapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace LayoutElements::Debug {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<StatusView>
    StatusViewRegistration({QStringLiteral("StatusView")});

const char *const cStatusViewContext = "LayoutElements::Debug::StatusView";
const char *const cStatusViewDoubleClickState = "DoubleClickState";
const QString cStatusViewMask = QStringLiteral("mask");
const QString cStatusViewVoltage = QStringLiteral("voltage");
const QString cStatusViewLeakageCurrent = QStringLiteral("leakage_current");
const QString cStatusViewEntryClassification = QStringLiteral("current_voltage_data");
const QString cStatusViewDiagram = QStringLiteral("DrelmDacCurrentVoltage");
// Counts list entries, not measurements: each sample takes two, so 2000 entries hold 1000 samples,
// about 100 seconds at one sample per 100 ms.
constexpr int cStatusViewMaximumSamples = 2000;
constexpr int cStatusViewRefreshMs = 100;

// The caption of the bit, translated; a bit without caption keeps its name.
QString StatusViewCaption(const QString &name)
{
    // Caption() returning the name itself means that there is no caption, so nothing is looked up
    // for translation.
    const QString caption = Widgets::StatusBits::Caption(name);
    if (caption == name)
        return name;
    return QCoreApplication::translate(cStatusViewContext, caption.toUtf8().constData());
}

std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
StatusViewEntry(const QString &deviceIdentification)
{
    return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        cStatusViewEntryClassification, Bramlet::AppData::Custom, QString(), deviceIdentification,
        QString(), Bramlet::AppData::Volatile, 1);
}

} // namespace

// The timer has to exist before watchConnectionStatus(), which may start it at once. Its timeout
// is connected only afterwards, which loses no tick because timeouts are delivered by the event
// loop. Likewise the bindings object must exist before addBindings().
StatusView::StatusView(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<::Ui::StatusView>())
{
    // 1.
    m_timer = new QTimer(this);
    m_bindings = DacUtils::MakeDeletedLater<Utilities::BindingAttributeWrapper>();
    m_monitor = std::make_shared<Utilities::Diagrams::DiagramRepositoryMonitor>(
        QStringLiteral("StatusView"));
    ui->setupUi(this);
    ui->lblVoltageValue->setProperty(cStatusViewDoubleClickState, false);
    // The filter lets this widget see double clicks on the label without a label class of its own.
    ui->lblVoltageValue->installEventFilter(this);
    // 2.
    addStatusBits();
    // 3.
    m_timer->setInterval(cStatusViewRefreshMs);
    // 4.
    takeCurrentVoltageElement(true);
    // 5.
    addBindings();
    // 6.
    watchConnectionStatus();
    // 7.
    connect(m_timer, &QTimer::timeout, this, &StatusView::onStatusRefresh);
    connect(m_monitor.get(), &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged,
            this, &StatusView::onDiagramRepositoryCreated);
    // Initialized after the connect, so that a status emitted during this call already reaches the
    // slot.
    m_monitor->initializeDiagramRepositoryMonitor(getContext());
}

StatusView::~StatusView()
{
    // Runs while the members are still alive, before the monitor pointer is released.
    m_monitor->uninitializeDiagamRepositoryMonitor();
}

void StatusView::addStatusBits()
{
    const auto response = getResponseContext();
    int row = 0;
    int column = 0;
    for (const QString &name : Widgets::StatusBits::Names()) {
        auto *bit =
            new Widgets::StatusBit(response, name, Widgets::Frame::ActivatedIcon(),
                                   Widgets::Frame::DeactivatedIcon(), &StatusViewCaption, nullptr);
        bit->setObjectName(QStringLiteral("statusBit_%1").arg(name));
        ui->gridLayoutBits->addWidget(bit, row, column);
        // Wraps after a multiple of four columns. In a grid that grows from empty, bits 0 to 3
        // fill row 0 and bit 4 starts row 1. A grid that already has six columns is filled up to
        // eight before it wraps.
        if (ui->gridLayoutBits->columnCount() % 4 == 0 && (column + 1) % 4 == 0) {
            column = 0;
            ++row;
        } else {
            ++column;
        }
    }
}

// The constructor appends an element and keeps its identifier; later calls pass false and only
// look that element up again. If no identifier was obtained, such a call leaves m_element empty.
void StatusView::takeCurrentVoltageElement(const bool &appendElement)
{
    const auto entry = StatusViewEntry(getDeviceIdentification());
    if (!entry)
        return;
    if (appendElement)
        m_elementId = entry->getManipulationInterface()->appendDataElement(
            quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
            QVariant::fromValue(m_samples), Bramlet::Notification::AnyCreatePoint);
    if (!m_elementId.isEmpty())
        m_element = entry->getQueryInterface()->getDataElementByUuid(m_elementId);
}

void StatusView::addBindings()
{
    m_bindings->addBinding(
        cStatusViewMask,
        Widgets::Frame::getResponseContextPath(*this, Shared::GuiContexts::Modules, "device_status",
                                               "status_bits", "mask"),
        Bramlet::Notification::AnyUpdatePoint);
    m_bindings->addBinding(cStatusViewVoltage,
                           Widgets::Frame::getResponseContextPath(
                               *this, Shared::GuiContexts::Modules, "device_status", "voltage"),
                           Bramlet::Notification::AnyUpdatePoint);
    // Without this mode no binding is added, so the refresh has no leakage current to show and the
    // label keeps its "n/a".
    m_leakageCurrentOffered = Devices::utils::IsDacExecutionModeAvailable(
        getDeviceContext(Shared::GuiContexts::Modules), CommonDRELM::DAC::LeakageCurrentExecution);
    if (m_leakageCurrentOffered)
        m_bindings->addBinding(
            cStatusViewLeakageCurrent,
            Widgets::Frame::getResponseContextPath(*this, Shared::GuiContexts::Modules,
                                                   "device_status", "leakage_current"),
            Bramlet::Notification::AnyUpdatePoint);
    else
        ui->lblLeakageCurrentValue->setText(QCoreApplication::translate(cStatusViewContext, "n/a"));
}

void StatusView::watchConnectionStatus()
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    const QString connection = Widgets::Frame::ReadText(
        Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules, "connection"));
    const QString statusPath =
        appConfig ? appConfig->getPathFromPathElements({connection, QStringLiteral("status")})
                  : QString();
    m_connectionStatus =
        DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(statusPath, true, false);
    const QPointer<StatusView> self(this);
    m_connectionStatus->connectUpdateHandler<QString>([self](const QString &status) {
        if (self)
            self->onConnectionStatusChanged(status);
    });
    // Applies the present status directly, so a connection that is already established starts the
    // timer without waiting for a change.
    onConnectionStatusChanged(Widgets::Frame::ReadText(statusPath));
    m_connectionStatus->setActive(true);
}

void StatusView::onConnectionStatusChanged(QString connectionStatus)
{
    // Expects exactly two parts around one colon, the second being the status. Empty text gives
    // one part and "a:b:c" three, and both leave the timer as it is; "a:" gives two parts with an
    // empty status and stops it.
    const QStringList parts = connectionStatus.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return;
    if (parts.at(1) == CommonDRELM::ConvertConnectStatusToString(CommonDRELM::Established))
        m_timer->start();
    else
        m_timer->stop();
}

void StatusView::onStatusRefresh()
{
    // 1.
    const bool fixed = ui->lblVoltageValue->property(cStatusViewDoubleClickState).toBool();
    // The precision means decimals with 'f' and significant digits with 'g': 12.3456 becomes
    // 12.346 in the fixed form and 12.3 in the other.
    const auto number = [fixed](const double &value) {
        return QString::number(value, fixed ? 'f' : 'g', 3);
    };
    // 2.
    const auto mask = m_bindings->get(cStatusViewMask);
    ui->lblStatusMask->setText(mask && mask->isValid() ? mask->getValue<QString>() : QString());
    // 3.
    const auto voltageBinding = m_bindings->get(cStatusViewVoltage);
    // A missing or invalid voltage counts as 0, both in the label and in the samples.
    const double voltage =
        voltageBinding && voltageBinding->isValid() ? voltageBinding->getValue<double>() : 0.0;
    QString voltageText = QStringLiteral("%1 kV").arg(number(voltage));
    // While paused, the label still follows the present voltage, but without statistics, and
    // neither the samples nor the data element change.
    if (!ui->cbPause->isChecked()) {
        // The list is flat, with times in milliseconds at even indices and voltages at odd ones.
        m_samples << double(QDateTime::currentMSecsSinceEpoch()) << voltage;
        // Removes the oldest time and voltage together; taking a single entry would swap the roles
        // of even and odd indices. Normally 2002 entries shrink to 2000 in one pass.
        while (m_samples.size() > cStatusViewMaximumSamples)
            m_samples.remove(0, 2);
        // Index 1 exists even right after a clear, because a pair has just been appended.
        double minimum = m_samples.at(1);
        double maximum = minimum;
        double sum = 0.0;
        for (int index = 1; index < m_samples.size(); index += 2) {
            minimum = std::min(minimum, m_samples.at(index));
            maximum = std::max(maximum, m_samples.at(index));
            sum += m_samples.at(index);
        }
        // Half the list size is the number of samples. Voltages 1, 2 and 6 give min 1, max 6 and
        // avg 9 / 3 = 3.
        voltageText +=
            QStringLiteral(" (min: %1 max: %2 avg: %3)")
                .arg(number(minimum), number(maximum), number(sum / (m_samples.size() / 2)));
        // Retries the lookup on each unpaused tick for as long as the element has not been
        // obtained.
        if (!m_element)
            takeCurrentVoltageElement(false);
        if (m_element)
            m_element->getManipulationInterface()->updateElement(
                Bramlet::AppData::parsed, QVariant::fromValue(m_samples),
                quint64(QDateTime::currentMSecsSinceEpoch()), true,
                Bramlet::Notification::AnyUpdatePoint);
    }
    ui->lblVoltageValue->setText(voltageText);
    // 4.
    if (const auto leakage = m_bindings->get(cStatusViewLeakageCurrent)) {
        // Uses three significant digits regardless of the format chosen for the voltage.
        const double current = leakage->isValid() ? leakage->getValue<double>() : 0.0;
        ui->lblLeakageCurrentValue->setText(
            QStringLiteral("%1 µA").arg(QString::number(current, 'g', 3)));
    }
}

bool StatusView::eventFilter(QObject *object, QEvent *event)
{
    // Only flips the property; the new format shows at the next refresh. The event is not consumed
    // but handed on to the base class.
    if (object == ui->lblVoltageValue && event->type() == QEvent::MouseButtonDblClick)
        ui->lblVoltageValue->setProperty(
            cStatusViewDoubleClickState,
            !ui->lblVoltageValue->property(cStatusViewDoubleClickState).toBool());
    return Shared::Layout::LayoutElementWidget::eventFilter(object, event);
}

void StatusView::on_btnClear_clicked()
{
    // The data element keeps its old contents until the next unpaused refresh publishes the
    // restarted list.
    m_samples.clear();
}

void StatusView::onDiagramRepositoryCreated(
    Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus status)
{
    MODULE_LOG().debug() << "StatusView::onDiagramRepositoryCreated() received status="
                         << int(status);
    // A repeated Created status must not add a second diagram, hence the test of m_diagram.
    if (status != Utilities::Diagrams::DiagramRepositoryMonitor::Created || m_diagram)
        return;
    // The published pointer is to const; creating a diagram changes nothing it holds.
    const auto repository =
        std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
            m_monitor->getRepository());
    // Leaves m_diagram empty when the specification is missing, so a later Created status can try
    // again.
    if (!repository || !repository->isSpecificationAvailable(cStatusViewDiagram))
        return;
    const QString device = getDeviceIdentification();
    m_diagram = repository->createDiagram(this, cStatusViewDiagram, device,
                                          {{QStringLiteral("%DEVICEREFERENCE%"), device}});
    if (m_diagram && m_diagram->getWidget())
        ui->verticalLayoutDiagram->addWidget(m_diagram->getWidget());
}

void StatusView::retranslateUi()
{
    // Comes first because the generated code sets the label texts of the form again, which would
    // overwrite the leakage text set below.
    ui->retranslateUi(this);
    // The refresh never fills the leakage current of a device without that mode.
    ui->lblLeakageCurrentValue->setText(
        m_leakageCurrentOffered ? QString()
                                : QCoreApplication::translate(cStatusViewContext, "n/a"));
}

} // namespace LayoutElements::Debug
