#pragma once

#include <CommonDRELM/DataEntryProperty.h>

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QWidget>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

namespace Ui {
class CableVoltageInputWidget;
}

class FormattedPropertyDisplayWidget;

// The pop-up of a cable voltage: RMS and peak inputs that follow each other. It reports peak
// values only and closes after an entry.
class CableVoltageInputWidget : public QWidget
{
    Q_OBJECT

public:
    CableVoltageInputWidget(const DataEntryProperty &property, const bool &readOnly,
                            const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                            const QString &converterName, QWidget *parent,
                            const bool &descriptionAsPlaceholder);
    ~CableVoltageInputWidget() override;

Q_SIGNALS:
    void valueChanged(QVariant newValue);

private Q_SLOTS:
    void on_btnAbort_clicked();

private:
    Ui::CableVoltageInputWidget *m_ui;
    DataEntryProperty m_rmsProperty;
    DataEntryProperty m_peakProperty;
};

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
