#include "CommonDRELM/Widgets/EntryWidgets/DacTdrCalibrationEntryWidgets.h"

#include <CommonDRELM/DataEntryRegisterFactory.h>
#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/FormattedPropertyDisplayWidget.h>
#include <CommonDRELM/Widgets/PropertyDisplayWidgets/StringPropertyDisplayWidget.h>

#include <QObject>

namespace CommonDRELM::Widgets::EntryWidgets {
namespace {

using Entries::Calibration::DacTdrCalibrationV1;
namespace TdrCalibrationNames = Entries::Calibration::CalibrationPropertyNames::Tdr;

[[maybe_unused]] const DataEntryRegisterSelfRegistration<DacTdrCalibrationV1,
                                                         DacTdrCalibrationEntryWidgets>
    DacTdrCalibrationEntryWidgetsRegistration;

} // namespace

DataEntryDisplayWidget *DacTdrCalibrationEntryWidgets::CreateEntryDisplayWidget(
    const ReaderPtr &reader, const DataEntryConstPtr &entry, const QString &, QWidget *parent)
{
    return DataEntry::CreateEntryDisplayWidget(
        reader, entry, parent, [] { return QObject::tr("DacTdrCalibration"); }, {}, {});
}

DataEntryPropertyDisplayWidget *DacTdrCalibrationEntryWidgets::CreatePropertyDisplayWidget(
    const ReaderPtr &reader, const DataEntryConstPtr &entry, const QString &,
    const QString &propertyName, const bool &readOnly, QWidget *parent)
{
    if (!entry || !entry->getPropertyNames().contains(propertyName) ||
        propertyName == TdrCalibrationNames::CalibrationData.name())
        return nullptr;
    const DataEntryProperty property = entry->getProperty(propertyName);
    if (propertyName == TdrCalibrationNames::SampleRate.name())
        return new PropertyDisplayWidgets::FormattedPropertyDisplayWidget(
            property, readOnly, reader, QStringLiteral("DrelmSampleRateConversion"), parent, false);
    property.setValue(DacTdrCalibrationV1::FormatProperty(entry, propertyName));
    return new PropertyDisplayWidgets::StringPropertyDisplayWidget(property, readOnly, parent,
                                                                   false);
}

DataEntryPropertyQueryWidget *DacTdrCalibrationEntryWidgets::CreateQueryWidget(
    const ReaderPtr &reader, const DataEntryConstPtr &entry, const QString &classification,
    const QString &name, const QStringList &path, QWidget *parent)
{
    return DataEntry::CreateQueryWidget(reader, entry, classification, name, path, parent);
}

} // namespace CommonDRELM::Widgets::EntryWidgets
