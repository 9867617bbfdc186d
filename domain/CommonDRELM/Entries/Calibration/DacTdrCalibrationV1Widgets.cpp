#include "CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h"

#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/FormattedPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/StringPropertyDisplayWidget.h>

#include <QObject>

namespace CommonDRELM::Entries::Calibration {
namespace {

namespace TdrCalibrationWidgetNames = CalibrationPropertyNames::Tdr;

} // namespace

DataEntryDisplayWidget *DacTdrCalibrationV1::CreateEntryDisplayWidget(
    const ReaderPtr &reader, const DataEntryConstPtr &entry, const QString &, QWidget *parent)
{
    return DataEntry::CreateEntryDisplayWidget(
        reader, entry, parent, [] { return QObject::tr("DacTdrCalibration"); }, {}, {});
}

DataEntryPropertyDisplayWidget *DacTdrCalibrationV1::CreatePropertyDisplayWidget(
    const ReaderPtr &reader, const DataEntryConstPtr &entry, const QString &,
    const QString &propertyName, const bool &readOnly, QWidget *parent)
{
    if (!entry || !entry->getPropertyNames().contains(propertyName) ||
        propertyName == TdrCalibrationWidgetNames::CalibrationData.name())
        return nullptr;
    const DataEntryProperty property = entry->getProperty(propertyName);
    if (propertyName == TdrCalibrationWidgetNames::SampleRate.name())
        return new Widgets::PropertyDisplayWidgets::FormattedPropertyDisplayWidget(
            property, readOnly, reader, QStringLiteral("DrelmSampleRateConversion"), parent, false);
    property.setValue(DacTdrCalibrationV1::FormatProperty(entry, propertyName));
    return new Widgets::PropertyDisplayWidgets::StringPropertyDisplayWidget(property, readOnly,
                                                                            parent, false);
}

} // namespace CommonDRELM::Entries::Calibration
