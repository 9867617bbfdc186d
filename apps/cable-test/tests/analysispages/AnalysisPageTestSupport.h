#pragma once

// What the tests of the analysis pages share: the orientation of a page element and the
// screenshots in the binary's output folder.
#include "../PellwickTestSupport.h"

#include <Shared/Layout/LayoutInstanceElement.h>
#include <Shared/Layout/LayoutSpecificationElement.h>
#include <Shared/Layout/Orientation.h>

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
    const QString folder =
        Testing::BuildPath(QStringLiteral("test-output/PellwickAnalysisPageTests"));
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(folder + QLatin1Char('/') + fileName + ".png"));
}

} // namespace AnalysisPageTests
