#pragma once

// What the debug element cases share beyond the element fixture: their own output folder, the
// diagram module with the module's compiled-in diagrams, and the test's layout file made into a
// page of elements for one device.
#include "../ElementTestSupport.h"

#include <QPixmap>

class QLabel;

namespace PellwickDebugViewTests {

using PellwickElementTests::AppConfig;
using PellwickElementTests::Child;
using PellwickElementTests::ConnectedDevice;
using PellwickElementTests::Context;
using PellwickElementTests::ElementContext;
using PellwickElementTests::ElementOrientation;
using PellwickElementTests::ModulesPath;
using PellwickElementTests::Read;
using PellwickElementTests::ShownElement;
using PellwickElementTests::Write;

// Saves the widget as test-output/PellwickDebugViewTests/<name>.png.
void DebugScreenshot(QWidget &widget, const QString &name);

// The diagram module loaded once on the element context, reading the diagram files compiled
// into the cable-test module; false when it could not be loaded.
bool DiagramModuleLoaded();

// The layout file of the cases as one page: a grid of cells, each holding the element the
// layout places there, made by the module's factory for the device.
std::unique_ptr<QWidget> DebugLayoutPage(const QString &serial);

// Whether the label shows the picture of the resource.
bool ShowsIcon(const QLabel &label, const QString &resource);

} // namespace PellwickDebugViewTests
