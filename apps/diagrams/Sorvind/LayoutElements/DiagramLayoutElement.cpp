/*
 * Provides two layout elements that show diagrams from the published repository. The first waits
 * for two independent conditions, an application status of "ready" and a created repository, and
 * builds the single diagram named in its layout options as soon as both hold. The second is a
 * manual tester: one button lists the known specifications, another creates the selected diagram,
 * and a timer replots it. Both keep their diagram through a shared pointer and place its widget in
 * their form's layout.
 */
#include "LayoutElements/DiagramLayoutElement.h"

#include "ui_DiagramCreationTester.h"
#include "ui_DiagramLayoutElement.h"

#include "utils/PublishedRepository.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Layout/Orientation.h>

#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QJsonObject>
#include <QUuid>

namespace LayoutElements {
namespace {

// Static objects register the classes during static initialisation: the diagram element under four
// spellings, the tester under one.
const Shared::Layout::LayoutElementSelfRegistration<DiagramLayoutElement>
    DiagramLayoutElementRegistration({QStringLiteral("Diagram"), QStringLiteral("diagram"),
                                      QStringLiteral("Plot"), QStringLiteral("plot")});
const Shared::Layout::LayoutElementSelfRegistration<DiagramCreationTester>
    DiagramCreationTesterRegistration({QStringLiteral("DiagramCreationTester")});

} // namespace

DiagramLayoutElement::DiagramLayoutElement(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : LayoutElementWidget(orientation, nullptr)
    , GuiContextVisitor(context)
    , m_ui(std::make_unique<::Ui::DiagramLayoutElement>())
    , m_monitor(std::make_shared<Utilities::Diagrams::DiagramRepositoryMonitor>(
          QStringLiteral("DiagramLayoutElement")))
    , m_statusWrapper(std::make_shared<Utilities::NotificationWrapper>(
          getAttributePath(Shared::GuiContexts::Type(0), QStringList{QStringLiteral("status")}),
          true, false))
{
    // The form has to exist first, because the calls below may already create the diagram and add
    // its widget to a layout of the form.
    m_ui->setupUi(this);

    // Connected before the monitor is initialised at the end, so a status change signalled during
    // that call is not missed.
    connect(m_monitor.get(), &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged,
            this, &DiagramLayoutElement::onDiagramRepositoryCreated);
    // The handler is in place before the wrapper becomes active, so no update can arrive without a
    // receiver.
    m_statusWrapper->connectUpdateHandler<QString>(
        [this](const QString &status) { onApplicationStatusChanged(status); });
    m_statusWrapper->setActive(true);

    // Reads the current status once, so an element made after the application became ready need
    // not wait for the next update. If the handler has delivered the same value already,
    // onApplicationStatusChanged ignores it.
    QVariant status;
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesQueryInterface()->readAttributeValue(
            getAttributePath(Shared::GuiContexts::Type(0), QStringList{QStringLiteral("status")}),
            status, QMetaType::QString);
    onApplicationStatusChanged(status.toString());
    m_monitor->initializeDiagramRepositoryMonitor(getContext());
}

DiagramLayoutElement::~DiagramLayoutElement() = default;

void DiagramLayoutElement::onDiagramRepositoryCreated(
    Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus status)
{
    // Other states of the monitor need no action here; createDiagramWhenReady asks for the state
    // again itself.
    if (status == Utilities::Diagrams::DiagramRepositoryMonitor::Created)
        createDiagramWhenReady();
}

void DiagramLayoutElement::onApplicationStatusChanged(QString applicationStatus)
{
    // Repeated reports of one status end here; only a real change leads to another attempt.
    if (applicationStatus == m_applicationStatus)
        return;
    m_applicationStatus = applicationStatus;
    createDiagramWhenReady();
}

void DiagramLayoutElement::createDiagramWhenReady()
{
    // Both events call this method, and whichever comes last gets through: with "ready" first,
    // that call returns and the later Created signal builds the diagram. Once a diagram exists,
    // further calls do nothing, so there is at most one.
    if (m_diagram || m_applicationStatus != QStringLiteral("ready") ||
        m_monitor->getCreateStatus() != Utilities::Diagrams::DiagramRepositoryMonitor::Created)
        return;
    // The published pointer is to const; creating diagrams changes nothing it holds.
    const auto repository =
        std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
            m_monitor->getRepository());
    if (!repository)
        return;
    const QJsonObject options = getOrientation().instanceElement.getOptions();
    const QString specificationId =
        options.value(QStringLiteral("diagram-specification-id")).toString();
    // Nothing is remembered about a failed attempt. An id that is unknown now is tried again at
    // the next change of status or monitor state.
    if (!repository->isSpecificationAvailable(specificationId))
        return;
    // The element becomes the widget's parent, and no variables are passed to the specification.
    m_diagram = repository->createDiagram(
        this, specificationId, options.value(QStringLiteral("instance-id")).toString(), {});
    // The result may be null despite the check above, if the specification could not be converted.
    if (m_diagram)
        m_ui->verticalLayoutContent->addWidget(m_diagram->getWidget());
}

DiagramCreationTester::DiagramCreationTester(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : LayoutElementWidget(orientation, nullptr)
    , GuiContextVisitor(context)
    , m_ui(std::make_unique<::Ui::DiagramCreationTester>())
{
    // The form connects the button slots by their names.
    m_ui->setupUi(this);
    // Drops entries that the form may bring along, so the box stays empty until the load button
    // fills it.
    m_ui->cbDiagramSelection->clear();
    // Five replots a second once started; the timer stays idle until the create button is clicked.
    m_replotTimer.setInterval(200);
    connect(&m_replotTimer, &QTimer::timeout, this, &DiagramCreationTester::onTimer);
}

DiagramCreationTester::~DiagramCreationTester() = default;

Utilities::Diagrams::DiagramRepositoryMonitor::RepositoryPtr DiagramCreationTester::repository()
{
    // Looked up anew for each click, so the tester needs no monitor and copes with a repository
    // published after it was made.
    return utils::GetPublishedRepository<
        Utilities::Diagrams::DiagramRepositoryMonitor::RepositoryPtr>(
        *this, utils::Keys::DiagramRepository());
}

void DiagramCreationTester::on_btnLoad_clicked()
{
    const auto found =
        std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
            repository());
    if (!found)
        return;
    m_ui->cbDiagramSelection->addItems(found->getSpecificationIds());
    // Selects the first entry, so the create button has an id to work with right away.
    if (m_ui->cbDiagramSelection->count() > 0)
        m_ui->cbDiagramSelection->setCurrentIndex(0);
}

void DiagramCreationTester::on_btnCreateDiagram_clicked()
{
    if (const auto found =
            std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
                repository())) {
        // A new UUID as instance id gives each diagram a context path of its own, even for the
        // same specification. The assignment lets go of the previous diagram, also when creation
        // fails and returns null.
        m_diagram = found->createDiagram(this, m_ui->cbDiagramSelection->currentText(),
                                         QUuid::createUuid().toString(QUuid::WithBraces), {});
        if (m_diagram)
            m_ui->diagramLayout->addWidget(m_diagram->getWidget());
    }
    // Runs even when no diagram was created, and clicking again restarts the interval.
    m_replotTimer.start();
}

void DiagramCreationTester::onTimer()
{
    // Needed because the timer may run without a diagram, after a failed creation or without a
    // repository.
    if (m_diagram)
        m_diagram->replot();
}

} // namespace LayoutElements
