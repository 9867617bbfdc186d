#pragma once

// What the tests of the analysis pages share: the orientation of a page element and the
// screenshots in the binary's output folder.
#include "../../../PellwickTestSupport.h"

#include <Shared/Layout/LayoutInstanceElement.h>
#include <Shared/Layout/LayoutSpecificationElement.h>
#include <Shared/Layout/Orientation.h>

#include <Testing/Screenshot.h>

#include <QDir>
#include <QWidget>

namespace AnalysisPageTests {

// The element placed on a page of the analysis application, for the analysis instance.
inline Shared::Layout::Orientation PageOrientation(const QString &identifier,
                                                   const QString &instance = QString())
{
    return Shared::Layout::Orientation(
        QStringLiteral("DACAnalysis"), nullptr, QString(), identifier,
        Shared::Layout::LayoutSpecificationElement(),
        Shared::Layout::LayoutInstanceElement(QStringLiteral("element"), QString(), QJsonObject()),
        instance);
}

inline void Screenshot(QWidget &widget, const QString &fileName)
{
    EXPECT_TRUE(
        Testing::SaveScreenshot(widget, QStringLiteral("PellwickAnalysisPageTests"), fileName));
}

} // namespace AnalysisPageTests
