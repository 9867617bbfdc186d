/*
 * Connects a single numeric property to a line edit that converts between number and text. What
 * the user enters travels from the line edit's valueChanged to this widget's signal of the same
 * name, and valueUpdateRequested brings the property's value back into the line edit. Conversion
 * and the validity check are left to the line edit.
 */
#include "CommonDRELM/Widgets/PropertyDisplayWidgets/FormattedPropertyDisplayWidget.h"

#include "ui_FormattedPropertyDisplayWidget.h"

#include <CommonDRELM/Widgets/PropertyDisplayWidgets/PropertyWidgetStyle.h>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

FormattedPropertyDisplayWidget::FormattedPropertyDisplayWidget(
    const DataEntryProperty &property, const bool &readOnly,
    const Shared::GuiContexts::ReaderInterface::ConstPtr &guiContext, const QString &converterName,
    QWidget *parent, const bool &descriptionAsPlaceholder)
    : DataEntryPropertyDisplayWidget(property, readOnly, parent, descriptionAsPlaceholder)
    , m_ui(new Ui::FormattedPropertyDisplayWidget)
{
    m_ui->setupUi(this);
    // Set before the first value goes in below, so that value is already shown through the
    // converter.
    m_ui->edtProperty->setConverter(guiContext, converterName);
    connect(m_ui->edtProperty, &Utilities::Widgets::FormattedLineEdit::valueChanged, this,
            [this](double value) { Q_EMIT valueChanged(value); });
    // Direct, so the line edit has the new value by the time the emitting call returns.
    connect(
        this, &DataEntryPropertyDisplayWidget::valueUpdateRequested, this,
        [this] { m_ui->edtProperty->setValue(getPropertyValue().toDouble()); },
        Qt::DirectConnection);
    ShowPropertyIcon(m_ui->labelIcon, property.getIcon());
    showDescription();
    m_ui->edtProperty->setValue(property.getValue().toDouble());
    m_ui->edtProperty->setReadOnly(getDisplayFlag(ReadOnly));
}

FormattedPropertyDisplayWidget::~FormattedPropertyDisplayWidget()
{
    delete m_ui;
}

FormattedPropertyDisplayWidget::ConverterPtr FormattedPropertyDisplayWidget::getConverter()
{
    return m_ui->edtProperty->getConverter();
}

void FormattedPropertyDisplayWidget::setCustomTextMethod(const CustomTextMethod &method)
{
    m_ui->edtProperty->setCustomTextMethod(method);
}

// Judges the line edit's input, not the value stored in the property.
bool FormattedPropertyDisplayWidget::hasValidValue() const
{
    return m_ui->edtProperty->hasValidInput();
}

void FormattedPropertyDisplayWidget::retranslateUi()
{
    m_ui->retranslateUi(this);
    showDescription();
    // Gives the line edit its own value again so that the text can be made anew; the property is
    // not read.
    m_ui->edtProperty->setValue(m_ui->edtProperty->getValue());
}

// For subclasses; the line edit still belongs to this widget.
Utilities::Widgets::FormattedLineEdit *FormattedPropertyDisplayWidget::getLineEdit() const
{
    return m_ui->edtProperty;
}

bool FormattedPropertyDisplayWidget::handleDisplayFlagUpdate(const DisplayFlag &flag,
                                                             const bool &state)
{
    ApplyDisplayFlagToLineEdit(m_ui->edtProperty, flag, state);
    return true;
}

void FormattedPropertyDisplayWidget::showDescription()
{
    // Read afresh on each call, since retranslateUi also comes here. A description "Flow" gives
    // the label "Flow:" and, where wanted, the placeholder "Flow".
    const QString description = getProperty().getDescription();
    m_ui->labelProperty->setText(QStringLiteral("%1:").arg(description));
    if (usePlaceHolderText())
        m_ui->edtProperty->setPlaceholderText(description);
}

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
