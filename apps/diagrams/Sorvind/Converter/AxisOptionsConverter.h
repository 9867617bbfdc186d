#pragma once

#include "Converter/Converter.h"

#include <Shared/Diagrams/Specification/AxisOptionsSpecification.h>

#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

#include <memory>

namespace Converter {

// The "options" of an axis: each member by its rule, "formatting" also under
// "extended_formatting".
class AxisOptionsConverter : public Converter
{
public:
    AxisOptionsConverter();

    // options holds a QJsonDocument of the options object. Never null.
    std::shared_ptr<Shared::Diagrams::Specification::AxisOptionsSpecification>
    convert(const QVariant &options) const;
    QMap<QString, QVariant> convertOptions(const QJsonObject &options) const;

    static QVariant convertRangeOption(const QJsonValue &value);
    static QVariant convertSymmetryOption(const QJsonValue &value);
    static QVariant convertFormatting(const QJsonValue &value);
};

} // namespace Converter
