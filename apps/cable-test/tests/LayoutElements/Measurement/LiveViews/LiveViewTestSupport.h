#pragma once

// What the live-view cases share: the analysis cases' context with the diagram module and the
// module's series providers, and one device scripted by the test in the real repositories (its
// attributes, its DAC-result and shot entries, the tests of the measurement file), with the
// elements made and shown for it as the layout makes them.
#include "../../Analysis/AnalysisLayoutTestSupport.h"

#include <DacUtils/SeriesDataProviderRegistration.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Shared/Diagrams/DiagramEnumerations.h>

#include <Utilities/Diagrams/SeriesDataProvider/SeriesDataProviderRepositoryMonitor.h>

#include <Testing/Screenshot.h>
#include <Testing/SyntheticShots.h>

#include <qwt_plot.h>
#include <qwt_plot_item.h>

#include <QLayout>
#include <QPointer>
#include <QtMath>

namespace LiveViewTests {

// Runs the deferred deletions and tells whether the guarded object went.
inline bool Released(const QPointer<QWidget> &widget)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return widget.isNull();
}

using AnalysisLayoutTests::AppData;
using AnalysisLayoutTests::EntryPtr;
using AnalysisLayoutTests::TestCable;
using CommonDRELM::Entries::Test::DacResultV1;
using CommonDRELM::Entries::Test::ShotV1;
using CommonDRELM::Entries::Test::ShotV1Ptr;
using CommonDRELM::Entries::Test::TestV1;
using PellwickTests::AppConfig;
using PellwickTests::cWaitMilliseconds;

// A volatile entry of the entry class, found or made.
template<typename Entry> EntryPtr LiveEntry(const QString &name)
{
    return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        Entry::Category(), Bramlet::AppData::Custom,
        QStringLiteral("%1_%2").arg(Entry::Category(), Entry::Version()), name, QString(),
        Bramlet::AppData::Volatile, 0);
}

// The value as the measurement side stores it: results as DacResultV1Ptr, other entries as
// CommonDRELM::DataEntryPtr.
inline QString AppendLiveElement(const EntryPtr &entry, const QVariant &value)
{
    return entry ? entry->getManipulationInterface()->appendDataElement(
                       quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
                       value, Bramlet::Notification::PostCreate)
                 : QString();
}

// The plot items of the diagram widget in the layout, on the y axis; none while there is none.
inline QList<QwtPlotItem *> PlotItemsIn(const QLayout *layout, const int yAxis)
{
    QWidget *diagram = layout && layout->count() > 0 ? layout->itemAt(0)->widget() : nullptr;
    auto *plot = diagram ? diagram->findChild<QwtPlot *>() : nullptr;
    QList<QwtPlotItem *> items;
    if (!plot)
        return items;
    for (QwtPlotItem *item : plot->itemList())
        if ((item->rtti() == Shared::Diagrams::CurvePlotType ||
             item->rtti() == Shared::Diagrams::VerticalBarPlotType) &&
            item->yAxis() == yAxis)
            items << item;
    return items;
}

class LiveViewCase : public AnalysisLayoutTests::AnalysisLayoutTest
{
protected:
    void SetUp() override
    {
        AnalysisLayoutTest::SetUp();
        if (HasFatalFailure())
            return;
        serial = Testing::UniqueName(QStringLiteral("DAC-LIVE"));
        results = LiveEntry<DacResultV1>(serial);
        shots = LiveEntry<ShotV1>(serial + QStringLiteral("_shots"));
        tests = LiveEntry<TestV1>(QStringLiteral("drelm"));
        ASSERT_TRUE(results && shots && tests);
        write(device({"catalog", "shot", "entry"}), shots->getUuid());
        write(device({"catalog", "test", "current"}), QString());
        write(device({"response", "start_acquisition"}), false);
        write(device({"selected_dac_shot_uuid"}), QString());
        write(modulesPath({"dac", "measurement", "current_measurment_simple_mode"}), true);
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const EntryPtr &entry : {results, shots})
            if (entry)
                AppData()->getDataEntryInterface()->removeDataEntry(entry->getUuid());
        providerMonitor.reset();
        AnalysisLayoutTest::TearDown();
    }

    QString device(const QStringList &elements) const
    {
        return modulesPath(QStringList{QStringLiteral("dac"), QStringLiteral("devices"), serial} +
                           elements);
    }
    // Creates the attribute when it is missing.
    void write(const QString &attribute, const QVariant &value)
    {
        if (!PellwickTests::Exists(attribute))
            ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), attribute, value))
                << attribute.toStdString();
        else
            ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), attribute, value))
                << attribute.toStdString();
    }

    // The diagram module with the module's providers, as the application registers them.
    void loadDiagramsAndProviders()
    {
        loadDiagramModule();
        using Monitor =
            Utilities::Diagrams::SeriesDataProvider::SeriesDataProviderRepositoryMonitor;
        providerMonitor.reset(new Monitor(), [](Monitor *monitor) { monitor->deleteLater(); });
        providerMonitor->initializeSeriesDataProviderRepositoryMonitor(context);
        ASSERT_TRUE(
            Testing::WaitUntil([&] { return providerMonitor->getRepository() != nullptr; }));
        DacUtils::RegisterSeriesDataProviders(providerMonitor->getRepository(),
                                              DacUtils::GetModuleSeriesDataProviders());
    }

    // Construction data of the element placed for the device under the id.
    Shared::Layout::Orientation deviceOrientation(const QString &identifier) const
    {
        return Shared::Layout::Orientation(
            QStringLiteral("dac_app"), nullptr, QString(), identifier,
            Shared::Layout::LayoutSpecificationElement(),
            Shared::Layout::LayoutInstanceElement(
                QStringLiteral("element"), QString(),
                QJsonObject{{"serial_number", serial}, {"device_identification", serial}}),
            QString());
    }
    template<typename Element>
    std::unique_ptr<Element> shownFor(const QString &identifier,
                                      const QSize &size = QSize(480, 320))
    {
        auto made = std::make_unique<Element>(context, deviceOrientation(identifier));
        made->resize(size);
        made->show();
        EXPECT_TRUE(Testing::WaitUntil([&] { return made->isUiInitialized(); }));
        return made;
    }

    // A test of the measure mode in the measurement file's tests, made the device's current one.
    QString beginTestOfMode(const QString &mode)
    {
        auto test = std::make_shared<TestV1>();
        test->set(QStringLiteral("MeasureMode"), mode);
        const QString uuid =
            AppendLiveElement(tests, QVariant::fromValue(CommonDRELM::DataEntryPtr(test)));
        EXPECT_FALSE(uuid.isEmpty());
        write(device({"catalog", "test", "current"}), uuid);
        return uuid;
    }

    // A shot with a pulse at the saturation (percent of the 14-bit full scale); a valid device
    // is the shot's.
    static ShotV1Ptr syntheticShot(const double saturationPercent, const QVariant &device = {})
    {
        Testing::SyntheticShotSpec spec;
        spec.adcResolution = 14;
        spec.pulses = {qint32(qRound(saturationPercent / 100.0 * 8192.0))};
        spec.firstPulse = 200;
        auto shot = std::make_shared<ShotV1>(Testing::MakeSyntheticShot(spec));
        if (device.isValid())
            shot->set(QStringLiteral("Device"), device);
        return shot;
    }
    // The result of the shot with the zero crossings and values; the result's uuid.
    QString deliverResult(const QString &shotUuid, const QVector<int> &zeroCrossings,
                          const QVariantMap &values = {})
    {
        auto result = std::make_shared<DacResultV1>();
        result->set(QStringLiteral("ShotDataRef"), shotUuid);
        result->set(QStringLiteral("ZeroCrossings"), QVariant::fromValue(zeroCrossings));
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            result->set(value.key(), value.value());
        const QString uuid = AppendLiveElement(results, QVariant::fromValue(result));
        EXPECT_FALSE(uuid.isEmpty());
        return uuid;
    }
    // The synthetic shot, stored, and its result; the result's uuid.
    QString deliverShot(const double saturationPercent, const QVector<int> &zeroCrossings,
                        const QVariantMap &values = {}, const QVariant &device = {})
    {
        lastShot = AppendLiveElement(shots, QVariant::fromValue(CommonDRELM::DataEntryPtr(
                                                syntheticShot(saturationPercent, device))));
        EXPECT_FALSE(lastShot.isEmpty());
        return deliverResult(lastShot, zeroCrossings, values);
    }

    // Saves the widget to test-output/PellwickLiveViewTests/<name>.png.
    static void livePicture(QWidget &widget, const QString &name)
    {
        EXPECT_TRUE(Testing::SaveScreenshot(widget, QStringLiteral("PellwickLiveViewTests"), name));
    }

    QString serial;
    QString lastShot;
    EntryPtr results;
    EntryPtr shots;
    EntryPtr tests;
    std::shared_ptr<Utilities::Diagrams::SeriesDataProvider::SeriesDataProviderRepositoryMonitor>
        providerMonitor;
};

} // namespace LiveViewTests
