#pragma once

#include <CommonDRELM/Widgets/PropertyDisplayWidgets/FormattedPropertyDisplayWidget.h>

#include <Utilities/GuiContextVisitor.h>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

// One rated voltage of a cable ("U", "U0" or "Um"), stored as peak value and shown as RMS and
// peak. An editable field takes values only through its pop-up. A value that does not fit the
// other two voltages of the cable is marked invalid, not refused.
class CableVoltagePropertyDisplayWidget : public FormattedPropertyDisplayWidget,
                                          public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    CableVoltagePropertyDisplayWidget(const DataEntryProperty &property, const bool &readOnly,
                                      const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                      QWidget *parent);
    ~CableVoltagePropertyDisplayWidget() override;

    bool hasValidValue() const override;
    bool eventFilter(QObject *object, QEvent *event) override;

Q_SIGNALS:
    void editRequested();

public Q_SLOTS:
    void handlePropertyInContextChanged(const QString &propertyName,
                                        const QVariant &newValue) override;
    void updateValidIndicator();
    void onEditRequested();

private:
    bool checkValidity() const;

    bool m_isU = false;
    bool m_isU0 = false;
    bool m_isUm = false;
    double m_u = 0.0;
    double m_u0 = 0.0;
    double m_um = 0.0;
};

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
