/*
 * Builds the surroundings of a reflection view step by step and offers polling helpers to watch
 * what the view does. Data flows from open(), which stores the test and its shots and publishes
 * the analysis context under the fixture's name, to show(), which creates a view that looks the
 * context up by that name, and on to respond(), which appends results to the entry the context
 * monitors. The view works asynchronously, so tests wait on its properties and stored vectors
 * instead of reading them straight away. Call open() before show() and respond(); settings and the
 * diagram module that the view needs at its start come before show().
 */
#pragma once

// The reflection view on an opened test of a real SQLite measurement file: a cable, shots in a
// volatile entry (active ones are selected for analysis), the analysis context published under
// an instance name, and optionally the diagram module loaded for the test's GUI context.
#include "../../Analysis/AnalysisTestSupport.h"

#include <LayoutElements/Analysis/Reflection/DacReflectionDiagram.h>

#include <Analysis/DacAnalysisContext.h>
#include <Analysis/utils/StorageEntryHelpers.h>

#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>
#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementRegistrationInterface.h>

#include <DoubleVectorParser.h>

#include <Testing/LogCapture.h>
#include <Testing/Modules.h>

#include <Shared/Logging/LogHandler.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QThreadPool>

namespace ReflectionViewTests {

// DEBUG messages reach the log while it lives.
struct ReflectionDebugLogLevel
{
    ReflectionDebugLogLevel() { Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::DEBUG); }
    // Sets LOG whatever level was active before the constructor ran, so a test that needs another
    // level afterwards has to set it itself.
    ~ReflectionDebugLogLevel() { Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LOG); }
};

using AnalysisTests::AppData;
using AnalysisTests::ElementPtr;
using AnalysisTests::EntryPtr;
using LayoutElements::Analysis::DacReflectionDiagram;
using Candidate =
    CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate;
using CommonDRELM::Entries::Test::ShotV1;
using PellwickTests::AppConfig;

// A peak starting at start with its maximum at peak.
inline CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1
ReflectionPeak(const quint64 start, const quint64 peak, const double value, const quint64 width = 0)
{
    CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1 information;
    information.set(QStringLiteral("StartIndex"), start);
    information.set(QStringLiteral("PeakIndex"), peak);
    information.set(QStringLiteral("PeakValue"), value);
    // A width of 0 leaves EndIndex unset instead of making it equal to the start. With start 1010
    // and width 20 it becomes 1030.
    if (width)
        information.set(QStringLiteral("EndIndex"), start + width);
    return information;
}

// A candidate whose reflection starts `samples` after its signal (absolute location).
inline Candidate EchoCandidate(const quint64 samples, const double amplitude = -1000.0)
{
    // The signal starts at sample 500. For 1250 samples the reflection starts at 1750, the window
    // is 400 to 1950 and the search range 550 to 1950. The reflection has half the amplitude of
    // the signal, and the calibration fields keep their defaults.
    Candidate candidate;
    candidate.signalPeak = ReflectionPeak(500, 505, amplitude);
    candidate.reflectionPeak = ReflectionPeak(500 + samples, 505 + samples, amplitude / 2);
    candidate.window = {400, 500 + samples + 200, 0};
    candidate.searchRange = {550, 500 + samples + 200, 0};
    return candidate;
}

// Samples at 168 m/us and 105 MHz for a distance of d metres.
inline quint64 SamplesFor(const double metres)
{
    // The pulse travels to the fault and back, hence the factor 0.5: 84,000,000 m/s over
    // 105,000,000 samples per second is 0.8 m per sample. So 1000 m gives 1250 samples and 232 m
    // gives 290. The result is unsigned, so the distance must not be negative.
    return quint64(std::llround(metres / (168.0 * 0.5 * 1000000.0 / 105e6)));
}

class ReflectionViewTest : public PellwickTests::PellwickTest
{
protected:
    void SetUp() override
    {
        PellwickTest::SetUp();
        CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
        // The static initialiser runs the registration once per process, however many tests use
        // the fixture.
        static const bool vectors = [] {
            RegisterDoubleVectorParser(AppData());
            return true;
        }();
        Q_UNUSED(vectors)
        qApp->setProperty("current_language", QLocale::c());
        storage = AnalysisTests::CreateMeasurementStorage(
            home.filePath(QStringLiteral("measurement.cdac")));
        ASSERT_TRUE(storage);
        // The settings and the context of a test live below this name, so a fresh one keeps them
        // apart from those of other tests in the same process.
        name = Testing::UniqueName(QStringLiteral("analysis"));
    }
    void TearDown() override
    {
        // The order matters: the view goes first because it works on the context, then background
        // jobs get time to end and their queued events are delivered while the context and the
        // storage still exist. The context, the module and the storage follow.
        view.reset();
        QThreadPool::globalInstance()->waitForDone(PellwickTests::cWaitMilliseconds);
        QCoreApplication::processEvents();
        analysis.reset();
        diagramModule.reset();
        AppData()->getStorageInterface()->removeStorage(storage->getName(),
                                                        Bramlet::Notification::PostDelete);
        PellwickTest::TearDown();
    }

    struct ShotSpec
    {
        // A label chosen by the test, not the stored uuid. open() maps it to the real one in
        // shotUuids.
        QString uuid;
        QString core;
        // A shot with false here is still stored and loaded, but its element is deactivated.
        bool selected = true;
        double targetVoltage = 10000.0;
    };

    // Stores the test with a cable of that length (none for length < 0) and opens it with the
    // shots, in order.
    void open(const QList<ShotSpec> &shots, const double cableLength = 1500.0,
              const QString &measureMode = QStringLiteral("dac_mode"),
              const QList<ShotV1> &shotValues = {})
    {
        CommonDRELM::Entries::Test::TestV1 test;
        // A length of 0 still stores a cable; a negative one leaves the test without any
        // configuration.
        if (cableLength >= 0.0) {
            CommonDRELM::Entries::Cable::CableV1 cable;
            cable.set(QStringLiteral("Length"), cableLength);
            cable.set(QStringLiteral("Velocity"), 168.0);
            CommonDRELM::Entries::Test::ConfigurationV1 configuration;
            // The cable has to be stored first, since the configuration refers to it by the
            // reference this call returns.
            configuration.set(QStringLiteral("CableRef"),
                              Analysis::utils::appendEntryElement(storage, cable));
            test.set(QStringLiteral("Configuration"), QVariant::fromValue(configuration));
        }
        test.set(QStringLiteral("MeasureMode"), measureMode);
        information = AnalysisTests::StoreTest(storage, test);
        ASSERT_FALSE(information.isIncomplete());

        Analysis::DacTestDataInformation data;
        qint64 timeStamp = 1000;
        for (int i = 0; i < shots.size(); ++i) {
            const ShotSpec &spec = shots[i];
            // Values are matched to shots by position, and shots beyond the end of shotValues
            // start from a default one. The core and the voltage of the specification then replace
            // whatever the value held.
            ShotV1 shot = i < shotValues.size() ? shotValues[i] : ShotV1();
            shot.set(QStringLiteral("CoreName"), spec.core);
            shot.set(QStringLiteral("TargetVoltage"), spec.targetVoltage);
            EntryPtr entry;
            const QString uuid =
                AnalysisTests::AppendVolatile(information.getTestUuid() + "-shots", shot, &entry);
            ASSERT_FALSE(uuid.isEmpty());
            // Done before loadTest(), so the context finds the shot already deselected.
            if (!spec.selected)
                entry->getQueryInterface()
                    ->getDataElementByUuid(uuid)
                    ->getManipulationInterface()
                    ->setActive(false, Bramlet::Notification::AnyUpdatePoint);
            // Entries of an earlier open() stay in the table; a label used again points to the
            // newest shot.
            shotUuids[spec.uuid] = uuid;
            data.addShot({timeStamp++, uuid, entry->getUuid(), shot});
        }
        analysis = std::make_shared<Analysis::DacAnalysisContext>(context, nullptr);
        ASSERT_TRUE(analysis->loadTest(information, data));
        // The attribute holds a weak pointer and doesn't keep the context alive, so the analysis
        // member must stay set for as long as a view needs it.
        ASSERT_TRUE(Testing::CreateAttribute(
            AppConfig(), modulesPath({"dac", "analysis", "instances", name, "ctx"}),
            QVariant::fromValue(Analysis::DacAnalysisContextConstWeakPtr(analysis))));
    }

    // Loads the diagram module for the context with the specifications of the folder.
    void loadDiagramModule(const QString &folder = QStringLiteral(":/Diagrams"))
    {
        ASSERT_TRUE(Testing::CreateAttribute(
            AppConfig(), path(Shared::GuiContexts::Settings, {"diagram-specification-directories"}),
            folder));
        const auto load = Testing::ModuleLoader(QStringLiteral("Sorvind"));
        ASSERT_TRUE(load);
        ASSERT_TRUE(load(context, QStringLiteral("Sorvind"), &diagramModule));
    }

    Shared::Layout::Orientation orientation(const QString &instance) const
    {
        return Shared::Layout::Orientation(
            QStringLiteral("analysis"), nullptr, QStringLiteral("reflection"),
            QStringLiteral("DacReflectionDiagram"), Shared::Layout::LayoutSpecificationElement(),
            Shared::Layout::LayoutInstanceElement(), instance);
    }

    // The view of the opened test, shown and initialised.
    DacReflectionDiagram &show()
    {
        // The new view is constructed before the assignment destroys an old one. Tests that show
        // several views in turn therefore reset the old one first.
        view = std::make_unique<DacReflectionDiagram>(context, orientation(name));
        view->resize(900, 700);
        view->show();
        // An ASSERT macro can't be used in a function that returns a value, so a timeout is
        // recorded and the test carries on.
        EXPECT_TRUE(Testing::WaitUntil([&] { return view->isUiInitialized(); }));
        return *view;
    }

    // Appends a response with the candidates for the shot; its element uuid.
    QString respond(const QString &shot, const QVector<Candidate> &candidates)
    {
        CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1 response;
        // A label that open() doesn't know is passed on unchanged, so a real uuid works here too.
        response.set(QStringLiteral("ShotDataRef"), shotUuids.value(shot, shot));
        response.set(QStringLiteral("ReflectionCandidates"), QVariant::fromValue(candidates));
        return analysis->getMonitoredEntry(QStringLiteral("analysis_response"))
            ->getManipulationInterface()
            ->appendDataElement(quint64(QDateTime::currentMSecsSinceEpoch()),
                                Bramlet::AppData::parsed, QVariant::fromValue(response),
                                Bramlet::Notification::PostCreate);
    }
    bool waitForReceived(const int count) const
    {
        // The count is the total since the view was created, not the number of new responses, and
        // it has to match exactly.
        return Testing::WaitUntil(
            [&] { return view->property("received-responses").toStringList().size() == count; },
            PellwickTests::cWaitMilliseconds);
    }

    // The last vector of the view's entry of that classification.
    QVector<double> lastVector(const QString &classification) const
    {
        const EntryPtr entry = AppData()->getDataEntryInterface()->getDataEntryByName(
            classification, information.getTestUuid());
        const auto elements = AnalysisTests::Elements(entry);
        // A missing element and a stored empty vector look the same to the caller.
        return elements.isEmpty() ? QVector<double>()
                                  : AnalysisTests::ValueOf<QVector<double>>(elements.last());
    }
    // The view writes its vectors without waiting: the last one once it has that size, else
    // the last one seen when the wait ends.
    QVector<double> waitForVector(const QString &classification, const int size) const
    {
        QVector<double> values;
        Testing::WaitUntil(
            [&] {
                values = lastVector(classification);
                return values.size() == size;
            },
            PellwickTests::cWaitMilliseconds);
        // A timeout isn't reported here; the caller has to check the size.
        return values;
    }
    QString analysisSetting(const QStringList &elements) const
    {
        // Uses the name at the time of the call: a path fetched before the name changes still
        // points to the old instance.
        return modulesPath(QStringList{"dac", "analysis", "instances", name} + elements);
    }
    QListWidget *list(const char *objectName) const
    {
        return view->findChild<QListWidget *>(QString::fromLatin1(objectName));
    }
    static QStringList texts(const QListWidget *list)
    {
        QStringList values;
        for (int i = 0; list && i < list->count(); ++i)
            values << list->item(i)->text();
        return values;
    }

    std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> storage;
    Analysis::DacTestInformation information;
    std::shared_ptr<Analysis::DacAnalysisContext> analysis;
    QString name;
    QHash<QString, QString> shotUuids;
    Testing::ModulePtr diagramModule;
    // Declared last and so destroyed first, ahead of the module, the context and the storage it
    // works with.
    std::unique_ptr<DacReflectionDiagram> view;
};

} // namespace ReflectionViewTests
