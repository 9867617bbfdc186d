#include "LayoutElements/DiagramLayoutElement.h"

#include "utils/PublishedRepository.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Layout/Orientation.h>

#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

namespace LayoutElements {
namespace {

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
    , m_monitor(std::make_shared<Utilities::Diagrams::DiagramRepositoryMonitor>(
          QStringLiteral("DiagramLayoutElement")))
    , m_statusWrapper(std::make_shared<Utilities::NotificationWrapper>(
          getAttributePath(Shared::GuiContexts::Type(0), QStringList{QStringLiteral("status")}),
          true, false))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DiagramLayoutElement"));
    resize(169, 108);
    m_content = new QVBoxLayout(this);
    m_content->setObjectName(QStringLiteral("verticalLayoutContent"));
    m_content->setContentsMargins(1, 1, 1, 1);

    connect(m_monitor.get(), &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged,
            this, &DiagramLayoutElement::onDiagramRepositoryCreated);
    m_statusWrapper->connectUpdateHandler<QString>(
        [this](const QString &status) { onApplicationStatusChanged(status); });
    m_statusWrapper->setActive(true);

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
    if (status == Utilities::Diagrams::DiagramRepositoryMonitor::Created)
        createDiagramWhenReady();
}

void DiagramLayoutElement::onApplicationStatusChanged(QString applicationStatus)
{
    if (applicationStatus == m_applicationStatus)
        return;
    m_applicationStatus = applicationStatus;
    createDiagramWhenReady();
}

void DiagramLayoutElement::createDiagramWhenReady()
{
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
    if (!repository->isSpecificationAvailable(specificationId))
        return;
    m_diagram = repository->createDiagram(
        this, specificationId, options.value(QStringLiteral("instance-id")).toString(), {});
    if (m_diagram)
        m_content->addWidget(m_diagram->getWidget());
}

DiagramCreationTester::DiagramCreationTester(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : LayoutElementWidget(orientation, nullptr), GuiContextVisitor(context)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DiagramCreationTester"));
    resize(445, 178);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(1, 1, 1, 1);
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    auto *load = new QPushButton(tr("Load"), this);
    load->setObjectName(QStringLiteral("btnLoad"));
    m_selection = new QComboBox(this);
    m_selection->setObjectName(QStringLiteral("cbDiagramSelection"));
    auto *create = new QPushButton(tr("Create diagram"), this);
    create->setObjectName(QStringLiteral("btnCreateDiagram"));
    row->addWidget(load);
    row->addWidget(m_selection, 1);
    row->addWidget(create);
    layout->addLayout(row);
    m_diagramLayout = new QGridLayout();
    m_diagramLayout->setObjectName(QStringLiteral("diagramLayout"));
    layout->addLayout(m_diagramLayout, 1);
    m_selection->clear();
    connect(load, &QPushButton::clicked, this, &DiagramCreationTester::on_btnLoad_clicked);
    connect(create, &QPushButton::clicked, this,
            &DiagramCreationTester::on_btnCreateDiagram_clicked);
    m_replotTimer.setInterval(200);
    connect(&m_replotTimer, &QTimer::timeout, this, &DiagramCreationTester::onTimer);
}

DiagramCreationTester::~DiagramCreationTester() = default;

Utilities::Diagrams::DiagramRepositoryMonitor::RepositoryPtr DiagramCreationTester::repository()
{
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
    m_selection->addItems(found->getSpecificationIds());
    if (m_selection->count() > 0)
        m_selection->setCurrentIndex(0);
}

void DiagramCreationTester::on_btnCreateDiagram_clicked()
{
    if (const auto found =
            std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
                repository())) {
        m_diagram = found->createDiagram(this, m_selection->currentText(),
                                         QUuid::createUuid().toString(QUuid::WithBraces), {});
        if (m_diagram)
            m_diagramLayout->addWidget(m_diagram->getWidget());
    }
    m_replotTimer.start();
}

void DiagramCreationTester::onTimer()
{
    if (m_diagram)
        m_diagram->replot();
}

} // namespace LayoutElements
