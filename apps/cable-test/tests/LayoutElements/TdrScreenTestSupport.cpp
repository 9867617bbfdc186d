/*
 * Sets up one lasting GUI context for the TDR cases and fills application data below it, so that
 * screens can be tested without a real device. Context and diagram module are function-local
 * statics, made on first use and then shared by the cases of the process. The path helpers build
 * on each other down to DevicePathIn, and the publishing functions write through them.
 * Calibrations and cables take another way: they are appended as elements to data entries, whose
 * uuids the catalogue then writes below the device's path.
 */
#include "TdrScreenTestSupport.h"

#include <Analysis/utils/EntryTypeAccess.h>
#include <DacUtils/GetOrCreateDataEntry.h>
#include <DacUtils/SeriesDataProviderRegistration.h>

#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>

#include <Shared/Diagrams/Interfaces/SeriesDataProviderRepositoryInterface.h>
#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <Testing/Modules.h>
#include <Testing/Screenshot.h>

#include <QDateTime>

namespace PellwickTdrScreenTests {

namespace {

using CommonDRELM::Entries::Cable::CableV1;
using CommonDRELM::Entries::Calibration::DacTdrCalibrationV1;

// Both own contexts carry the same unique part: with the name "tdr1" they are
// pellwick_tdr_tests/tdr1 and pellwick_tdr_tests/tdr1/settings. Settings written here therefore
// stay apart from those of the element cases.
std::shared_ptr<Shared::GuiContexts::GuiContexts> MakeTdrContext()
{
    const Context elements = PellwickElementTests::ElementContext();
    auto context = std::make_shared<Shared::GuiContexts::GuiContexts>();
    const QString unique = Testing::UniqueName(QStringLiteral("tdr"));
    context->setGuiContextByType(Shared::GuiContexts::Type(0),
                                 {QStringLiteral("pellwick_tdr_tests"), unique});
    context->setGuiContextByType(
        Shared::GuiContexts::Settings,
        {QStringLiteral("pellwick_tdr_tests"), unique, QStringLiteral("settings")});
    // Modules and navigation are taken over unchanged, so a device path built from this context is
    // the same as one built from the element cases' context.
    for (const auto type : {Shared::GuiContexts::Modules, Shared::GuiContexts::Navigation})
        context->setGuiContextByType(type, elements->getGuiContextByType(type));
    return context;
}

} // namespace

Context TdrContext()
{
    static const auto context = [] {
        // The loader gets the local pointer because a call of TdrContext() in here would enter the
        // initialisation of the static again before it has finished.
        auto made = MakeTdrContext();
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            made, {QStringLiteral(PELLWICK_TEST_CONVERSIONS_DIR)});
        return made;
    }();
    // Every call: another case may have set the language back since the first one.
    qApp->setProperty("current_language", QLocale::c());
    return context;
}

bool DiagramModuleLoaded()
{
    // The outcome is kept either way: after a failed first attempt every later call returns false
    // without trying again.
    static const bool loaded = [] {
        const auto appConfig = PellwickElementTests::AppConfig();
        if (!appConfig)
            return false;
        const QString directories = appConfig->getPathFromPathElements(
            TdrContext()->getGuiContextByType(Shared::GuiContexts::Settings) +
            QStringList{QStringLiteral("diagram-specification-directories")});
        // The directories have to be written before the module is loaded below, under the settings
        // of the same context that the loader is given. If the write fails, nothing is loaded.
        if (!Write(directories, QStringList{QStringLiteral(":/Diagrams")}))
            return false;
        const auto load = Testing::ModuleLoader(QStringLiteral("Sorvind"));
        // Static, so that the module pointer outlives this lambda and is held until the process
        // ends.
        static Testing::ModulePtr application;
        if (!load || !load(TdrContext(), QStringLiteral("Sorvind"), &application))
            return false;
        // The module's curve providers, as the module registers them when it loads.
        const auto providers =
            Read(appConfig->getPathFromPathElements(
                     TdrContext()->getGuiContextByType(Shared::GuiContexts::Type(0)) +
                     QStringList{QStringLiteral("diagrams"),
                                 QStringLiteral("data_provider_repository")}))
                .value<Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterfacePtr>();
        DacUtils::RegisterSeriesDataProviders(providers, DacUtils::GetModuleSeriesDataProviders());
        return bool(providers);
    }();
    return loaded;
}

QString DevicePath(const QString &serial, const QStringList &elements)
{
    return DevicePathIn(TdrContext(), serial, elements);
}

QString DevicePathIn(const Context &context, const QString &serial, const QStringList &elements)
{
    // For serial "S1" and the elements {"tdr", "tdr_velocity"} the path is the modules context
    // followed by dac, devices, S1, tdr, tdr_velocity.
    return PellwickElementTests::AppConfig()->getPathFromPathElements(
        context->getGuiContextByType(Shared::GuiContexts::Modules) +
        QStringList{QStringLiteral("dac"), QStringLiteral("devices"), serial} + elements);
}

QString TdrPath(const QString &serial, const QString &name)
{
    return DevicePath(serial, {QStringLiteral("tdr"), name});
}

QString TopAxisPath(const QString &serial, const QString &limit)
{
    return ModulesPath({QStringLiteral("diagrams"), QStringLiteral("instances"),
                        QStringLiteral("DrelmDacTdrDiagram"), serial, QStringLiteral("axes"),
                        QStringLiteral("top"), limit});
}

void PublishTdrAttributes(const QString &serial, double velocity, qint64 distance)
{
    // The estimated length is the same for every caller; only velocity and distance vary. A failed
    // write marks the case as failed but the remaining attributes are still written.
    EXPECT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_estimated_length")), 5000.0));
    EXPECT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_velocity")), velocity));
    EXPECT_TRUE(Write(TdrPath(serial, QStringLiteral("tdr_current_distance")), distance));
}

DacTdrCalibrationV1 TdrCalibration(const TdrPeaks &peaks, const QVector<qint16> &trace,
                                   double sampleRate, double saturation)
{
    using namespace CommonDRELM::Entries::Results::Space2D;
    // Indices are counted in samples from the start of the trace. With the defaults of TdrPeaks
    // the signal starts at 100 and the reflection at 1100, so they lie 1000 samples apart.
    const auto peak = [](quint64 start, quint64 top) {
        DacPeakInformationV1 information;
        information.set(QStringLiteral("StartIndex"), start);
        information.set(QStringLiteral("PeakIndex"), top);
        return information;
    };
    SampleInformationV1 samples;
    // Widens each 16-bit sample to the 32 bits that the record takes; the values stay the same.
    // Nothing here compares the peak indices with the length of the trace, so the caller has to
    // choose them to fit.
    samples.setSampleData(QVector<qint32>(trace.cbegin(), trace.cend()));
    DacTdrCalibrationV1 calibration;
    calibration.set(QStringLiteral("CalibrationData"), QVariant::fromValue(samples));
    calibration.set(QStringLiteral("SampleRate"), sampleRate);
    calibration.set(QStringLiteral("Saturation"), saturation);
    calibration.set(QStringLiteral("DacPeakDataSignal"),
                    QVariant::fromValue(peak(peaks.signalStart, peaks.signalPeak)));
    calibration.set(QStringLiteral("DacPeakDataReflection"),
                    QVariant::fromValue(peak(peaks.reflectionStart, peaks.reflectionPeak)));
    return calibration;
}

EntryPtr DeviceTdrEntry(const QString &serial)
{
    return DacUtils::GetOrCreateDataEntry<DacTdrCalibrationV1>(serial, QString(),
                                                               Bramlet::AppData::Volatile, true);
}

QString AppendCalibration(const QString &serial, const DacTdrCalibrationV1 &calibration,
                          quint64 timestamp)
{
    const EntryPtr entry = DeviceTdrEntry(serial);
    // An empty string tells the caller that there was no entry to append to.
    if (!entry)
        return QString();
    // A timestamp of 0 stands for the current time in milliseconds, so 0 itself cannot be stored.
    // The calibration is copied into its own shared object, and the caller may go on changing its
    // argument afterwards.
    return entry->getManipulationInterface()->appendDataElement(
        timestamp ? timestamp : quint64(QDateTime::currentMSecsSinceEpoch()),
        Bramlet::AppData::parsed,
        QVariant::fromValue(std::make_shared<DacTdrCalibrationV1>(calibration)),
        Bramlet::Notification::PostCreate);
}

Catalogue Catalogue::Select(const QString &serial, double length, double velocity,
                            const Context &context)
{
    Catalogue catalogue;
    // The catalogue's cables live in the entry "drelm"; the cases each add their own cable.
    catalogue.cables = DacUtils::GetOrCreateDataEntry<CableV1>(QStringLiteral("drelm"), QString(),
                                                               Bramlet::AppData::Volatile, false);
    // The unique name gives each selection its own TDR entry, whereas the cable entry above is
    // looked up by a fixed name and shared between selections.
    catalogue.tdr = DacUtils::GetOrCreateDataEntry<DacTdrCalibrationV1>(
        Testing::UniqueName(QStringLiteral("catalogue-tdr")), QString(), Bramlet::AppData::Volatile,
        false);
    EXPECT_TRUE(catalogue.cables && catalogue.tdr);
    // EXPECT_TRUE does not stop the case, so this return guards the dereferences below. The caller
    // then gets a catalogue whose cable uuid is empty, and nothing is selected for the device.
    if (!catalogue.cables || !catalogue.tdr)
        return catalogue;
    auto cable = std::make_shared<CableV1>();
    cable->set(QStringLiteral("Name"), QStringLiteral("Feeder 7"));
    cable->set(QStringLiteral("Length"), length);
    cable->set(QStringLiteral("Velocity"), velocity);
    // The returned uuid is kept because storedCable() finds the element by it. The cable is passed
    // as the base pointer DataEntryPtr, and QVariant keeps exactly that type.
    catalogue.cable = catalogue.cables->getManipulationInterface()->appendDataElement(
        quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
        QVariant::fromValue(CommonDRELM::DataEntryPtr(cable)), Bramlet::Notification::PostCreate);
    // Goes through DevicePathIn and not DevicePath, so that the selection lands below the modules
    // of the context passed in.
    const auto path = [&](const char *type, const char *leaf) {
        return DevicePathIn(context, serial,
                            {QStringLiteral("catalog"), QLatin1String(type), QLatin1String(leaf)});
    };
    EXPECT_TRUE(Write(path("cable", "entry"), catalogue.cables->getUuid()));
    EXPECT_TRUE(Write(path("tdr", "entry"), catalogue.tdr->getUuid()));
    // Written last, so the entry that holds the cable is already known when the current cable
    // appears.
    EXPECT_TRUE(Write(path("cable", "current"), catalogue.cable));
    return catalogue;
}

CableV1 Catalogue::storedCable() const
{
    // Looks the element up anew on each call, so a case can compare what is stored now with the
    // values it gave to Select.
    return Analysis::utils::ParseElementAs<CableV1>(
        cables ? cables->getQueryInterface()->getDataElementByUuid(cable) : nullptr);
}

void Screenshot(QWidget &widget, const QString &name)
{
    EXPECT_TRUE(Testing::SaveScreenshot(widget, QStringLiteral("PellwickTdrScreenTests"), name));
}

} // namespace PellwickTdrScreenTests
