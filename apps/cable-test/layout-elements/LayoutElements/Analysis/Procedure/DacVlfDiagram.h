#pragma once

#include <Analysis/DacAnalysisContextVisitor.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>

#include <QMap>

#include <memory>

class QLabel;
class QVBoxLayout;

namespace LayoutElements::Analysis {

// The VLF voltage over time of a VLF test: an overview of the whole measurement and the detailed
// values, each drawn from the first stored entry of its kind. Without an analysis context, or
// without an entry of a kind, that area stays empty.
class DacVlfDiagram : public Shared::Layout::LayoutElementWidget,
                      public ::Analysis::DacAnalysisContextVisitor
{
    Q_OBJECT

public:
    DacVlfDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                  const Shared::Layout::Orientation &orientation);
    ~DacVlfDiagram() override;

    Shared::Diagrams::Interfaces::DiagramInterfacePtr getOverviewDiagram() const;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr getDetailedDiagram() const;

protected:
    void retranslateUi() override;

private:
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);
    // The diagram of the first entry of the key, placed into the layout; null without entry or
    // specification.
    Shared::Diagrams::Interfaces::DiagramInterfacePtr
    createVlfDiagram(const QString &key, const QMap<QString, QString> &placeholders,
                     QVBoxLayout *layout);

    QLabel *lblOverview = nullptr;
    QVBoxLayout *verticalLayoutOverview = nullptr;
    QLabel *labelDetail = nullptr;
    QVBoxLayout *verticalLayoutDetails = nullptr;
    std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> diagramRepositoryMonitor;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr overviewDiagram;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr detailedDiagram;
};

} // namespace LayoutElements::Analysis
