#pragma once

#include <Shared/GuiContexts/ReaderInterface.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <QCoreApplication>
#include <QLocale>

#include <memory>

namespace Measurement::StepTypes::utils {

// A converter of the step types: best-fit output in the language the application shows.
inline std::shared_ptr<Utilities::Conversion::NamedConverter>
MakeStepConverter(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                  const QString &converterName)
{
    return std::make_shared<Utilities::Conversion::NamedConverter>(
        context, converterName,
        [] { return QCoreApplication::instance()->property("current_language").toLocale(); },
        qMakePair(QStringLiteral("bestFit"), QVariant()), nullptr);
}

// The text of a value given with its prefix, in the converter's input prefix.
inline QString ConvertWithPrefix(const Utilities::Conversion::NamedConverter &converter,
                                 const double &value,
                                 const Shared::Conversion::UnitConversion::SiPrefix &prefix)
{
    const auto inputPrefix = converter.getSpecification().getUnitSpecification().getInputPrefix();
    const double converted = inputPrefix == prefix
                                 ? value
                                 : Shared::Conversion::UnitConversion::ConvertValueToTargetPrefix(
                                       value, prefix, inputPrefix);
    return converter.convertValue(converted);
}

} // namespace Measurement::StepTypes::utils
