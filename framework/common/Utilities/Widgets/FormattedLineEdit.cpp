#include "FormattedLineEdit.h"

#include <Shared/Logging/Log.h>
#include <Utilities/Widgets/NumericLabel_p.h>
#include <Utilities/Widgets/NumericLineEdit_p.h>

namespace Utilities::Widgets {

namespace {

// Bare numbers and numbers with a prefix but no unit are accepted as well.
FormattedLineEdit::ConverterPtr
FormattedLineEditWithParsingOptions(const FormattedLineEdit::ConverterPtr &converter)
{
    converter->setParsingOption(QStringLiteral("allowValueAndPrefixOnly"));
    converter->setParsingOption(QStringLiteral("allowValueOnly"));
    return converter;
}

} // namespace

FormattedLineEdit::FormattedLineEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_converter(FormattedLineEditWithParsingOptions(
          std::make_shared<Utilities::Conversion::NamedConverter>(Private::CurrentLanguage)))
{
    connect(this, &QLineEdit::returnPressed, this, &FormattedLineEdit::handleTextChangedInternal);
    // Leaving the field (a click on a button that reads the value) commits what was typed.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (m_editTimer.isActive())
            handleTextChangedInternal();
    });
    connect(&m_editTimer, &QTimer::timeout, this, &FormattedLineEdit::handleTextChangedInternal);
    connect(this, &QLineEdit::textEdited, this, &FormattedLineEdit::handleTextEditInternal);
    m_editTimer.setSingleShot(true);
}

FormattedLineEdit::~FormattedLineEdit() = default;

void FormattedLineEdit::setConverter(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const QString &identification)
{
    m_converter =
        FormattedLineEditWithParsingOptions(std::make_shared<Utilities::Conversion::NamedConverter>(
            context, identification, Private::CurrentLanguage,
            qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>()));
}

FormattedLineEdit::ConverterPtr FormattedLineEdit::getConverter() const
{
    return m_converter;
}

void FormattedLineEdit::setValue(const double &value)
{
    m_valueText = m_converter->convertValue(value);
    setText(m_customTextMethod ? m_customTextMethod(m_converter, value) : m_valueText);
    setStyleSheet(checkInput(m_valueText) ? Private::ValidStyle() : Private::InvalidStyle());
    Q_EMIT valueChanged(value);
}

double FormattedLineEdit::getValue() const
{
    return getValueConvertedToInputPrefix(m_valueText,
                                          m_converter->parseString(m_valueText, 0.0, nullptr));
}

void FormattedLineEdit::setMinimum(const double &minimum)
{
    m_minimum = minimum;
    handleTextChangedInternal();
}

double FormattedLineEdit::getMinimum() const
{
    return m_minimum;
}

void FormattedLineEdit::setMaximum(const double &maximum)
{
    m_maximum = maximum;
    handleTextChangedInternal();
}

double FormattedLineEdit::getMaximum() const
{
    return m_maximum;
}

void FormattedLineEdit::setEditTimeout(const int &milliseconds)
{
    m_editTimeout = milliseconds;
}

int FormattedLineEdit::getEditTimeout() const
{
    return m_editTimeout;
}

void FormattedLineEdit::setCustomTextMethod(const CustomTextMethod &method)
{
    m_customTextMethod = method;
    setValue(getValue());
}

bool FormattedLineEdit::hasValidInput() const
{
    return checkInput(m_valueText);
}

void FormattedLineEdit::handleTextChangedInternal()
{
    m_editTimer.stop();
    const QString current = text();
    const bool valid = checkInput(current);
    setStyleSheet(valid ? Private::ValidStyle() : Private::InvalidStyle());
    const double value =
        getValueConvertedToInputPrefix(current, m_converter->parseString(current, 0.0, nullptr));
    if (valid)
        setValue(value);
}

void FormattedLineEdit::handleTextEditInternal()
{
    setStyleSheet(Private::EditingStyle());
    m_editTimer.start(m_editTimeout);
}

bool FormattedLineEdit::checkInput(const QString &text) const
{
    return !text.isEmpty() && m_converter->isValidString(text);
}

double FormattedLineEdit::getValueConvertedToInputPrefix(const QString &text,
                                                         const double &fallback) const
{
    if (text.isEmpty())
        return fallback;
    double value = 0;
    if (!m_converter->parseStringAndConvertValueToInputPrefix(text, value, nullptr, nullptr,
                                                              nullptr)) {
        MODULE_LOG().warning()
            << "FormattedLineEdit::getValueConvertedToInputPrefix() input string=" << text
            << " is not a valid value for the converter=" << m_converter->getIdentification();
        value = fallback;
    }
    value = m_converter->clipInputPrefixValueToRange(value);
    return value > m_maximum ? m_maximum : (value < m_minimum ? m_minimum : value);
}

} // namespace Utilities::Widgets
