#pragma once

// What the tests of the analysis pages share: the orientation of a page element and the
// screenshots in the binary's output folder.
#include "../../../PellwickTestSupport.h"

#include <Shared/Layout/LayoutInstanceElement.h>
#include <Shared/Layout/LayoutSpecificationElement.h>
#include <Shared/Layout/Orientation.h>

#include <Testing/Screenshot.h>

#include <QAbstractButton>
#include <QDir>
#include <QTest>
#include <QWidget>

#include <functional>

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

// Clicks "Parent folder" from the folder up to the root of the file system, where the view
// shows the computer level and the button stays disabled; root() is the view's root folder.
inline void ClimbToTheComputerLevel(QAbstractButton *up, const QString &from,
                                    const std::function<QString()> &root)
{
    QDir expected(from);
    while (expected.cdUp()) {
        ASSERT_TRUE(up->isEnabled()) << qPrintable(root());
        QTest::mouseClick(up, Qt::LeftButton);
        EXPECT_EQ(root(), expected.absolutePath());
    }
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(root(), QStringLiteral("/"));
    EXPECT_FALSE(up->isEnabled());
}

} // namespace AnalysisPageTests
