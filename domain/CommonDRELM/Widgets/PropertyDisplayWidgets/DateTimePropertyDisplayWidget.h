#pragma once

#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

namespace Ui {
class DateTimePropertyDisplayWidget;
}

// A date, a time or both in the formats of the current language. Without a valid value the
// field says so; a link switches between that text and the editor.
class DateTimePropertyDisplayWidget : public DataEntryPropertyDisplayWidget
{
    Q_OBJECT

public:
    // Display mode 0 shows the date, 1 the time, anything else both.
    DateTimePropertyDisplayWidget(const DataEntryProperty &property, const int &displayMode,
                                  const bool &readOnly, const bool &hideSetClear, QWidget *parent);
    ~DateTimePropertyDisplayWidget() override;

    // Whether the editor holds a valid date-time.
    bool hasValidValue() const override;
    // A null date-time while the field shows that it has none and offers to set one.
    QVariant getPropertyValue() const override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_lblSetClearDateTime_linkActivated(const QString &link);

private:
    bool handleDisplayFlagUpdate(const DisplayFlag &flag, const bool &state) override;
    void displayDateTime();
    void showLink();
    void applyReadOnly(const bool &readOnly);

    Ui::DateTimePropertyDisplayWidget *m_ui;
    int m_displayMode = 0;
};

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
