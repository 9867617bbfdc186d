#include "StatusView.h"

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

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace LayoutElements::Debug {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<StatusView>
    StatusViewRegistration({QStringLiteral("StatusView")});

const char *const cStatusViewContext = "LayoutElements::Debug::StatusView";
const char *const cStatusViewFormContext = "StatusView";
const char *const cStatusViewDoubleClickState = "DoubleClickState";
const QString cStatusViewMask = QStringLiteral("mask");
const QString cStatusViewVoltage = QStringLiteral("voltage");
const QString cStatusViewLeakageCurrent = QStringLiteral("leakage_current");
const QString cStatusViewEntryClassification = QStringLiteral("current_voltage_data");
const QString cStatusViewDiagram = QStringLiteral("DrelmDacCurrentVoltage");
constexpr int cStatusViewMaximumSamples = 2000;
constexpr int cStatusViewRefreshMs = 100;

QString StatusViewFormText(const char *text)
{
    return QCoreApplication::translate(cStatusViewFormContext, text);
}

// The caption of the bit, translated; a bit without caption keeps its name.
QString StatusViewCaption(const QString &name)
{
    const QString caption = Widgets::StatusBits::Caption(name);
    if (caption == name)
        return name;
    return QCoreApplication::translate(cStatusViewContext, caption.toUtf8().constData());
}

QLabel *StatusViewLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
StatusViewEntry(const QString &deviceIdentification)
{
    return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        cStatusViewEntryClassification, Bramlet::AppData::Custom, QString(), deviceIdentification,
        QString(), Bramlet::AppData::Volatile, 1);
}

} // namespace

StatusView::StatusView(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
{
    // 1.
    m_timer = new QTimer(this);
    m_bindings = DacUtils::MakeDeletedLater<Utilities::BindingAttributeWrapper>();
    m_monitor = std::make_shared<Utilities::Diagrams::DiagramRepositoryMonitor>(
        QStringLiteral("StatusView"));
    buildForm();
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
    m_lblVoltageValue->setProperty(cStatusViewDoubleClickState, false);
    m_lblVoltageValue->installEventFilter(this);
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
    m_monitor->initializeDiagramRepositoryMonitor(getContext());
}

StatusView::~StatusView()
{
    m_monitor->uninitializeDiagamRepositoryMonitor();
}

void StatusView::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("StatusView"));
    resize(298, 63);
    auto *content = new QHBoxLayout(this);
    content->setObjectName(QStringLiteral("horizontalLayoutContent"));
    content->setContentsMargins(0, 0, 0, 0);

    auto *right = new QVBoxLayout();
    right->setObjectName(QStringLiteral("verticalLayoutRight"));
    right->setSpacing(3);
    auto *controls = new QHBoxLayout();
    controls->setObjectName(QStringLiteral("horizontalLayoutControls"));
    const QMargins margins = controls->contentsMargins();
    controls->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
    m_lablStatus = StatusViewLabel(this, "lablStatus");
    m_lblStatusMask = StatusViewLabel(this, "lblStatusMask");
    m_btnClear = new QPushButton(this);
    m_btnClear->setObjectName(QStringLiteral("btnClear"));
    m_cbPause = new QCheckBox(this);
    m_cbPause->setObjectName(QStringLiteral("cbPause"));
    controls->addWidget(m_lablStatus);
    controls->addWidget(m_lblStatusMask);
    controls->addWidget(m_btnClear);
    controls->addWidget(m_cbPause);
    right->addLayout(controls);
    m_gridLayoutBits = new QGridLayout();
    m_gridLayoutBits->setObjectName(QStringLiteral("gridLayoutBits"));
    right->addLayout(m_gridLayoutBits, 1);
    content->addLayout(right);

    auto *left = new QVBoxLayout();
    left->setObjectName(QStringLiteral("verticalLayoutLeft"));
    left->setSpacing(3);
    auto *values = new QGridLayout();
    values->setObjectName(QStringLiteral("gridLayoutValues"));
    m_lblVolage = StatusViewLabel(this, "lblVolage");
    m_lblVoltageValue = StatusViewLabel(this, "lblVoltageValue");
    m_lblLeakageCurrent = StatusViewLabel(this, "lblLeakageCurrent");
    m_lblLeakageCurrentValue = StatusViewLabel(this, "lblLeakageCurrentValue");
    values->addWidget(m_lblVolage, 0, 0);
    values->addWidget(m_lblVoltageValue, 0, 1);
    values->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    values->addWidget(m_lblLeakageCurrent, 1, 0);
    values->addWidget(m_lblLeakageCurrentValue, 1, 1);
    left->addLayout(values);
    m_verticalLayoutDiagram = new QVBoxLayout();
    m_verticalLayoutDiagram->setObjectName(QStringLiteral("verticalLayoutDiagram"));
    left->addLayout(m_verticalLayoutDiagram, 1);
    content->addLayout(left);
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
        m_gridLayoutBits->addWidget(bit, row, column);
        if (m_gridLayoutBits->columnCount() % 4 == 0 && (column + 1) % 4 == 0) {
            column = 0;
            ++row;
        } else {
            ++column;
        }
    }
}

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
    m_leakageCurrentOffered = Devices::utils::IsDacExecutionModeAvailable(
        getDeviceContext(Shared::GuiContexts::Modules), CommonDRELM::DAC::LeakageCurrentExecution);
    if (m_leakageCurrentOffered)
        m_bindings->addBinding(
            cStatusViewLeakageCurrent,
            Widgets::Frame::getResponseContextPath(*this, Shared::GuiContexts::Modules,
                                                   "device_status", "leakage_current"),
            Bramlet::Notification::AnyUpdatePoint);
    else
        m_lblLeakageCurrentValue->setText(QCoreApplication::translate(cStatusViewContext, "n/a"));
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
    onConnectionStatusChanged(Widgets::Frame::ReadText(statusPath));
    m_connectionStatus->setActive(true);
}

void StatusView::onConnectionStatusChanged(QString connectionStatus)
{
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
    const bool fixed = m_lblVoltageValue->property(cStatusViewDoubleClickState).toBool();
    const auto number = [fixed](const double &value) {
        return QString::number(value, fixed ? 'f' : 'g', 3);
    };
    // 2.
    const auto mask = m_bindings->get(cStatusViewMask);
    m_lblStatusMask->setText(mask && mask->isValid() ? mask->getValue<QString>() : QString());
    // 3.
    const auto voltageBinding = m_bindings->get(cStatusViewVoltage);
    const double voltage =
        voltageBinding && voltageBinding->isValid() ? voltageBinding->getValue<double>() : 0.0;
    QString voltageText = QStringLiteral("%1 kV").arg(number(voltage));
    if (!m_cbPause->isChecked()) {
        m_samples << double(QDateTime::currentMSecsSinceEpoch()) << voltage;
        while (m_samples.size() > cStatusViewMaximumSamples)
            m_samples.remove(0, 2);
        double minimum = m_samples.at(1);
        double maximum = minimum;
        double sum = 0.0;
        for (int index = 1; index < m_samples.size(); index += 2) {
            minimum = std::min(minimum, m_samples.at(index));
            maximum = std::max(maximum, m_samples.at(index));
            sum += m_samples.at(index);
        }
        voltageText +=
            QStringLiteral(" (min: %1 max: %2 avg: %3)")
                .arg(number(minimum), number(maximum), number(sum / (m_samples.size() / 2)));
        if (!m_element)
            takeCurrentVoltageElement(false);
        if (m_element)
            m_element->getManipulationInterface()->updateElement(
                Bramlet::AppData::parsed, QVariant::fromValue(m_samples),
                quint64(QDateTime::currentMSecsSinceEpoch()), true,
                Bramlet::Notification::AnyUpdatePoint);
    }
    m_lblVoltageValue->setText(voltageText);
    // 4.
    if (const auto leakage = m_bindings->get(cStatusViewLeakageCurrent)) {
        const double current = leakage->isValid() ? leakage->getValue<double>() : 0.0;
        m_lblLeakageCurrentValue->setText(
            QStringLiteral("%1 µA").arg(QString::number(current, 'g', 3)));
    }
}

bool StatusView::eventFilter(QObject *object, QEvent *event)
{
    if (object == m_lblVoltageValue && event->type() == QEvent::MouseButtonDblClick)
        m_lblVoltageValue->setProperty(
            cStatusViewDoubleClickState,
            !m_lblVoltageValue->property(cStatusViewDoubleClickState).toBool());
    return Shared::Layout::LayoutElementWidget::eventFilter(object, event);
}

void StatusView::on_btnClear_clicked()
{
    m_samples.clear();
}

void StatusView::onDiagramRepositoryCreated(
    Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus status)
{
    MODULE_LOG().debug() << "StatusView::onDiagramRepositoryCreated() received status="
                         << int(status);
    if (status != Utilities::Diagrams::DiagramRepositoryMonitor::Created || m_diagram)
        return;
    // The published pointer is to const; creating a diagram changes nothing it holds.
    const auto repository =
        std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
            m_monitor->getRepository());
    if (!repository || !repository->isSpecificationAvailable(cStatusViewDiagram))
        return;
    const QString device = getDeviceIdentification();
    m_diagram = repository->createDiagram(this, cStatusViewDiagram, device,
                                          {{QStringLiteral("%DEVICEREFERENCE%"), device}});
    if (m_diagram && m_diagram->getWidget())
        m_verticalLayoutDiagram->addWidget(m_diagram->getWidget());
}

void StatusView::retranslateUi()
{
    m_lablStatus->setText(StatusViewFormText("Status bit mask:"));
    m_btnClear->setText(StatusViewFormText("Clear diagram"));
    m_cbPause->setText(StatusViewFormText("Pause"));
    m_lblLeakageCurrent->setText(StatusViewFormText("LC:"));
    m_lblVolage->setText(StatusViewFormText("Voltage:"));
    m_lblStatusMask->setText(QString());
    m_lblVoltageValue->setText(QString());
    // The refresh never fills the leakage current of a device without that mode.
    m_lblLeakageCurrentValue->setText(m_leakageCurrentOffered
                                          ? QString()
                                          : QCoreApplication::translate(cStatusViewContext, "n/a"));
}

} // namespace LayoutElements::Debug
