#pragma once

#include <QString>
#include <QWidget>

class QTextEdit;
class QTextListFormat;
class QToolButton;

// A rich-text editor: a text field with a row of format buttons (bold, italic, underline,
// bullet and numbered list) that act on the selection and on what is typed next, and follow
// the cursor's format. Its content is read as an HTML document.
class MRichTextEdit : public QWidget
{
    Q_OBJECT

public:
    explicit MRichTextEdit(QWidget *parent = nullptr);
    ~MRichTextEdit() override;

    QString toHtml() const;
    QString toPlainText() const;
    void setHtml(const QString &html);
    QTextEdit *textEdit() const { return m_text; }

private:
    QToolButton *addButton(const QString &objectName, const QString &text, const QString &toolTip);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setList(bool on, int style);
    void followCursor();

    QTextEdit *m_text;
    QToolButton *m_bold;
    QToolButton *m_italic;
    QToolButton *m_underline;
    QToolButton *m_bullets;
    QToolButton *m_numbers;
};
