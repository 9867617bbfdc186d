#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class MRichTextEdit;

namespace ReportGeneration {

namespace Ui {
class AbstractSectionGeneratorEditorFormWidget;
}

// The editor page of a report section: the operator's rich-text comment on it.
class AbstractSectionGeneratorEditorFormWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AbstractSectionGeneratorEditorFormWidget(QWidget *parent);
    ~AbstractSectionGeneratorEditorFormWidget() override;

    QString getCommentHtml() const;
    MRichTextEdit *getEditor() const { return editor; }

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<Ui::AbstractSectionGeneratorEditorFormWidget> ui;
    MRichTextEdit *editor;
};

} // namespace ReportGeneration
