#pragma once

// What the TDR screen cases share: a GUI context whose modules are the element cases' (so the
// device protocol module and the fake test sets are the same) with a settings and a diagram
// context of its own on which the diagram module is loaded, the device's TDR attributes, TDR
// calibrations appended as the calibration analysis publishes them, and a catalogue with one
// cable and a TDR entry selected for a device.
#include "ElementTestSupport.h"

#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>

#include <QString>
#include <QVector>

#include <memory>

namespace PellwickTdrScreenTests {

using PellwickElementTests::Child;
using PellwickElementTests::ConnectedDevice;
using PellwickElementTests::Context;
using PellwickElementTests::ModulesPath;
using PellwickElementTests::Read;
using PellwickElementTests::Write;
using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;

// The cases' context, with the unit conversions and the diagram module loaded once.
Context TdrContext();
bool DiagramModuleLoaded();

QString DevicePath(const QString &serial, const QStringList &elements);
// The same below the modules context of the given context.
QString DevicePathIn(const Context &context, const QString &serial, const QStringList &elements);
QString TdrPath(const QString &serial, const QString &name);
// <modules>/diagrams/instances/DrelmDacTdrDiagram/<serial>/axes/top/<limit>.
QString TopAxisPath(const QString &serial, const QString &limit);

// The device's TDR attributes as the device object creates them, velocity and distance as
// given; for a serial without device object.
void PublishTdrAttributes(const QString &serial, double velocity, qint64 distance);

// A calibration as the analysis publishes it: the peaks' start and peak samples, the trace.
struct TdrPeaks
{
    quint64 signalStart = 100;
    quint64 signalPeak = 100;
    quint64 reflectionStart = 1100;
    quint64 reflectionPeak = 1150;
};
CommonDRELM::Entries::Calibration::DacTdrCalibrationV1 TdrCalibration(const TdrPeaks &peaks,
                                                                      const QVector<qint16> &trace,
                                                                      double sampleRate,
                                                                      double saturation);
// The device's calibration entry (volatile, by the serial) and an element appended to it.
EntryPtr DeviceTdrEntry(const QString &serial);
QString AppendCalibration(const QString &serial,
                          const CommonDRELM::Entries::Calibration::DacTdrCalibrationV1 &calibration,
                          quint64 timestamp = 0);

// A cable entry with one cable and a TDR entry of the catalogue, selected for the device.
struct Catalogue
{
    EntryPtr cables;
    EntryPtr tdr;
    QString cable;

    static Catalogue Select(const QString &serial, double length, double velocity,
                            const Context &context = TdrContext());
    CommonDRELM::Entries::Cable::CableV1 storedCable() const;
};

// The element as the layout makes it on the cases' context: shown, its interface built once.
template<typename Element>
std::unique_ptr<Element> ShownElement(const QString &identifier, const QString &serial)
{
    auto element = std::make_unique<Element>(
        TdrContext(), PellwickElementTests::ElementOrientation(identifier, serial));
    element->resize(element->sizeHint().expandedTo(QSize(480, 160)));
    element->show();
    EXPECT_TRUE(Testing::WaitUntil([&] { return element->isUiInitialized(); }));
    return element;
}

// Saves the widget as test-output/PellwickTdrScreenTests/<name>.png.
void Screenshot(QWidget &widget, const QString &name);

} // namespace PellwickTdrScreenTests
