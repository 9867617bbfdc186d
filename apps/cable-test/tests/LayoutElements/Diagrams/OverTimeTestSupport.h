#pragma once

// What the over-time live-view cases share: the step-type cases' device on the fake test set, its
// context given the application's unit specifications and the diagram module (reading the module's
// compiled-in diagrams, with the module's curve providers), devices scripted by the test below
// the same context, and elements made by the module's layout-element factory, shown and
// photographed.
#include "../../Measurement/StepTypes/StepTypeTestSupport.h"

#include <Shared/Layout/LayoutElementWidget.h>

#include <QJsonObject>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class QwtPlot;
class QwtPlotCurve;

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}

namespace PellwickOverTimeTests {

using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;
using PellwickStepTypeTests::Device;
using PellwickStepTypeTests::Read;
using PellwickStepTypeTests::Write;

// The context of every element of the cases; null (with a failure) when the device, the unit
// specifications or the diagram module could not be set up.
Shared::GuiContexts::ReaderInterface::ConstPtr LiveViewContext();
// <modules>/dac/devices/<serial> followed by the elements.
QString DevicePath(const QString &serial, const QStringList &elements = {});

// A case on a device that the test scripts below the live views' context, its serial made
// unique from the prefix.
class LiveViewCase : public PellwickStepTypeTests::StepTypeCase
{
protected:
    explicit LiveViewCase(const char *prefix) : m_prefix(prefix) {}
    void SetUp() override;

    QString serial;

private:
    const char *m_prefix;
};

// The element the module's factory makes for the id with the layout options, shown at the size;
// null (with a failure) when none was made or it is not of the type.
template<typename Element>
std::unique_ptr<Element> MakeElement(const QString &id, const QJsonObject &options,
                                     const QSize &size = QSize(640, 400));
std::unique_ptr<QWidget> MakeElementWidget(const QString &id, const QJsonObject &options,
                                           const QSize &size);

template<typename Element>
std::unique_ptr<Element> MakeElement(const QString &id, const QJsonObject &options,
                                     const QSize &size)
{
    std::unique_ptr<QWidget> made = MakeElementWidget(id, options, size);
    auto *typed = qobject_cast<Element *>(made.get());
    EXPECT_TRUE(typed) << id.toStdString();
    if (!typed)
        return nullptr;
    made.release();
    return std::unique_ptr<Element>(typed);
}

// The plots placed into the layout of that name below the widget, in layout order.
QList<QwtPlot *> PlotsIn(const QWidget &widget, const QString &layoutName);
// The curves of the plot, in attach order.
QList<QwtPlotCurve *> CurvesOf(const QwtPlot &plot);
// The y values of the curve's samples.
QVector<double> YValues(const QwtPlotCurve &curve);

// The entry of the class and name, made (volatile) when missing.
template<typename Entry> EntryPtr EntryNamed(const QString &name);
EntryPtr EntryNamed(const QString &classification, const QString &detail, const QString &name);
template<typename Entry> EntryPtr EntryNamed(const QString &name)
{
    return EntryNamed(Entry::Category(),
                      QStringLiteral("%1_%2").arg(Entry::Category(), Entry::Version()), name);
}
// Appends the parsed value now; its uuid.
QString AppendValue(const EntryPtr &entry, const QVariant &value);
// The parsed value of the entry's newest element; invalid without one.
QVariant NewestValue(const EntryPtr &entry);

// Whether the object is gone once the deferred deletions ran (the cases run outside an event
// loop, where deleteLater waits for one).
bool DeletedLater(const QPointer<QObject> &object);

// Saves the widget as test-output/PellwickOverTimeTests/<name>.png.
void LiveViewScreenshot(QWidget &widget, const QString &name);

} // namespace PellwickOverTimeTests
