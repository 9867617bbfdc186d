#pragma once

// Constant tables of the test data: time-data categories and the readers of their test
// references, the catalogue types a measurement storage copies, the analysis layout templates by
// measure mode and the converters of analysis overwrite values. Built when the module loads.
#include <QHash>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
}

namespace Analysis {

using TimeDataTestReferenceReader = std::function<QString(
    const std::shared_ptr<const Bramlet::AppData::Interfaces::DataElementInterface> &)>;
using OverwriteValueConverter = std::function<QVariant(QVariant)>;

// The classifications of the detailed and overview VLF voltage and leakage current over time.
extern const QStringList TimeDataCategories;
// Per time-data classification: the "TestRef" of an element.
extern const QHash<QString, TimeDataTestReferenceReader> TimeDataTestReferenceReaders;
// The catalogue types whose selection a new measurement storage must copy, and may copy.
extern const QStringList RequiredCatalogTypes;
extern const QStringList OptionalCatalogTypes;
// Measure mode (device mode) -> resource path of its analysis layout template.
extern const QMap<int, QString> AnalysisLayoutTemplates;
// (type of the stored value, wanted type) -> conversion; an invalid result means "not converted".
extern const QMap<QPair<int, int>, OverwriteValueConverter> AnalysisOverwriteValueConverters;

} // namespace Analysis
