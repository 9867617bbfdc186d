#include "DacReflectionDiagram.h"

#include "ui_DacReflectionDiagram.h"

#include "ReflectionAnalysisRequest.h"
#include "ReflectionAttributes.h"

#include "LayoutElements/Analysis/AnalysisLayoutConstants.h"

#include <Analysis/utils/DBSCAN.h>
#include <Analysis/utils/EntryComparison.h>
#include <Analysis/utils/ShotSignalUtilities.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DAC/PeakUtilities.h>
#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/DAC/SignalHelpers.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisDoubleSideDataSourceV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/DoubleSideDataSourcePropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationPropertyNames.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingWrapper.h>
#include <Utilities/CheckBoxToAttributeMapper.h>
#include <Utilities/DataEntryMonitor.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace LayoutElements::Analysis {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacReflectionDiagram>
    DacReflectionDiagramRegistration({QStringLiteral("DacReflectionDiagram")});

namespace Space = CommonDRELM::Entries::Results::Space2D;
namespace ReflectionCableNames = CommonDRELM::Entries::Cable::CablePropertyNames;
namespace ReflectionResultNames = CommonDRELM::Entries::Test::TestPropertyNames::Result;
namespace ReflectionSampleNames = Space::SampleInformationPropertyNames;
namespace ReflectionDoubleSideNames = Space::DoubleSideDataSourcePropertyNames;
namespace ReflectionPeakNames = Space::DacPeakPropertyNames;

const QStringList ReflectionCoreNames{QStringLiteral("L1"), QStringLiteral("L2"),
                                      QStringLiteral("L3")};
const QString ReflectionWindowSpecification = QStringLiteral("DrelmDacReflectionWindowDiagram");
const QString ReflectionDeadTimeBand = QStringLiteral("reflection-dead-time");
constexpr int ReflectionUuidRole = Qt::UserRole;
constexpr int ReflectionCoreRole = Qt::UserRole + 1;
constexpr int ReflectionActiveRole = Qt::UserRole + 2;
constexpr double ReflectionSmallestAmplitude = 2.2250738585072014e-308;

// Widgets' helpers live in the GUI thread and go when their events have been delivered.
void ReflectionDiagramDeleteLater(QObject *object)
{
    object->deleteLater();
}

// The samples of a sample-information entry carried as a plain entry.
quint64 ReflectionSampleCount(const Space::SampleInformationV1 &information)
{
    QVector<Space::SampleData> samples;
    information.getSampleData(samples);
    return quint64(samples.size());
}

// The factor from the shot's samples to charge: its hardware correction (1 when none), times its
// calibration factor when it has one.
double ReflectionShotScale(const CommonDRELM::Entries::Test::ShotV1 &shot)
{
    double hardware = CommonDRELM::DAC::utils::ExtractHardwareCorrectionFromShot(
        shot, QStringLiteral("PdHardwareCorrection"));
    const double calibrationFactor = CommonDRELM::DAC::utils::ExtractCalibrationFactorFromShot(
        shot, QStringLiteral("PdCalibration"));
    if (std::abs(hardware) <= 1e-12)
        hardware = 1.0;
    return std::abs(calibrationFactor) <= 1e-12 ? hardware : hardware * calibrationFactor;
}

void LogSelectedReflectionCandidate(
    const CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate
        &candidate)
{
    const auto ratio = [](const quint64 a, const quint64 b) { return double(a) / double(b); };
    MODULE_LOG().debug()
        << "DacReflectionDiagram::on_listReflectionWindows_itemSelectionChanged() selected "
           "candidate peak="
        << candidate.signalPeak.peak() << " reflection=" << candidate.reflectionPeak.peak()
        << " widths=" << candidate.signalPeak.width() << "," << candidate.reflectionPeak.width()
        << "," << ratio(candidate.reflectionPeak.width(), candidate.signalPeak.width())
        << " tdr-widths=" << candidate.calibrationSignalPeak.width() << ","
        << candidate.calibrationReflectionPeak.width() << ","
        << ratio(candidate.calibrationReflectionPeak.width(),
                 candidate.calibrationSignalPeak.width());
}

// The window's samples relative to its signal peak, scaled to charge; none for a signal peak of
// 0, which would make them infinite.
QVector<double> ReflectionWindowSeries(
    const CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate
        &candidate,
    const double scale)
{
    const double v = candidate.signalPeak.value();
    QVector<double> samples;
    if (v == 0.0)
        return samples;
    QVector<Space::SampleData> values;
    candidate.windowSamples.getSampleData(values);
    samples.reserve(values.size());
    for (const Space::SampleData &s : qAsConst(values))
        samples << double(s.value) * scale / v;
    return samples;
}

QString ReflectionDoubleSideType(const int mode)
{
    switch (mode) {
    case CommonDRELM::DAC::DacMeasurementMode:
    case CommonDRELM::DAC::DacExtCMeasurementMode:
    case CommonDRELM::DAC::VlfMeasurementMode:
        return QStringLiteral("double_side_near_mode");
    case CommonDRELM::DAC::TwoSideMeasurementMode:
        return QStringLiteral("double_side_far_mode");
    default:
        return QStringLiteral("double_side_unkown_mode");
    }
}

} // namespace

DacReflectionDiagram::DacReflectionDiagram(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , ::Analysis::DacAnalysisContextVisitor(context, orientation.entryIdentification)
{
    // Without the analysis it shows nothing: a layout naming an unknown analysis stays empty.
    if (!hasAnalysisContext()) {
        setObjectName(QStringLiteral("LayoutElements__Analysis__DacReflectionDiagram"));
        return;
    }
    ui = new Ui::DacReflectionDiagram();
    createWatchers();
    createSeriesEntries();
    createConverters(context);
    setUpControls();
    connectSources(context);
    mapDisplayOptions();
    QMetaObject::connectSlotsByName(this);
}

void DacReflectionDiagram::createWatchers()
{
    const QStringList analysisElements{QStringLiteral("dac"), QStringLiteral("analysis")};
    simpleModePath =
        getAttributePath(Shared::GuiContexts::Modules,
                         analysisElements + QStringList{"current_analysis_simple_mode"});
    doubleSidePath =
        getAttributePath(Shared::GuiContexts::Modules,
                         analysisElements + QStringList{"current_analysis_enable_double_side"});
    calibrationOptionParentPath = getAttributePath(Shared::GuiContexts::Modules, analysisElements);
    dampingOptionParentPath = calibrationOptionParentPath;

    simpleModeWatcher = std::shared_ptr<Utilities::NotificationWrapper>(
        new Utilities::NotificationWrapper(simpleModePath, true, false),
        ReflectionDiagramDeleteLater);
    doubleSideWatcher = std::shared_ptr<Utilities::NotificationWrapper>(
        new Utilities::NotificationWrapper(doubleSidePath, true, false),
        ReflectionDiagramDeleteLater);
    diagramMonitor = std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor>(
        new Utilities::Diagrams::DiagramRepositoryMonitor(QStringLiteral("DacReflectionDiagram")),
        ReflectionDiagramDeleteLater);
    bindings = std::shared_ptr<Utilities::BindingWrapper>(new Utilities::BindingWrapper(),
                                                          ReflectionDiagramDeleteLater);
    entryMonitor = std::shared_ptr<Utilities::DataEntryMonitor>(new Utilities::DataEntryMonitor(),
                                                                ReflectionDiagramDeleteLater);
}

void DacReflectionDiagram::createSeriesEntries()
{
    for (const QString &core : ReflectionCoreNames) {
        SeriesSlot mapping;
        mapping.entry = vectorEntry(QStringLiteral("drelm_dac_location_mapping_%1").arg(core));
        locationMappingSeries.insert(core, mapping);
        SeriesSlot noise;
        noise.entry = vectorEntry(QStringLiteral("drelm_dac_location_mapping_%1_noise").arg(core));
        noiseMappingSeries.insert(core, noise);
    }
    selectedLocationMappingEntry =
        vectorEntry(QStringLiteral("drelm_dac_selected_location_mapping"));
    reflectionWindowsEntry = vectorEntry(QStringLiteral("drelm_dac_shot_reflection_windows"));
    dampingEntry = vectorEntry(QStringLiteral("drelm_dac_shot_reflection_damping"));
    upperDampingEntry = vectorEntry(QStringLiteral("drelm_dac_shot_reflection_upper_damping"));
    lowerDampingEntry = vectorEntry(QStringLiteral("drelm_dac_shot_reflection_lower_damping"));
    calibrationCurveEntry = vectorEntry(QStringLiteral("drelm_dac_calibration_curve"));
    histogramEntry = vectorEntry(QStringLiteral("drelm_dac_reflection_histogram"));
    reflectionFftEntry = vectorEntry(QStringLiteral("drelm_dac_shot_reflection_fft"));
    tdrFftEntry = vectorEntry(QStringLiteral("drelm_dac_tdr_fft"));
}

void DacReflectionDiagram::createConverters(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
{
    const auto locale = [] {
        return QCoreApplication::instance()->property("current_language").toLocale();
    };
    distanceConverter = std::make_unique<Utilities::Conversion::NamedConverter>(
        context, QStringLiteral("DrelmTdrDistanceConversion"), locale,
        qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
    voltageConverter = std::make_unique<Utilities::Conversion::NamedConverter>(
        context, QStringLiteral("DrelmHighVoltageConversion"), locale,
        qMakePair(QStringLiteral("bestFit"), QVariant()), std::function<void()>());
}

void DacReflectionDiagram::setUpControls()
{
    ui->setupUi(this);

    fftViewEnabled =
        readBool(getAttributePath(Shared::GuiContexts::Type(0),
                                  QStringList{"command_line", "u", "dac-enable-fft-view"}),
                 false);

    ui->listReflectionWindows->setSortingEnabled(false);
    ui->listDeactivatedReflectionWindows->setSortingEnabled(false);
    ui->slPeakTolerance->setValue(20);
    showPeakToleranceText();
    connect(ui->slPeakTolerance, &QSlider::valueChanged, this,
            [this](int) { showPeakToleranceText(); });
    connect(ui->btnDecrementPeakTolerance, &QToolButton::clicked, this, [this] {
        ui->slPeakTolerance->setValue(
            std::max(ui->slPeakTolerance->minimum(), ui->slPeakTolerance->value() - 1));
    });
    connect(ui->btnIncrementPeakTolerance, &QToolButton::clicked, this, [this] {
        ui->slPeakTolerance->setValue(
            std::min(ui->slPeakTolerance->maximum(), ui->slPeakTolerance->value() + 1));
    });
    ui->btnResetReflectionDeadTimeToDefault->setVisible(
        ui->cbCustomReflectionDeadTime->isChecked());
}

void DacReflectionDiagram::connectSources(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
{
    updateSimpleModeVisibility(readBool(simpleModePath, false));
    simpleModeWatcher->connectUpdateHandler<bool>(
        [self = QPointer<DacReflectionDiagram>(this)](const bool &simple) {
            if (self)
                self->updateSimpleModeVisibility(simple);
        });
    doubleSideWatcher->connectUpdateHandler<bool>(
        [self = QPointer<DacReflectionDiagram>(this)](const bool &doubleSide) {
            if (self)
                self->updateDoubleSideVisibility(doubleSide);
        });
    simpleModeWatcher->setActive(true);
    doubleSideWatcher->setActive(true);

    connect(diagramMonitor.get(),
            &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged, this,
            &DacReflectionDiagram::onDiagramRepositoryCreated);
    diagramMonitor->initializeDiagramRepositoryMonitor(context);

    connect(bindings.get(), &Utilities::BindingWrapper::updateSuccessful, this,
            &DacReflectionDiagram::onBindingsChanged);
    connect(getNotifier(), &::Analysis::DacAnalysisContextNotifier::currentCableCoreNameChanged,
            this, &DacReflectionDiagram::onCurrentCableCoreNameChanged);
    const auto *analysis = getAnalysisContext().get();
    connect(analysis, &::Analysis::DacAnalysisContext::shotAdded, this,
            [this](const QString &) { buildShotInfos(); });
    connect(analysis, &::Analysis::DacAnalysisContext::shotUpdated, this,
            &DacReflectionDiagram::onShotUpdated);
    connect(analysis, &::Analysis::DacAnalysisContext::analysisResponseAdded, this,
            &DacReflectionDiagram::onAnalysisResponseReceived);
    connect(entryMonitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &DacReflectionDiagram::onDoubleSideLocationMappingLengthUpdate);
}

void DacReflectionDiagram::mapDisplayOptions()
{
    const auto appConfig = getAppConfig();
    new Utilities::CheckBoxToAttributeMapper(
        ui->cbShowCalibrationInformation, appConfig, ui->cbShowCalibrationInformation,
        calibrationOptionParentPath, QStringLiteral("current_analysis_show_calibration_mode"), true,
        Utilities::CheckBoxToAttributeMapper::AttributeToWidget);
    new Utilities::CheckBoxToAttributeMapper(
        ui->cbShowDampingCurveInformation, appConfig, ui->cbShowDampingCurveInformation,
        dampingOptionParentPath, QStringLiteral("current_analysis_show_damping_mode"), true,
        Utilities::CheckBoxToAttributeMapper::AttributeToWidget);
    connect(ui->cbShowCalibrationInformation, &QCheckBox::clicked, this,
            &DacReflectionDiagram::on_listReflectionWindows_itemSelectionChanged);
    connect(ui->cbShowDampingCurveInformation, &QCheckBox::clicked, this,
            &DacReflectionDiagram::on_listReflectionWindows_itemSelectionChanged);
}

DacReflectionDiagram::~DacReflectionDiagram()
{
    // Items of windows that no list holds yet are the windows' own.
    windows.clear();
    delete ui;
    ui = nullptr;
}

bool DacReflectionDiagram::readBool(const QString &path, const bool defaultValue) const
{
    QVariant value(defaultValue);
    return ReflectionReadAttribute(path, value, QMetaType::Bool) ? value.toBool() : defaultValue;
}

double DacReflectionDiagram::readDouble(const QString &path, const double defaultValue) const
{
    QVariant value(defaultValue);
    return ReflectionReadAttribute(path, value, QMetaType::Double) ? value.toDouble()
                                                                   : defaultValue;
}

DacReflectionDiagram::EntryPtr
DacReflectionDiagram::vectorEntry(const QString &classification) const
{
    return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        classification, Bramlet::AppData::CategoryType(5), QStringLiteral("vector"), testUuid(),
        QString(), Bramlet::AppData::PersistenceType(2), 1);
}

QString DacReflectionDiagram::testUuid() const
{
    const auto analysis = getAnalysisContext();
    return analysis ? analysis->getTestInformation().getTestUuid() : QString();
}

QString DacReflectionDiagram::analysisPath(const QString &name) const
{
    return getAnalysisGuiContextVisitor().getAttributePath(Shared::GuiContexts::Modules,
                                                           QStringList{"analysis", name});
}

QString DacReflectionDiagram::deadTimeBandPath() const
{
    return getAnalysisGuiContextVisitor().getAttributePath(
        Shared::GuiContexts::Modules, QStringList{"phase_bands", ReflectionDeadTimeBand});
}

void DacReflectionDiagram::appendVector(const EntryPtr &entry, const QVector<double> &values) const
{
    if (entry)
        entry->getManipulationInterface()->appendDataElement(
            CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
            QVariant::fromValue(values), Bramlet::Notification::AnyCreatePoint);
}

void DacReflectionDiagram::showPeakToleranceText()
{
    const auto percent = quint64(double(ui->slPeakTolerance->value()) * 100.0 /
                                 double(ui->slPeakTolerance->maximum()));
    ui->labelPeakToleranceValue->setText(QStringLiteral("%1 %").arg(percent));
}

void DacReflectionDiagram::updateSimpleModeVisibility(const bool simple)
{
    if (!ui)
        return;
    ui->wAnalysisTolerance->setVisible(!simple);
    ui->wEventsManipulation->setVisible(!simple);
    ui->cbSynchronizeToDoubleSide->setVisible(!simple && readBool(doubleSidePath, false));
}

void DacReflectionDiagram::updateDoubleSideVisibility(const bool doubleSide)
{
    if (ui)
        ui->cbSynchronizeToDoubleSide->setVisible(doubleSide && !readBool(simpleModePath, false));
}

void DacReflectionDiagram::initializeUi()
{
    if (!ui)
        return;
    for (const QString &core : locationMappingSeries.keys())
        ensureSeriesElement(locationMappingSeries, core);
    for (const QString &core : noiseMappingSeries.keys())
        ensureSeriesElement(noiseMappingSeries, core);
    resetReflectionDisplay();
    buildShotInfos();

    const auto analysisGui = getAnalysisGuiContextVisitor();
    const auto analysisSetting = [&](const char *name) {
        return analysisGui.getAttributePath(Shared::GuiContexts::Modules,
                                            QString::fromLatin1(name));
    };
    const auto viewSetting = [&](const char *name) {
        return getAttributePath(Shared::GuiContexts::Modules,
                                QStringList{"dac", "analysis", QString::fromLatin1(name)});
    };
    bindings->addNewBinding(QStringLiteral("selected_dac_shot_uuid"),
                            analysisSetting("selected_dac_shot_uuid"), QVariant(), false, true,
                            false);
    bindings->addNewBinding(QStringLiteral("use_relative_cable_position_calculation"),
                            analysisSetting("use_relative_cable_position_calculation"), true, false,
                            true, false);
    bindings->addNewBinding(QStringLiteral("analysis_reflection_sorting_type"),
                            viewSetting("analysis_reflection_sorting_type"),
                            QStringLiteral("shot_index"), false, true, false);
    bindings->addNewBinding(QStringLiteral("analysis_reflection_sorting_less"),
                            viewSetting("analysis_reflection_sorting_less"), true, false, true,
                            false);
    bindings->addNewBinding(QStringLiteral("reflection_histogram_buckets"),
                            analysisSetting("reflection_histogram_buckets"), 25, false, true,
                            false);

    // The embedded diagrams come through the module's registrations.
    const auto embedded = [this](const QString &identifier, QVBoxLayout *layout) {
        Shared::Layout::Orientation orientation = getOrientation();
        orientation.elementName = identifier;
        const Shared::Layout::QWidgetPtr element =
            Shared::Layout::GetModuleLayoutElementsFactory().createProduct(identifier, getContext(),
                                                                           orientation);
        if (element)
            layout->addWidget(element);
        return element;
    };
    locationMappingDiagram =
        embedded(QStringLiteral("DacLocationMappingDiagram"), ui->locationMappingLayout);
    embedded(QStringLiteral("DacReflectionHistogramDiagram"), ui->reflectionHistogramLayout);
    if (fftViewEnabled)
        embedded(QStringLiteral("DacReflectionFftDiagram"), ui->reflectionFftLayout);
    ui->btnSelectReflectionFft->setVisible(fftViewEnabled);

    const int half = (height() - ui->splitter->height()) / 2;
    ui->splitter->setSizes({half, half});
    Q_EMIT ui->btnSelectLocationMapping->clicked(true);
}

void DacReflectionDiagram::retranslateUi()
{
    if (!ui)
        return;
    ui->retranslateUi(this);
    showPeakToleranceText();
    refreshItemTexts(ui->listReflectionWindows);
    refreshItemTexts(ui->listDeactivatedReflectionWindows);
}

// Display operations.

void DacReflectionDiagram::resetReflectionDisplay()
{
    if (!ui)
        return;
    windows.clear();
    ui->listReflectionWindows->clear();
    ui->listDeactivatedReflectionWindows->clear();
    for (const char *name : {"tdr_signal_marker_value", "tdr_reflection_marker_value",
                             "first_ruler_pos", "second_ruler_pos", "signal_x_value",
                             "signal_y_value", "reflection_x_value", "reflection_y_value"})
        bindings->setValue(QString::fromLatin1(name), 0.0);
    QList<EntryPtr> entries{reflectionWindowsEntry, dampingEntry,
                            upperDampingEntry,      lowerDampingEntry,
                            calibrationCurveEntry,  selectedLocationMappingEntry};
    if (fftViewEnabled)
        entries << reflectionFftEntry << tdrFftEntry;
    const quint64 now = CommonDRELM::GetCurrentDateTimeMSecs();
    for (const EntryPtr &entry : qAsConst(entries))
        if (entry)
            entry->getManipulationInterface()->appendDataElement(
                now, Bramlet::AppData::parsed, QVariant::fromValue(QVector<double>()),
                Bramlet::Notification::AnyCreatePoint);
    refreshMappingAndHistogram();
}

void DacReflectionDiagram::ensureSeriesElement(QMap<QString, SeriesSlot> &map,
                                               const QString &coreName)
{
    const auto slot = map.find(coreName);
    if (slot == map.end() || !slot->entry || slot->element)
        return;
    const QString uuid = slot->entry->getManipulationInterface()->appendDataElement(
        CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
        QVariant::fromValue(QVector<double>()), Bramlet::Notification::PostCreate);
    slot->element = slot->entry->getQueryInterface()->getDataElementByUuid(uuid);
    slot->written = false;
}

void DacReflectionDiagram::getCableLengthAndVelocity(double &length, double &velocity) const
{
    length = velocity = 0.0;
    const auto analysis = getAnalysisContext();
    if (analysis) {
        const ::Analysis::DacTestContent content = analysis->getTestContent();
        if (!content.isMissing(0)) {
            const auto cable = content.getCable();
            velocity = cable.get(ReflectionCableNames::Velocity).toDouble();
            length = cable.get(ReflectionCableNames::Length).toDouble();
        }
    }
    if (std::abs(velocity) <= 1e-12)
        velocity = 168.0;
}

QPair<double, quint64>
DacReflectionDiagram::calculateReflectionLocation(const ReflectionCandidate &candidate,
                                                  const CommonDRELM::Entries::Test::ShotV1 &shot)
{
    double sampleRate = CommonDRELM::DAC::utils::ExtractSampleRateFromShot(shot);
    if (!std::isfinite(sampleRate) || std::abs(sampleRate) <= 1e-12)
        sampleRate = 105000000.0;
    const bool relative = bindings
                              ? bindings->getValue<bool>(
                                    QStringLiteral("use_relative_cable_position_calculation"), true)
                              : true;
    double length = 0.0;
    double velocity = 0.0;
    getCableLengthAndVelocity(length, velocity);
    const auto analysis = getAnalysisContext();
    const bool twoSide = analysis && analysis->getTestInformation().getMeasureMode() ==
                                         CommonDRELM::DAC::TwoSideMeasurementMode;
    const bool invert = ui && ui->cbInvertMeasurementPosition->isChecked();
    const double location = ::Analysis::utils::CalculateReflectionDistance(
        candidate, sampleRate, velocity, length, relative, invert, twoSide);
    const double span =
        double(candidate.calibrationReflectionPeak.peak() - candidate.calibrationSignalPeak.peak());
    // A cable of length 0 has no sample positions.
    const double sample = length > 0.0 ? location / length * span : 0.0;
    return {location, std::isfinite(sample) && sample > 0.0 ? quint64(sample) : 0};
}

QString DacReflectionDiagram::itemText(const ReflectionDataContainer &container) const
{
    return QCoreApplication::translate("LayoutElements::Analysis::DacReflectionDiagram",
                                       "%1 %2 (%3) Location: %4")
        .arg(container.coreName,
             QStringLiteral("#%1").arg(container.shotIndex + 1, 2, 10, QLatin1Char('0')),
             voltageConverter->convertValue(container.targetVoltage),
             distanceConverter->convertValue(container.location));
}

void DacReflectionDiagram::addToMappingAndRefreshItemText(ReflectionDataContainer &container)
{
    if (!ui)
        return;
    if (container.shotUuid.isEmpty()) {
        MODULE_LOG().debug()
            << "DacReflectionDiagram::addToMappingAndRefreshItemText() retrieved invalid data";
        return;
    }
    const auto analysis = getAnalysisContext();
    const CommonDRELM::Entries::Test::ShotV1 shot =
        analysis->getTestDataInformation().getShot(container.shotUuid);
    if (::Analysis::utils::HaveEqualProperties(shot, CommonDRELM::Entries::Test::ShotV1())) {
        MODULE_LOG().debug() << "DacReflectionDiagram::addToMappingAndRefreshItemText() no shot "
                                "available with uuid="
                             << container.shotUuid;
        return;
    }
    const auto location = calculateReflectionLocation(container.candidate, shot);
    container.location = location.first;
    container.locationSample = location.second;
    container.amplitude = std::abs(container.candidate.signalPeak.value());
    container.targetVoltage = shot.targetVoltage();
    container.shotIndex = shotInfos.value(container.shotUuid).index;
    container.coreName = shot.coreName();
    if (container.coreName.isEmpty())
        container.coreName = QStringLiteral("L1");
    const auto result = analysis->getResultForShot(container.shotUuid);
    const double noiseLevel =
        result ? CommonDRELM::ReadEntryProperty(*result, ReflectionResultNames::QNoiseLevel) : 0.0;
    const double snr =
        readDouble(getAttributePath(Shared::GuiContexts::Modules,
                                    QStringList{"dac", "analysis", "current_analysis_snr_value"}),
                   2.0);
    container.noiseOfShot =
        IsNoiseOfShot(container.targetVoltage, container.amplitude, noiseLevel, snr);
    if (container.noiseOfShot)
        MODULE_LOG().debug() << "DacReflectionDiagram::addToMappingAndRefreshItemText() noise "
                                "event of shot="
                             << container.shotUuid << " targetVoltage=" << container.targetVoltage
                             << " amplitude=" << container.amplitude
                             << " noiseThreshold=" << snr * noiseLevel;

    const QString text = itemText(container);
    if (container.item) {
        container.item->setText(text);
    } else {
        auto *item = new QListWidgetItem();
        item->setData(ReflectionUuidRole, container.uuid);
        item->setData(ReflectionCoreRole, container.coreName);
        item->setData(ReflectionActiveRole, !container.noiseOfShot);
        item->setText(text);
        container.item = item;
        container.active = !container.noiseOfShot;
    }
    windows.append(container);
}

QList<DacReflectionDiagram::MappingPoint>
DacReflectionDiagram::collectMappingPoints(const QList<ReflectionDataContainer> &containers,
                                           const QString &coreName, const Comparator &comparator,
                                           const Filter &filter) const
{
    return ReflectionWindows::mappingPoints(containers, coreName, comparator, filter);
}

QVector<const DacReflectionDiagram::ReflectionDataContainer *>
DacReflectionDiagram::windowsInPointOrder(const QString &coreName) const
{
    return windows.inPointOrder(
        coreName, bindings ? bindings->getValue<bool>(
                                 QStringLiteral("analysis_reflection_sorting_less"), true)
                           : true);
}

QVector<DacReflectionDiagram::MappingPoint>
DacReflectionDiagram::pointOrderedMappingPoints(const QString &coreName) const
{
    const QVector<const ReflectionDataContainer *> ordered = windowsInPointOrder(coreName);
    QVector<MappingPoint> points;
    points.reserve(ordered.size());
    for (const ReflectionDataContainer *window : ordered)
        points.append(ReflectionWindows::mappingPoint(*window));
    return points;
}

DacReflectionDiagram::Comparator
DacReflectionDiagram::createReflectionComparator(const QString &sortType) const
{
    const bool less =
        bindings
            ? bindings->getValue<bool>(QStringLiteral("analysis_reflection_sorting_less"), true)
            : true;
    QString type =
        bindings ? bindings->getValue<QString>(QStringLiteral("analysis_reflection_sorting_type"),
                                               QStringLiteral("shot_index"))
                 : QStringLiteral("shot_index");
    if (!sortType.isEmpty())
        type = sortType;
    return ReflectionWindows::comparator(type, less);
}

bool DacReflectionDiagram::isActiveWindow(const ReflectionDataContainer &container)
{
    return ReflectionWindows::isActive(container);
}

QVector<double>
DacReflectionDiagram::buildScaledSampleSeries(const Space::SampleInformationV1 &samples,
                                              const quint64 first, const quint64 xOffset,
                                              const quint64 end, const double scale)
{
    QVector<Space::SampleData> values;
    samples.getSampleData(values);
    const double maximum = samples.get(ReflectionSampleNames::MaximumValue).toDouble();
    const double gain = scale / maximum;
    QVector<double> series;
    const quint64 last = std::min(end, quint64(values.size()));
    // No finite gain without a maximum: no curve rather than infinite samples.
    if (!std::isfinite(gain))
        return series;
    for (quint64 i = first; i < last; ++i)
        series << double(xOffset + (i - first)) << gain * double(values[int(i)].value);
    return series;
}

QVector<double>
DacReflectionDiagram::buildDampingCurveSeries(const Space::DacTdrDampingCurveInformationV1 &curve,
                                              const quint64 count, const double firstX,
                                              const double factor)
{
    const QVector<double> values = curve.calculateDampingCurve(factor, count);
    QVector<double> series;
    series.reserve(values.size() * 2);
    for (int k = 0; k < values.size(); ++k)
        series << firstX + double(k) << values[k];
    return series;
}

// Analysis run.

void DacReflectionDiagram::on_btnPerformAnalysis_clicked()
{
    if (!ui)
        return;
    const EntryPtr requestEntry = CreateReflectionRequestEntry(testUuid());
    if (!requestEntry)
        return;
    // The series' activation is decided before the display is reset: the reset rewrites the
    // series with it, and a later write of its own could land before that rewrite.
    const QString currentCore = getCurrentCableCoreName();
    for (const QString &core : ReflectionCoreNames)
        for (auto *series : {&locationMappingSeries, &noiseMappingSeries}) {
            const auto slot = series->find(core);
            if (slot != series->end())
                slot->active = core == currentCore || currentCore.isEmpty();
        }
    resetReflectionDisplay();

    // The pattern's phase bands, in degrees; the dead-time band below them counts samples.
    const QString bandsPath = getAnalysisGuiContextVisitor().getAttributePath(
        Shared::GuiContexts::Modules, QStringLiteral("phase_bands"));
    const QVector<Shared::DoubleInterval> phaseRanges =
        ReflectionPhaseRanges(bandsPath, deadTimeBandPath(),
                              DacPatternPhaseBands(diagramMonitor->getRepository(), bandsPath));

    const auto analysis = getAnalysisContext();
    const ::Analysis::DacTestDataInformation data = analysis->getTestDataInformation();
    QStringList shots;
    for (auto info = shotInfos.cbegin(); info != shotInfos.cend(); ++info) {
        const CommonDRELM::Entries::Test::ShotV1 shot = data.getShot(info.key());
        if (::Analysis::utils::HaveEqualProperties(shot, CommonDRELM::Entries::Test::ShotV1()))
            continue;
        const QString core = shot.coreName();
        if (info->selected && (core == currentCore || currentCore.isEmpty() || core.isEmpty()))
            shots << info.key();
    }

    for (const QString &core : ReflectionCoreNames) {
        const bool visible = core == currentCore || currentCore.isEmpty();
        if (visible)
            windows.cores.insert(core);
        ensureSeriesElement(locationMappingSeries, core);
        ensureSeriesElement(noiseMappingSeries, core);
        for (auto *series : {&locationMappingSeries, &noiseMappingSeries}) {
            const auto slot = series->find(core);
            if (slot == series->end() || !slot->element)
                continue;
            // Written at the update point that keeps one thread's writes in order: a rewrite of
            // the series queued earlier must not land after it.
            if (slot->element->getManipulationInterface()->setActive(
                    slot->active, Bramlet::Notification::PostUpdate))
                slot->writtenActive = slot->active;
        }
    }

    setProperty("received-responses", QStringList());
    setProperty("required-responses", QStringList());

    AppendReflectionRequest(
        requestEntry, shots, phaseRanges, ui->slPeakTolerance->value(),
        bindings->getValue<qulonglong>(QStringLiteral("tdr_reflection_dead_time_marker_value"), 0));
    if (shots.isEmpty())
        refreshMappingAndHistogram();
}

void DacReflectionDiagram::onCurrentCableCoreNameChanged(QString)
{
    if (ui)
        Q_EMIT ui->btnPerformAnalysis->clicked(false);
}

void DacReflectionDiagram::onAnalysisResponseReceived(QString shotUuid,
                                                      QString analysisResponseUuid)
{
    if (!ui)
        return;
    MODULE_LOG().debug() << "DacReflectionDiagram::onAnalysisResponseReceived() shotUuid="
                         << shotUuid << " analysisResponseUuid=" << analysisResponseUuid;
    QStringList received = property("received-responses").toStringList();
    // A response notified again already gave its windows.
    if (received.contains(analysisResponseUuid))
        return;
    received << analysisResponseUuid;
    setProperty("received-responses", received);
    displayAnalysisResponseForShot(shotUuid);
    onAnalysisFinished(property("required-responses").toStringList());
}

void DacReflectionDiagram::displayAnalysisResponseForShot(const QString &shotUuid)
{
    const auto response = getAnalysisContext()->getAnalysisResponseForShot(shotUuid);
    if (!response) {
        MODULE_LOG().debug() << "DacReflectionDiagram::displayAnalysisResponseForShot() shot uuid="
                             << shotUuid << " has no analysis response";
        return;
    }
    const auto candidates = response->reflectionCandidates();
    for (const ReflectionCandidate &candidate : candidates) {
        ReflectionDataContainer container(shotUuid, candidate);
        addToMappingAndRefreshItemText(container);
    }
}

void DacReflectionDiagram::onAnalysisFinished(QStringList analysisResponseUuids)
{
    if (!ui)
        return;
    setProperty("required-responses", analysisResponseUuids);
    const QStringList received = property("received-responses").toStringList();
    const QSet<QString> requiredSet(analysisResponseUuids.begin(), analysisResponseUuids.end());
    const QSet<QString> receivedSet(received.begin(), received.end());
    if (requiredSet == receivedSet) {
        MODULE_LOG().debug() << "DacReflectionDiagram::onAnalysisFinished()";
        double length = 0.0;
        double velocity = 0.0;
        getCableLengthAndVelocity(length, velocity);
        const int buckets =
            bindings->getValue<int>(QStringLiteral("reflection_histogram_buckets"), 25);
        const QVector<const ReflectionDataContainer *> ordered = windowsInPointOrder(QString());
        // Noise of its shot neither takes part in a cluster nor helps one form.
        QVector<const ReflectionDataContainer *> clusterable;
        clusterable.reserve(ordered.size());
        QVector<::Analysis::utils::DbscanPoint> points;
        points.reserve(ordered.size());
        for (const ReflectionDataContainer *window : ordered) {
            if (window->noiseOfShot) {
                const_cast<ReflectionDataContainer *>(window)->clusterId =
                    ::Analysis::utils::DBSCAN::cNoise;
                continue;
            }
            clusterable.append(window);
            points.append({quint64(quintptr(window->item)), window->location, window->amplitude,
                           0.0, ::Analysis::utils::DBSCAN::cUnclassified});
        }
        ::Analysis::utils::DBSCAN clustering(points, 10, length / double(buckets));
        clustering.run();
        // DBSCAN keeps the points in their order: the point at i is the window at i.
        const QVector<::Analysis::utils::DbscanPoint> &clustered = clustering.points();
        for (int i = 0; i < clustered.size(); ++i) {
            auto *window = const_cast<ReflectionDataContainer *>(clusterable[i]);
            if (!window->item)
                continue;
            window->clusterId = clustered[i].clusterId;
            const bool active = clustered[i].clusterId > 0;
            // The item holds the activation the window keeps beside it.
            if (active != window->active) {
                window->active = active;
                window->item->setData(ReflectionActiveRole, active);
            }
        }
        distributeWindowItems();
        // The clustering changed no location or amplitude: the order serves the mapping too.
        refreshMappingAndHistogram(ordered);
    } else if (!analysisResponseUuids.isEmpty()) {
        MODULE_LOG().debug() << "DacReflectionDiagram::onAnalysisFinished() ignore request for "
                                "finished, missing responses="
                             << std::abs(requiredSet.size() - receivedSet.size());
    }
}

void DacReflectionDiagram::distributeWindowItems()
{
    // Taken from the end and refilled without repaints: the items stay the windows' own.
    QListWidget *const activeList = ui->listReflectionWindows;
    QListWidget *const inactiveList = ui->listDeactivatedReflectionWindows;
    for (QListWidget *list : {activeList, inactiveList}) {
        list->setUpdatesEnabled(false);
        while (list->count() > 0)
            list->takeItem(list->count() - 1);
    }
    const Comparator order = createReflectionComparator(QString());
    QVector<QListWidgetItem *> activeItems;
    QVector<QListWidgetItem *> inactiveItems;
    for (QVector<const ReflectionDataContainer *> &ofCore : windows.byCore()) {
        std::sort(ofCore.begin(), ofCore.end(),
                  [&order](const ReflectionDataContainer *a, const ReflectionDataContainer *b) {
                      return order(*a, *b);
                  });
        for (const ReflectionDataContainer *window : qAsConst(ofCore))
            if (window->item)
                (window->active ? activeItems : inactiveItems) << window->item;
    }
    // The emptied lists are filled in one go: the model's per-row signals stay silent and the
    // views start afresh with a reset (the lists hold no selection and no current item now).
    for (const auto &[list, items] :
         {std::pair{activeList, &activeItems}, std::pair{inactiveList, &inactiveItems}}) {
        if (!items->isEmpty()) {
            {
                const QSignalBlocker quiet(list->model());
                for (QListWidgetItem *item : qAsConst(*items))
                    list->addItem(item);
            }
            list->reset();
        }
        list->setUpdatesEnabled(true);
    }
}

void DacReflectionDiagram::refreshMappingAndHistogram()
{
    if (ui)
        refreshMappingAndHistogram(windowsInPointOrder(QString()));
}

void DacReflectionDiagram::refreshMappingAndHistogram(
    const QVector<const ReflectionDataContainer *> &pointOrdered)
{
    // One "point" ordering of all windows gives each core's windows in that order too. The
    // series are indexed like the core names.
    const QStringList cores = windows.coreNames();
    QVector<QVector<double>> active(cores.size());
    QVector<QVector<double>> inactive(cores.size());
    const bool showNoise = ui->cbShowNoiseEvents->isChecked();
    for (QVector<double> &values : active)
        values.reserve(2 * pointOrdered.size());
    for (const ReflectionDataContainer *window : pointOrdered) {
        const int core = ReflectionCoreIndex(cores, window->coreName);
        if (core < 0)
            continue;
        if (isActiveWindow(*window))
            active[core] << window->location << window->amplitude;
        else if (showNoise)
            inactive[core] << window->location << window->amplitude;
    }

    const quint64 now = CommonDRELM::GetCurrentDateTimeMSecs();
    for (auto *series : {&locationMappingSeries, &noiseMappingSeries}) {
        const auto &vectors = series == &locationMappingSeries ? active : inactive;
        for (const QString &core : series->keys()) {
            ensureSeriesElement(*series, core);
            SeriesSlot &slot = (*series)[core];
            if (!slot.element)
                continue;
            const QVector<double> values = vectors.value(ReflectionCoreIndex(cores, core));
            // Only this view writes its series: an unchanged one needs no update task.
            if (slot.written && slot.writtenActive == slot.active && slot.writtenValues == values)
                continue;
            slot.written = slot.element->getManipulationInterface()->updateElement(
                Bramlet::AppData::parsed, QVariant::fromValue(values), now, slot.active,
                Bramlet::Notification::PostUpdate);
            slot.writtenActive = slot.active;
            slot.writtenValues = values;
        }
    }

    double length = 0.0;
    double velocity = 0.0;
    getCableLengthAndVelocity(length, velocity);
    const int buckets = bindings->getValue<int>(QStringLiteral("reflection_histogram_buckets"), 25);
    QList<QVector<double>> curves;
    for (const QVector<double> &curve : qAsConst(active))
        curves << curve;
    appendVector(histogramEntry, CommonDRELM::DAC::utils::CalculateReflectionsHistogram(
                                     length, buckets, curves, ReflectionSmallestAmplitude));
    refreshSelectedMapping();
}

void DacReflectionDiagram::refreshSelectedMapping()
{
    if (!ui)
        return;
    QMap<QString, QList<QListWidgetItem *>> groups;
    for (QListWidgetItem *item : ui->listReflectionWindows->selectedItems())
        groups[item->data(ReflectionCoreRole).toString()] << item;
    QVector<double> values;
    for (auto group = groups.cbegin(); group != groups.cend(); ++group)
        for (const MappingPoint &p : pointOrderedMappingPoints(group.key()))
            if (group->contains(p.item))
                values << p.location << p.amplitude;
    appendVector(selectedLocationMappingEntry, values);
}

// Windows and shots.

void DacReflectionDiagram::buildShotInfos()
{
    if (!ui)
        return;
    shotInfos.clear();
    const ::Analysis::DacTestDataInformation data = getAnalysisContext()->getTestDataInformation();
    const QStringList uuids = data.getShotUuids();
    for (int index = 0; index < uuids.size(); ++index) {
        const ElementPtr element = data.getShotElement(uuids[index]);
        shotInfos.insert(uuids[index],
                         {qint64(index), element && element->getQueryInterface()->isActive()});
    }
}

void DacReflectionDiagram::onShotUpdated(QString shotUuid)
{
    const auto info = shotInfos.find(shotUuid);
    if (!ui || info == shotInfos.end())
        return;
    const ElementPtr element =
        getAnalysisContext()->getTestDataInformation().getShotElement(shotUuid);
    info->selected = element && element->getQueryInterface()->isActive();
}

void DacReflectionDiagram::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    if (!ui || status != Utilities::Diagrams::DiagramRepositoryMonitor::Created)
        return;
    // The published pointer is to const; creating diagrams changes nothing it holds.
    const auto repository =
        std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
            diagramMonitor->getRepository());
    if (!repository)
        return;
    if (!repository->isSpecificationAvailable(ReflectionWindowSpecification)) {
        MODULE_LOG().warning() << "Diagram definition " << ReflectionWindowSpecification
                               << " is not registered";
        return;
    }
    const QString band = deadTimeBandPath();
    const auto bandValue = [&band](const char *name) {
        return ReflectionChildPath(band, QString::fromLatin1(name));
    };
    struct BindingRow
    {
        const char *name;
        QString path;
        QVariant initial;
        bool notify;
    };
    const QList<BindingRow> rows{
        {"tdr_signal_marker_value", analysisPath("tdr_signal_marker_value"), QVariant(), false},
        {"signal_x_value", analysisPath("signal_x_value"), QVariant(), false},
        {"signal_y_value", analysisPath("signal_y_value"), QVariant(), false},
        {"reflection_x_value", analysisPath("reflection_x_value"), QVariant(), false},
        {"reflection_y_value", analysisPath("reflection_y_value"), QVariant(), false},
        {"manual_reflection_selection_index", analysisPath("manual_reflection_selection_index"), -1,
         true},
        {"tdr_reflection_marker_value", analysisPath("tdr_reflection_marker_value"), QVariant(),
         true},
        {"tdr_reflection_dead_time_marker_value",
         analysisPath("tdr_reflection_dead_time_marker_value"), QVariant::fromValue(qulonglong(0)),
         false},
        {"first_ruler_pos", bandValue("first_ruler_pos"), 0.0, true},
        {"second_ruler_pos", bandValue("second_ruler_pos"), 0.0, true}};
    for (const BindingRow &row : rows)
        bindings->addNewBinding(QString::fromLatin1(row.name), row.path, row.initial, row.notify,
                                true, false);

    const QMap<QString, QString> placeholders{
        {QStringLiteral("%SIGNALVALUEPATH%"), analysisPath("tdr_signal_marker_value")},
        {QStringLiteral("%REFLECTIONVALUEPATH%"), analysisPath("tdr_reflection_marker_value")},
        {QStringLiteral("%REFLECTIONDEADTIMEVISIBLEPATH%"), bandValue("visible")},
        {QStringLiteral("%REFLECTIONDEADTIMEVALUEPATH%"),
         analysisPath("tdr_reflection_dead_time_marker_value")},
        {QStringLiteral("%SIGNALPEAKXVALUEPATH%"), analysisPath("signal_x_value")},
        {QStringLiteral("%SIGNALPEAKYVALUEPATH%"), analysisPath("signal_y_value")},
        {QStringLiteral("%REFLECTIONPEAKXVALUEPATH%"), analysisPath("reflection_x_value")},
        {QStringLiteral("%REFLECTIONPEAKYVALUEPATH%"), analysisPath("reflection_y_value")},
        {QStringLiteral("%TESTUUID%"), testUuid()},
        {QStringLiteral("%PHASEBANDBASEPATH%"),
         getAnalysisGuiContextVisitor().getAttributePath(Shared::GuiContexts::Modules,
                                                         QStringLiteral("phase_bands"))},
        {QStringLiteral("%PHASEBANDID%"), ReflectionDeadTimeBand}};
    reflectionWindowDiagram = repository->createDiagram(
        this, ReflectionWindowSpecification, QUuid::createUuid().toString(), placeholders);
    if (reflectionWindowDiagram && reflectionWindowDiagram->getWidget()) {
        // Weak: the view releases the diagram before its widgets go.
        const std::weak_ptr<Shared::Diagrams::Interfaces::DiagramInterface> diagram =
            reflectionWindowDiagram;
        connect(ui->cbCustomReflectionDeadTime, &QCheckBox::clicked, this, [diagram] {
            if (const auto shown = diagram.lock())
                shown->replot();
        });
        ui->reflectionLayout->addWidget(reflectionWindowDiagram->getWidget());
        reflectionWindowDiagram->getWidget()->show();
    } else {
        MODULE_LOG().warning() << "Diagram definition missing " << ReflectionWindowSpecification;
    }
}

void DacReflectionDiagram::on_listReflectionWindows_itemSelectionChanged()
{
    if (!ui)
        return;
    QVector<double> samples;
    QVector<double> damping;
    QVector<double> upper;
    QVector<double> lower;
    QVector<double> calibration;
    QVector<double> spectrum;
    QVector<double> calibrationSpectrum;
    const QList<QListWidgetItem *> selected = ui->listReflectionWindows->selectedItems();
    if (!selected.isEmpty()) {
        ++updateDepth;
        const ReflectionDataContainer window = windows.find(selected.first());
        const ReflectionCandidate &candidate = window.candidate;
        LogSelectedReflectionCandidate(candidate);
        const double v = candidate.signalPeak.value();
        samples = ReflectionWindowSeries(
            candidate, ReflectionShotScale(getAnalysisContext()->getTestDataInformation().getShot(
                           window.shotUuid)));
        const quint64 count = candidate.window.upper - candidate.signalPeak.peak();
        const double firstX = double(candidate.signalPeak.peak() - candidate.window.lower);
        const double factor = v != 0.0 ? v / v : 1.0;
        if (ui->cbShowDampingCurveInformation->isChecked())
            buildDampingBounds(candidate, count, firstX, factor, upper, lower);
        damping = buildDampingCurveSeries(candidate.dampingCurve, count, firstX, factor);
        calibration = calibrationSeries(candidate, count, firstX);
        publishSelectedWindow(window, firstX, factor);
        if (fftViewEnabled) {
            CommonDRELM::CalculateSignalEnvelope(candidate.windowSpectrum, spectrum);
            CommonDRELM::CalculateSignalEnvelope(candidate.calibrationSpectrum,
                                                 calibrationSpectrum);
        }
    }
    appendVector(reflectionWindowsEntry, samples);
    appendVector(dampingEntry, damping);
    appendVector(upperDampingEntry, upper);
    appendVector(lowerDampingEntry, lower);
    appendVector(calibrationCurveEntry, calibration);
    if (fftViewEnabled) {
        appendVector(reflectionFftEntry, spectrum);
        appendVector(tdrFftEntry, calibrationSpectrum);
    }
    refreshSelectedMapping();
}

void DacReflectionDiagram::buildDampingBounds(const ReflectionCandidate &candidate,
                                              const quint64 count, const double firstX,
                                              const double factor, QVector<double> &upper,
                                              QVector<double> &lower) const
{
    const auto analysisGui = getAnalysisGuiContextVisitor();
    QVariant upperAlpha(0.8);
    QVariant lowerAlpha(1.2);
    ReflectionReadAttribute(
        analysisGui.getAttributePath(Shared::GuiContexts::Modules, "damping_curve_alpha_upper"),
        upperAlpha, QMetaType::Double);
    ReflectionReadAttribute(
        analysisGui.getAttributePath(Shared::GuiContexts::Modules, "damping_curve_alpha_lower"),
        lowerAlpha, QMetaType::Double);
    const auto alpha = ReflectionPeakNames::DampingCurve::DampingFactorAlpha;
    auto upperCurve = candidate.dampingCurve;
    CommonDRELM::WriteEntryProperty(upperCurve, alpha,
                                    CommonDRELM::ReadEntryProperty(upperCurve, alpha) *
                                        upperAlpha.toDouble());
    auto lowerCurve = candidate.dampingCurve;
    CommonDRELM::WriteEntryProperty(lowerCurve, alpha,
                                    CommonDRELM::ReadEntryProperty(lowerCurve, alpha) *
                                        lowerAlpha.toDouble());
    upper = buildDampingCurveSeries(upperCurve, count, firstX, factor);
    lower = buildDampingCurveSeries(lowerCurve, count, firstX, factor);
}

QVector<double> DacReflectionDiagram::calibrationSeries(const ReflectionCandidate &candidate,
                                                        const quint64 count,
                                                        const double firstX) const
{
    if (!ui->cbShowCalibrationInformation->isChecked())
        return {};
    const Space::SampleInformationV1 &calibrationSamples = candidate.calibrationSamples;
    const int c = int(candidate.calibrationSignalPeak.peak());
    const int f = int(firstX);
    const quint64 first = f < c ? quint64(c - f) : 0;
    const quint64 xOffset = c < f ? quint64(f - c) : 0;
    const quint64 end = std::min(
        count, CommonDRELM::ReadEntryProperty(calibrationSamples, ReflectionSampleNames::Count));
    QVector<double> calibration =
        buildScaledSampleSeries(calibrationSamples, first, xOffset, end, 1.0);
    calibration.resize(int(std::min(quint64(2) * ReflectionSampleCount(calibrationSamples),
                                    quint64(calibration.size()))));
    return calibration;
}

void DacReflectionDiagram::publishSelectedWindow(const ReflectionDataContainer &window,
                                                 const double firstX, const double factor)
{
    const ReflectionCandidate &candidate = window.candidate;
    const quint64 rangeMin = candidate.window.lower;
    const double v = candidate.signalPeak.value();
    const qulonglong deadTime = candidate.searchRange.lower - rangeMin;
    bindings->setValue(QStringLiteral("tdr_signal_marker_value"),
                       double(candidate.signalPeak.start() - rangeMin));
    bindings->setValue(QStringLiteral("tdr_reflection_marker_value"),
                       double(candidate.reflectionPeak.start() - rangeMin));
    bindings->setValue(QStringLiteral("tdr_reflection_dead_time_marker_value"), deadTime);
    bindings->setValue(QStringLiteral("signal_x_value"), firstX);
    bindings->setValue(QStringLiteral("signal_y_value"), factor);
    bindings->setValue(QStringLiteral("reflection_x_value"),
                       double(candidate.reflectionPeak.peak() - rangeMin));
    bindings->setValue(QStringLiteral("reflection_y_value"),
                       v != 0.0 ? candidate.reflectionPeak.value() / v : 0.0);
    if (bindings->getValue<QString>(QStringLiteral("selected_dac_shot_uuid"), QString()) !=
        window.shotUuid)
        bindings->setValue(QStringLiteral("selected_dac_shot_uuid"), window.shotUuid);
    bindings->setValue(QStringLiteral("first_ruler_pos"), 0);
    bindings->setValue(QStringLiteral("second_ruler_pos"), deadTime);
}

void DacReflectionDiagram::onBindingsChanged(QVariant boundValue, QString, QVariant newValue)
{
    if (!ui || !newValue.isValid())
        return;
    const QString name = boundValue.toString();
    if (name == QLatin1String("tdr_reflection_marker_value")) {
        if (updateDepth.load() != 0) {
            --updateDepth;
            return;
        }
        const QList<QListWidgetItem *> selected = ui->listReflectionWindows->selectedItems();
        if (selected.size() != 1)
            return;
        ReflectionDataContainer &window = windows.find(selected.first());
        if (window.shotUuid.isEmpty())
            return;
        CommonDRELM::WriteEntryProperty(
            window.candidate.reflectionPeak, ReflectionPeakNames::Peak::StartIndex,
            quint64(newValue.toDouble()) + window.candidate.window.lower);
        window.candidate.travelTimeLocation = true;
        addToMappingAndRefreshItemText(window);
        refreshMappingAndHistogram();
    } else if (name == QLatin1String("manual_reflection_selection_index")) {
        const QStringList parts = newValue.toString().split(QLatin1Char(':'));
        const int index = parts.value(0).toInt();
        const QString core = parts.size() >= 2 ? parts.at(1) : QString();
        const QList<MappingPoint> points = collectMappingPoints(
            windows.list, core, createReflectionComparator(QStringLiteral("point")),
            isActiveWindow);
        ui->listReflectionWindows->clearSelection();
        if (index >= 0 && index < points.size()) {
            if (QListWidgetItem *item = points.at(index).item) {
                const Utilities::ScopedSignalBlocker blocker(ui->listReflectionWindows);
                item->setSelected(true);
                ui->listReflectionWindows->scrollToItem(item);
            }
            on_listReflectionWindows_itemSelectionChanged();
        }
    }
}

void DacReflectionDiagram::setSelectedWindowsActive(QListWidget *list, const char *logText,
                                                    const bool active)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    for (QListWidgetItem *item : selected) {
        ReflectionDataContainer &window = windows.find(item);
        // Noise of its shot stays a noise event.
        if (active && window.noiseOfShot)
            continue;
        MODULE_LOG().debug() << logText << qint64(quintptr(item));
        item->setData(ReflectionActiveRole, active);
        window.active = active;
    }
    if (!selected.isEmpty()) {
        distributeWindowItems();
        refreshMappingAndHistogram();
    }
}

void DacReflectionDiagram::on_btnRemoveReflectionWindow_clicked()
{
    if (ui)
        setSelectedWindowsActive(
            ui->listReflectionWindows,
            "DacReflectionDiagram::on_btnRemoveReflectionWindow_clicked() removing item=", false);
}

void DacReflectionDiagram::on_btnRestoreReflectionWindow_clicked()
{
    if (ui)
        setSelectedWindowsActive(
            ui->listDeactivatedReflectionWindows,
            "DacReflectionDiagram::on_btnRestoreReflectionWindow_clicked() restoring item=", true);
}

void DacReflectionDiagram::on_btnResetDefaults_clicked()
{
    if (ui)
        ui->slPeakTolerance->setValue(20);
}

void DacReflectionDiagram::on_btnResetReflectionDeadTimeToDefault_clicked(bool)
{
    if (bindings)
        bindings->setValue(QStringLiteral("tdr_reflection_dead_time_marker_value"), qulonglong(0));
}

void DacReflectionDiagram::on_cbCustomReflectionDeadTime_clicked(bool checked)
{
    if (!ui)
        return;
    ui->btnResetReflectionDeadTimeToDefault->setVisible(checked);
    if (!checked)
        bindings->setValue(QStringLiteral("tdr_reflection_dead_time_marker_value"), qulonglong(0));
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            ReflectionChildPath(deadTimeBandPath(), QStringLiteral("visible")), checked,
            Bramlet::Notification::AnyUpdatePoint);
}

void DacReflectionDiagram::on_cbShowNoiseEvents_stateChanged(int)
{
    refreshMappingAndHistogram();
}

void DacReflectionDiagram::selectPage(const bool checked, QWidget *page, QPushButton *own)
{
    for (QPushButton *button : {ui->btnSelectLocationMapping, ui->btnSelectReflectionHistogram,
                                ui->btnSelectReflectionFft}) {
        if (button == own || !checked)
            continue;
        if (button != ui->btnSelectReflectionFft || fftViewEnabled)
            button->setChecked(false);
    }
    own->setChecked(checked);
    if (checked)
        ui->swDiagramSwitch->setCurrentWidget(page);
}

void DacReflectionDiagram::on_btnSelectLocationMapping_clicked(bool checked)
{
    if (ui)
        selectPage(checked, ui->pageLocationMapping, ui->btnSelectLocationMapping);
}

void DacReflectionDiagram::on_btnSelectReflectionHistogram_clicked(bool checked)
{
    if (ui)
        selectPage(checked, ui->pageReflectionHistogram, ui->btnSelectReflectionHistogram);
}

void DacReflectionDiagram::on_btnSelectReflectionFft_clicked(bool checked)
{
    if (ui && fftViewEnabled)
        selectPage(checked, ui->pageReflectionFft, ui->btnSelectReflectionFft);
}

void DacReflectionDiagram::on_cbSynchronizeToDoubleSide_clicked(bool checked)
{
    if (!ui)
        return;
    QStringList uuids;
    for (const SeriesSlot &slot : qAsConst(locationMappingSeries))
        if (slot.entry)
            uuids << slot.entry->getUuid();
    if (doubleSideSourceEntry) {
        doubleSideSourceEntry->getManipulationInterface()->setActive(
            checked, Bramlet::Notification::AnyUpdatePoint);
        return;
    }
    using Source = Space::DacAnalysisDoubleSideDataSourceV1;
    const EntryPtr entry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        Source::Category(), Bramlet::AppData::CategoryType(1),
        QStringLiteral("%1_%2").arg(Source::Category(), Source::Version()),
        CommonDRELM::StorageEntryName, QString(), Bramlet::AppData::PersistenceType(2), 0);
    if (!entry)
        return;
    entryMonitor->initializeEntryMonitor(entry, Utilities::DataEntryMonitor::Callback());
    double length = 0.0;
    double velocity = 0.0;
    getCableLengthAndVelocity(length, velocity);
    Source source;
    CommonDRELM::WriteEntryProperty(
        source, ReflectionDoubleSideNames::Type,
        ReflectionDoubleSideType(int(getAnalysisContext()->getTestInformation().getMeasureMode())));
    CommonDRELM::WriteEntryProperty(source, ReflectionDoubleSideNames::Length, length);
    CommonDRELM::WriteEntryProperty(source, ReflectionDoubleSideNames::Data, uuids);
    const QString uuid = entry->getManipulationInterface()->appendDataElement(
        CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
        QVariant::fromValue(source), Bramlet::Notification::PostCreate);
    doubleSideSourceEntry = entry->getQueryInterface()->getDataElementByUuid(uuid);
}

void DacReflectionDiagram::onDoubleSideLocationMappingLengthUpdate(QString uuid)
{
    if (!ui || !doubleSideSourceEntry || doubleSideSourceEntry->getUuid() != uuid)
        return;
    const Utilities::ScopedSignalBlocker blocker(ui->cbSynchronizeToDoubleSide);
    ui->cbSynchronizeToDoubleSide->setChecked(
        doubleSideSourceEntry->getQueryInterface()->isActive());
}

void DacReflectionDiagram::refreshItemTexts(QListWidget *list)
{
    if (!list)
        return;
    for (QListWidgetItem *item : list->findItems(QStringLiteral("*"), Qt::MatchWildcard)) {
        const ReflectionDataContainer &window = windows.find(item);
        if (!window.shotUuid.isEmpty())
            item->setText(itemText(window));
    }
}

} // namespace LayoutElements::Analysis
