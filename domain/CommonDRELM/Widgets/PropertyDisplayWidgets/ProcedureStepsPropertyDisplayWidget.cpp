/*
 * Chooses the unit converter of a step list from the text of a neighbouring type property, at
 * construction and again each time that property is reported as changed. Both ways go through
 * ConverterForType(), so the first unit and later ones follow the same rule.
 */
#include "CommonDRELM/Widgets/PropertyDisplayWidgets/ProcedureStepsPropertyDisplayWidget.h"

#include <CommonDRELM/DAC/DacEnumerations.h>

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/Conversion/PercentageValueConverter.h>

#include <QCoreApplication>
#include <QLocale>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

namespace {

// Handed to the converters as a function rather than called here. An application without the
// property yields a default-constructed QLocale.
QLocale ProcedureStepsLanguage()
{
    return qApp->property("current_language").value<QLocale>();
}

} // namespace

// The base is built before the members, so its converter comes from the reader parameter; m_reader
// is kept for later type changes.
ProcedureStepsPropertyDisplayWidget::ProcedureStepsPropertyDisplayWidget(
    const DataEntryProperty &steps, const DataEntryProperty &type, const bool &readOnly,
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, QWidget *parent)
    : FormattedListPropertyDisplayWidget(
          steps, readOnly, ConverterForType(type.getValue().toString(), reader), parent)
    , m_typePropertyName(type.getName())
    , m_reader(reader)
{}

ProcedureStepsPropertyDisplayWidget::~ProcedureStepsPropertyDisplayWidget() = default;

ProcedureStepsPropertyDisplayWidget::ConverterPtr
ProcedureStepsPropertyDisplayWidget::ConverterForType(
    const QString &type, const Shared::GuiContexts::ReaderInterface::ConstPtr &reader)
{
    const DAC::DacProcedureType kind = DAC::utils::ConvertStringToDacProcedureType(type);
    if (kind == DAC::RelativeVoltageLevel)
        return std::make_shared<Utilities::Conversion::PercentageValueConverter>(
            ProcedureStepsLanguage);
    // Of the remaining types only AbsoluteVoltageLevel takes the high voltage conversion; any
    // other one gets the plain numeric conversion.
    auto converter = std::make_shared<Utilities::Conversion::NamedConverter>(
        reader,
        kind == DAC::AbsoluteVoltageLevel ? QStringLiteral("DrelmHighVoltageConversion")
                                          : QStringLiteral("NumericValueConversion"),
        ProcedureStepsLanguage, qMakePair(QStringLiteral("bestFit"), QVariant()),
        std::function<void()>());
    converter->setParsingOption(QStringLiteral("allowValueAndPrefixOnly"));
    converter->setParsingOption(QStringLiteral("allowValueOnly"));
    return converter;
}

void ProcedureStepsPropertyDisplayWidget::handlePropertyInContextChanged(
    const QString &propertyName, const QVariant &newValue)
{
    // Changes of other properties arrive here too and must leave the converter alone.
    if (propertyName == m_typePropertyName)
        setConverter(ConverterForType(newValue.toString(), m_reader));
}

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
