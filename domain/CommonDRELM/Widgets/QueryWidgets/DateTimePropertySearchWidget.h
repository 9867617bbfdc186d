#pragma once

#include <CommonDRELM/DataEntryPropertyQueryWidget.h>
namespace CommonDRELM::Widgets::QueryWidgets {

namespace Ui {
class DateTimePropertySearchWidget;
}

// A date search by whole year, whole month or a range of days. The query is a
// QPair<QDateTime, QDateTime> of UTC instants, both bounds inclusive.
class DateTimePropertySearchWidget : public DataEntryPropertyQueryWidget
{
    Q_OBJECT

public:
    enum Mode { Year = 0, Month = 1, Range = 2 };

    DateTimePropertySearchWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &guiContext,
                                 const QString &classification, const QString &entryName,
                                 const QStringList &propertyPath, QWidget *parent);
    ~DateTimePropertySearchWidget() override;

    void retranslateUi() override;
    QVariant getQuery() const override;

private Q_SLOTS:
    void on_btnYear_clicked();
    void on_btnMonth_clicked();
    void on_btnRange_clicked();

private:
    void selectMode(const Mode &mode);
    void selectDisplayByMode();

    Ui::DateTimePropertySearchWidget *m_ui;
    Mode m_mode = Range;
};

} // namespace CommonDRELM::Widgets::QueryWidgets
