/*
 * Couples a text field and two step buttons to an attribute, either through a unit converter or,
 * when m_formatter is set, through a formatter for plain numbers. Typed text goes from the text
 * change through the edit timer or Return to validation, limiting, a rewrite of the text and
 * setValue(). In the other direction a notification of the source attribute updates the cache and
 * the text without writing back. Both directions meet in m_cachedValue, against which a commit
 * decides whether there is something to write. initialize() has to come first, since it sets the
 * functions these paths call.
 */
#include "NumericLineEdit.h"

#include "ui_NumericLineEdit.h"

#include <Shared/Conversion/UnitConversion/SiPrefix.h>
#include <Shared/Logging/Log.h>
#include <Utilities/GuiContextVisitor.h>
#include <Utilities/ScopedSignalBlocker.h>
#include <Utilities/Widgets/NumericLabel_p.h>
#include <Utilities/Widgets/NumericLineEdit_p.h>

#include <QFontMetrics>
#include <QLocale>

namespace Utilities::Widgets {

namespace {

// Outside the limits unless equal to the nearer one within the relative tolerance.
bool NumericLineEditIsOutside(const double &value, const double &minimum, const double &maximum)
{
    // The tolerance absorbs rounding: with a maximum of 0.3 the sum 0.1 + 0.2, stored as
    // 0.30000000000000004, still counts as inside. Against a limit of 0 it has no effect, because
    // qFuzzyCompare() then accepts only an exact 0.
    return (value < minimum && !qFuzzyCompare(value, minimum)) ||
           (value > maximum && !qFuzzyCompare(value, maximum));
}

} // namespace

NumericLineEdit::NumericLineEdit(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::NumericLineEdit), m_converter([] { return QLocale::system(); })
{
    // setupUi() also connects the slots named on_<object>_<signal>, which is why the buttons and
    // the edit timer's start have no connect() here.
    m_ui->setupUi(this);
    connect(m_ui->edtCount, &QLineEdit::textChanged, this, &NumericLineEdit::textChanged);
    connect(m_ui->edtCount, &QLineEdit::returnPressed, this,
            &NumericLineEdit::handleTextChangedInternal);
    connect(&m_editTimer, &QTimer::timeout, this, &NumericLineEdit::handleTextChangedInternal);
    // One pause gives one commit; each further text change starts the wait anew.
    m_editTimer.setSingleShot(true);
}

NumericLineEdit::~NumericLineEdit()
{
    // No update of the attribute may reach a half-destroyed edit.
    m_notificationWrapper.reset();
    delete m_ui;
}

void NumericLineEdit::setCustomSetter(const CustomSetter &setter)
{
    m_customSetter = setter;
}

void NumericLineEdit::setReadOnlyFlags(const ReadOnlyFlags &flags)
{
    m_readOnlyFlags = flags;
    m_ui->edtCount->setReadOnly(flags.testFlag(ReadOnlyLineEdit));
    const bool buttonsEnabled = !flags.testFlag(ReadOnlyButtons);
    m_ui->tbDecrease->setEnabled(buttonsEnabled);
    m_ui->tbIncrease->setEnabled(buttonsEnabled);
}

NumericLineEdit::ReadOnlyFlags NumericLineEdit::getReadOnlyFlags() const
{
    return m_readOnlyFlags;
}

// The new time applies from the next text change on; a wait already running keeps its old length.
bool NumericLineEdit::setEditTimeout(const int &milliseconds)
{
    if (milliseconds < 500)
        return false;
    m_editTimeout = milliseconds;
    return true;
}

// Text set from outside through this pointer counts as typed: its textChanged signal starts the
// edit timer and leads to a commit.
QLineEdit *NumericLineEdit::getLineEdit()
{
    return m_ui->edtCount;
}

const QLineEdit *NumericLineEdit::getLineEdit() const
{
    return m_ui->edtCount;
}

Utilities::Conversion::NamedConverter NumericLineEdit::getConverter() const
{
    return m_converter;
}

bool NumericLineEdit::hasValidInput() const
{
    return m_validationFunction && m_validationFunction(m_ui->edtCount->text());
}

void NumericLineEdit::on_tbDecrease_clicked()
{
    applyStepFunction(m_decreaseFunction);
}

void NumericLineEdit::on_tbIncrease_clicked()
{
    applyStepFunction(m_increaseFunction);
}

// Marks the text as not yet committed and restarts the wait. Texts set by updateValueInternal() do
// not get here because it blocks the signal.
void NumericLineEdit::on_edtCount_textChanged(const QString &)
{
    if (!m_validationFunction)
        return;
    m_ui->edtCount->setStyleSheet(Private::EditingStyle());
    m_editTimer.start(m_editTimeout);
}

void NumericLineEdit::setupUi(const bool &showIncrease, const bool &showDecrease,
                              const ReadOnlyFlags &flags)
{
    m_ui->tbIncrease->setVisible(showIncrease);
    m_ui->tbDecrease->setVisible(showDecrease);
    m_ui->horizontalLayout->setSpacing(showIncrease && showDecrease ? 6 : 0);
    if (!showIncrease && !showDecrease) {
        m_ui->edtCount->setMinimumWidth(width());
        m_ui->edtCount->setMaximumWidth(width());
    }
    setReadOnlyFlags(flags);
}

void NumericLineEdit::bindInternal(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &targetContext,
    const Shared::GuiContexts::ReaderInterface::ConstPtr &sourceContext,
    const Shared::GuiContexts::Type &type, const QString &attributeName,
    const QString &converterIdentification, const bool &allowZero, const bool &allowNegativeValue)
{
    // The converter has to be complete, with its options, before bindAttributes() uses it to show
    // the first text.
    m_converter = Utilities::Conversion::NamedConverter(
        sourceContext, converterIdentification, Private::CurrentLanguage,
        qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
    if (allowZero)
        m_converter.setOption(QStringLiteral("allowZero"), QVariant());
    if (allowNegativeValue)
        m_converter.setOption(QStringLiteral("allowNegativeValue"), QVariant());
    m_converter.setParsingOption(QStringLiteral("allowValueOnly"));
    m_converter.setParsingOption(QStringLiteral("allowValueAndPrefixOnly"));

    const int textWidth = QFontMetrics(m_ui->edtCount->font())
                              .horizontalAdvance(m_converter.getMaximumLengthString());
    // Equal minimum and maximum widths keep the field from resizing while its text changes.
    m_ui->edtCount->setMinimumWidth(textWidth);
    m_ui->edtCount->setMaximumWidth(textWidth);

    // The range of the unit replaces limits set earlier, so setMinimum() and setMaximum() take
    // effect only when called after initialize().
    const auto unit = m_converter.getSpecification().getUnitSpecification();
    m_minimum = unit.getMinimumRange();
    m_maximum = unit.getMaximumRange();
    bindAttributes(targetContext, sourceContext, type, attributeName);
}

// Measures the texts of both limits and takes the wider one plus two spaces. The formatter and the
// limits must therefore be set before this call, as initialize() does.
void NumericLineEdit::bindFormatted(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &targetContext,
    const Shared::GuiContexts::ReaderInterface::ConstPtr &sourceContext,
    const Shared::GuiContexts::Type &type, const QString &attributeName)
{
    const QFontMetrics metrics(m_ui->edtCount->font());
    const int textWidth = qMax(metrics.horizontalAdvance(textOfValue(m_minimum.toDouble())),
                               metrics.horizontalAdvance(textOfValue(m_maximum.toDouble()))) +
                          metrics.horizontalAdvance(QStringLiteral("  "));
    m_ui->edtCount->setMinimumWidth(textWidth);
    m_ui->edtCount->setMaximumWidth(textWidth);
    bindAttributes(targetContext, sourceContext, type, attributeName);
}

void NumericLineEdit::bindAttributes(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &targetContext,
    const Shared::GuiContexts::ReaderInterface::ConstPtr &sourceContext,
    const Shared::GuiContexts::Type &type, const QString &attributeName)
{
    const QString targetPath =
        Utilities::GuiContextVisitor(targetContext).getAttributePath(type, attributeName);
    const QString sourcePath =
        Utilities::GuiContextVisitor(sourceContext).getAttributePath(type, attributeName);
    m_targetAttribute = std::make_shared<Utilities::AttributeWrapper>(
        targetPath, Bramlet::Notification::AnyUpdatePoint);
    // When both contexts lead to the same attribute, one wrapper serves for reading and writing.
    m_sourceAttribute = sourcePath == targetPath
                            ? m_targetAttribute
                            : std::make_shared<Utilities::AttributeWrapper>(
                                  sourcePath, Bramlet::Notification::AnyUpdatePoint);

    m_notificationWrapper =
        std::make_shared<Utilities::NotificationWrapper>(sourcePath, true, false);
    m_notificationWrapper->connectUpdateHandler<QVariant>([this](const QVariant &newValue) {
        // Notifications can arrive after a later write: the edit shows what the attribute holds
        // now, so a late one never leaves an older value on screen.
        const double value = sourceValueOf(m_sourceAttribute->isValid()
                                               ? m_sourceAttribute->getValue<QVariant>()
                                               : newValue);
        const QString text = textOfValue(value);
        // With a converter the cache holds the number read back from the shown text, not the exact
        // attribute value. A later commit of the untouched text then compares like with like and
        // does not write a rounded value to the attribute.
        m_cachedValue = m_formatter ? m_formattedValueOf(value)
                                    : QVariant(m_converter.parseString(text, 0, nullptr));
        updateValueInternal(text);
    });

    updateValueInternal(textOfValue(getReparsedSourceValue()));
    // Notifications are let through last, when the handler is in place and the first text is
    // shown.
    m_notificationWrapper->setActive(true);
}

QString NumericLineEdit::textOfValue(const double &value) const
{
    return m_formatter ? m_formatter(value) : m_converter.convertValue(value);
}

bool NumericLineEdit::parseTypedText(const QString &text, double &value) const
{
    if (!m_formatter) {
        return m_converter.parseStringAndConvertValueToInputPrefix(text, value, nullptr, nullptr,
                                                                   nullptr);
    }
    bool ok = false;
    // The current language is tried first, then the C locale. In German "1,5" is read as 1.5 at
    // once, "1.5" fails as a badly grouped number and becomes 1.5 in the second attempt, while
    // "1.234" is already accepted as 1234.
    value = Private::CurrentLanguage().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = text.trimmed().toDouble(&ok);
    return ok;
}

void NumericLineEdit::refresh()
{
    if (m_refreshFunction)
        setValue(m_refreshFunction());
}

void NumericLineEdit::updateValueInternal(const QString &text)
{
    {
        // Without the blocker setText() would look like typing, mark the text as edited and start
        // another commit. Listeners still hear of the new text through the signal emitted below.
        const Utilities::ScopedSignalBlocker blocker(m_ui->edtCount);
        m_ui->edtCount->setText(text);
    }
    Q_EMIT textChanged(text);
}

// A step counts in the prefix currently shown, while values are kept in the input prefix. With "5
// mV" on screen and volts as input, a step of 1 becomes 0.001, so the next value is 6 mV. If the
// text does not parse, the step is taken as already being in the input prefix.
double NumericLineEdit::getStepConvertedToUsedPrefix(const double &step) const
{
    if (m_formatter)
        return step;
    double value = 0;
    Shared::Conversion::UnitConversion::SiPrefix usedPrefix =
        Shared::Conversion::UnitConversion::NoPrefix;
    if (!m_converter.parseStringAndConvertValueToInputPrefix(m_ui->edtCount->text(), value,
                                                             &usedPrefix, nullptr, nullptr))
        return step;
    return Shared::Conversion::UnitConversion::ConvertValueToTargetPrefix(
        step, usedPrefix, m_converter.getSpecification().getUnitSpecification().getInputPrefix());
}

double NumericLineEdit::getValueConvertedToInputPrefix(const QString &text,
                                                       const double &fallback) const
{
    double value = 0;
    if (!parseTypedText(text, value)) {
        MODULE_LOG().warning() << "NumericLineEdit::getValueConvertedToInputPrefix() input string="
                               << text << " is not a valid value for the converter="
                               << m_converter.getIdentification();
        value = fallback;
    }
    // With a converter its own range applies first and the limits of the edit second; with a
    // formatter only the limits apply.
    return limitToRange(m_formatter ? value : m_converter.clipInputPrefixValueToRange(value));
}

void NumericLineEdit::handleTextChangedInternal()
{
    // A commit by Return cancels the waiting timer, which would otherwise commit the same text
    // again.
    m_editTimer.stop();
    if (!m_validationFunction)
        return;
    const QString text = m_ui->edtCount->text();
    const bool valid = m_validationFunction(text);
    m_ui->edtCount->setStyleSheet(valid ? Private::ValidStyle() : Private::InvalidStyle());
    // Invalid text stays in the field to be corrected; cache and attribute keep their values.
    if (!valid)
        return;

    // The old value is read after the validation, which may already have written a limited one.
    // With limits 0 to 100 and a typed "150" on a plain number, validation writes 100, so old and
    // new value are both 100 here and nothing is written twice.
    double oldValue = 0;
    if (m_cachedValue.isValid())
        oldValue = m_cachedValue.toDouble();
    else if (m_sourceAttribute && m_sourceAttribute->isValid())
        oldValue = sourceValueOf(m_sourceAttribute->getValue<QVariant>());
    const double newValue = getValueConvertedToInputPrefix(text, oldValue);
    // The text is rewritten even for an unchanged value, which brings the typed form into the
    // usual format. This precedes setValue() because a custom setter is passed the text then in
    // the field.
    updateValueInternal(textOfValue(newValue));
    // Adding 1 makes the comparison usable around zero, where qFuzzyCompare() alone would accept
    // only equal values. Near zero, differences up to about 1e-12 count as unchanged: from 0 to
    // 1e-13 nothing is written.
    if (!qFuzzyCompare(1 + oldValue, 1 + newValue))
        setValue(m_formatter ? m_formattedValueOf(newValue) : QVariant(newValue));
}

double NumericLineEdit::getReparsedSourceValue() const
{
    if (!m_sourceAttribute)
        return 0;
    const double value = sourceValueOf(m_sourceAttribute->getValue<QVariant>());
    if (m_formatter)
        return value;
    // The detail that the shown text rounds away is dropped, so a step starts from the number on
    // screen.
    return m_converter.parseString(m_converter.convertValue(value), 0, nullptr);
}

double NumericLineEdit::sourceValueOf(const QVariant &value) const
{
    // Attributes of device parameters hold texts with unit; numbers are taken as they are.
    if (!m_formatter && value.userType() == QMetaType::QString) {
        double parsed = 0;
        return m_converter.parseStringAndConvertValueToInputPrefix(value.toString(), parsed,
                                                                   nullptr, nullptr, nullptr)
                   ? parsed
                   : 0;
    }
    return value.toDouble();
}

// Both limits must have been set: an empty QVariant reads as 0 and would force the result to 0.
// Not-a-number fails both comparisons and is returned unchanged.
double NumericLineEdit::limitToRange(const double &value) const
{
    const double maximum = m_maximum.toDouble();
    const double minimum = m_minimum.toDouble();
    return value > maximum ? maximum : (value < minimum ? minimum : value);
}

// Only unreadable text is invalid. A readable number outside the limits passes, and the nearer
// limit is written at once, in the edit's own type through valueOf.
bool NumericLineEdit::validateText(const QString &text,
                                   const std::function<QVariant(const double &)> &valueOf)
{
    double parsed = 0;
    if (m_formatter) {
        if (!parseTypedText(text, parsed))
            return false;
    } else {
        if (!m_converter.isValidString(text))
            return false;
        parsed = m_converter.parseString(text, 0, nullptr);
    }
    const double limited = limitToRange(parsed);
    if (!qFuzzyCompare(parsed, limited))
        setValue(valueOf(limited));
    return true;
}

QVariant NumericLineEdit::getValueInternal() const
{
    if (m_cachedValue.isValid())
        return m_cachedValue;
    if (m_sourceAttribute && m_sourceAttribute->isValid()) {
        const QVariant value = m_sourceAttribute->getValue<QVariant>();
        // A text with unit has to go through the converter, since QVariant's own conversion of "5
        // mV" to a number gives 0.
        return !m_formatter && value.userType() == QMetaType::QString
                   ? QVariant(sourceValueOf(value))
                   : value;
    }
    return QVariant(0);
}

// Changes the cache and the attribute but not the text in the field; the text follows when the
// source attribute reports its new value.
bool NumericLineEdit::setValueInternal(const QVariant &value)
{
    const bool changed = m_customSetter || m_targetAttribute;
    if (!changed)
        return false;
    // The cache is set before the write, so code called during it already gets the new value from
    // getValue().
    m_cachedValue = value;
    if (m_customSetter)
        m_customSetter(m_ui->edtCount->text(), m_cachedValue);
    else
        m_targetAttribute->setValue(value);
    Q_EMIT valueChanged(m_cachedValue);
    return true;
}

void NumericLineEdit::setLimitInternal(QVariant &limit, const double &value)
{
    const double accepted =
        m_converter.isDefault() ? m_converter.clipInputPrefixValueToRange(value) : value;
    if (!limit.isValid() || limit.toDouble() != accepted)
        limit = accepted;
    // A value still inside the limits causes no write. With a stored 80, setMaximum(50) finds it
    // outside, and refresh() reads the 80 again, limits it to 50 and sets that.
    if (NumericLineEditIsOutside(getValue<double>(), m_minimum.toDouble(), m_maximum.toDouble()))
        refresh();
}

void NumericLineEdit::applyStepFunction(const std::function<QVariant()> &function)
{
    if (!function)
        return;
    // The step functions have already applied the limit in their direction: 95 plus a step of 10
    // with a maximum of 100 gives 100. No validation is needed, and the field is marked valid
    // directly.
    setValue(function());
    m_ui->edtCount->setStyleSheet(Private::ValidStyle());
}

} // namespace Utilities::Widgets
