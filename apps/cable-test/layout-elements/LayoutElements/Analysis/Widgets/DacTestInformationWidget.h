#pragma once

#include <Analysis/DacAnalysisContext.h>

#include <Shared/Localization/TranslatableWidget.h>

#include <memory>

// The form translates its texts in the context "Analysis::Widgets::DacTestInformationWidget".
namespace Analysis::Widgets::Ui {
class DacTestInformationWidget;
}

namespace LayoutElements::Analysis::Widgets {

// A read-only card of one DAC test: where and with which devices it ran, when and by whom, and
// rows for comment, substations, duration, customer, shots or VLF duration, cable and firmware
// versions. Everything is read once, when the widget is made; without a context it stays empty.
class DacTestInformationWidget : public Shared::Localization::TranslatableWidget
{
    Q_OBJECT

public:
    DacTestInformationWidget(const ::Analysis::DacAnalysisContextConstPtr &analysisContext,
                             QWidget *parent);
    ~DacTestInformationWidget() override;

    void initializeWidget();

    // hh'h' mm'm' ss's' of whole seconds; the hours go on beyond a day.
    static QString DurationText(const qint64 &seconds);

private:
    void retranslateUi();

    std::unique_ptr<::Analysis::Widgets::Ui::DacTestInformationWidget> ui;
    ::Analysis::DacAnalysisContextConstPtr analysisContext;
};

} // namespace LayoutElements::Analysis::Widgets
