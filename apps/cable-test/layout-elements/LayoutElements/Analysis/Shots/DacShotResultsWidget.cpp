/*
 * Shows the diagram of the selected shot together with the analysis results widget. initializeUi
 * embeds the results and starts a monitor for the diagram repository; once the repository is
 * reported as created, onDiagramRepositoryCreated makes the diagram under a fresh instance id. The
 * shot to show is not handed over as a value: the diagram receives the path of the selected-shot
 * attribute. Scaling of the right axis follows a configuration setting that is copied to the
 * diagram instance's own attribute, at first once and then at each notification.
 */
#include "DacShotResultsWidget.h"

#include "ShotViews.h"
#include "ui_DacShotResultsWidget.h"

#include <LayoutElements/Analysis/DacAnalysisResultsWidget.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/FrameworkVisitor.h>
#include <Utilities/NotificationWrapper.h>

#include <QUuid>

namespace LayoutElements::Analysis {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacShotResultsWidget>
    ShotResultsRegistration({QString::fromLatin1(ShotViews::DacShotResultsWidget)});

const char ShotResultsDiagramId[] = "DrelmDacAnalysisPeriodDataDiagram";

// Writes with update point 15; the result is not examined.
void ShotResultsWriteAttribute(const QString &path, const QVariant &value)
{
    if (const auto appConfig = Utilities::FrameworkVisitor().getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::AnyUpdatePoint);
}

bool ShotResultsReadBool(const QString &path)
{
    // Without a repository the answer is false, the same as the default given for the attribute.
    const auto appConfig = Utilities::FrameworkVisitor().getAppConfig();
    return appConfig
               ? appConfig->getAttributesQueryInterface()->getAttributeValue<bool>(path, false)
               : false;
}

} // namespace

// The monitor is only created here; it gets its context in initializeUi, after its signal is
// connected. Its deleter uses deleteLater, so it can be released while one of its signals is still
// being handled.
DacShotResultsWidget::DacShotResultsWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , ::Analysis::DacAnalysisContextVisitor(context, orientation.entryIdentification)
    , ui(std::make_unique<Ui::DacShotResultsWidget>())
    , diagramRepositoryMonitor(
          new Utilities::Diagrams::DiagramRepositoryMonitor(
              QString::fromLatin1(ShotViews::DacShotResultsWidget)),
          [](Utilities::Diagrams::DiagramRepositoryMonitor *monitor) { monitor->deleteLater(); })
{
    ui->setupUi(this);
}

// Defined here because deleting ui needs the complete Ui type, which comes from the generated
// header included above.
DacShotResultsWidget::~DacShotResultsWidget() = default;

void DacShotResultsWidget::initializeUi()
{
    // Without an analysis context the element shows no shot data.
    if (!hasAnalysisContext())
        return;
    // Connected before the monitor is initialised, so a repository that is reported during
    // initialisation is not missed.
    connect(diagramRepositoryMonitor.get(),
            &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged, this,
            &DacShotResultsWidget::onDiagramRepositoryCreated);
    diagramRepositoryMonitor->initializeDiagramRepositoryMonitor(getContext());
    // The orientation is copied and only the element name replaced, so the embedded widget works
    // on the same entry as this one. Adding it to the layout hands its ownership to the parent
    // widget.
    Shared::Layout::Orientation results = getOrientation();
    results.elementName = QString::fromLatin1("DacAnalysisResultsWidget");
    ui->verticalLayoutMeasurementResults->addWidget(
        new DacAnalysisResultsWidget(getContext(), results));
}

void DacShotResultsWidget::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    // The published pointer is to const; creating diagrams changes nothing it holds.
    const auto repository =
        std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
            diagramRepositoryMonitor->getRepository());
    const auto analysis = getAnalysisContext();
    // Other states of the monitor are reported through the same signal and are ignored here.
    if (status != Utilities::Diagrams::DiagramRepositoryMonitor::Created || !repository ||
        !analysis)
        return;
    const QString specificationId = QString::fromLatin1(ShotResultsDiagramId);
    // A new id per diagram gives each instance its own axis attribute, so two open elements do not
    // overwrite each other's scaling.
    const QString instanceId = QUuid::createUuid().toString();
    if (!repository->isSpecificationAvailable(specificationId)) {
        MODULE_LOG().warning() << QStringLiteral(
                                      "DacShotResultsWidget::onDiagramRepositoryCreated() Diagram "
                                      "definition %1 is not registered")
                                      .arg(specificationId);
        return;
    }
    // The path must contain the same specification and instance ids that createDiagram receives
    // below, otherwise the scaling would be written for a diagram that does not exist.
    const QString axisPath = getAttributePath(
        Shared::GuiContexts::Modules,
        QStringList{QStringLiteral("diagrams"), QStringLiteral("instances"), specificationId,
                    instanceId, QStringLiteral("axes"),
                    Shared::Diagrams::ConvertAxisIdentificationToString(QwtPlot::yRight),
                    QStringLiteral("auto_scaling")});
    const QString settingPath = getAttributePath(Shared::GuiContexts::Modules, "dac", "analysis",
                                                 "automatic_voltage_axis_scaling_enabled");
    axisScalingWrapper = std::shared_ptr<Utilities::NotificationWrapper>(
        new Utilities::NotificationWrapper(settingPath, true, false),
        [](Utilities::NotificationWrapper *wrapper) { wrapper->deleteLater(); });
    // The path is captured by value because the handler outlives this method. It does not capture
    // the element, so a late notification touches no destroyed widget.
    axisScalingWrapper->connectUpdateHandler<bool>(
        [axisPath](const bool &enabled) { ShotResultsWriteAttribute(axisPath, enabled); });
    axisScalingWrapper->setActive(true);

    const ::Analysis::DacTestInformation information = analysis->getTestInformation();
    // Turns a property that says a curve is present into the text for hiding it: true becomes
    // "false". A property that does not convert to true hides the curve.
    const auto hidden = [&information](const int property) {
        return information.getProperty(property).toBool() ? QStringLiteral("false")
                                                          : QStringLiteral("true");
    };
    // The keys of the two hide entries include the quotation marks, so these are replaced too:
    // "%HIDE_PHASE%" in quotes becomes a bare true or false and not a string.
    const QMap<QString, QString> placeholders{
        {QStringLiteral("%SHOTSELECTIONPATH%"),
         getAnalysisGuiContextVisitor().getAttributePath(Shared::GuiContexts::Modules,
                                                         ShotViews::SelectedShotAttribute)},
        {QStringLiteral("%ANALYSISCONTEXTINSTANCEPATH%"), getAnalysisContextPath()},
        {QStringLiteral("\"%HIDE_VOLTAGE%\""), hidden(0)},
        {QStringLiteral("\"%HIDE_PHASE%\""), hidden(1)}};
    diagram = repository->createDiagram(this, specificationId, instanceId, placeholders);
    // Gives the new diagram the present value of the setting; later changes arrive through the
    // handler connected above.
    ShotResultsWriteAttribute(axisPath, ShotResultsReadBool(settingPath));
    // Creation may yield no diagram or one without a widget, and the layout then stays empty.
    if (diagram && diagram->getWidget())
        ui->gridLayoutDiagram->addWidget(diagram->getWidget());
}

void DacShotResultsWidget::retranslateUi()
{
    ui->retranslateUi(this);
}

} // namespace LayoutElements::Analysis
