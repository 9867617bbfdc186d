/*
 * Builds a two-part form, with a captioned overview above a captioned detail area, and fills it
 * with a pair of diagrams on request. setupUi creates the labels and layouts and must run before
 * createDiagrams, which places two diagrams of one specification into them. The diagram pointers
 * are passed in by reference, so a repeated call finds the previous pair there and can release it
 * before creating the next.
 */
#include "OverTimeDiagramForm.h"

#include <Widgets/DeviceElementFrame.h>

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QUuid>
#include <QVBoxLayout>

namespace LayoutElements::Diagrams {

namespace {

QGridLayout *OverTimeGrid(const char *name, const int &bottomMargin)
{
    auto *grid = new QGridLayout();
    grid->setObjectName(QLatin1String(name));
    // A margin of -1 leaves that side to Qt's default.
    grid->setContentsMargins(-1, 5, -1, bottomMargin);
    return grid;
}

// Takes the diagram's widget out of the form and releases the diagram.
void ReleaseOverTimeDiagram(QGridLayout *layout,
                            Shared::Diagrams::Interfaces::DiagramInterfacePtr &diagram)
{
    if (!diagram)
        return;
    // removeWidget only frees the layout slot and leaves the widget a child of the form, so it is
    // hidden as well. Otherwise it would stay painted at its old place if another holder kept the
    // diagram alive.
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
    element->resize(495, 285);
    lblOverview = Widgets::Frame::BoldLabel(element, "lblOverview", 12);
    layoutOverview = OverTimeGrid("layoutOverview", 10);
    labelDetail = Widgets::Frame::BoldLabel(element, "labelDetail", 12);
    layoutDetail = OverTimeGrid("layoutDetail", -1);
    if (!saturationColumn) {
        auto *content = new QVBoxLayout(element);
        content->setObjectName(QStringLiteral("layoutContent"));
        content->setSpacing(0);
        content->setContentsMargins(0, 15, 0, 0);
        content->addWidget(lblOverview);
        content->addLayout(layoutOverview, 40);
        content->addWidget(labelDetail);
        content->addLayout(layoutDetail, 60);
        return;
    }
    auto *grid = new QGridLayout(element);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    verticalLayoutSaturation = new QVBoxLayout();
    verticalLayoutSaturation->setObjectName(QStringLiteral("verticalLayoutSaturation"));
    // The saturation column spans the four rows and stays empty in this method.
    // verticalLayoutSaturation is assigned in this branch only, so code that uses it must know
    // that the form was built with the column.
    grid->addLayout(verticalLayoutSaturation, 0, 0, 4, 1);
    grid->addWidget(lblOverview, 0, 1);
    grid->addLayout(layoutOverview, 1, 1);
    grid->addWidget(labelDetail, 2, 1);
    grid->addLayout(layoutDetail, 3, 1);
    grid->setRowStretch(1, 40);
    grid->setRowStretch(3, 60);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, 25);
}

void OverTimeDiagramForm::retranslateUi(const char *context)
{
    // A null label means that setupUi has not run. labelDetail needs no test of its own because
    // setupUi creates both.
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
    // Tested before the old pair is released, so an unknown specification leaves the diagrams
    // already on show untouched.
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
    // The minimum heights repeat the 40 to 60 split of the stretch factors: 120 is 40 % of 300 and
    // 180 is 60 %. They are set here, so a form without diagrams does not reserve the space.
    layoutOverview->setRowMinimumHeight(0, 120);
    layoutDetail->setRowMinimumHeight(0, 180);
}

} // namespace LayoutElements::Diagrams
