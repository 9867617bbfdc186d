#include "LorrimetControl.h"

#include <QVBoxLayout>

LorrimetControl::LorrimetControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationControlWidget(context, QStringLiteral(MODULE_NAME), nullptr)
{
    setObjectName(QStringLiteral("LorrimetControl"));
    setWindowTitle(tr("Form"));
    resize(214, 169);
    new QVBoxLayout(this);
    layout()->setObjectName(QStringLiteral("verticalLayout"));
}

LorrimetControl::~LorrimetControl() = default;
