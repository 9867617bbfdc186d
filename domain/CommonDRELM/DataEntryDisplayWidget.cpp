#include "CommonDRELM/DataEntryDisplayWidget.h"

namespace CommonDRELM {

DataEntryDisplayWidget::DataEntryDisplayWidget(QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
{}

DataEntryDisplayWidget::~DataEntryDisplayWidget() = default;

void DataEntryDisplayWidget::deselectWidget()
{}

void DataEntryDisplayWidget::selectWidget()
{}

void DataEntryDisplayWidget::retranslateUi()
{}

void DataEntryDisplayWidget::setStylesheets(const QString &normal, const QString &hover,
                                            const QString &selected)
{
    m_normalStylesheet = normal;
    m_hoverStylesheet = hover;
    m_selectedStylesheet = selected;
}

QString DataEntryDisplayWidget::getNormalStylesheet() const
{
    return m_normalStylesheet;
}

QString DataEntryDisplayWidget::getHoverStylesheet() const
{
    return m_hoverStylesheet;
}

QString DataEntryDisplayWidget::getSelectedStylesheet() const
{
    return m_selectedStylesheet;
}

} // namespace CommonDRELM
