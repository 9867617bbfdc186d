#pragma once

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <memory>

namespace Ui {
class PDTimeResolved;
}

namespace CommonDRELM::LayoutElements {

// One PD channel's scalar values above its Qt/Ut and Q/U diagrams, built on the first show.
class PDTimeResolved : public Shared::Layout::LayoutElementWidget,
                       public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    PDTimeResolved(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                   const Shared::Layout::Orientation &orientation);
    ~PDTimeResolved() override;

protected:
    void initializeUi() override;

private:
    std::unique_ptr<Ui::PDTimeResolved> m_form;
};

} // namespace CommonDRELM::LayoutElements
