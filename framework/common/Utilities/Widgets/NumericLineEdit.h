#pragma once

#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/GuiContexts/Type.h>
#include <Utilities/AttributeWrapper.h>
#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/NotificationWrapper.h>

#include <QFlags>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>

class QLineEdit;

namespace Ui {
class NumericLineEdit;
}

namespace Utilities::Widgets {

// A value of a configuration attribute shown as text with SI prefix and unit between a
// decrease and an increase button. Typed text is committed after an edit pause or on Return
// and written to the attribute; later changes of the attribute are followed. Until
// initialize() binds it, typing, the buttons and refresh do nothing.
class QUENBY_EXPORT NumericLineEdit : public QWidget
{
    Q_OBJECT

public:
    // Keeps the formatter's argument type out of template argument deduction.
    template<typename T> struct Formatted
    {
        using Value = T;
    };

    enum ReadOnlyFlag { NotReadOnly = 0x0, ReadOnlyButtons = 0x1, ReadOnlyLineEdit = 0x2 };
    Q_DECLARE_FLAGS(ReadOnlyFlags, ReadOnlyFlag)

    // Called with the shown text and the new value instead of the attribute write.
    using CustomSetter = std::function<void(const QString &, const QVariant &)>;

    explicit NumericLineEdit(QWidget *parent = nullptr);
    ~NumericLineEdit() override;

    // Binds the edit to the attribute of the context type. The target context gives the
    // attribute that commits write, the source context the attribute shown and the unit
    // specification; a step of 0 hides its button.
    template<typename T>
    void initialize(const Shared::GuiContexts::ReaderInterface::ConstPtr &targetContext,
                    const Shared::GuiContexts::ReaderInterface::ConstPtr &sourceContext,
                    const Shared::GuiContexts::Type &type, const QString &attributeName,
                    const QString &converterIdentification, const bool &allowZero,
                    const bool &allowNegativeValue, const T &increaseStep, const T &decreaseStep,
                    const ReadOnlyFlags &flags = NotReadOnly)
    {
        static_assert(std::is_arithmetic_v<T>, "a numeric value type");
        // A not-a-number step counts as non-zero.
        setupUi(!(increaseStep == T(0)), !(decreaseStep == T(0)), flags);
        const auto valueOf = &NumericLineEdit::valueAs<T>;
        m_refreshFunction = [this, valueOf] {
            return valueOf(limitToRange(getReparsedSourceValue()));
        };
        m_increaseFunction = [this, valueOf, increaseStep] {
            const double value = getReparsedSourceValue() +
                                 getStepConvertedToUsedPrefix(static_cast<double>(increaseStep));
            return valueOf(qMin(value, m_maximum.toDouble()));
        };
        m_decreaseFunction = [this, valueOf, decreaseStep] {
            const double value = getReparsedSourceValue() -
                                 getStepConvertedToUsedPrefix(static_cast<double>(decreaseStep));
            return valueOf(qMax(value, m_minimum.toDouble()));
        };
        m_validationFunction = [this, valueOf](const QString &text) {
            return validateText(text, valueOf);
        };
        bindInternal(targetContext, sourceContext, type, attributeName, converterIdentification,
                     allowZero, allowNegativeValue);
    }

    // Binds the edit to the attribute without a unit: the formatter gives the text of every
    // value, the limits are the given ones and typed text is read as a plain number.
    template<typename T>
    void initialize(const Shared::GuiContexts::ReaderInterface::ConstPtr &targetContext,
                    const Shared::GuiContexts::ReaderInterface::ConstPtr &sourceContext,
                    const Shared::GuiContexts::Type &type, const QString &attributeName,
                    const T &increaseStep, const T &decreaseStep, const T &minimum,
                    const T &maximum,
                    const std::function<QString(const typename Formatted<T>::Value &)> &formatter,
                    const ReadOnlyFlags &flags = NotReadOnly)
    {
        static_assert(std::is_arithmetic_v<T>, "a numeric value type");
        setupUi(!(increaseStep == T(0)), !(decreaseStep == T(0)), flags);
        const auto valueOf = &NumericLineEdit::valueAs<T>;
        m_formattedValueOf = valueOf;
        m_formatter = [formatter, valueOf](const double &value) {
            return formatter(valueOf(value).template value<T>());
        };
        m_minimum = static_cast<double>(minimum);
        m_maximum = static_cast<double>(maximum);
        m_refreshFunction = [this, valueOf] {
            return valueOf(limitToRange(getReparsedSourceValue()));
        };
        m_increaseFunction = [this, valueOf, increaseStep] {
            const double value = getReparsedSourceValue() + static_cast<double>(increaseStep);
            return valueOf(qMin(value, m_maximum.toDouble()));
        };
        m_decreaseFunction = [this, valueOf, decreaseStep] {
            const double value = getReparsedSourceValue() - static_cast<double>(decreaseStep);
            return valueOf(qMax(value, m_minimum.toDouble()));
        };
        m_validationFunction = [this, valueOf](const QString &text) {
            return validateText(text, valueOf);
        };
        bindFormatted(targetContext, sourceContext, type, attributeName);
    }

    // The value last set by the edit, else the source attribute's value, else 0.
    template<typename T> T getValue() const { return getValueInternal().value<T>(); }
    // Writes the value (a number or a QVariant) through the custom setter or to the target
    // attribute and emits valueChanged; false when there is neither.
    template<typename T> bool setValue(const T &value)
    {
        return setValueInternal(QVariant::fromValue(value));
    }
    // A value outside the new limits is brought back inside them.
    template<typename T> void setMinimum(const T &value)
    {
        setLimitInternal(m_minimum, static_cast<double>(value));
    }
    template<typename T> void setMaximum(const T &value)
    {
        setLimitInternal(m_maximum, static_cast<double>(value));
    }

    void setCustomSetter(const CustomSetter &setter);
    void setReadOnlyFlags(const ReadOnlyFlags &flags);
    ReadOnlyFlags getReadOnlyFlags() const;
    // Accepted from 500 ms on.
    bool setEditTimeout(const int &milliseconds);
    QLineEdit *getLineEdit();
    const QLineEdit *getLineEdit() const;
    Utilities::Conversion::NamedConverter getConverter() const;
    bool hasValidInput() const;

Q_SIGNALS:
    void textChanged(const QString &text);
    void valueChanged(const QVariant &value);

private Q_SLOTS:
    void on_tbDecrease_clicked();
    void on_tbIncrease_clicked();
    void on_edtCount_textChanged(const QString &text);

private:
    // The value in the edit's type, rounded for integers.
    template<typename T> static QVariant valueAs(const double &value)
    {
        if constexpr (std::is_integral_v<T>)
            return QVariant::fromValue(static_cast<T>(std::llround(value)));
        else
            return QVariant::fromValue(static_cast<T>(value));
    }

    void setupUi(const bool &showIncrease, const bool &showDecrease, const ReadOnlyFlags &flags);
    void bindInternal(const Shared::GuiContexts::ReaderInterface::ConstPtr &targetContext,
                      const Shared::GuiContexts::ReaderInterface::ConstPtr &sourceContext,
                      const Shared::GuiContexts::Type &type, const QString &attributeName,
                      const QString &converterIdentification, const bool &allowZero,
                      const bool &allowNegativeValue);
    void bindFormatted(const Shared::GuiContexts::ReaderInterface::ConstPtr &targetContext,
                       const Shared::GuiContexts::ReaderInterface::ConstPtr &sourceContext,
                       const Shared::GuiContexts::Type &type, const QString &attributeName);
    void bindAttributes(const Shared::GuiContexts::ReaderInterface::ConstPtr &targetContext,
                        const Shared::GuiContexts::ReaderInterface::ConstPtr &sourceContext,
                        const Shared::GuiContexts::Type &type, const QString &attributeName);
    // The text of a value: the formatter's, else the converter's.
    QString textOfValue(const double &value) const;
    // Typed text as a value in the input prefix; false when it is none.
    bool parseTypedText(const QString &text, double &value) const;
    void refresh();
    void updateValueInternal(const QString &text);
    double getStepConvertedToUsedPrefix(const double &step) const;
    double getValueConvertedToInputPrefix(const QString &text, const double &fallback) const;
    void handleTextChangedInternal();
    // The source attribute's value as the converter shows it, read back; 0 without source.
    double getReparsedSourceValue() const;
    // A value of the source attribute in the input prefix: a text is parsed by the converter
    // (0 when it does not parse), anything else read as a number.
    double sourceValueOf(const QVariant &value) const;
    double limitToRange(const double &value) const;
    bool validateText(const QString &text, const std::function<QVariant(const double &)> &valueOf);
    QVariant getValueInternal() const;
    bool setValueInternal(const QVariant &value);
    void setLimitInternal(QVariant &limit, const double &value);
    void applyStepFunction(const std::function<QVariant()> &function);

    Ui::NumericLineEdit *m_ui;
    QTimer m_editTimer;
    QVariant m_minimum;
    QVariant m_maximum;
    std::shared_ptr<Utilities::AttributeWrapper> m_targetAttribute;
    std::shared_ptr<Utilities::AttributeWrapper> m_sourceAttribute;
    std::shared_ptr<Utilities::NotificationWrapper> m_notificationWrapper;
    Utilities::Conversion::NamedConverter m_converter;
    std::function<QVariant()> m_refreshFunction;
    std::function<QVariant()> m_increaseFunction;
    std::function<QVariant()> m_decreaseFunction;
    std::function<bool(const QString &)> m_validationFunction;
    std::function<QString(const double &)> m_formatter;
    std::function<QVariant(const double &)> m_formattedValueOf;
    CustomSetter m_customSetter;
    QVariant m_cachedValue;
    int m_editTimeout = 2000;
    ReadOnlyFlags m_readOnlyFlags = NotReadOnly;
};

} // namespace Utilities::Widgets

Q_DECLARE_OPERATORS_FOR_FLAGS(Utilities::Widgets::NumericLineEdit::ReadOnlyFlags)
