/*
 * These helpers prepare what the PD calibration cases work on: the loaded diagram module, the
 * device's calibration entries and hand-made calibration values to append to them.
 * DiagramRepository loads the module once per process and hands out the same repository
 * afterwards, so cases call it before they expect a plot. LiveEntry and StoredEntry differ only in
 * the classification they pass on. AppendValue stamps each element later than the last, which lets
 * ElementValues return them in the order of appending. Failures to load or to take a screenshot
 * are reported as test expectations, so the calling case goes on unless it asserts for itself.
 */
#include "PdCalibrationTestSupport.h"

#include <DacUtils/SeriesDataProviderRegistration.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>

#include <Shared/Diagrams/Interfaces/DiagramSpecificationLoaderInterface.h>
#include <Shared/Diagrams/Interfaces/SeriesDataProviderRepositoryInterface.h>

#include <Utilities/Conversion/SpecificationLoader.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <Testing/Modules.h>
#include <Testing/Screenshot.h>

#include <QDateTime>

#include <qwt_plot.h>
#include <qwt_plot_marker.h>

#include <cmath>

namespace PellwickPdCalibrationTests {
namespace {

QVariant ReadTyped(const QString &path, int type)
{
    // The outcome of the read is not passed on; a caller tells a missing attribute by the null
    // pointer it gets after converting the value, as LoadDiagramModule does.
    QVariant value;
    AppConfig()->getAttributesQueryInterface()->readAttributeValue(path, value, type);
    return value;
}

RepositoryPtr LoadDiagramModule()
{
    // Without an application config there are no attributes to read, so this comes before
    // everything else.
    if (!AppConfig())
        return nullptr;
    const auto load = Testing::ModuleLoader(QStringLiteral("Sorvind"));
    // Static, so that the module handle outlives this call; the repository returned below goes on
    // being used by later cases.
    static Testing::ModulePtr application;
    if (!load || !load(ElementContext(), QStringLiteral("Sorvind"), &application))
        return nullptr;
    // Both objects are looked up below the element context's Type(0) path, under "diagrams". A
    // context with another Type(0) path does not find them, which the late-diagram case makes use
    // of.
    const auto diagramPath = [](const char *key) {
        return AppConfig()->getPathFromPathElements(
            ElementContext()->getGuiContextByType(Shared::GuiContexts::Type(0)) +
            QStringList{QStringLiteral("diagrams"), QLatin1String(key)});
    };
    namespace I = Shared::Diagrams::Interfaces;
    const auto repository = ReadTyped(diagramPath("diagram_repository"),
                                      qMetaTypeId<I::DiagramRepositoryInterfaceConstPtr>())
                                .value<I::DiagramRepositoryInterfaceConstPtr>();
    const auto providers = ReadTyped(diagramPath("data_provider_repository"),
                                     qMetaTypeId<I::SeriesDataProviderRepositoryInterfacePtr>())
                               .value<I::SeriesDataProviderRepositoryInterfacePtr>();
    if (!repository || !providers)
        return nullptr;
    // This adds to objects shared through the config, so it must run once per process; the static
    // in DiagramRepository sees to that.
    DacUtils::RegisterSeriesDataProviders(providers, DacUtils::GetModuleSeriesDataProviders());
    // The module's compiled-in diagram files, as the configured folder ":/Diagrams" finds them.
    std::const_pointer_cast<I::DiagramRepositoryInterface>(repository)
        ->getSpecificationLoader()
        ->loadSpecificationsFromDirectories({QStringLiteral(":/Diagrams/Pellwick")}, QString());
    return repository;
}

} // namespace

void UseApplicationConversions()
{
    // The static's initialiser loads the specifications at the first call only, while the language
    // property below is set again at every call.
    static const bool loaded = [] {
        Utilities::Conversion::SpecificationLoader::LoadSpecificationsFromDirectories(
            ElementContext(), {QStringLiteral(PELLWICK_TEST_CONVERSIONS_DIR)});
        return true;
    }();
    Q_UNUSED(loaded)
    qApp->setProperty("current_language", QLocale::c());
}

RepositoryPtr DiagramRepository()
{
    // The result of the first attempt is kept, null included: after a failed load each further
    // call fails its expectation again without another try.
    static const RepositoryPtr repository = LoadDiagramModule();
    EXPECT_TRUE(repository) << "the diagram module (Sorvind) is not loaded";
    return repository;
}

PdCalibrationRecord PdCalibration(const QVariant &saturation, const QString &status,
                                  const QVariant &absoluteMaximum,
                                  const QVector<double> &peakValues, const QString &inputLevel)
{
    PdCalibrationRecord calibration;
    calibration.set(QStringLiteral("Saturation"), saturation);
    calibration.set(QStringLiteral("CalibrationStatus"), status);
    // Only an invalid QVariant leaves the property out. A maximum of 0.0 is valid and gets
    // written, so "no maximum" and "zero maximum" stay distinct cases.
    if (absoluteMaximum.isValid())
        calibration.set(QStringLiteral("AbsoluteMaximumValue"), absoluteMaximum);
    QList<CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1> peaks;
    for (const double value : peakValues) {
        CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1 peak;
        peak.set(QStringLiteral("PeakValue"), value);
        peaks.append(peak);
    }
    // With no peak values an empty list is still written, so the property exists but holds no
    // peak.
    calibration.set(QStringLiteral("DacPeakData"), QVariant::fromValue(peaks));
    calibration.set(QStringLiteral("SignalInputLevel"), inputLevel);
    // Damped calibration pulses every 100 samples.
    QVector<double> pulse;
    for (int sample = 0; sample < 400; ++sample) {
        // Each block of 100 samples starts with 20 zeros. Sample 20 gives since = 0 and the full
        // height 0.8; samples 120, 220 and 320 start the same pulse again, four in all.
        const int since = sample % 100 - 20;
        pulse.append(since < 0 ? 0.0 : 0.8 * std::exp(-since / 6.0) * std::cos(since / 2.0));
    }
    calibration.set(QStringLiteral("CalibrationData"), QVariant::fromValue(pulse));
    calibration.set(QStringLiteral("SampleRate"), 105e6);
    return calibration;
}

namespace {

EntryPtr PdCalibrationEntryOf(const QString &classification, const QString &device)
{
    // The entry is identified by classification, the record's category and version joined as
    // "category_version", and the device, so live and stored calibrations of one device are
    // separate entries.
    return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        classification, Bramlet::AppData::Custom,
        QStringLiteral("%1_%2").arg(PdCalibrationRecord::Category(),
                                    PdCalibrationRecord::Version()),
        device, QString(), Bramlet::AppData::Volatile, 1);
}

} // namespace

EntryPtr LiveEntry(const QString &device)
{
    return PdCalibrationEntryOf(PdCalibrationRecord::LiveCategory(), device);
}

EntryPtr StoredEntry(const QString &device)
{
    return PdCalibrationEntryOf(PdCalibrationRecord::Category(), device);
}

QString AppendValue(const EntryPtr &entry, const QVariant &value)
{
    // Every element newer than the one before, as calibration shots are.
    static quint64 last = 0;
    // Two calls within the same millisecond would otherwise share a time stamp and have no defined
    // order: if both read 1000, they get 1000 and 1001. The counter is shared by all entries.
    last = qMax(last + 1, quint64(QDateTime::currentMSecsSinceEpoch()));
    // A null entry yields an empty string, which callers check with isEmpty.
    return entry ? entry->getManipulationInterface()->appendDataElement(
                       last, Bramlet::AppData::parsed, value, Bramlet::Notification::PostCreate)
                 : QString();
}

QList<QVariant> ElementValues(const EntryPtr &entry)
{
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    QList<QVariant> values;
    if (!entry)
        return values;
    for (const auto &element : entry->getQueryInterface()->getDataElements(
             Bramlet::AppData::AllElements, Query::PostProcessor(Query::TimeStampSorter()))) {
        // An element without parsed data becomes an invalid QVariant instead of being skipped, so
        // the list's size equals the number of elements.
        const auto value = element->getQueryInterface()->getParsedData();
        values.append(value ? *value : QVariant());
    }
    return values;
}

QwtPlotMarker *MarkerOfColour(QWidget &diagramOwner, const QColor &colour)
{
    for (QwtPlot *plot : diagramOwner.findChildren<QwtPlot *>()) {
        for (QwtPlotItem *item : plot->itemList(QwtPlotItem::Rtti_PlotMarker)) {
            // The cast holds because itemList was asked for markers only.
            auto *marker = static_cast<QwtPlotMarker *>(item);
            if (marker->linePen().color() == colour)
                return marker;
        }
    }
    return nullptr;
}

void Screenshot(QWidget &widget, const QString &name)
{
    EXPECT_TRUE(
        Testing::SaveScreenshot(widget, QStringLiteral("PellwickPdCalibrationTests"), name));
}

} // namespace PellwickPdCalibrationTests
