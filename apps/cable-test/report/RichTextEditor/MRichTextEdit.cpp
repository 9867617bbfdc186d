/*
 * A small rich text editor: a QTextEdit below a row of checkable buttons for character formats and
 * lists. A toggled button acts on the text at the cursor or selection, and in the other direction
 * followCursor() sets the buttons from the text at the cursor. The signals of the buttons are
 * blocked during that second step, so that the two directions do not trigger each other.
 */
#include "MRichTextEdit.h"

#include <QHBoxLayout>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

MRichTextEdit::MRichTextEdit(QWidget *parent) : QWidget(parent), m_text(new QTextEdit(this))
{
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_text);

    m_bold = addButton(QStringLiteral("btnBold"), tr("B"), tr("Bold"));
    m_italic = addButton(QStringLiteral("btnItalic"), tr("I"), tr("Italic"));
    m_underline = addButton(QStringLiteral("btnUnderline"), tr("U"), tr("Underline"));
    m_bullets = addButton(QStringLiteral("btnBulletList"), tr("\u2022"), tr("Bullet list"));
    m_numbers = addButton(QStringLiteral("btnNumberedList"), tr("1."), tr("Numbered list"));
    // Each button starts from its own font and changes one trait, so family and size stay as they
    // were.
    QFont font = m_bold->font();
    font.setBold(true);
    m_bold->setFont(font);
    font = m_italic->font();
    font.setItalic(true);
    m_italic->setFont(font);
    font = m_underline->font();
    font.setUnderline(true);
    m_underline->setFont(font);
    for (QToolButton *button : {m_bold, m_italic, m_underline, m_bullets, m_numbers})
        buttons->addWidget(button);
    buttons->addStretch(1);

    m_text->setObjectName(QStringLiteral("textEdit"));
    m_text->setAcceptRichText(true);
    // toggled() also fires when setChecked() is called from code, which is why followCursor() has
    // to block it.
    connect(m_bold, &QToolButton::toggled, this, &MRichTextEdit::setBold);
    connect(m_italic, &QToolButton::toggled, this, &MRichTextEdit::setItalic);
    connect(m_underline, &QToolButton::toggled, this, &MRichTextEdit::setUnderline);
    connect(m_bullets, &QToolButton::toggled, this,
            [this](bool on) { setList(on, QTextListFormat::ListDisc); });
    connect(m_numbers, &QToolButton::toggled, this,
            [this](bool on) { setList(on, QTextListFormat::ListDecimal); });
    // Both signals are needed. Moving between paragraphs of equal character format changes only
    // the position, yet the list state may differ; switching bold on without moving changes only
    // the format.
    connect(m_text, &QTextEdit::currentCharFormatChanged, this, &MRichTextEdit::followCursor);
    connect(m_text, &QTextEdit::cursorPositionChanged, this, &MRichTextEdit::followCursor);
}

MRichTextEdit::~MRichTextEdit() = default;

QString MRichTextEdit::toHtml() const
{
    // Qt returns a complete HTML document even for an empty text, so use toPlainText() to test for
    // emptiness.
    return m_text->toHtml();
}

QString MRichTextEdit::toPlainText() const
{
    return m_text->toPlainText();
}

void MRichTextEdit::setHtml(const QString &html)
{
    // Replaces the whole text and resets the undo history.
    m_text->setHtml(html);
}

QToolButton *MRichTextEdit::addButton(const QString &objectName, const QString &text,
                                      const QString &toolTip)
{
    auto *button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setText(text);
    button->setToolTip(toolTip);
    button->setCheckable(true);
    button->setAutoRaise(true);
    // A click leaves the keyboard focus in the text, so typing goes on with the new format.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

namespace {

// Applies a character format to the selection and to what is typed next.
void MRichTextEditMergeFormat(QTextEdit *edit, const QTextCharFormat &format)
{
    // Merging changes only the properties set in the format: bold leaves italic and underline
    // alone.
    edit->mergeCurrentCharFormat(format);
}

} // namespace

void MRichTextEdit::setBold(bool on)
{
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    MRichTextEditMergeFormat(m_text, format);
}

void MRichTextEdit::setItalic(bool on)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    MRichTextEditMergeFormat(m_text, format);
}

void MRichTextEdit::setUnderline(bool on)
{
    QTextCharFormat format;
    format.setFontUnderline(on);
    MRichTextEditMergeFormat(m_text, format);
}

void MRichTextEdit::setList(bool on, int style)
{
    QTextCursor cursor = m_text->textCursor();
    QTextList *list = cursor.currentList();
    if (on) {
        // The paragraph is already in such a list; createList() would take it out into a new list
        // of its own.
        if (list && list->format().style() == style)
            return;
        QTextListFormat format;
        format.setStyle(static_cast<QTextListFormat::Style>(style));
        // Switching from numbers to bullets also ends up here: the styles differ, so the paragraph
        // gets a new list with the requested style.
        cursor.createList(format);
    } else if (list && list->format().style() == style) {
        QTextBlockFormat block = cursor.blockFormat();
        list->remove(cursor.block());
        block.setIndent(0);
        cursor.setBlockFormat(block);
    }
}

void MRichTextEdit::followCursor()
{
    const QTextCharFormat format = m_text->currentCharFormat();
    const QTextList *list = m_text->textCursor().currentList();
    // Qt's list styles are negative numbers, so 0 for "no list" matches neither button.
    const int listStyle = list ? list->format().style() : 0;
    const QList<QPair<QToolButton *, bool>> states{
        {m_bold, format.fontWeight() >= QFont::Bold},
        {m_italic, format.fontItalic()},
        {m_underline, format.fontUnderline()},
        {m_bullets, listStyle == QTextListFormat::ListDisc},
        {m_numbers, listStyle == QTextListFormat::ListDecimal},
    };
    for (const auto &state : states) {
        // Without the blocker, merely moving the cursor would call setBold() or setList() and so
        // edit the text. It lasts for one pass of the loop, so each button's signals work again
        // afterwards.
        const QSignalBlocker blocker(state.first);
        state.first->setChecked(state.second);
    }
}
