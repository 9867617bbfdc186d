#pragma once

#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <CommonDRELM/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>

#include <functional>
#include <memory>

namespace Utilities::Conversion {
class NamedConverter;
}
namespace Utilities::Widgets {
class FormattedLineEdit;
}

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

namespace Ui {
class FormattedPropertyDisplayWidget;
}

// A numeric property shown and typed through a named unit converter. The value is a double:
// every value the line edit takes becomes the property's value.
class TRASTOR_EXPORT FormattedPropertyDisplayWidget : public DataEntryPropertyDisplayWidget
{
    Q_OBJECT

public:
    using ConverterPtr = std::shared_ptr<Utilities::Conversion::NamedConverter>;
    using CustomTextMethod = std::function<QString(const ConverterPtr &, const double &)>;

    FormattedPropertyDisplayWidget(const DataEntryProperty &property, const bool &readOnly,
                                   const Shared::GuiContexts::ReaderInterface::ConstPtr &guiContext,
                                   const QString &converterName, QWidget *parent,
                                   const bool &descriptionAsPlaceholder);
    ~FormattedPropertyDisplayWidget() override;

    ConverterPtr getConverter();
    // Shows the method's text for each value instead of the converter's, from now on.
    void setCustomTextMethod(const CustomTextMethod &method);

    // Whether the last value the line edit took has a text the converter accepts.
    bool hasValidValue() const override;
    void retranslateUi() override;

protected:
    Utilities::Widgets::FormattedLineEdit *getLineEdit() const;
    bool handleDisplayFlagUpdate(const DisplayFlag &flag, const bool &state) override;

private:
    void showDescription();

    Ui::FormattedPropertyDisplayWidget *m_ui;
};

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
