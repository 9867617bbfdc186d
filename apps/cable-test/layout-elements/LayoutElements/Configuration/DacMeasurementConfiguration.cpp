/*
 * Keeps the mode buttons, the level and time fields and the autorange checkbox in step with stored
 * attributes. A click on a mode button changes no widget state by itself through this code: it
 * writes the flag, the notification wrapper reports the change, and the handler reads the flag
 * again and redraws the page. The constructor prepares paths, form and wrapper in that order,
 * while initializeUi later binds the numeric fields and the checkbox. The attributes are thus the
 * single source of what the page shows.
 */
#include "DacMeasurementConfiguration.h"

#include "ui_DacMeasurementConfiguration.h"

#include "Form/ConfigurationForm.h"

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

#include <QPointer>
#include <QPushButton>

namespace LayoutElements::Configuration {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacMeasurementConfiguration>
    DacMeasurementConfigurationRegistration({QStringLiteral("DacMeasurementConfiguration")});

} // namespace

DacMeasurementConfiguration::DacMeasurementConfiguration(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , ui(std::make_unique<Ui::DacMeasurementConfiguration>())
{
    // The last element is the stored key letter for letter; any change to its spelling would make
    // the page read and write a different attribute.
    simpleModePath = getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("dac"),
                                      QStringLiteral("measurement"),
                                      QStringLiteral("current_measurment_simple_mode"));
    simpleModeWrapper =
        DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(simpleModePath, true, false);

    // Uses the same element list that initializeUi binds to the checkbox, so both refer to one
    // attribute.
    DacUtils::CreatePersistentAttribute(context, Shared::GuiContexts::Modules, true, true,
                                        AutorangeElements());

    ui->setupUi(this);

    // Each button passes its own checked state, so the advanced one is negated: checking it writes
    // false. The signal is clicked, not toggled, because setChecked does not emit clicked;
    // redrawing the buttons in showSimpleMode therefore never writes the flag back.
    connect(ui->pbSimpleMode, &QPushButton::clicked, this,
            [this](bool checked) { setSimpleMode(checked); });
    connect(ui->pbAdvancedMode, &QPushButton::clicked, this,
            [this](bool checked) { setSimpleMode(!checked); });

    // The wrapper goes with deferred deletion and may still deliver after the page went. A
    // notice can arrive after a later one: the page shows what the flag holds by then.
    const QPointer<DacMeasurementConfiguration> self(this);
    simpleModeWrapper->connectUpdateHandler([self] {
        if (self)
            self->showSimpleMode(self->readSimpleMode());
    });
    simpleModeWrapper->setActive(true);

    // A missing flag would read as false, which means advanced mode, so the default of simple mode
    // has to be written explicitly. That branch does not draw the page; the write reaches it
    // through the handler, which is why the wrapper is activated first.
    const auto appConfig = getAppConfig();
    if (!appConfig || !appConfig->getAttributesQueryInterface()->getAttribute(simpleModePath))
        setSimpleMode(true);
    else
        showSimpleMode(readSimpleMode());
}

// Defined here because the unique_ptr needs the complete form class to delete it, and the header
// only declares that class.
DacMeasurementConfiguration::~DacMeasurementConfiguration() = default;

// The order matters: initializeUi takes the last element as the attribute name and the ones before
// it as the parent path.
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
        {ui->wSoftLevelPercentage, "softlevel_attenuation_change", "PercentageValueConversion",
         10.0, 40.0},
        {ui->wHardLevelPercentage, "hardlevel_attenuation_change", "PercentageValueConversion", 5.0,
         25.0},
        {ui->wTimeDuration, "automatic_sequence_time", "DrelmSecondTimeConversion", 5.0, 0.0}};
    for (const Field &field : fields) {
        field.edit->initialize<double>(measurement, measurement, Shared::GuiContexts::Modules,
                                       QLatin1String(field.attribute),
                                       QLatin1String(field.converter), false, false, 0.0, 0.0);
        // The limits follow initialize, since they narrow a field that is already bound. The soft
        // level gets 10 to 40 and the hard level 5 to 25, while the duration gets only its lower
        // bound of 5.
        field.edit->setMinimum<double>(field.minimum);
        if (field.maximum > 0.0)
            field.edit->setMaximum<double>(field.maximum);
    }

    // Splits the path in two: name becomes "auto_scaling" and parent keeps the six elements from
    // "diagrams" to "right".
    QStringList parent = AutorangeElements();
    const QString name = parent.takeLast();
    new Utilities::CheckBoxToAttributeMapper(
        ui->chkAutorangeVoltageAxis, getAppConfig(), ui->chkAutorangeVoltageAxis,
        getAttributePath(Shared::GuiContexts::Modules, parent), name, false,
        Utilities::CheckBoxToAttributeMapper::AttributeToWidget);
}

void DacMeasurementConfiguration::retranslateUi()
{
    ui->retranslateUi(this);
}

// Setup of the form connects this slot by its name, so renaming it or the button breaks the
// connection. The values must stay inside the limits set in initializeUi; the mode and the
// autorange are left alone.
void DacMeasurementConfiguration::on_pbResetToDefaults_clicked()
{
    ui->wSoftLevelPercentage->setValue<double>(25.0);
    ui->wHardLevelPercentage->setValue<double>(10.0);
    ui->wTimeDuration->setValue<double>(30.0);
}

// Without an app config nothing is written, and the page keeps its present look.
void DacMeasurementConfiguration::setSimpleMode(const bool &simple)
{
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            simpleModePath, simple, Bramlet::Notification::AnyUpdatePoint);
}

// Also false when there is no repository, so a caller cannot tell that case from a stored advanced
// mode.
bool DacMeasurementConfiguration::readSimpleMode() const
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    return appConfig &&
           appConfig->getAttributesQueryInterface()->getAttributeValue<bool>(simpleModePath, false);
}

void DacMeasurementConfiguration::showSimpleMode(const bool &simple)
{
    Form::ShowMode(ui->pbSimpleMode, ui->pbAdvancedMode, simple);
    ui->wSimpleMode->setVisible(simple);
}

} // namespace LayoutElements::Configuration
