#pragma once

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <memory>

namespace Ui {
class PDOpenWelcome;
}

namespace CommonDRELM::LayoutElements {

// The heading of the page on which the operator opens a replay file.
class PDOpenWelcome : public Shared::Layout::LayoutElementWidget,
                      public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    PDOpenWelcome(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                  const Shared::Layout::Orientation &orientation);
    ~PDOpenWelcome() override;

private:
    std::unique_ptr<Ui::PDOpenWelcome> m_form;
};

} // namespace CommonDRELM::LayoutElements
