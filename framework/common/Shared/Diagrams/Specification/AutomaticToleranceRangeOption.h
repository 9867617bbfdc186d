#pragma once

#include <Shared/Export.h>

#include <QJsonObject>
#include <QMetaType>
#include <QVector>

namespace Shared::Diagrams::Specification {

// The rounding rule of an automatically scaled axis: its bounds are rounded away from zero to
// the step of the range their magnitude falls in, or to the default step beyond the last range.
class QUENBY_EXPORT AutomaticToleranceRangeOption
{
public:
    struct RoundingRule
    {
        // Exclusive upper bound of the magnitudes the rule covers.
        double limit;
        double step;
    };

    struct Configuration
    {
        double negativeDefaultStep;
        double positiveDefaultStep;
        QVector<RoundingRule> positiveRules;
        // Compared with the magnitude of negative values.
        QVector<RoundingRule> negativeRules;
        bool valid;
    };

    AutomaticToleranceRangeOption();
    explicit AutomaticToleranceRangeOption(const Configuration &configuration);
    AutomaticToleranceRangeOption(const AutomaticToleranceRangeOption &other);
    AutomaticToleranceRangeOption &operator=(const AutomaticToleranceRangeOption &other);
    virtual ~AutomaticToleranceRangeOption();

    // Members "default", "default_positive", "default_negative" and "ranges" (limit: step).
    static AutomaticToleranceRangeOption CreateFromJson(const QJsonObject &json);

    bool isValid() const;
    // The identity for an invalid option, and where the step in force is 0 or not finite.
    double roundInRange(double value) const;

private:
    double roundInternal(double magnitude, double defaultStep,
                         const QVector<RoundingRule> &rules) const;

    Configuration m_configuration;
};

} // namespace Shared::Diagrams::Specification

Q_DECLARE_METATYPE(Shared::Diagrams::Specification::AutomaticToleranceRangeOption)
