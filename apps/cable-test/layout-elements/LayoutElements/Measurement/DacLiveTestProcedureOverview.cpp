/*
 * Shows the test procedure of a device as a diagram below a bold caption. The diagram comes from a
 * repository that may not exist yet, so construction sets up just the frame and initializeUi
 * starts watching both the simple-mode setting and the repository. Either signal leads to
 * createTestProcedureDiagram, which replaces the diagram as a whole instead of changing it. The
 * simpleMode flag is shared by these paths and picks the specification the diagram is built from.
 */
#include "DacLiveTestProcedureOverview.h"

#include "LiveViews/LiveViews.h"

#include <Widgets/DeviceElementFrame.h>

#include <DacUtils/DeletedLater.h>

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>
#include <Utilities/NotificationWrapper.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace LayoutElements::Measurement {

namespace {

// One class serves both identifiers. The registration keeps no difference between them, so isVlf
// later tells them apart by the element name in the orientation.
const Shared::Layout::LayoutElementSelfRegistration<DacLiveTestProcedureOverview>
    ProcedureOverviewRegistration(
        {QString::fromLatin1(LiveViews::Identifiers::DacLiveTestProcedureOverview),
         QString::fromLatin1(LiveViews::Identifiers::VlfLiveTestProcedureOverview)});

QString ProcedureOverviewCaption()
{
    return QCoreApplication::translate("LayoutElements::Measurement::DacLiveTestProcedureOverview",
                                       "Test Procedure overview");
}

} // namespace

DacLiveTestProcedureOverview::DacLiveTestProcedureOverview(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , diagramMonitor(
          DacUtils::MakeDeletedLater<Utilities::Diagrams::DiagramRepositoryMonitor>(QString()))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LayoutElements__Measurement__DacLiveTestProcedureOverview"));
    resize(288, 45);
    gridLayoutContent = new QGridLayout(this);
    gridLayoutContent->setObjectName(QStringLiteral("gridLayoutContent"));
    gridLayoutContent->setContentsMargins(0, 0, 0, 0);
    labelProcedureOverview = Widgets::Frame::BoldLabel(this, "labelProcedureOverview", 10);
    gridLayoutContent->addWidget(labelProcedureOverview, 0, 0);
    verticalLayoutProcedureOverview = new QVBoxLayout();
    verticalLayoutProcedureOverview->setObjectName(
        QStringLiteral("verticalLayoutProcedureOverview"));
    gridLayoutContent->addLayout(verticalLayoutProcedureOverview, 1, 0);
    gridLayoutContent->setRowStretch(1, 1);
    // The same caption function is called here and in retranslateUi, so both look the text up
    // under one translation context.
    labelProcedureOverview->setText(ProcedureOverviewCaption());
}

DacLiveTestProcedureOverview::~DacLiveTestProcedureOverview() = default;

bool DacLiveTestProcedureOverview::isVlf() const
{
    return getOrientation().elementName ==
           QLatin1String(LiveViews::Identifiers::VlfLiveTestProcedureOverview);
}

void DacLiveTestProcedureOverview::initializeUi()
{
    const QString simpleModePath = getAttributePath(
        Shared::GuiContexts::Modules, QStringLiteral("dac"), QStringLiteral("measurement"),
        QStringLiteral("current_measurment_simple_mode"));
    simpleModeWrapper =
        DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(simpleModePath, true, false);
    // The handler is stored in the wrapper and not tied to this widget as a Qt receiver, so it
    // holds a QPointer: once the widget is gone the pointer is null and a late notification does
    // nothing.
    const QPointer<DacLiveTestProcedureOverview> self(this);
    simpleModeWrapper->connectUpdateHandler<bool>(
        std::function<void(const bool &)>([self](const bool &value) {
            if (self)
                self->onSimpleModeChanged(value);
        }));
    simpleModeWrapper->setActive(true);

    // Reads the setting directly so that the first diagram does not depend on a notification
    // having arrived. For the VLF id the flag stays false whatever the setting says.
    simpleMode = !isVlf() && Widgets::Frame::ReadValue(simpleModePath).toBool();

    // Connected before the monitor is initialized, so that a Created status reported during that
    // call is not missed.
    connect(diagramMonitor.get(),
            &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged, this,
            [this](const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status) {
                if (status == Utilities::Diagrams::DiagramRepositoryMonitor::Created)
                    createTestProcedureDiagram();
            });
    diagramMonitor->initializeDiagramRepositoryMonitor(getContext());
}

void DacLiveTestProcedureOverview::onSimpleModeChanged(const bool &value)
{
    // An unchanged value is skipped only if a diagram exists. With simpleMode false, a first
    // notification of false still goes on to build the missing diagram.
    if (value == simpleMode && diagram)
        return;
    // A setting of true on the VLF element gives true && !true, which is false, and so the
    // advanced procedure.
    simpleMode = value && !isVlf();
    createTestProcedureDiagram();
}

void DacLiveTestProcedureOverview::createTestProcedureDiagram()
{
    // A change of the simple mode can lead here before the repository is created. The call then
    // ends and repeats itself after RetryMs, reading simpleMode afresh, so the latest setting
    // decides the diagram.
    if (!diagramMonitor || diagramMonitor->getCreateStatus() !=
                               Utilities::Diagrams::DiagramRepositoryMonitor::Created) {
        // The timer's context is this element: a pending retry goes with it.
        QTimer::singleShot(RetryMs, this,
                           &DacLiveTestProcedureOverview::createTestProcedureDiagram);
        return;
    }
    const auto repository = LiveViews::RepositoryOf(*diagramMonitor);
    if (!repository)
        return;
    // Null is placed before the new specification is looked up, so an unavailable specification
    // ends the function with no new diagram placed.
    LiveViews::PlaceDiagram(verticalLayoutProcedureOverview, diagram, nullptr);

    // Values filled into the specification's text. The title is switched off there because
    // labelProcedureOverview already carries the caption.
    const QMap<QString, QString> placeholders{
        {QStringLiteral("%NAME_ID%"), getDeviceIdentification()},
        {QStringLiteral("%PHASE_SELECTION_PATH%"),
         LiveViews::DeviceAttributePath(*this, {QStringLiteral("cable_core_name")})},
        {QStringLiteral("%PHASE_SELECTION%"), QStringLiteral("L1")},
        {QStringLiteral("%TITLE_VISIBLE%"), QStringLiteral("false")}};
    const QString specification =
        QString::fromLatin1(simpleMode ? LiveViews::Specifications::SimpleModeProcedure
                                       : LiveViews::Specifications::AdvancedModeProcedure);
    if (!repository->isSpecificationAvailable(specification))
        return;
    // A new uuid per call keeps the identifier of a rebuilt diagram distinct from that of the one
    // it replaces.
    LiveViews::PlaceDiagram(verticalLayoutProcedureOverview, diagram,
                            repository->createDiagram(
                                this, specification, QUuid::createUuid().toString(), placeholders));
}

void DacLiveTestProcedureOverview::retranslateUi()
{
    labelProcedureOverview->setText(ProcedureOverviewCaption());
}

} // namespace LayoutElements::Measurement
