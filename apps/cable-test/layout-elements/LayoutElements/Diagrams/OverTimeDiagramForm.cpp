#include "OverTimeDiagramForm.h"

#include "ui_OverTimeDiagramForm.h"

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QUuid>

namespace LayoutElements::Diagrams {

namespace {

// Takes the diagram's widget out of the form and releases the diagram.
void ReleaseOverTimeDiagram(QGridLayout *layout,
                            Shared::Diagrams::Interfaces::DiagramInterfacePtr &diagram)
{
    if (!diagram)
        return;
    if (QWidget *widget = diagram->getWidget()) {
        layout->removeWidget(widget);
        widget->hide();
    }
    diagram.reset();
}

} // namespace

void OverTimeDiagramForm::setupUi(QWidget *element, const QString &className, bool saturationColumn)
{
    if (element->objectName().isEmpty())
        element->setObjectName(QStringLiteral("LayoutElements__Diagrams__") + className);
    Ui::OverTimeDiagramForm form;
    form.setupUi(element);
    lblOverview = form.lblOverview;
    layoutOverview = form.layoutOverview;
    labelDetail = form.labelDetail;
    layoutDetail = form.layoutDetail;
    if (saturationColumn) {
        verticalLayoutSaturation = form.verticalLayoutSaturation;
        return;
    }
    // Without the column: the captions and diagrams close up below a top margin.
    form.gridLayout->setContentsMargins(0, 15, 0, 0);
    form.gridLayout->setSpacing(0);
    form.gridLayout->setColumnMinimumWidth(0, 0);
}

void OverTimeDiagramForm::retranslateUi(const char *context)
{
    if (!lblOverview)
        return;
    lblOverview->setText(QCoreApplication::translate(context, "Complete measurement overview"));
    labelDetail->setText(QCoreApplication::translate(context, "Detailed measurement values"));
}

void OverTimeDiagramForm::createDiagrams(
    QWidget *element, const Utilities::Diagrams::DiagramRepositoryMonitor &monitor,
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status,
    const QString &specificationId, const Placeholders &placeholders,
    Shared::Diagrams::Interfaces::DiagramInterfacePtr &detailedDiagram,
    Shared::Diagrams::Interfaces::DiagramInterfacePtr &overviewDiagram)
{
    if (status != Utilities::Diagrams::DiagramRepositoryMonitor::Created)
        return;
    // The published pointer is to const; creating diagrams changes nothing it holds.
    const auto repository =
        std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
            monitor.getRepository());
    if (!repository)
        return;
    const QString detailedId = QUuid::createUuid().toString();
    const QString overviewId = QUuid::createUuid().toString();
    if (!repository->isSpecificationAvailable(specificationId)) {
        MODULE_LOG().warning() << QStringLiteral("Diagram definition ") + specificationId +
                                      QStringLiteral(" is not registered");
        return;
    }
    // A repeated report replaces the pair, never adds a second one.
    ReleaseOverTimeDiagram(layoutDetail, detailedDiagram);
    ReleaseOverTimeDiagram(layoutOverview, overviewDiagram);
    detailedDiagram =
        repository->createDiagram(element, specificationId, detailedId, placeholders.detailed);
    if (detailedDiagram && detailedDiagram->getWidget())
        layoutDetail->addWidget(detailedDiagram->getWidget());
    overviewDiagram =
        repository->createDiagram(element, specificationId, overviewId, placeholders.overview);
    if (overviewDiagram && overviewDiagram->getWidget())
        layoutOverview->addWidget(overviewDiagram->getWidget());
    layoutOverview->setRowMinimumHeight(0, 120);
    layoutDetail->setRowMinimumHeight(0, 180);
}

} // namespace LayoutElements::Diagrams
