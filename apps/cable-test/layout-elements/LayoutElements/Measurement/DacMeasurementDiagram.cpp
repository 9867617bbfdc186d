/*
 * Shows the newest shot of a device as a diagram with its saturation, and a wait page while a shot
 * is being taken. The constructor follows the diagram repository and places the diagram once that
 * exists; initializeUi() adds the saturation and the monitors that drive the pages. A new result
 * takes one path: its shot is published under the selected-shot attribute, which the diagram is
 * given as a placeholder, then the saturation is computed and the data page shown. Every page
 * change after construction goes through resetDisplay(), which has no effect until initializeUi()
 * has made the saturation.
 */
#include "DacMeasurementDiagram.h"

#include "LiveViews/LiveViews.h"
#include "ui_DacMeasurementDiagram.h"

#include <LayoutElements/Measurement/DacSimpleMeasurementMode.h>
#include <Widgets/DeviceElementFrame.h>
#include <Widgets/Saturation.h>

#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/ParsedElementValue.h>

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/DataEntryMonitor.h>

namespace LayoutElements::Measurement {

namespace {

// Constructed at load time, it registers the class under the same identifier that the constructor
// hands to the repository monitor.
const Shared::Layout::LayoutElementSelfRegistration<DacMeasurementDiagram>
    MeasurementDiagramRegistration(
        {QString::fromLatin1(LiveViews::Identifiers::DacMeasurementDiagram)});

namespace ResultShotNames = CommonDRELM::Entries::Test::TestPropertyNames::Result;

} // namespace

QString DacMeasurementDiagram::InstanceId()
{
    return QStringLiteral("{EF081D0B-F33C-474B-BB93-D4ADF358E881}");
}

DacMeasurementDiagram::DacMeasurementDiagram(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<::Ui::DacMeasurementDiagram>())
    , diagramMonitor(DacUtils::MakeDeletedLater<Utilities::Diagrams::DiagramRepositoryMonitor>(
          QString::fromLatin1(LiveViews::Identifiers::DacMeasurementDiagram)))
    , bindings(DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>())
    , resultMonitor(DacUtils::MakeDeletedLater<Utilities::DataEntryMonitor>(QString()))
{
    ui->setupUi(this);
    // Set directly, because resetDisplay() returns early as long as there is no saturation.
    ui->swData->setCurrentWidget(ui->pageWaitForData);
    connect(diagramMonitor.get(),
            &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged, this,
            &DacMeasurementDiagram::onDiagramRepositoryCreated);
    // Comes after the connect, so that a status reported during the initialization already reaches
    // the slot.
    diagramMonitor->initializeDiagramRepositoryMonitor(context);
}

DacMeasurementDiagram::~DacMeasurementDiagram() = default;

QString DacMeasurementDiagram::selectedShotPath() const
{
    return LiveViews::DeviceAttributePath(*this, {QStringLiteral("selected_dac_shot_uuid")});
}

// The attribute at this path holds the uuid of the shot entry. The diagram gets the path itself as
// a placeholder, while loadShot() reads the uuid from it.
QString DacMeasurementDiagram::getShotEntryUuidPath() const
{
    return LiveViews::DeviceAttributePath(
        *this, {QStringLiteral("catalog"), QStringLiteral("shot"), QStringLiteral("entry")});
}

void DacMeasurementDiagram::initializeUi()
{
    // Made before the bindings and the monitor: their handlers end in resetDisplay(), which would
    // ignore them without it.
    saturation = new Widgets::Saturation(getContext(), {}, Qt::Vertical, nullptr);
    // QColor reads eight hex digits with the alpha first: ff is opaque, 00388c the colour.
    saturation->setColorThresholds(
        {{90.0, QColor(QStringLiteral("#ff00388c"))}, {100.0, QColor(235, 84, 58)}});
    ui->verticalLayoutSaturation->addWidget(saturation);

    // The handlers hold the element through a QPointer, so a notification that arrives after its
    // deletion does nothing.
    const QPointer<DacMeasurementDiagram> self(this);
    bindings->addBinding<bool>(std::function<void(const bool &)>([self](const bool &running) {
                                   if (self && running)
                                       self->resetDisplay(ResetType::ePending);
                               }),
                               acquisitionPath());
    // A test that ends during a shot, as an abort does, leaves no result to wait for.
    bindings->addBinding<QString>(
        std::function<void(const QString &)>([self](const QString &status) {
            if (!self || status == QLatin1String("running"))
                return;
            // Only the wait page is left this way. If a result is already on display, the end of
            // the test keeps it and its selected shot.
            if (self->ui->swData->currentWidget() == self->ui->pageWaitForData)
                self->resetDisplay(ResetType::eIdle);
        }),
        LiveViews::DeviceAttributePath(*this, {QStringLiteral("measurement_sequence_status")}));
    bindings->addBinding<bool>(std::function<void(const bool &)>([self](const bool &isHeld) {
                                   if (self)
                                       self->showHeld(isHeld);
                               }),
                               LiveViews::TestHeldPath(*this));

    connect(resultMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            &DacMeasurementDiagram::onNewDacResult);
    connect(resultMonitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &DacMeasurementDiagram::onNewDacResult);
    // An updated result takes the same slot as an added one, so a result completed later is
    // evaluated again. Both signals are connected before the monitor starts to report.
    resultMonitor->initializeEntryMonitor(CommonDRELM::Entries::Test::DacResultV1::Category(),
                                          getDeviceIdentification(), {});
    resetDisplay(ResetType::eIdle);
}

void DacMeasurementDiagram::onDiagramRepositoryCreated(
    Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus status)
{
    if (status != Utilities::Diagrams::DiagramRepositoryMonitor::Created)
        return;
    const auto repository = LiveViews::RepositoryOf(*diagramMonitor);
    if (!repository)
        return;
    const QString id = QString::fromLatin1(LiveViews::Specifications::MeasurementPeriodData);
    if (!repository->isSpecificationAvailable(id)) {
        MODULE_LOG().warning() << "DacMeasurementDiagram::onDiagramRepositoryCreated() diagram=" +
                                      id + " is not registered";
        return;
    }
    // The last key includes the quotation marks, so the quoted placeholder is replaced as a whole
    // by a bare false, a boolean and not the text "false".
    const QMap<QString, QString> placeholders{
        {QStringLiteral("%SHOTSELECTIONPATH%"), selectedShotPath()},
        {QStringLiteral("%SHOTENTRYUUIDPATH%"), getShotEntryUuidPath()},
        {QStringLiteral("%ANALYSISRESULTENTRYCLASSIFICATION%"),
         CommonDRELM::Entries::Test::DacResultV1::Category()},
        {QStringLiteral("%ANALYSISRESULTENTRYNAME%"), getDeviceIdentification()},
        {QStringLiteral("\"%HIDE_VOLTAGE%\""), QStringLiteral("false")}};
    // A repeated report replaces the diagram; the instance id stays the same, so the old
    // diagram goes before the new one is made.
    LiveViews::PlaceDiagram(ui->verticalLayoutDiagram, diagram, nullptr);
    const auto created = repository->createDiagram(this, id, InstanceId(), placeholders);
    // The old diagram has already been removed here, so a failure leaves the diagram's place
    // empty.
    if (!created) {
        MODULE_LOG().warning() << "DacMeasurementDiagram::onDiagramRepositoryCreated() diagram=" +
                                      id + " could not be created";
        return;
    }
    LiveViews::PlaceDiagram(ui->verticalLayoutDiagram, diagram, created);
}

void DacMeasurementDiagram::onNewDacResult(QString resultUuid)
{
    using CommonDRELM::Entries::Test::DacResultV1;
    const auto result =
        CommonDRELM::ParsedElementValue<DacResultV1>(resultMonitor->getElement(resultUuid));
    const QString shotUuid = result ? result->value(ResultShotNames::ShotDataRef) : QString();
    // Written before the display is updated, because that step may clear the selection again: a
    // result without zero crossings ends in the idle state, and the reverse order would leave its
    // shot selected. With no result the text is empty and nothing is selected.
    LiveViews::WriteLiveAttribute(selectedShotPath(), shotUuid);
    displayResultInformation(result);
}

void DacMeasurementDiagram::displayResultInformation(
    const CommonDRELM::Entries::Test::DacResultV1ConstPtr &result)
{
    if (!result) {
        resetDisplay(ResetType::eIdle);
        return;
    }
    const CommonDRELM::Entries::Test::ShotV1 shot =
        loadShot(result->value(ResultShotNames::ShotDataRef));
    const QVector<int> crossings = result->zeroCrossings();
    if (crossings.isEmpty()) {
        MODULE_LOG().warning() << QStringLiteral(
                                      "DacMeasurementDiagram::displayResultInformation() "
                                      "invalid data zerocrossings=%1")
                                      .arg(crossings.size());
        // A result without zero crossings is treated like no result: saturation 0 and no selected
        // shot.
        resetDisplay(ResetType::eIdle);
        return;
    }
    if (saturation)
        saturation->setValue(DacSimpleMeasurementMode::ResultSaturation(shot, result));
    // The finished state leaves the saturation alone, so the value set just above stays; the other
    // two states put it back to 0.
    resetDisplay(ResetType::eFinished);
}

CommonDRELM::Entries::Test::ShotV1 DacMeasurementDiagram::loadShot(const QString &shotUuid) const
{
    return DacSimpleMeasurementMode::LoadShot(Widgets::Frame::ReadText(getShotEntryUuidPath()),
                                              shotUuid);
}

// Pending zeroes the saturation and shows the wait page, but keeps the selected shot until the
// next result replaces it. Idle, the default branch, also clears the selection and shows the data
// page, so the operator isn't left waiting.
void DacMeasurementDiagram::resetDisplay(const ResetType &type)
{
    if (!saturation)
        return;
    switch (type) {
    case ResetType::ePending:
        saturation->setValue(0.0);
        ui->swData->setCurrentWidget(ui->pageWaitForData);
        break;
    case ResetType::eFinished:
        ui->swData->setCurrentWidget(ui->pageDisplayData);
        break;
    default:
        saturation->setValue(0.0);
        LiveViews::WriteLiveAttribute(selectedShotPath(), QString());
        ui->swData->setCurrentWidget(ui->pageDisplayData);
        break;
    }
}

void DacMeasurementDiagram::showHeld(bool isHeld)
{
    // Remembered for retranslateUi(), which has to choose between the two texts again.
    held = isHeld;
    ui->lblWaitForData->setText(held ? tr("The test is held: no shot is taken until it goes on.")
                                     : tr("Please wait, measurement is in progress ..."));
}

void DacMeasurementDiagram::showEvent(QShowEvent *event)
{
    Shared::Layout::LayoutElementWidget::showEvent(event);
    // The acquisition may have ended while the page was away (another page's shot, a test that
    // ended elsewhere): its end alone changes nothing on display.
    if (!saturation || Widgets::Frame::ReadValue(acquisitionPath()).toBool())
        return;
    if (ui->swData->currentWidget() == ui->pageWaitForData)
        resetDisplay(ResetType::eIdle);
}

QString DacMeasurementDiagram::acquisitionPath() const
{
    return Widgets::Frame::ContextPath(getResponseContext(), Shared::GuiContexts::Modules,
                                       {QStringLiteral("start_acquisition")});
}

void DacMeasurementDiagram::retranslateUi()
{
    // The generated call puts the form's own wait text back, so the text for a held or a running
    // test has to be set after it.
    ui->retranslateUi(this);
    showHeld(held);
}

} // namespace LayoutElements::Measurement
