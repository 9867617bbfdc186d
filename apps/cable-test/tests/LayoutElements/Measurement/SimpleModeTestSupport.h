#pragma once

// What the simple-mode cases share: a device side scripted by the test in real repositories
// (attributes of one device, its DAC-result and shot entries, catalogue entries), the element
// made and shown as the layout makes it, and message boxes answered step by step.
#include "BoxScript.h"

#include <LayoutElements/Measurement/DacSimpleMeasurementMode.h>

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include <functional>
#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}

namespace PellwickSimpleModeTests {

using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;
using Element = LayoutElements::Measurement::DacSimpleMeasurementMode;

// The context of the cases' elements (unit specifications loaded).
Shared::GuiContexts::ReaderInterface::ConstPtr CaseContext();
QString ModulesPath(const QStringList &elements);
QVariant Read(const QString &path);
// Creates the attribute when it is missing; returns once the value is stored.
bool Write(const QString &path, const QVariant &value);
// Waits, bounded, until the attribute holds the value (compared as the value's type): writes
// made with an early update point may land after the caller went on.
bool Holds(const QString &path, const QVariant &value);
QString Compact(const QJsonObject &object);
// The seconds of "Time to next shot: %1 s"; -1 for another text.
double SecondsToNextShot(const QLabel &label);
// Appends the parsed value to the entry; its uuid.
QString AppendElement(const EntryPtr &entry, const QVariant &value);
QString Navigation(const QString &command);
// Progress of the procedure handler: 1-based current shot of the count, with voltage texts.
QString Progress(int currentShot, int shots, const QString &current = QStringLiteral("10 kV"),
                 const QString &next = QStringLiteral("12 kV"));

using SimpleModeBoxes::BoxScript;
using SimpleModeBoxes::ButtonTexts;

// One device scripted by the test, with the element for it.
class SimpleModeCase : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString device(const QStringList &elements) const;
    QString request(const QString &name) const { return device({"request", name}); }
    QString response(const QStringList &elements) const;
    QString connection(const QString &message) const;
    QString module(const QString &name) const;

    // Made, given the options, shown; true once its interface is built and, when asked, it is
    // active (its first reset arrived).
    bool showElement(const QString &deviceMode = QStringLiteral("dac_mode"),
                     const std::function<void(Element &)> &prepare = {}, bool active = true);
    template<typename Widget> Widget *child(const QString &name) const
    {
        Widget *found = element->findChild<Widget *>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    void setHighVoltage(bool on);
    // Begin Test with "OK" (single core: no phase box); true once the first shot is requested.
    bool beginTest(const QList<BoxScript::Step> &afterWarning = {});
    // The sequence status as the result handler publishes it.
    bool setSequenceStatus(const QString &status);
    // Resets the requests the cycle writes to sentinels.
    void clearRequests();
    // A shot of the saturation (percent of full scale) in the shot entry and its DAC result
    // in the result entry, with the attenuator index the device reports.
    void deliverShot(double saturationPercent, int reportedAttenuator);
    // The catalogue's current cable and procedure of the device.
    void selectCable(const QVariant &u0, int topologyId, const QStringList &coreNames);
    void selectProcedure(const QString &type, const QVector<double> &steps);
    // The last published split of the key ("total", "finished", "current").
    QVector<double> published(const QString &key) const;

    QString serial;
    EntryPtr results;
    EntryPtr shots;
    std::unique_ptr<Element> element;
};

} // namespace PellwickSimpleModeTests
