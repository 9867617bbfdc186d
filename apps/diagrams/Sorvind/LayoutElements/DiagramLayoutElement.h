#pragma once

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>
#include <Utilities/GuiContextVisitor.h>

#include <QTimer>

#include <memory>

namespace Ui {
class DiagramCreationTester;
class DiagramLayoutElement;
}

namespace Utilities {
class NotificationWrapper;
}

namespace LayoutElements {

// Shows the diagram its options name ("diagram-specification-id", "instance-id") once the
// application status is "ready" and the diagram repository is published; the diagram, once
// made, stays for the element's life.
class DiagramLayoutElement : public Shared::Layout::LayoutElementWidget,
                             public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    DiagramLayoutElement(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                         const Shared::Layout::Orientation &orientation);
    ~DiagramLayoutElement() override;

private Q_SLOTS:
    void
    onDiagramRepositoryCreated(Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus status);
    void onApplicationStatusChanged(QString applicationStatus);

private:
    void createDiagramWhenReady();

    std::unique_ptr<::Ui::DiagramLayoutElement> m_ui;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr m_diagram;
    std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> m_monitor;
    std::shared_ptr<Utilities::NotificationWrapper> m_statusWrapper;
    QString m_applicationStatus;
};

// A test screen: lists the loaded specifications and creates a diagram of the selected one,
// replotted every 200 ms.
class DiagramCreationTester : public Shared::Layout::LayoutElementWidget,
                              public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    DiagramCreationTester(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                          const Shared::Layout::Orientation &orientation);
    ~DiagramCreationTester() override;

private Q_SLOTS:
    void on_btnLoad_clicked();
    void on_btnCreateDiagram_clicked();
    void onTimer();

private:
    Utilities::Diagrams::DiagramRepositoryMonitor::RepositoryPtr repository();

    std::unique_ptr<::Ui::DiagramCreationTester> m_ui;
    QTimer m_replotTimer;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr m_diagram;
};

} // namespace LayoutElements
