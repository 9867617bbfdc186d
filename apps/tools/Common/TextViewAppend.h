#pragma once

// Appends paragraphs to a text view in one edit, as QTextEdit::append() does for each: a
// paragraph each, the first into an empty view's empty paragraph, rich text where it looks like
// it; a view scrolled to its end stays there.
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace Tools {

class Q_DECL_HIDDEN TextViewAppend
{
public:
    explicit TextViewAppend(QTextEdit *view)
        : TextViewAppend(view->verticalScrollBar(), view->document())
    {}
    explicit TextViewAppend(QPlainTextEdit *view)
        : TextViewAppend(view->verticalScrollBar(), view->document())
    {}
    TextViewAppend(QScrollBar *bar, QTextDocument *document)
        : m_bar(bar)
        , m_atEnd(m_bar->value() >= m_bar->maximum())
        , m_cursor(document)
        , m_first(document->isEmpty())
    {
        m_cursor.movePosition(QTextCursor::End);
        m_cursor.beginEditBlock();
    }

    ~TextViewAppend()
    {
        m_cursor.endEditBlock();
        if (m_atEnd)
            m_bar->setValue(m_bar->maximum());
    }

    TextViewAppend(const TextViewAppend &) = delete;
    TextViewAppend &operator=(const TextViewAppend &) = delete;

    void append(const QString &text)
    {
        if (!m_first)
            m_cursor.insertBlock();
        m_first = false;
        if (Qt::mightBeRichText(text))
            m_cursor.insertHtml(text);
        else
            m_cursor.insertText(text);
    }

private:
    QScrollBar *const m_bar;
    const bool m_atEnd;
    QTextCursor m_cursor;
    bool m_first;
};

// How many lines one batch appends to a text view, following what a batch costs: the view lays
// the lines out when the edit ends, at a cost per line of its own, so the next batch is sized
// from this one's whole time.
class Q_DECL_HIDDEN TextViewBatch
{
public:
    explicit TextViewBatch(qint64 budgetMs) : m_budgetMs(budgetMs) {}

    int lines() const { return m_lines; }
    // Halves the batch after one that took longer than the budget, grows it by half after a full
    // one that took less than half of it.
    void follow(qint64 spentMs, int appendedLines)
    {
        if (spentMs > m_budgetMs)
            m_lines = qMax(16, m_lines / 2);
        else if (appendedLines >= m_lines && spentMs < m_budgetMs / 2)
            m_lines = qMin(4096, m_lines * 3 / 2);
    }

private:
    const qint64 m_budgetMs;
    int m_lines = 256;
};

} // namespace Tools
