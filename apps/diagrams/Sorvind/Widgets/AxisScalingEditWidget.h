#pragma once

#include <Shared/Diagrams/Specification/AxisSpecification.h>
#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/Conversion/ConverterInterface.h>
#include <Utilities/GuiContextVisitor.h>

#include <memory>

namespace Ui {
class AxisScalingEditWidget;
}

namespace Widgets {

// Edits the scaling attributes of one axis below its context's modules path: the limits
// ("minimum", "maximum"), "auto_scaling", "symmetrical" and, where the axis offers a choice,
// "scaling_type". It writes attributes only; the axis provider applies them. A time axis and a
// fixed axis only show that their limits cannot be changed.
class AxisScalingEditWidget : public Shared::Localization::TranslatableWidget,
                              public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    AxisScalingEditWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                          const Shared::Diagrams::Specification::AxisSpecificationConstPtr &axis,
                          QWidget *parent);
    ~AxisScalingEditWidget() override;

private Q_SLOTS:
    void on_chkAutoScaling_clicked(bool checked);
    void on_btnSymmetric_clicked(bool checked);
    void on_btnReset_clicked();

private:
    void retranslate();
    void initializeBindings();
    // Read-only limits, the reference limit alone while symmetric; nothing for a time axis.
    void updateState();
    bool isNumeric() const;
    bool isMinimumReadOnly() const;
    bool isMaximumReadOnly() const;
    bool isSymmetryOffered() const;
    void setSymmetricIcon(bool checked);

    std::unique_ptr<Ui::AxisScalingEditWidget> m_ui;
    Shared::Diagrams::Specification::AxisSpecificationConstPtr m_axis;
    std::shared_ptr<Utilities::Conversion::ConverterInterface> m_converter;
};

} // namespace Widgets
