#pragma once

#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

namespace Ui {
class BooleanPropertyDisplayWidget;
}

// A bool property as a check box; toggling it is the new value.
class BooleanPropertyDisplayWidget : public DataEntryPropertyDisplayWidget
{
    Q_OBJECT

public:
    BooleanPropertyDisplayWidget(const DataEntryProperty &property, const bool &readOnly,
                                 QWidget *parent);
    ~BooleanPropertyDisplayWidget() override;

    void retranslateUi() override;

protected:
    bool handleDisplayFlagUpdate(const DisplayFlag &flag, const bool &state) override;

private:
    Ui::BooleanPropertyDisplayWidget *m_ui;
};

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
