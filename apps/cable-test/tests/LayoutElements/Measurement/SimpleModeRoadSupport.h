#pragma once

// What the simple mode's road cases share: the element made through the module's layout export,
// and the frames the fake test set received.
#include "../../Measurement/MeasurementRoad.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Layout/LayoutElementsFactory.h>
#include <Shared/Layout/Orientation.h>

#include <Testing/Helpers.h>

#include <QJsonObject>
#include <QLibrary>

#include <gtest/gtest.h>

namespace SimpleModeRoadSupport {

// Releases the modules while the framework core still runs; registered after the core's own
// environment, so torn down first.
class RoadReleaseEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { MeasurementRoadSupport::ReleaseRoad(); }
};

constexpr quint16 cHighVoltageOnBit = 0x20;
constexpr quint8 cCustomCommand = 0xF0;
constexpr char cSwitchOffCommand = 0x06;
constexpr quint8 cStartStopMeasurement = 0x10;

// The element (the simple mode unless named) as the main program makes it: through the
// module's layout-element export into a factory of the test.
inline Shared::Layout::QWidgetPtr
MakeSimpleMode(const Shared::Layout::LayoutElementsFactoryPtr &factory, const QString &serial,
               const QString &deviceMode,
               const QString &element = QStringLiteral("DacSimpleMeasurementMode"))
{
    QLibrary module(Testing::BuildPath(QStringLiteral("lib/plugins/libPellwick.so")));
    const auto registerElements = reinterpret_cast<Shared::Layout::RegisterLayoutElementsFunction>(
        module.resolve("registerLayoutElements"));
    if (!registerElements || registerElements(factory) == 0)
        return nullptr;
    return factory->createProduct(
        element, MeasurementRoadSupport::Road().context(),
        Shared::Layout::Orientation(
            QStringLiteral("DAC"), nullptr, QString(), element,
            Shared::Layout::LayoutSpecificationElement(),
            Shared::Layout::LayoutInstanceElement(
                QStringLiteral("element"), QString(),
                QJsonObject{{"serial_number", serial}, {"device_mode", deviceMode}}),
            QString()));
}

// The received frames of the code whose payload begins with the byte.
inline int FramesOf(const Testing::FakeTestSet &testSet, quint8 code, char first)
{
    int count = 0;
    for (const auto &frame : testSet.receivedFrames())
        count += frame.functionCode == code && frame.payload.startsWith(first) ? 1 : 0;
    return count;
}

inline int SwitchOffFrames(const Testing::FakeTestSet &testSet)
{
    return FramesOf(testSet, cCustomCommand, cSwitchOffCommand);
}

inline int StopFrames(const Testing::FakeTestSet &testSet)
{
    return FramesOf(testSet, cStartStopMeasurement, 0x00);
}

} // namespace SimpleModeRoadSupport
