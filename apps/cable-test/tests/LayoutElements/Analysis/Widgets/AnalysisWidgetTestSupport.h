#pragma once

// The analysis widgets, the test procedure overview and the VLF diagram on opened tests of real
// SQLite measurement files, with the diagram module where they draw diagrams.
#include "../AnalysisLayoutTestSupport.h"

#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <CommonDRELM/Entries/Cable/CableJointV1.h>

#include <DacUtils/SeriesDataProviderRegistration.h>

#include <QWidget>

namespace AnalysisWidgetTests {

using AnalysisLayoutTests::AnalysisLayoutTest;
using AnalysisLayoutTests::CableV1;
using AnalysisLayoutTests::ShotV1;
using CommonDRELM::Entries::Cable::CableCoreV1;
using CommonDRELM::Entries::Cable::CableJointV1;
using PellwickTests::cWaitMilliseconds;

// A core of the name with one joint per offset, in list order.
inline CableCoreV1 Core(const QString &name, const QList<double> &offsets)
{
    CableCoreV1 core = AnalysisTests::CableWithJoints(0.0, {offsets})
                           .get(QStringLiteral("Cores"))
                           .value<QList<CableCoreV1>>()
                           .first();
    core.set(QStringLiteral("Name"), name);
    return core;
}

inline QList<double> JointOffsets(const CableCoreV1 &core)
{
    QList<double> offsets;
    for (const CableJointV1 &joint :
         core.get(QStringLiteral("Joints")).value<QList<CableJointV1>>())
        offsets << joint.get(QStringLiteral("Offset")).toDouble();
    return offsets;
}

// The test cable of the length with the cores.
inline CableV1 CableWithCores(const double length, const QList<CableCoreV1> &cores)
{
    CableV1 cable = AnalysisLayoutTests::TestCable(length, 3);
    cable.set(QStringLiteral("Cores"), QVariant::fromValue(cores));
    return cable;
}

class AnalysisWidgetTest : public AnalysisLayoutTest
{
protected:
    static void widgetScreenshot(QWidget &widget, const QString &fileName)
    {
        screenshot(widget, fileName, QStringLiteral("PellwickAnalysisWidgetTests"));
    }
};

} // namespace AnalysisWidgetTests
