/*
 * Rounds a value away from zero to a multiple of a step that depends on its size, with separate
 * rules for positive and negative values. CreateFromJson fills one Configuration in two passes,
 * first the default steps and then the ranges, and marks it valid only if both succeed. The order
 * matters because the second pass may copy a default step from one side to the other. Rounding
 * then picks the side by sign and works on magnitudes; an invalid option returns values unchanged.
 */
#include "Shared/Diagrams/Specification/AutomaticToleranceRangeOption.h"

#include <Shared/Conversion/UnitConversion/SiPrefix.h>
#include <Shared/Logging/Log.h>

#include <QDebug>
#include <QVariant>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace Shared::Diagrams::Specification {

namespace ToleranceRangeEngine {

namespace {

// A number or a number text; an SI prefix or unit after the number is accepted, not applied.
bool ReadToleranceNumber(const QVariant &value, double *number)
{
    // toString() brings JSON numbers and the text keys of the ranges to one form.
    return Shared::Conversion::UnitConversion::ParseStringToSiPrefixUnitAndValue(
        value.toString(), *number, nullptr, nullptr);
}

QString ToleranceVariantDebugText(const QVariant &value)
{
    QString text;
    // The temporary QDebug ends with this statement, so its output is complete in the text before
    // the return.
    QDebug(&text).nospace() << value;
    return text;
}

bool IsToleranceNumberZero(const double &value)
{
    // The bound is absolute: a step of 1e-13 counts as zero and its range is skipped.
    return std::fabs(value) <= 1e-12;
}

} // namespace

// True only when "default" was readable; the one-sided keys refine it but cannot replace it. With
// default 1 and default_positive 0.5 the steps are 0.5 and 1 and the result is true;
// default_positive alone gives false.
bool ParseDefaultValuesFromJson(const QJsonObject &json,
                                AutomaticToleranceRangeOption::Configuration &configuration)
{
    bool result = false;
    double step = 0.0;
    if (json.contains(QStringLiteral("default"))) {
        const QVariant value = json.value(QStringLiteral("default")).toVariant();
        if (ReadToleranceNumber(value, &step)) {
            configuration.negativeDefaultStep = step;
            configuration.positiveDefaultStep = step;
            result = true;
        } else {
            MODULE_LOG().warning()
                << "ToleranceRangeEngine::ParseDefaultValuesFromJson() ignoring invalid default "
                   "value="
                << ToleranceVariantDebugText(value) << ". This instance is now invalid.";
        }
    }
    // Has to follow "default", which writes both sides and would overwrite this step.
    if (json.contains(QStringLiteral("default_positive"))) {
        const QVariant value = json.value(QStringLiteral("default_positive")).toVariant();
        if (ReadToleranceNumber(value, &step))
            configuration.positiveDefaultStep = step;
        else
            MODULE_LOG().warning()
                << "ToleranceRangeEngine::ParseDefaultValuesFromJson() ignoring invalid default "
                   "positive value="
                << ToleranceVariantDebugText(value);
    }
    if (json.contains(QStringLiteral("default_negative"))) {
        const QVariant value = json.value(QStringLiteral("default_negative")).toVariant();
        if (ReadToleranceNumber(value, &step))
            configuration.negativeDefaultStep = step;
        else
            MODULE_LOG().warning()
                << "ToleranceRangeEngine::ParseDefaultValuesFromJson() ignoring invalid default "
                   "negative value="
                << ToleranceVariantDebugText(value);
    }
    return result;
}

// True when at least one range was usable. Without the "ranges" key both rule lists stay
// untouched.
bool createIntervallList(const QJsonObject &json,
                         AutomaticToleranceRangeOption::Configuration &configuration)
{
    if (!json.contains(QStringLiteral("ranges")))
        return false;
    // A value that is not an object becomes an empty map and ends in the warning below.
    const QVariantMap ranges = json.value(QStringLiteral("ranges")).toObject().toVariantMap();
    if (ranges.isEmpty())
        MODULE_LOG().warning() << "ToleranceRangeEngine::createIntervallList() option ranges found,"
                               << " but no intervals provided";
    bool result = false;
    for (auto member = ranges.cbegin(); member != ranges.cend(); ++member) {
        double step = 0.0;
        double limit = 0.0;
        // Entries with an unreadable or zero number are skipped without a message; the remaining
        // ones still count.
        if (!ReadToleranceNumber(member.value(), &step) ||
            !ReadToleranceNumber(member.key(), &limit) || IsToleranceNumberZero(step) ||
            IsToleranceNumberZero(limit))
            continue;
        // A negative limit is a rule of the negative side, compared with magnitudes.
        if (limit > 0)
            configuration.positiveRules.append({limit, step});
        else
            configuration.negativeRules.append({std::fabs(limit), step});
        result = true;
    }
    // Ranges given for one side only apply to both. The default step goes along with the rules, so
    // it replaces a default_negative or default_positive read earlier for the side without ranges.
    if (configuration.negativeRules.isEmpty() && !configuration.positiveRules.isEmpty()) {
        configuration.negativeRules = configuration.positiveRules;
        configuration.negativeDefaultStep = configuration.positiveDefaultStep;
    } else if (configuration.positiveRules.isEmpty() && !configuration.negativeRules.isEmpty()) {
        configuration.positiveRules = configuration.negativeRules;
        configuration.positiveDefaultStep = configuration.negativeDefaultStep;
    } else if (configuration.positiveRules.isEmpty() && configuration.negativeRules.isEmpty()) {
        // Never matches: each side rounds with its own default step.
        configuration.positiveRules = {{0.0, 1.0}};
        configuration.negativeRules = {{0.0, 1.0}};
    }
    const auto byLimit = [](const AutomaticToleranceRangeOption::RoundingRule &left,
                            const AutomaticToleranceRangeOption::RoundingRule &right) {
        return left.limit < right.limit;
    };
    // The map is ordered by key text, where "10" comes before "2"; roundInternal needs ascending
    // limits.
    std::sort(configuration.positiveRules.begin(), configuration.positiveRules.end(), byLimit);
    std::sort(configuration.negativeRules.begin(), configuration.negativeRules.end(), byLimit);
    return result;
}

} // namespace ToleranceRangeEngine

// Starts invalid, so roundInRange hands values back as they are.
AutomaticToleranceRangeOption::AutomaticToleranceRangeOption()
    : m_configuration{0.0, 0.0, {}, {}, false}
{}

AutomaticToleranceRangeOption::AutomaticToleranceRangeOption(const Configuration &configuration)
    : m_configuration(configuration)
{}

AutomaticToleranceRangeOption::AutomaticToleranceRangeOption(
    const AutomaticToleranceRangeOption &other) = default;
AutomaticToleranceRangeOption &
AutomaticToleranceRangeOption::operator=(const AutomaticToleranceRangeOption &other) = default;
AutomaticToleranceRangeOption::~AutomaticToleranceRangeOption() = default;

AutomaticToleranceRangeOption AutomaticToleranceRangeOption::CreateFromJson(const QJsonObject &json)
{
    Configuration configuration{0.0, 0.0, {}, {}, false};
    const bool defaults = ToleranceRangeEngine::ParseDefaultValuesFromJson(json, configuration);
    const bool ranges = ToleranceRangeEngine::createIntervallList(json, configuration);
    configuration.valid = defaults && ranges;
    return AutomaticToleranceRangeOption(configuration);
}

bool AutomaticToleranceRangeOption::isValid() const
{
    return m_configuration.valid;
}

double AutomaticToleranceRangeOption::roundInRange(double value) const
{
    if (!m_configuration.valid)
        return value;
    // Taking the magnitude and restoring the sign makes negative values round away from zero: with
    // step 0.5, -3.2 becomes -3.5.
    if (value < 0)
        return -roundInternal(std::fabs(value), m_configuration.negativeDefaultStep,
                              m_configuration.negativeRules);
    return roundInternal(value, m_configuration.positiveDefaultStep, m_configuration.positiveRules);
}

// Expects a magnitude of zero or more and rules sorted by limit. A limit is an exclusive upper
// bound: with rules 10 to 0.5 and 100 to 5 and default step 20, 3.2 gives 3.5, 12 gives 15, and
// 130 lies beyond the last limit and gives 140.
double AutomaticToleranceRangeOption::roundInternal(double magnitude, double defaultStep,
                                                    const QVector<RoundingRule> &rules) const
{
    double step = defaultStep;
    if (magnitude > 0 && !rules.isEmpty() && magnitude < rules.last().limit) {
        // The comparison with the last limit guarantees a match, so the iterator can be
        // dereferenced without an end check.
        const auto rule = std::find_if(rules.cbegin(), rules.cend(),
                                       [magnitude](const auto &r) { return r.limit > magnitude; });
        step = rule->step;
    }
    // Zero steps are filtered out of the ranges but not out of the defaults; a default of 0 thus
    // means no rounding and must not reach the division.
    if (step == 0.0 || !std::isfinite(step))
        return magnitude;
    return std::ceil(magnitude / step) * step;
}

} // namespace Shared::Diagrams::Specification
