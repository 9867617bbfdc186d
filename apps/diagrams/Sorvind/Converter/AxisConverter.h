#pragma once

#include "Converter/Converter.h"
#include "Converter/Environment.h"

#include <Shared/Diagrams/Specification/AxisSpecification.h>

#include <QJsonValue>
#include <QList>

#include <memory>

namespace Converter {

// The axes object: the members "left", "right", "bottom" and "top", each includable.
class AxisConverter : public Converter
{
public:
    AxisConverter();

    // The valid axes, in the order left, right, bottom, top.
    QList<std::shared_ptr<const Shared::Diagrams::Specification::AxisSpecification>>
    convert(const Environment &environment) const;
    // Never null.
    std::shared_ptr<Shared::Diagrams::Specification::AxisSpecification>
    convertAxis(const QwtPlot::Axis &axis, const Environment &environment) const;

    // Unknown names are left out.
    static QList<Shared::Diagrams::AxisScalingType> convertScalings(const QJsonValue &value);
    static QList<Shared::Diagrams::AxisScalingAdjustmentProvider>
    convertProviders(const QJsonValue &value);
    // Number texts: at most 10 major and 5 minor ticks by default; step sizes other than 0.
    static Shared::Diagrams::Specification::AxisDivisionSpecification
    convertDivision(const QJsonValue &value);
};

} // namespace Converter
