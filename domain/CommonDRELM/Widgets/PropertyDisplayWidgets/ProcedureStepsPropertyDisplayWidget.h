#pragma once

#include <CommonDRELM/Widgets/PropertyDisplayWidgets/FormattedListPropertyDisplayWidget.h>

#include <Shared/GuiContexts/ReaderInterface.h>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

// The voltage steps of a procedure: absolute voltages or percentages of U0, as the procedure's
// type says; told that the type changed, it shows the same numbers in the other unit.
class ProcedureStepsPropertyDisplayWidget : public FormattedListPropertyDisplayWidget
{
    Q_OBJECT

public:
    ProcedureStepsPropertyDisplayWidget(
        const DataEntryProperty &steps, const DataEntryProperty &type, const bool &readOnly,
        const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, QWidget *parent);
    ~ProcedureStepsPropertyDisplayWidget() override;

    // The converter of a procedure type's text.
    static ConverterPtr
    ConverterForType(const QString &type,
                     const Shared::GuiContexts::ReaderInterface::ConstPtr &reader);

public Q_SLOTS:
    void handlePropertyInContextChanged(const QString &propertyName,
                                        const QVariant &newValue) override;

private:
    QString m_typePropertyName;
    Shared::GuiContexts::ReaderInterface::ConstPtr m_reader;
};

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
