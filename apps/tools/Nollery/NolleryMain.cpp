/*
 * Fills the page from its generated form.
 */
#include "NolleryMain.h"

#include "ui_NolleryMain.h"

NolleryMain::NolleryMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationMainWidget(context, QStringLiteral(MODULE_NAME), nullptr)
    , m_ui(std::make_unique<Ui::NolleryMain>())
{
    m_ui->setupUi(this);
}

// Defaulted where the form type is complete, as unique_ptr needs to delete it.
NolleryMain::~NolleryMain() = default;
