#pragma once

// What the manual measurement screens' cases share: the simple-mode cases' scripted device side
// with the simple mode switched off, the element made by its layout id and shown, its widgets by
// name, the progress of the procedure and screenshots.
#include "SimpleModeTestSupport.h"

#include <Shared/Layout/Orientation.h>

#include <QString>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QTimer;

namespace PellwickAdvancedModeTests {

using PellwickSimpleModeTests::BoxScript;
using PellwickSimpleModeTests::Compact;
using PellwickSimpleModeTests::Holds;
using PellwickSimpleModeTests::Navigation;
using PellwickSimpleModeTests::Read;
using PellwickSimpleModeTests::Write;

// Progress of the procedure handler with the three voltage texts.
QString StepProgress(int currentShot, int shots, const QString &current = QStringLiteral("10 kV"),
                     const QString &next = QStringLiteral("12 kV"),
                     const QString &previous = QStringLiteral("8 kV"));

class ManualScreenCase : public PellwickSimpleModeTests::SimpleModeCase
{
protected:
    void SetUp() override;
    void TearDown() override;

    Shared::Layout::Orientation orientation(const QString &id, const QString &deviceMode) const;
    // The element of the layout id, made as the module's factory makes it, shown; true once its
    // interface is built.
    bool show(const QString &id, const QString &deviceMode = QStringLiteral("dac_mode"));
    template<typename Widget> Widget *find(const QString &name) const
    {
        Widget *found = shown ? shown->findChild<Widget *>(name) : nullptr;
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    QAbstractButton *button(const QString &name) const;
    // Waits until the element's status refresh has run the count of further times.
    bool waitTicks(int count);
    // The sequence status as the result handler publishes it; true once the test button follows.
    bool setRunning(bool running);
    bool setProgress(const QString &progress);
    // Begin Test answered with the button on the calibrator warning, then the later steps.
    bool clickBeginTest(const QString &answer, const QList<BoxScript::Step> &later = {});
    void screenshot(const QString &name) const;

    std::unique_ptr<QWidget> shown;
};

} // namespace PellwickAdvancedModeTests
