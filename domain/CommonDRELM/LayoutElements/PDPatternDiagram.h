#pragma once

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>

#include <memory>

namespace Ui {
class PDPatternDiagram;
}

namespace Utilities {
class BindingNotificationWrapper;
}

namespace CommonDRELM::LayoutElements {

// The phase-resolved pattern of one PD channel with its overflow strip above it, both made by
// the diagram module from their specifications. Keeps the diagram's scale, symmetry and
// background in step with the channel's pattern settings, clears the pattern on request and
// when the device starts, and offers a manual refresh.
class PDPatternDiagram : public Shared::Layout::LayoutElementWidget,
                         public CommonDRELM::Devices::PdDeviceChannelContextVisitor
{
    Q_OBJECT

public:
    PDPatternDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     const Shared::Layout::Orientation &orientation);
    ~PDPatternDiagram() override;

protected:
    void initializeUi() override;
    void retranslateUi() override;
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);
    void on_btnManualRefresh_clicked();
    void on_btnClear_clicked();

private:
    void synchronisationSourceChanged(const QString &source);
    void alignCanvases();
    bool manualReplot() const;
    // Makes every existing diagram redraw once and then hold its picture.
    void replotOnce();
    QString patternSpecification() const;

    std::unique_ptr<Ui::PDPatternDiagram> m_form;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr m_patternDiagram;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr m_overflowDiagram;
    std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> m_monitor;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
};

} // namespace CommonDRELM::LayoutElements
