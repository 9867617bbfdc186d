/*
 * Registers limit checks for six numeric types with the validation repository and carries the
 * checks out. A static object hands the creators to the factory during static initialization, and
 * each creator makes a node that is released through the hierarchy. Until children say otherwise,
 * the limits span the whole range of T; addChild() copies them from the children it accepts, and
 * setParent() adds the missing children before the node gets its parent. validate() then compares
 * value and limits as long double and either gives a verdict or, with clipping on, overwrites the
 * value.
 */
#include "LimitsValidation.h"

#include <Bramlet/AppConfig/Attributes/Attribute.h>
#include <Bramlet/Core/HierarchyHelpers.h>
#include <Bramlet/AppConfig/Validation/AttributeValidationRepository.h>

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <type_traits>

namespace Bramlet::AppConfig::Validation {

namespace {

const QString LimitsValidationMinimum = QStringLiteral("Minimum");
const QString LimitsValidationMaximum = QStringLiteral("Maximum");
const QString LimitsValidationClipping = QStringLiteral("Clipping");
const QString LimitsValidationType = QStringLiteral("Type");

bool LimitsValidationIsIntegerType(const int &type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool LimitsValidationIsUnsignedType(const int &type)
{
    return type == QMetaType::UInt || type == QMetaType::ULongLong || type == QMetaType::UShort ||
           type == QMetaType::UChar || type == QMetaType::ULong;
}

// The value as a number without loss: integers exactly, floating-point values rounded as Qt
// converts them to an integer target, texts in the localization's locales. False when the
// value is no number.
bool LimitsValidationNumber(
    const QVariant &value,
    const std::shared_ptr<Shared::Localization::LocalizationInterface> &localization,
    const bool &integerTarget, long double &number)
{
    const int type = value.userType();
    if (LimitsValidationIsIntegerType(type)) {
        // The two reads are kept apart because an unsigned 64-bit value such as
        // 18446744073709551615 does not fit the signed type and would lose its size in
        // toLongLong().
        number = LimitsValidationIsUnsignedType(type) ? (long double)value.toULongLong()
                                                      : (long double)value.toLongLong();
        return true;
    }
    if (type == QMetaType::Double || type == QMetaType::Float) {
        const long double floating = value.toDouble();
        // std::round takes halves away from zero: for an integer target 10.4 counts as 10 and 10.5
        // as 11, so a maximum of 10 lets the first pass but not the second. Infinities and NaN go
        // on unchanged to the comparisons in validate().
        number = integerTarget && std::isfinite(floating) ? std::round(floating) : floating;
        return true;
    }
    // The conversion works on a copy, since the caller's value has to keep its type and content
    // unless validate() clips it.
    QVariant copy = value;
    if (!Attributes::ConvertLocalizedValue(copy, localization,
                                           integerTarget ? QMetaType::LongLong : QMetaType::Double))
        return false;
    number = integerTarget ? (long double)copy.toLongLong() : (long double)copy.toDouble();
    return true;
}

// A limit read as a double, brought into T's range: integers truncated toward zero, floats
// rounded to the nearest float.
template<typename T> T LimitsValidationSaturated(const double &limit)
{
    // lowest() and not min(), which for floating-point types is the smallest positive normal
    // value.
    const long double lowest = std::numeric_limits<T>::lowest();
    const long double highest = std::numeric_limits<T>::max();
    long double clamped = limit;
    // Clamping comes before the cast because a floating-point value outside the range of an
    // integer type has no defined conversion to it. For signed char, 300 becomes 127 and -3.7
    // becomes -3. NaN would slip through both comparisons, so addChild() turns it away first.
    if (clamped < lowest)
        clamped = lowest;
    if (clamped > highest)
        clamped = highest;
    if (std::is_integral<T>::value)
        clamped = std::trunc(clamped);
    return static_cast<T>(clamped);
}

// A plain function whose address can be stored as a ValidationCreator.
template<typename T> AttributeValidationInterface::Ptr LimitsValidationCreate(const QString &name)
{
    return LimitsValidation<T>::create(name);
}

// Registers each alias for the double member, then alias + "_" + T's Qt type name for every
// member; a key already in the factory keeps its creator.
struct LimitsValidationRegistration
{
    LimitsValidationRegistration()
    {
        auto *factory = AttributeValidationRepository::getInstance();
        const QStringList aliases = {QStringLiteral("limits"), QStringLiteral("limit")};
        for (const QString &alias : aliases)
            factory->registerProduct(alias, &LimitsValidationCreate<double>);
        const QList<QPair<int, ValidationCreator>> members = {
            {QMetaType::Double, &LimitsValidationCreate<double>},
            {QMetaType::Float, &LimitsValidationCreate<float>},
            {QMetaType::SChar, &LimitsValidationCreate<signed char>},
            {QMetaType::Short, &LimitsValidationCreate<short>},
            {QMetaType::Int, &LimitsValidationCreate<int>},
            {QMetaType::LongLong, &LimitsValidationCreate<qlonglong>},
        };
        for (const auto &member : members) {
            QString typeName = QString::fromLatin1(QMetaType::typeName(member.first));
            if (typeName.isEmpty())
                continue;
            // Type names may contain blanks: "signed char" gives the key "limits_signed_char".
            typeName.replace(QRegularExpression(QStringLiteral("\\s")), QStringLiteral("_"));
            for (const QString &alias : aliases)
                factory->registerProduct(alias + QLatin1Char('_') + typeName, member.second);
        }
    }
};

// Exists only for its constructor, which does the registering; nothing else refers to it.
const LimitsValidationRegistration limitsValidationRegistration;

} // namespace

template<typename T>
LimitsValidation<T>::LimitsValidation(const QString &name)
    : AttributeValidationInterface(name)
    , m_minimum(std::numeric_limits<T>::lowest())
    , m_maximum(std::numeric_limits<T>::max())
{}

template<typename T> LimitsValidation<T>::~LimitsValidation() = default;

template<typename T>
AttributeValidationInterface::Ptr LimitsValidation<T>::create(const QString &name)
{
    // The destructor is protected, so a shared pointer could not delete the node by itself; the
    // deleter gives it back through the hierarchy instead.
    return AttributeValidationInterface::Ptr(
        new LimitsValidation<T>(name), [](LimitsValidation<T> *validation) {
            Shared::Hierarchy::HierarchyNode::Release(validation);
        });
}

template<typename T> QString LimitsValidation<T>::getName() const
{
    // The node's id is also the name under which a ValidationContainer keeps the validation.
    return getId();
}

template<typename T>
ValidationResult LimitsValidation<T>::validate(
    const std::shared_ptr<Shared::Localization::LocalizationInterface> &localization,
    QVariant &value) const
{
    long double number = 0;
    if (value.userType() == qMetaTypeId<T>()) {
        number = value.value<T>();
    } else if (!LimitsValidationNumber(value, localization, std::is_integral<T>::value, number)) {
        return Incompatible;
    }
    // Comparing in the wide type keeps large values large: 4294967301 cast to a 32-bit int first
    // would become 5 and pass a maximum of 10.
    const long double minimum = m_minimum;
    const long double maximum = m_maximum;
    if (m_clipping) {
        // The minimum is applied last, so it wins over a smaller maximum: with 10 and 5 every
        // number becomes 10. NaN fails both comparisons and becomes the minimum too.
        const long double upper = number > maximum ? maximum : number;
        // Lies within T's range: it is the number only when that is within the limits.
        const long double clipped = upper > minimum ? upper : minimum;
        // The value is rewritten as a T even when it was within the limits: for int with limits 0
        // and 100, the text "250" becomes 100 and "42" becomes 42, and both report Adjusted.
        value = QVariant::fromValue(static_cast<T>(clipped));
        return Adjusted;
    }
    // Both limits are themselves valid values; NaN compares false and so gives Failed.
    return minimum <= number && number <= maximum ? Valid : Failed;
}

template<typename T>
bool LimitsValidation<T>::addChild(const Shared::Hierarchy::HierarchyNode::Ptr &child,
                                   quint64 *index)
{
    const auto attribute = std::dynamic_pointer_cast<const Interfaces::AttributeInterface>(child);
    if (!attribute)
        return false;
    const QString name = child->getId();
    if (name == LimitsValidationMinimum || name == LimitsValidationMaximum) {
        T &limit = name == LimitsValidationMinimum ? m_minimum : m_maximum;
        QVariant read = double(limit);
        // A child that cannot be read as a number is refused before it changes a limit or joins
        // the node.
        if (!attribute->readValue(read, QMetaType::Double) || std::isnan(read.toDouble()))
            return false;
        limit = LimitsValidationSaturated<T>(read.toDouble());
    } else if (name == LimitsValidationClipping) {
        QVariant read = m_clipping;
        if (!attribute->readValue(read, QMetaType::Bool))
            return false;
        m_clipping = read.toBool();
    } else if (name != LimitsValidationType) {
        return false;
    }
    // Reached only for the four accepted names; "Type" gets here without its value being read.
    return HierarchyNodeInstance::addChild(child, index);
}

template<typename T>
bool LimitsValidation<T>::setParent(const Shared::Hierarchy::HierarchyNode::WeakPtr &parent,
                                    const bool &silent)
{
    // The functions delay reading the members until a child is found missing, so a created child
    // shows the limit in force at that moment.
    const QList<QPair<QString, std::function<QVariant()>>> limits = {
        {LimitsValidationMinimum, [this] { return QVariant::fromValue(m_minimum); }},
        {LimitsValidationMaximum, [this] { return QVariant::fromValue(m_maximum); }},
        {LimitsValidationClipping, [this] { return QVariant(m_clipping); }},
    };
    for (const auto &limit : limits) {
        // Children already present keep their values. A failed creation returns before the base
        // class attaches the node.
        if (!getChildById(limit.first) &&
            !Core::AddAttributeByRelativePath(self(), limit.first, limit.second()))
            return false;
    }
    return HierarchyNodeInstance::setParent(parent, silent);
}

// The member templates are defined in this source file, so other files can link only the types
// instantiated here. A further type needs a line here, its extern declaration in the header and an
// entry in the registration's member list.
template class LimitsValidation<double>;
template class LimitsValidation<float>;
template class LimitsValidation<signed char>;
template class LimitsValidation<short>;
template class LimitsValidation<int>;
template class LimitsValidation<qlonglong>;

} // namespace Bramlet::AppConfig::Validation
