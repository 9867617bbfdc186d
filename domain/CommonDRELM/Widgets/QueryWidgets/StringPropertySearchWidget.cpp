/*
 * Offers a line edit whose text, exactly as typed, is the query value; pressing Return sends it
 * out through the inherited publish().
 */
#include "CommonDRELM/Widgets/QueryWidgets/StringPropertySearchWidget.h"

#include "ui_StringPropertySearchWidget.h"

namespace CommonDRELM::Widgets::QueryWidgets {

StringPropertySearchWidget::StringPropertySearchWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &classification,
    const QString &name, const QStringList &path, QWidget *parent)
    : DataEntryPropertyQueryWidget(reader, classification, name, path, parent)
    , m_ui(new Ui::StringPropertySearchWidget)
{
    m_ui->setupUi(this);
    connect(m_ui->editSearch, &QLineEdit::returnPressed, this,
            &StringPropertySearchWidget::publish);
}

StringPropertySearchWidget::~StringPropertySearchWidget()
{
    delete m_ui;
}

QVariant StringPropertySearchWidget::getQuery() const
{
    // The text is not trimmed, and an empty edit yields a valid variant holding an empty string,
    // not an invalid one.
    return m_ui->editSearch->text();
}

} // namespace CommonDRELM::Widgets::QueryWidgets
