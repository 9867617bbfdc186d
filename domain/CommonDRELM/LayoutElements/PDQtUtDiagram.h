#pragma once

#include "PDChannelDiagramElement.h"

namespace Ui {
class PDQtUtDiagram;
}

namespace CommonDRELM::LayoutElements {

// Charge and voltage over time of one PD channel.
class TRASTOR_EXPORT PDQtUtDiagram : public PDChannelDiagramElement
{
    Q_OBJECT

public:
    PDQtUtDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                  const Shared::Layout::Orientation &orientation);
    ~PDQtUtDiagram() override;

protected:
    QLayout *diagramLayout() const override;

private:
    std::unique_ptr<Ui::PDQtUtDiagram> m_form;
};

} // namespace CommonDRELM::LayoutElements
