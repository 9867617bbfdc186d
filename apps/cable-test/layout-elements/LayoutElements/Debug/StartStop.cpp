#include "StartStop.h"

#include <LayoutElements/ModeSelection.h>
#include <Widgets/DeviceElementFrame.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace LayoutElements::Debug {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<StartStop>
    StartStopRegistration({QStringLiteral("StartStop")});

const QStringList &StartStopStatusNames()
{
    static const QStringList names{QStringLiteral("done"), QStringLiteral("idle"),
                                   QStringLiteral("hv_on"), QStringLiteral("emergency_break"),
                                   QStringLiteral("key_switch")};
    return names;
}

} // namespace

StartStop::StartStop(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
{
    setupForm();

    Shared::Layout::Orientation modeOrientation(orientation);
    modeOrientation.elementName = QStringLiteral("ModeSelection");
    auto *modeSelection = new ModeSelection(context, modeOrientation);
    findChild<QHBoxLayout *>(QStringLiteral("horizontalLayoutModeSelection"))
        ->addWidget(modeSelection);

    m_timer.setInterval(150);
    connect(&m_timer, &QTimer::timeout, this, &StartStop::onRefreshStatus);
    for (QPushButton *button : {m_btnStop, m_btnCalibrate, m_btnMeasurement, m_btnManualTrigger})
        connect(button, &QPushButton::clicked, this, &StartStop::onButtonClick);

    m_btnStop->setProperty("measure_type", QStringLiteral("stop"));
    m_btnCalibrate->setProperty("measure_type", QStringLiteral("calibration"));
    m_btnMeasurement->setProperty("measure_type", QStringLiteral("measurement"));
    m_btnManualTrigger->setProperty("measure_type", QStringLiteral("manual_trigger"));

    for (const QString &name : StartStopStatusNames())
        m_statusAttributes.insert(name, nullptr);
    lookUpStatusAttributes();
    m_timer.start();
}

StartStop::~StartStop() = default;

void StartStop::setupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("StartStop"));
    resize(380, 50);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(3, 3, 3, 3);
    m_lblCaption = new QLabel(this);
    m_lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont bold = m_lblCaption->font();
    bold.setBold(true);
    bold.setWeight(75);
    m_lblCaption->setFont(bold);
    verticalLayout->addWidget(m_lblCaption);

    auto *grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    const auto button = [this](const char *name) {
        auto *created = new QPushButton(this);
        created->setObjectName(QLatin1String(name));
        created->setFlat(true);
        return created;
    };
    m_btnStop = button("btnStop");
    m_btnCalibrate = button("btnCalibrate");
    m_btnMeasurement = button("btnMeasurement");
    m_btnManualTrigger = button("btnManualTrigger");
    grid->addWidget(m_btnStop, 0, 0);
    grid->addWidget(m_btnCalibrate, 0, 1);
    grid->addWidget(m_btnMeasurement, 0, 2);
    grid->addWidget(m_btnManualTrigger, 0, 3);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    grid->setColumnStretch(4, 1);
    auto *modeSelection = new QHBoxLayout();
    modeSelection->setObjectName(QStringLiteral("horizontalLayoutModeSelection"));
    grid->addLayout(modeSelection, 0, 5);
    verticalLayout->addLayout(grid);
    retranslateUi();
}

bool StartStop::lookUpStatusAttributes()
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    const QString pathTemplate = Widgets::Frame::getResponseContextPath(
        *this, Shared::GuiContexts::Modules, QStringLiteral("device_status"),
        QStringLiteral("status_bits"), QStringLiteral("%1"));
    bool complete = true;
    for (auto entry = m_statusAttributes.begin(); entry != m_statusAttributes.end(); ++entry) {
        if (entry.value())
            continue;
        if (appConfig)
            entry.value() = appConfig->getAttributesQueryInterface()->getAttribute(
                pathTemplate.arg(entry.key()));
        complete = complete && entry.value();
    }
    return complete;
}

void StartStop::onRefreshStatus()
{
    if (!lookUpStatusAttributes())
        return;
    const auto bit = [this](const char *name) {
        const auto attribute = m_statusAttributes.value(QLatin1String(name));
        return attribute && attribute->getValue<bool>(false);
    };
    const bool ready = bit("done") || bit("idle");
    const bool safe = bit("emergency_break") && bit("key_switch");
    const bool highVoltage = bit("hv_on");
    m_btnManualTrigger->setEnabled(ready);
    m_btnCalibrate->setEnabled(ready && safe && !highVoltage);
    m_btnMeasurement->setEnabled(ready && safe && highVoltage);
}

void StartStop::onButtonClick()
{
    const auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    // The connection is looked up anew for every request.
    Widgets::Frame::WriteRequest(
        Widgets::Frame::ProtocolPath(*this, QStringLiteral("start_stop_measurement")),
        QJsonObject{{QStringLiteral("type"), button->property("measure_type").toString()}},
        QJsonDocument::Indented);
}

void StartStop::retranslateUi()
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("StartStop", text); };
    setWindowTitle(tr("Form"));
    m_lblCaption->setText(tr("Start measurement"));
    m_btnStop->setText(tr("Stop"));
    m_btnCalibrate->setText(tr("Start Calibration"));
    m_btnMeasurement->setText(tr("Start measurement"));
    m_btnManualTrigger->setText(tr("Manual Trigger"));
    for (QPushButton *button : {m_btnStop, m_btnCalibrate, m_btnMeasurement, m_btnManualTrigger})
        button->setProperty("subStyle", tr("flat24IconStyle"));
}

} // namespace LayoutElements::Debug
