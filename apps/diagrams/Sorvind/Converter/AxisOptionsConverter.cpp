/*
 * Converts an axis's options object into a map of typed values. convertOptions() looks up a rule
 * for each member by name; a rule answers with an invalid QVariant to say that the member gives no
 * entry, so bad input drops one option and leaves the others alone. A second table lists the extra
 * entries to be made from the same value. Both tables are static and constant, and the rules
 * depend only on the value they are given.
 */
#include "Converter/AxisOptionsConverter.h"

#include <Shared/Conversion/LocalizedNumber.h>
#include <Shared/Conversion/UnitConversion/SiPrefix.h>
#include <Shared/Diagrams/Specification/AutomaticToleranceRangeOption.h>
#include <Shared/Helpers/Helpers.h>

#include <QJsonDocument>

#include <functional>

namespace Converter {

namespace {

using AxisOptionRule = std::function<QVariant(const QJsonValue &)>;

// Values other than strings read as empty text and so give no entry either.
QVariant ReadNonEmptyOptionText(const QJsonValue &value)
{
    const QString text = value.toString();
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Member name to its rule; members without a rule keep their JSON value.
const QMap<QString, AxisOptionRule> &AxisOptionRules()
{
    static const QMap<QString, AxisOptionRule> rules{
        {QStringLiteral("automatic_tolerance"),
         [](const QJsonValue &value) {
             bool ok = false;
             // ok tells a real 0 from unreadable text; the fallback 0.0 alone could not.
             const double tolerance =
                 Shared::Conversion::ParseDoubleInDistinctLocales(value.toString(), 0.0, &ok);
             return ok ? QVariant(tolerance) : QVariant();
         }},
        {QStringLiteral("minimum_range"), &AxisOptionsConverter::convertRangeOption},
        {QStringLiteral("maximum_range"), &AxisOptionsConverter::convertRangeOption},
        {QStringLiteral("symmetry"), &AxisOptionsConverter::convertSymmetryOption},
        {QStringLiteral("fixed_minimum"), &ReadNonEmptyOptionText},
        {QStringLiteral("fixed_maximum"), &ReadNonEmptyOptionText},
        {QStringLiteral("formatting"), &ReadNonEmptyOptionText},
        {QStringLiteral("extended_formatting"), &AxisOptionsConverter::convertFormatting},
        {QStringLiteral("automatic_tolerance_ranges"), [](const QJsonValue &value) {
             return QVariant::fromValue(
                 Shared::Diagrams::Specification::AutomaticToleranceRangeOption::CreateFromJson(
                     value.toObject()));
         }}};
    return rules;
}

// Member name to the further entries made from the same value.
const QMap<QString, QStringList> &AxisOptionAliases()
{
    static const QMap<QString, QStringList> aliases{
        {QStringLiteral("formatting"), {QStringLiteral("extended_formatting")}}};
    return aliases;
}

} // namespace

AxisOptionsConverter::AxisOptionsConverter() : Converter(QStringLiteral("axis-options"))
{}

std::shared_ptr<Shared::Diagrams::Specification::AxisOptionsSpecification>
AxisOptionsConverter::convert(const QVariant &options) const
{
    return std::make_shared<Shared::Diagrams::Specification::AxisOptionsSpecification>(
        convertOptions(Shared::ConvertVariantToJsonDocument(options).object()));
}

QMap<QString, QVariant> AxisOptionsConverter::convertOptions(const QJsonObject &options) const
{
    const auto &rules = AxisOptionRules();
    QMap<QString, QVariant> converted;
    // QJsonObject iterates in key order, so "extended_formatting" comes before "formatting". With
    // both present, the entry derived from "formatting" replaces the explicit one.
    for (auto member = options.constBegin(); member != options.constEnd(); ++member) {
        const auto rule = rules.constFind(member.key());
        // A JSON null is no value.
        const QVariant value = rule != rules.constEnd()  ? rule.value()(member.value())
                               : member.value().isNull() ? QVariant()
                                                         : member.value().toVariant();
        if (value.isValid())
            converted.insert(member.key(), value);
        // Runs even if the member's own rule gave nothing: an object under "formatting" is no text
        // and makes no "formatting" entry, yet it still fills "extended_formatting".
        for (const QString &alias : AxisOptionAliases().value(member.key())) {
            const auto aliasRule = rules.constFind(alias);
            // An alias needs a rule of its own; the raw value is not copied under the second name.
            if (aliasRule == rules.constEnd())
                continue;
            const QVariant aliasValue = aliasRule.value()(member.value());
            if (aliasValue.isValid())
                converted.insert(alias, aliasValue);
        }
    }
    return converted;
}

QVariant AxisOptionsConverter::convertRangeOption(const QJsonValue &value)
{
    const QJsonObject range = value.toObject();
    const QString lower = range.value(QStringLiteral("lower")).toString();
    const QString upper = range.value(QStringLiteral("upper")).toString();
    double number = 0.0;
    // Parsing serves only as a check here, and number is discarded. Both bounds must parse,
    // otherwise there is no range at all; the option is then made from the original texts.
    if (!Shared::Conversion::UnitConversion::ParseStringToSiPrefixUnitAndValue(lower, number) ||
        !Shared::Conversion::UnitConversion::ParseStringToSiPrefixUnitAndValue(upper, number))
        return {};
    return QVariant::fromValue(Shared::Diagrams::Specification::RangeOption(lower, upper));
}

QVariant AxisOptionsConverter::convertSymmetryOption(const QJsonValue &value)
{
    const QJsonObject symmetry = value.toObject();
    const QString reference = symmetry.value(QStringLiteral("reference")).toString();
    // "enabled" must be present, but may be false: {"enabled": false, "reference": "0"} gives an
    // option that is switched off, which differs from having no entry. A value that is not a
    // boolean reads as false.
    if (!symmetry.contains(QStringLiteral("enabled")) || reference.isEmpty())
        return {};
    return QVariant::fromValue(Shared::Diagrams::Specification::SymmetryOption(
        symmetry.value(QStringLiteral("enabled")).toBool(false), reference));
}

QVariant AxisOptionsConverter::convertFormatting(const QJsonValue &value)
{
    // Two shapes are accepted. An object gives "type" and "details", with empty text for a missing
    // one; a plain string "x" gives {"type": "x"} without a "details" key.
    if (value.isObject()) {
        const QJsonObject formatting = value.toObject();
        return QVariantMap{
            {QStringLiteral("type"), formatting.value(QStringLiteral("type")).toString()},
            {QStringLiteral("details"), formatting.value(QStringLiteral("details")).toString()}};
    }
    return QVariantMap{{QStringLiteral("type"), value.toString()}};
}

} // namespace Converter
