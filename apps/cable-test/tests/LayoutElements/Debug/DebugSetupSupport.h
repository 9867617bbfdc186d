#pragma once

// What the debug element cases share: the element fixture (test sets on 127.0.0.1 connected
// through the device protocol module), responses stored as the protocol module stores them,
// the frames a set received, and the test page that places the elements from a layout file.
#include "../ElementTestSupport.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>

#include <memory>

namespace PellwickDebugSetupTests {

using PellwickElementTests::AppConfig;
using PellwickElementTests::Child;
using PellwickElementTests::ConnectedDevice;
using PellwickElementTests::ElementContext;
using PellwickElementTests::ElementOrientation;
using PellwickElementTests::ModulesPath;
using PellwickElementTests::Read;
using PellwickElementTests::ShownElement;
using PellwickElementTests::Write;

constexpr int cDebugWaitMs = 10000;

// The unit conversions of the suite on the cases' context and the C locale as the language.
void LoadConversions();

// <connection>/protocol/<message> of the device.
QString MessagePath(const ConnectedDevice &device, const QString &message);
// Stores the response in the message's attribute as the device protocol module does.
bool StoreResponse(const QString &messagePath, const QJsonObject &response);

// The payloads of the frames with the code that the set received after its first `from` frames.
QList<QByteArray> PayloadsSince(const Testing::FakeTestSet &set, int from, quint8 code);

// The test page: each position of the layout file holds the element that the module's factory
// makes for it on the device, in the grid of the file.
std::unique_ptr<QWidget> DebugSetupPage(const QString &serial, const QSize &size);

// Saves the widget as test-output/PellwickDebugSetupTests/<name>.png.
void Screenshot(QWidget &widget, const QString &name);

} // namespace PellwickDebugSetupTests
