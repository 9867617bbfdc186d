#pragma once

#include "PDChannelDiagramElement.h"

namespace Ui {
class PDQUDiagram;
}

namespace CommonDRELM::LayoutElements {

// Charge over voltage of one PD channel, hidden while the device synchronises internally.
class TRASTOR_EXPORT PDQUDiagram : public PDChannelDiagramElement
{
    Q_OBJECT

public:
    PDQUDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                const Shared::Layout::Orientation &orientation);
    ~PDQUDiagram() override;

protected:
    QLayout *diagramLayout() const override;
    void diagramCreated() override;
    void synchronisationSourceChanged(const QString &source) override;

private:
    std::unique_ptr<Ui::PDQUDiagram> m_form;
};

} // namespace CommonDRELM::LayoutElements
