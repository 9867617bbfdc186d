#include "ModificationContainerWidget.h"

#include "ui_ModificationContainerWidget.h"

#include <QCloseEvent>

namespace CommonDRELM::Widgets {

ModificationContainerWidget::ModificationContainerWidget(QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , m_form(std::make_unique<Ui_ModificationContainerWidget>())
{
    m_form->setupUi(this);
}

ModificationContainerWidget::~ModificationContainerWidget() = default;

bool ModificationContainerWidget::addWidgetToContainer(QWidget *widget)
{
    if (!widget)
        return false;
    m_form->verticalLayoutContainer->addWidget(widget);
    return true;
}

void ModificationContainerWidget::closeEvent(QCloseEvent *event)
{
    if (!m_saved)
        Q_EMIT closedWithoutSave();
    event->accept();
}

void ModificationContainerWidget::on_btnSave_clicked()
{
    m_saved = true;
    Q_EMIT saveButtonClicked();
    close();
}

void ModificationContainerWidget::retranslateUi()
{
    m_form->retranslateUi(this);
}

} // namespace CommonDRELM::Widgets
