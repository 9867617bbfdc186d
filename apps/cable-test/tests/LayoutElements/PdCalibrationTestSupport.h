#pragma once

// What the PD calibration cases share: the element cases' context with the application's unit
// specifications, the diagram module loaded on it with the module's diagram files and curve
// providers, live calibrations appended as the calibration evaluation appends them, and the
// screenshots of this binary.
#include "ElementTestSupport.h"

#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>

#include <QVector>

class QwtPlotMarker;

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}

namespace PellwickPdCalibrationTests {

using PellwickElementTests::AppConfig;
using PellwickElementTests::Child;
using PellwickElementTests::Context;
using PellwickElementTests::ElementContext;
using PellwickElementTests::ElementOrientation;
using PellwickElementTests::ModulesPath;
using PellwickElementTests::Read;
using PellwickElementTests::Write;
using PdCalibrationRecord = CommonDRELM::Entries::Calibration::DacPdCalibrationV1;
using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;
using RepositoryPtr = Shared::Diagrams::Interfaces::DiagramRepositoryInterfaceConstPtr;

// The application's unit specifications on the element context, numbers in the C locale.
void UseApplicationConversions();
// The diagram module's repository on the element context, holding the module's diagram files
// and serving its curve providers; null (with a failure) when the module could not be loaded.
RepositoryPtr DiagramRepository();

// A calibration as the evaluation writes it; an invalid maximum leaves the property out.
PdCalibrationRecord PdCalibration(const QVariant &saturation, const QString &status,
                                  const QVariant &absoluteMaximum,
                                  const QVector<double> &peakValues,
                                  const QString &inputLevel = QStringLiteral("100.0 pC"));
// The device's live (or stored) calibration entry, made as the evaluation step makes it.
EntryPtr LiveEntry(const QString &device);
EntryPtr StoredEntry(const QString &device);
// Appends and returns once stored; the new element's uuid.
QString AppendValue(const EntryPtr &entry, const QVariant &value);
// The values of the entry's elements (active and inactive), oldest first.
QList<QVariant> ElementValues(const EntryPtr &entry);

// The first marker of the plot drawn with the pen colour; null when there is none.
QwtPlotMarker *MarkerOfColour(QWidget &diagramOwner, const QColor &colour);

// Saves the widget as test-output/PellwickPdCalibrationTests/<name>.png.
void Screenshot(QWidget &widget, const QString &name);

} // namespace PellwickPdCalibrationTests
