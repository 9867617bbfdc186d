#pragma once

#include <CommonDRELM/DataEntryDisplayWidget.h>
#include <CommonDRELM/Export.h>

#include <QIcon>
#include <QMetaType>
#include <QMutex>
#include <QPair>
#include <QVector>

#include <functional>
#include <utility>

namespace CommonDRELM::Widgets::EntryDisplayWidgets {

namespace Ui {
class BasicDataEntryDisplayWidget;
}

using StringGenerator = std::function<QString()>;

// The card of one entry: icon, header, description and a grid of caption and value rows, all
// produced by the functions it is given, so a refresh shows them anew (after a language change,
// say) without knowing the entry. Rows wait until the next refresh; addRow may be called from
// any thread.
class TRASTOR_EXPORT BasicDataEntryDisplayWidget : public DataEntryDisplayWidget
{
    Q_OBJECT

public:
    using Row = std::pair<StringGenerator, StringGenerator>;

    BasicDataEntryDisplayWidget(const StringGenerator &header, const StringGenerator &description,
                                const std::function<QIcon()> &icon, const QVector<Row> &rows,
                                QWidget *parent, const bool &refreshNow);
    ~BasicDataEntryDisplayWidget() override;

    void addRow(const StringGenerator &caption, const StringGenerator &value);
    // Removes every row label and the pending rows, and empties header, description and icon.
    void removeAllRows();

    void deselectWidget() override;
    void selectWidget() override;
    void retranslateUi() override;
    void setStylesheets(const QString &normal, const QString &hover,
                        const QString &selected) override;

Q_SIGNALS:
    void triggerRefresh();

public Q_SLOTS:
    virtual void clear() const;
    virtual void refresh();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // The sheet of the current state: selected first, then hovered, else normal.
    void applyStylesheet();

    Ui::BasicDataEntryDisplayWidget *m_ui;
    StringGenerator m_header;
    StringGenerator m_description;
    std::function<QIcon()> m_icon;
    QMutex m_rowsMutex;
    QVector<Row> m_pendingRows;
    bool m_hovered = false;
    bool m_selected = false;
};

} // namespace CommonDRELM::Widgets::EntryDisplayWidgets

Q_DECLARE_METATYPE(CommonDRELM::Widgets::EntryDisplayWidgets::StringGenerator)
