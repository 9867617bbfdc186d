#include "NolleryMain.h"

#include "Widgets/NotificationControlWidget.h"

#include <QVBoxLayout>

NolleryMain::NolleryMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationMainWidget(context, QStringLiteral(MODULE_NAME), nullptr)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("NolleryMain"));
    setWindowTitle(tr("Form"));
    resize(573, 254);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto *pane = new Widgets::NotificationControlWidget(this);
    pane->setObjectName(QStringLiteral("widget"));
    layout->addWidget(pane);
}

NolleryMain::~NolleryMain() = default;
