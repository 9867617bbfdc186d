/*
 * Declares a widget that holds its generated form by pointer.
 */
#pragma once

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <memory>

namespace Ui {
// Declared only, which keeps the generated header out of this one; the destructor is therefore
// defined in the source file.
class LorrimetControl;
}

// The log browser's control widget: an empty form.
class LorrimetControl : public Utilities::ApplicationWidgets::ApplicationControlWidget
{
    Q_OBJECT

public:
    explicit LorrimetControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~LorrimetControl() override;

private:
    std::unique_ptr<Ui::LorrimetControl> m_ui;
};
