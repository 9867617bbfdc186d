#include "SkelvarControl.h"

#include <QVBoxLayout>

SkelvarControl::SkelvarControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationControlWidget(context, QStringLiteral(MODULE_NAME), nullptr)
{
    setObjectName(QStringLiteral("SkelvarControl"));
    setWindowTitle(tr("Form"));
    resize(639, 286);
    new QVBoxLayout(this);
    layout()->setObjectName(QStringLiteral("verticalLayout"));
}

SkelvarControl::~SkelvarControl() = default;
