#include "DacMeasurementConfiguration.h"

#include <DacUtils/DeletedLater.h>
#include <DacUtils/PersistentAttribute.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/CheckBoxToAttributeMapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/Widgets/NumericLineEdit.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace LayoutElements::Configuration {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacMeasurementConfiguration>
    DacMeasurementConfigurationRegistration({QStringLiteral("DacMeasurementConfiguration")});

const char *const cMeasurementConfigurationContext =
    "LayoutElements::Configuration::DacMeasurementConfiguration";

Utilities::Widgets::NumericLineEdit *MeasurementConfigurationEdit(QWidget *parent,
                                                                  const char *objectName)
{
    auto *edit = new Utilities::Widgets::NumericLineEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    return edit;
}

} // namespace

DacMeasurementConfiguration::DacMeasurementConfiguration(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
{
    m_simpleModePath = getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("dac"),
                                        QStringLiteral("measurement"),
                                        QStringLiteral("current_measurment_simple_mode"));
    m_simpleModeWrapper =
        DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(m_simpleModePath, true, false);

    DacUtils::CreatePersistentAttribute(context, Shared::GuiContexts::Modules, true, true,
                                        AutorangeElements());

    setupUi();
    retranslateUi();
    QMetaObject::connectSlotsByName(this);

    connect(m_mode.simple, &QPushButton::clicked, this,
            [this](bool checked) { setSimpleMode(checked); });
    connect(m_mode.advanced, &QPushButton::clicked, this,
            [this](bool checked) { setSimpleMode(!checked); });

    // The wrapper goes with deferred deletion and may still deliver after the page went. A
    // notice can arrive after a later one: the page shows what the flag holds by then.
    const QPointer<DacMeasurementConfiguration> self(this);
    m_simpleModeWrapper->connectUpdateHandler([self] {
        if (self)
            self->showSimpleMode(self->readSimpleMode());
    });
    m_simpleModeWrapper->setActive(true);

    const auto appConfig = getAppConfig();
    if (!appConfig || !appConfig->getAttributesQueryInterface()->getAttribute(m_simpleModePath))
        setSimpleMode(true);
    else
        showSimpleMode(readSimpleMode());
}

DacMeasurementConfiguration::~DacMeasurementConfiguration() = default;

QStringList DacMeasurementConfiguration::AutorangeElements()
{
    return {QStringLiteral("diagrams"),
            QStringLiteral("instances"),
            QStringLiteral("DrelmDacMeasurementPeriodDataDiagram"),
            QStringLiteral("{EF081D0B-F33C-474B-BB93-D4ADF358E881}"),
            QStringLiteral("axes"),
            QStringLiteral("right"),
            QStringLiteral("auto_scaling")};
}

void DacMeasurementConfiguration::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LayoutElements__Configuration__DacMeasurementConfiguration"));
    resize(392, 266);
    auto *content = new QVBoxLayout(this);
    content->setObjectName(QStringLiteral("verticalLayoutContent"));
    content->setContentsMargins(0, 0, 0, 0);

    auto *modeLayout = new QVBoxLayout();
    modeLayout->setObjectName(QStringLiteral("verticalLayoutSimpleMode"));
    modeLayout->setContentsMargins(-1, 10, -1, -1);
    m_mode = Form::AddModeBlock(this, modeLayout, "lblConfiguration", "wChangeMode",
                                "verticalLayoutChangeMode", "horizontalLayoutAdvancedMode");
    content->addLayout(modeLayout);

    auto *generalLayout = new QVBoxLayout();
    generalLayout->setObjectName(QStringLiteral("verticalLayoutGeneralSettings"));
    generalLayout->setContentsMargins(-1, 10, -1, -1);
    m_general = Form::AddGeneralBlock(this, generalLayout);
    content->addLayout(generalLayout);

    m_wSimpleMode = new QWidget(this);
    m_wSimpleMode->setObjectName(QStringLiteral("wSimpleMode"));
    auto *grid = new QGridLayout(m_wSimpleMode);
    grid->setObjectName(QStringLiteral("gridLayoutSimpleMode"));
    grid->setContentsMargins(0, 10, 0, 0);
    grid->setColumnStretch(2, 1);
    m_lblSimpleModeSettings = Form::Caption(m_wSimpleMode, "lblSimpleModeSettings", 10, true);
    grid->addWidget(m_lblSimpleModeSettings, 0, 0, 1, 2);
    m_lblSoftLevelCaption = Form::Caption(m_wSimpleMode, "lblSoftLevelCaption", 10, false);
    m_wSoftLevelPercentage = MeasurementConfigurationEdit(m_wSimpleMode, "wSoftLevelPercentage");
    grid->addWidget(m_lblSoftLevelCaption, 1, 0);
    grid->addWidget(m_wSoftLevelPercentage, 1, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    m_pbResetToDefaults = new QToolButton(m_wSimpleMode);
    m_pbResetToDefaults->setObjectName(QStringLiteral("pbResetToDefaults"));
    m_pbResetToDefaults->setIcon(QIcon(QStringLiteral(":/Pellwick/Resources/undo.png")));
    m_pbResetToDefaults->setIconSize(QSize(24, 24));
    m_pbResetToDefaults->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_pbResetToDefaults->setAutoRaise(true);
    m_pbResetToDefaults->setMinimumSize(150, 24);
    QFont resetFont = m_pbResetToDefaults->font();
    resetFont.setPointSize(10);
    m_pbResetToDefaults->setFont(resetFont);
    grid->addWidget(m_pbResetToDefaults, 1, 3);
    m_lblHardLevelPercentage = Form::Caption(m_wSimpleMode, "lblHardLevelPercentage", 10, false);
    m_wHardLevelPercentage = MeasurementConfigurationEdit(m_wSimpleMode, "wHardLevelPercentage");
    grid->addWidget(m_lblHardLevelPercentage, 2, 0);
    grid->addWidget(m_wHardLevelPercentage, 2, 1);
    m_lblTimeDuration = Form::Caption(m_wSimpleMode, "lblTimeDuration", 10, false);
    m_wTimeDuration = MeasurementConfigurationEdit(m_wSimpleMode, "wTimeDuration");
    grid->addWidget(m_lblTimeDuration, 3, 0);
    grid->addWidget(m_wTimeDuration, 3, 1);
    content->addWidget(m_wSimpleMode);

    content->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void DacMeasurementConfiguration::initializeUi()
{
    const auto measurement = std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
        getContext(), QMap<Shared::GuiContexts::Type, QStringList>{
                          {Shared::GuiContexts::Modules,
                           {QStringLiteral("dac"), QStringLiteral("measurement")}}});
    struct Field
    {
        Utilities::Widgets::NumericLineEdit *edit;
        const char *attribute;
        const char *converter;
        double minimum;
        double maximum;
    };
    // A maximum of 0 keeps the bound of the unit specification.
    const Field fields[] = {
        {m_wSoftLevelPercentage, "softlevel_attenuation_change", "PercentageValueConversion", 10.0,
         40.0},
        {m_wHardLevelPercentage, "hardlevel_attenuation_change", "PercentageValueConversion", 5.0,
         25.0},
        {m_wTimeDuration, "automatic_sequence_time", "DrelmSecondTimeConversion", 5.0, 0.0}};
    for (const Field &field : fields) {
        field.edit->initialize<double>(measurement, measurement, Shared::GuiContexts::Modules,
                                       QLatin1String(field.attribute),
                                       QLatin1String(field.converter), false, false, 0.0, 0.0);
        field.edit->setMinimum<double>(field.minimum);
        if (field.maximum > 0.0)
            field.edit->setMaximum<double>(field.maximum);
    }

    QStringList parent = AutorangeElements();
    const QString name = parent.takeLast();
    new Utilities::CheckBoxToAttributeMapper(
        m_general.autorange, getAppConfig(), m_general.autorange,
        getAttributePath(Shared::GuiContexts::Modules, parent), name, false,
        Utilities::CheckBoxToAttributeMapper::AttributeToWidget);
}

void DacMeasurementConfiguration::retranslateUi()
{
    const auto tr = [](const char *text) {
        return QCoreApplication::translate(cMeasurementConfigurationContext, text);
    };
    Form::RetranslateModeBlock(
        m_mode, cMeasurementConfigurationContext, "Measurement Mode:",
        "<html><head/><body><p>In advanced mode you can perform a Test shot by shot without "
        "automatic switching. For further information please refer to the user "
        "manual.</p></body></html>");
    Form::RetranslateGeneralBlock(m_general, cMeasurementConfigurationContext);
    for (QWidget *button :
         {static_cast<QWidget *>(m_mode.simple), static_cast<QWidget *>(m_mode.advanced)})
        button->setProperty("subStyle", tr("homeButton"));
    m_mode.toolTip->setProperty("subStyle", tr("noStyle"));
    m_lblSimpleModeSettings->setText(tr("Simple mode settings:"));
    m_lblSoftLevelCaption->setText(tr("Automatic attenuation switching level"));
    m_lblSoftLevelCaption->setToolTip(
        tr("This level is used to automatic switching of the attenuation up or down, depending "
           "on the saturation of the last measurement. This level defines the lower and upper "
           "range of 100% saturation. The lower value is the inserted value and the upper value "
           "is the difference between 100% and the inserted value."));
    m_lblHardLevelPercentage->setText(tr("Attenuation warning level"));
    m_lblHardLevelPercentage->setToolTip(
        tr("This level is used to display a message box for the too high saturation of the last "
           "measurement. This level defines the lower and upper range of 100% saturation. The "
           "lower value is the inserted value and the upper value is the difference between "
           "100% and the inserted value."));
    m_lblTimeDuration->setText(tr("Waiting time between measurements"));
    m_pbResetToDefaults->setText(tr("Reset to default"));
    m_pbResetToDefaults->setProperty("subStyle", tr("flatStyle"));
}

void DacMeasurementConfiguration::on_pbResetToDefaults_clicked()
{
    m_wSoftLevelPercentage->setValue<double>(25.0);
    m_wHardLevelPercentage->setValue<double>(10.0);
    m_wTimeDuration->setValue<double>(30.0);
}

void DacMeasurementConfiguration::setSimpleMode(const bool &simple)
{
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            m_simpleModePath, simple, Bramlet::Notification::AnyUpdatePoint);
}

bool DacMeasurementConfiguration::readSimpleMode() const
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    const auto attribute =
        appConfig ? appConfig->getAttributesQueryInterface()->getAttribute(m_simpleModePath)
                  : nullptr;
    return attribute && attribute->getValue<bool>(false);
}

void DacMeasurementConfiguration::showSimpleMode(const bool &simple)
{
    Form::ShowMode(m_mode, simple);
    m_wSimpleMode->setVisible(simple);
}

} // namespace LayoutElements::Configuration
