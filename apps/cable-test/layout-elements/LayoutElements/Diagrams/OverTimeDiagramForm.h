#pragma once

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>

#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>

#include <QMap>
#include <QString>

class QGridLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace LayoutElements::Diagrams {

// The form of an over-time element: the overview of the whole measurement above the detailed
// view of the latest values, each under its caption, with an optional saturation column at the
// left; and the creation of the two diagrams into it. The layout is the Designer form of the same
// name; the texts are translated in the element's context.
struct OverTimeDiagramForm
{
    // Placeholder maps of the two diagrams.
    struct Placeholders
    {
        QMap<QString, QString> detailed;
        QMap<QString, QString> overview;
    };

    void setupUi(QWidget *element, const QString &className, bool saturationColumn);
    void retranslateUi(const char *context);

    // On the repository's report: a new pair of the specification, created detailed first and
    // placed into the form. A pair created earlier leaves the form and is released.
    void createDiagrams(QWidget *element,
                        const Utilities::Diagrams::DiagramRepositoryMonitor &monitor,
                        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status,
                        const QString &specificationId, const Placeholders &placeholders,
                        Shared::Diagrams::Interfaces::DiagramInterfacePtr &detailedDiagram,
                        Shared::Diagrams::Interfaces::DiagramInterfacePtr &overviewDiagram);

    QLabel *lblOverview = nullptr;
    QGridLayout *layoutOverview = nullptr;
    QLabel *labelDetail = nullptr;
    QGridLayout *layoutDetail = nullptr;
    // Only with the saturation column.
    QVBoxLayout *verticalLayoutSaturation = nullptr;
};

} // namespace LayoutElements::Diagrams
