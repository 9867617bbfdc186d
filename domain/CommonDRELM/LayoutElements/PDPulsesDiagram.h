#pragma once

#include "PDChannelDiagramElement.h"

namespace Ui {
class PDPulsesDiagram;
}

namespace Utilities {
class BindingNotificationWrapper;
}

namespace CommonDRELM::LayoutElements {

// The pulses of one PD channel with its trigger level; the diagram's left-axis symmetry and the
// channel's "bipolar" setting follow each other.
class TRASTOR_EXPORT PDPulsesDiagram : public PDChannelDiagramElement
{
    Q_OBJECT

public:
    PDPulsesDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                    const Shared::Layout::Orientation &orientation);
    ~PDPulsesDiagram() override;

protected:
    QLayout *diagramLayout() const override;
    QMap<QString, QString> placeholders() const override;
    void diagramCreated() override;

private:
    std::unique_ptr<Ui::PDPulsesDiagram> m_form;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
};

} // namespace CommonDRELM::LayoutElements
