/*
 * Hosts a rich-text editor inside a generated form and returns its content as HTML, following
 * language changes while it is open.
 */
#include "AbstractSectionGeneratorEditorFormWidget.h"

#include "ui_AbstractSectionGeneratorEditorFormWidget.h"

#include <RichTextEditor/MRichTextEdit.h>

#include <QEvent>

namespace ReportGeneration {

AbstractSectionGeneratorEditorFormWidget::AbstractSectionGeneratorEditorFormWidget(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::AbstractSectionGeneratorEditorFormWidget>())
{
    ui->setupUi(this);
    // Parented to this widget, so Qt deletes it and the raw pointer needs no cleanup.
    editor = new MRichTextEdit(this);
    ui->gridLayout->addWidget(editor);
}

AbstractSectionGeneratorEditorFormWidget::~AbstractSectionGeneratorEditorFormWidget() = default;

QString AbstractSectionGeneratorEditorFormWidget::getCommentHtml() const
{
    return editor->toHtml();
}

void AbstractSectionGeneratorEditorFormWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only the form's own texts are reset; the comment typed by the operator stays.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

} // namespace ReportGeneration
