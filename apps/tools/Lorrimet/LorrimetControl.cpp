/*
 * Fills the control widget from its generated form.
 */
#include "LorrimetControl.h"

#include "ui_LorrimetControl.h"

LorrimetControl::LorrimetControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationControlWidget(context, QStringLiteral(MODULE_NAME), nullptr)
    , m_ui(std::make_unique<Ui::LorrimetControl>())
{
    m_ui->setupUi(this);
}

// Defaulted here because unique_ptr needs the complete form type to delete it.
LorrimetControl::~LorrimetControl() = default;
