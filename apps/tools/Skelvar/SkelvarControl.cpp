#include "SkelvarControl.h"

#include "ui_SkelvarControl.h"

SkelvarControl::SkelvarControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationControlWidget(context, QStringLiteral(MODULE_NAME), nullptr)
    , m_ui(std::make_unique<Ui::SkelvarControl>())
{
    m_ui->setupUi(this);
}

SkelvarControl::~SkelvarControl() = default;
