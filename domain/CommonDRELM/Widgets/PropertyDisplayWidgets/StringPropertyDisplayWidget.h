#pragma once

#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

namespace Ui {
class StringPropertyDisplayWidget;
}

// A property as one line of text, elided at its right end to the width of the edit.
class StringPropertyDisplayWidget : public DataEntryPropertyDisplayWidget
{
    Q_OBJECT

public:
    StringPropertyDisplayWidget(const DataEntryProperty &property, const bool &readOnly,
                                QWidget *parent, const bool &usePlaceHolderText);
    ~StringPropertyDisplayWidget() override;

    // Whether the edit's text is not empty.
    bool hasValidValue() const override;
    void retranslateUi() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool handleDisplayFlagUpdate(const DisplayFlag &flag, const bool &state) override;
    void displayText();

    Ui::StringPropertyDisplayWidget *m_ui;
};

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
