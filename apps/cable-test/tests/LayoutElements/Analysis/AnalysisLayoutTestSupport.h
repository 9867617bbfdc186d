#pragma once

// An analysed test of a real SQLite measurement file, published as the context of an analysis
// instance of the test's own, the elements made and shown as the layout makes them, and the
// diagram module loaded through its exports with the module's own diagram specifications.
#include "../../Analysis/AnalysisTestSupport.h"

#include <Analysis/DacAnalysisContext.h>
#include <DacUtils/SeriesDataProviderRegistration.h>
#include <DoubleVectorParser.h>

#include <CommonDRELM/DataEntryParserRegistry.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Customer/CustomerV1.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Test/ConfigurationV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>
#include <CommonDRELM/Entries/Test/TestV1.h>
#include <CommonDRELM/Entries/Test/VlfVoltageOverTimeV1.h>

#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementRegistrationInterface.h>

#include <Shared/Diagrams/Interfaces/SeriesDataProviderRepositoryInterface.h>
#include <Shared/Layout/LayoutInstanceElement.h>
#include <Shared/Layout/LayoutSpecificationElement.h>
#include <Shared/Layout/Orientation.h>

#include <Utilities/Conversion/SpecificationLoader.h>

#include <qwt_plot.h>

#include <Testing/Modules.h>
#include <Testing/Screenshot.h>

#include <QApplication>
#include <QLayout>

#include <memory>
#include <optional>

namespace AnalysisLayoutTests {

using AnalysisTests::AppData;
using AnalysisTests::EntryPtr;
using CommonDRELM::Entries::Cable::CableV1;
using CommonDRELM::Entries::Test::ShotV1;
using PellwickTests::AppConfig;
using PellwickTests::cWaitMilliseconds;

// A cable of the length; topology 0 has one core, topology 3 three.
inline CableV1 TestCable(const double length, const int topology = 0)
{
    CableV1 cable;
    cable.set(QStringLiteral("Name"), QStringLiteral("feeder 7"));
    cable.set(QStringLiteral("Length"), length);
    cable.set(QStringLiteral("Velocity"), 168.0);
    cable.set(QStringLiteral("Topology"), topology);
    return cable;
}

inline ShotV1 ShotWithGain(const int gain)
{
    ShotV1 shot;
    shot.set(QStringLiteral("CoreName"), QStringLiteral("L1"));
    shot.set(QStringLiteral("Gain"), gain);
    return shot;
}

// A shot at gain 11 of a test set of a protocol without inductance query (its series, 30 to
// 40 kV, defaults to 1 H) with the serial and the inductance it reported, none at 0.
inline ShotV1 ShotOfTestSet(const QString &serial, const double inductance)
{
    CommonDRELM::Entries::Device::DacDeviceV1 device;
    device.set(QStringLiteral("SerialNumber"), serial);
    device.set(QStringLiteral("DeviceType"), QStringLiteral("Tavo34"));
    device.set(QStringLiteral("Inductance"), inductance);
    ShotV1 shot = ShotWithGain(11);
    shot.set(QStringLiteral("Device"), QVariant::fromValue(device));
    return shot;
}

// What a stored test carries besides its mode: the entries it refers to (a location entry only
// with a location; empty texts leave their entry or value out), its times as given (an invalid
// one reads as missing), its shots as elements of the measurement file and its detailed VLF
// entries.
struct StoredTest
{
    QString mode = QStringLiteral("dac_mode");
    std::optional<CableV1> cable;
    std::optional<QString> location;
    QString near;
    QString far;
    QString company;
    QString contactPerson;
    QString tester;
    QStringList devices;
    QDateTime created;
    QDateTime start;
    QDateTime end;
    QString comment;
    QList<ShotV1> shots;
    // Per detailed VLF entry its (time in ms, voltage) samples.
    QList<QVector<double>> vlfSamples;
};

class AnalysisLayoutTest : public PellwickTests::PellwickTest
{
protected:
    void SetUp() override
    {
        PellwickTest::SetUp();
        CommonDRELM::DataEntryParserRegistry::getInstance()->registerPendingParsers();
        RegisterDoubleVectorParser(AppData());
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            context, {QStringLiteral(PELLWICK_TEST_CONVERSIONS_DIR)});
        storage = AnalysisTests::CreateMeasurementStorage(
            home.filePath(QStringLiteral("measurement.cdac")));
        ASSERT_TRUE(storage);
        name = Testing::UniqueName(QStringLiteral("analysis"));
    }
    void TearDown() override
    {
        diagramModule.reset();
        analysis.reset();
        if (storage)
            AppData()->getStorageInterface()->removeStorage(storage->getName(),
                                                            Bramlet::Notification::PostDelete);
        PellwickTest::TearDown();
    }

    // Stores a test of the measure mode with the cable, opens it with the shots and publishes
    // the context for the instance.
    void open(const QString &mode, const std::optional<CableV1> &cable,
              const QList<QPair<QString, ShotV1>> &shots = {})
    {
        CommonDRELM::Entries::Test::ConfigurationV1 configuration;
        if (cable) {
            cableUuid = Analysis::utils::appendEntryElement(storage, *cable);
            configuration.set(QStringLiteral("CableRef"), cableUuid);
        }
        CommonDRELM::Entries::Test::TestV1 test;
        test.set(QStringLiteral("MeasureMode"), mode);
        test.set(QStringLiteral("Configuration"), QVariant::fromValue(configuration));
        Analysis::DacTestDataInformation data;
        qint64 timeStamp = 1000;
        for (const auto &[uuid, shot] : shots)
            data.addShot({timeStamp++, uuid, QStringLiteral("shot-entry"), shot});
        openTest(test, data);
    }

    // Stores the test with what it refers to and opens it for a new analysis instance.
    void openStored(const StoredTest &stored)
    {
        name = Testing::UniqueName(QStringLiteral("analysis"));
        CommonDRELM::Entries::Test::ConfigurationV1 configuration;
        const auto refer = [&](const char *reference, const auto &entry) {
            configuration.set(QLatin1String(reference),
                              Analysis::utils::appendEntryElement(storage, entry));
        };
        if (stored.cable) {
            cableUuid = Analysis::utils::appendEntryElement(storage, *stored.cable);
            configuration.set(QStringLiteral("CableRef"), cableUuid);
        }
        if (stored.location) {
            CommonDRELM::Entries::Location::LocationV1 location;
            location.set(QStringLiteral("Location"), *stored.location);
            location.set(QStringLiteral("SubStationNear"), stored.near);
            if (!stored.far.isEmpty())
                location.set(QStringLiteral("SubStationFar"), stored.far);
            refer("LocationRef", location);
        }
        if (!stored.company.isEmpty() || !stored.contactPerson.isEmpty()) {
            CommonDRELM::Entries::Customer::CustomerV1 customer;
            if (!stored.company.isEmpty())
                customer.set(QStringLiteral("Company"), stored.company);
            if (!stored.contactPerson.isEmpty())
                customer.set(QStringLiteral("ContactPerson"), stored.contactPerson);
            refer("CustomerRef", customer);
        }
        if (!stored.tester.isEmpty()) {
            CommonDRELM::Entries::Person::PersonV1 tester;
            tester.set(QStringLiteral("Name"), stored.tester);
            refer("TesterRef", tester);
        }
        CommonDRELM::Entries::Test::MetaInformationV1 meta;
        meta.set(QStringLiteral("Create"), stored.created);
        meta.set(QStringLiteral("Start"), stored.start);
        meta.set(QStringLiteral("End"), stored.end);
        meta.set(QStringLiteral("Comment"), stored.comment);
        CommonDRELM::Entries::Test::TestV1 test;
        test.set(QStringLiteral("MeasureMode"), stored.mode);
        test.set(QStringLiteral("UsedDevices"), stored.devices);
        test.set(QStringLiteral("MetaData"), QVariant::fromValue(meta));
        test.set(QStringLiteral("Configuration"), QVariant::fromValue(configuration));

        // The shots are elements of the measurement file, as the analysis reads them.
        Analysis::DacTestDataInformation data;
        for (int index = 0; index < stored.shots.size(); ++index) {
            const QString shotUuid =
                Analysis::utils::appendEntryElement(storage, stored.shots.at(index));
            const auto shotEntry =
                Analysis::utils::getOrCreateStorageEntry<CommonDRELM::Entries::Test::ShotV1>(
                    AppData(), storage, 0, Bramlet::AppData::LoadNoData);
            ASSERT_TRUE(!shotUuid.isEmpty() && shotEntry);
            data.addShot({1000 + index, shotUuid, shotEntry->getUuid(), stored.shots.at(index)});
        }
        for (const QVector<double> &samples : stored.vlfSamples) {
            CommonDRELM::Entries::Test::VlfVoltageOverTimeV1 vlf;
            vlf.set(QStringLiteral("VoltageOverTimeSamples"), QVariant::fromValue(samples));
            EntryPtr entry;
            AnalysisTests::AppendVolatile(Testing::UniqueName(QStringLiteral("vlf")), vlf, &entry);
            ASSERT_TRUE(entry);
            data.addCategoryEntry(CommonDRELM::Entries::Test::VlfVoltageOverTimeV1::Category() +
                                      QStringLiteral("_detailed"),
                                  entry->getUuid());
        }
        openTest(test, data);
    }

    // Stores the test, opens it with the data and publishes the context for the instance.
    void openTest(const CommonDRELM::Entries::Test::TestV1 &test,
                  const Analysis::DacTestDataInformation &data)
    {
        information = AnalysisTests::StoreTest(storage, test);
        ASSERT_FALSE(information.isIncomplete());
        analysis = std::make_shared<Analysis::DacAnalysisContext>(context, nullptr);
        ASSERT_TRUE(analysis->loadTest(information, data));
        ASSERT_TRUE(Testing::CreateAttribute(
            AppConfig(), instancePath({"ctx"}),
            QVariant::fromValue(Analysis::DacAnalysisContextConstWeakPtr(analysis))));
    }

    QString instancePath(const QStringList &elements) const
    {
        return modulesPath(QStringList{"dac", "analysis", "instances", name} + elements);
    }
    // Writes the instance's attribute, creating it when missing.
    void setInstanceValue(const QStringList &elements, const QVariant &value)
    {
        if (!PellwickTests::Exists(instancePath(elements)))
            ASSERT_TRUE(Testing::CreateAttribute(AppConfig(), instancePath(elements), value));
        else
            ASSERT_TRUE(Testing::WriteAttribute(AppConfig(), instancePath(elements), value));
    }

    // Appends the DAC result of the shot to the analysis' results.
    void appendResult(const QString &shotUuid, const QVariantMap &values)
    {
        CommonDRELM::Entries::Test::DacResultV1 result;
        result.set(QStringLiteral("ShotDataRef"), shotUuid);
        for (auto value = values.begin(); value != values.end(); ++value)
            result.set(value.key(), value.value());
        const EntryPtr results = analysis->getMonitoredEntry(QStringLiteral("results"));
        ASSERT_TRUE(results);
        ASSERT_FALSE(results->getManipulationInterface()
                         ->appendDataElement(quint64(QDateTime::currentMSecsSinceEpoch()),
                                             Bramlet::AppData::parsed, QVariant::fromValue(result),
                                             Bramlet::Notification::PostCreate)
                         .isEmpty());
    }

    // Replaces the test's cable in the storage.
    void updateCable(const CableV1 &cable)
    {
        const auto element = analysis->getTestContent().getCableElement();
        ASSERT_TRUE(element);
        element->getManipulationInterface()->updateElement(
            Bramlet::AppData::parsed, QVariant::fromValue(cable),
            quint64(QDateTime::currentMSecsSinceEpoch()), true,
            Bramlet::Notification::AnyUpdatePoint);
    }

    // The orientation of an element placed on an analysis page of the instance.
    Shared::Layout::Orientation orientation(const QString &identifier) const
    {
        return Shared::Layout::Orientation(QStringLiteral("dac_analysis"), nullptr, QString(),
                                           identifier, Shared::Layout::LayoutSpecificationElement(),
                                           Shared::Layout::LayoutInstanceElement(
                                               QStringLiteral("element"), QString(), QJsonObject()),
                                           name);
    }

    // The element as the layout makes it: shown, its interface built once.
    template<typename Element>
    std::unique_ptr<Element> shown(const QString &identifier, const QSize &size = QSize(640, 400))
    {
        auto element = std::make_unique<Element>(context, orientation(identifier));
        element->resize(size);
        element->show();
        EXPECT_TRUE(Testing::WaitUntil([&] { return element->isUiInitialized(); }));
        return element;
    }

    // Loads the diagram module for the context; it finds the specifications below the folder,
    // by default the module's own below ":/Diagrams".
    void loadDiagramModule(const QString &specifications = QStringLiteral(":/Diagrams"))
    {
        ASSERT_TRUE(Testing::CreateAttribute(
            AppConfig(), path(Shared::GuiContexts::Settings, {"diagram-specification-directories"}),
            specifications));
        const auto load = Testing::ModuleLoader(QStringLiteral("Sorvind"));
        ASSERT_TRUE(load);
        ASSERT_TRUE(load(context, QStringLiteral("Sorvind"), &diagramModule));
    }

    // The diagram module with the module's own series data providers, as the module registers
    // them when it loads, so that the elements' diagrams get their data.
    void
    loadDiagramModuleWithProviders(const QString &specifications = QStringLiteral(":/Diagrams"))
    {
        ASSERT_NO_FATAL_FAILURE(loadDiagramModule(specifications));
        const auto providers =
            PellwickTests::Read(
                path(Shared::GuiContexts::Type(0), {"diagrams", "data_provider_repository"}))
                .value<Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterfacePtr>();
        ASSERT_TRUE(providers);
        DacUtils::RegisterSeriesDataProviders(providers, DacUtils::GetModuleSeriesDataProviders());
    }

    // The plot placed into the element's diagram layout; null while there is none.
    static QwtPlot *plotIn(const QWidget &element)
    {
        const auto *layout = element.findChild<QLayout *>(QStringLiteral("reflectionLayout"));
        QWidget *diagram = layout && layout->count() > 0 ? layout->itemAt(0)->widget() : nullptr;
        return diagram ? diagram->findChild<QwtPlot *>() : nullptr;
    }

    // The path of the only diagram instance of the specification, followed by the elements;
    // empty while there is none.
    QString diagramInstancePath(const QString &specification, const QStringList &elements) const
    {
        const QString parent = modulesPath({"diagrams", "instances", specification});
        QStringList instances;
        // The wildcard reaches deeper than the direct children.
        for (const auto &attribute : AppConfig()->getAttributesQueryInterface()->queryAttributes(
                 AppConfig()->getPathFromPathElements({parent, QStringLiteral("*")})))
            if (attribute->getPath() ==
                AppConfig()->getPathFromPathElements({parent, attribute->getName()}))
                instances << attribute->getPath();
        if (instances.size() != 1)
            return QString();
        return AppConfig()->getPathFromPathElements(QStringList{instances.first()} + elements);
    }

    // Writes the vector as the single element of the analysis entry of the classification.
    void writeVector(const QString &classification, const QVector<double> &values)
    {
        const EntryPtr entry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
            classification, Bramlet::AppData::CategoryType(5), QStringLiteral("vector"),
            information.getTestUuid(), QString(), Bramlet::AppData::PersistenceType(2), 1);
        ASSERT_TRUE(entry);
        ASSERT_FALSE(entry->getManipulationInterface()
                         ->appendDataElement(quint64(QDateTime::currentMSecsSinceEpoch()),
                                             Bramlet::AppData::parsed, QVariant::fromValue(values),
                                             Bramlet::Notification::PostCreate)
                         .isEmpty());
    }

    // Writes a picture of the widget to the output folder of the test binary.
    static void screenshot(QWidget &widget, const QString &fileName,
                           const QString &binary = QStringLiteral("PellwickAnalysisLayoutTests"))
    {
        EXPECT_TRUE(Testing::SaveScreenshot(widget, binary, fileName));
    }

    std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> storage;
    Analysis::DacTestInformation information;
    std::shared_ptr<Analysis::DacAnalysisContext> analysis;
    QString name;
    QString cableUuid;
    Testing::ModulePtr diagramModule;
};

} // namespace AnalysisLayoutTests
