/*
 * Sets up the reflection view of an analysis: its controls, watched settings, stored vector series
 * and diagrams. The constructor works in a fixed order, because the sources need the watchers and
 * the controls that earlier steps create. initializeUi then fills the series, binds the settings
 * and embeds further layout elements, while the reflection window diagram waits for the
 * repository. That diagram and this class exchange values through attribute paths: the paths bound
 * here are also handed to the diagram as placeholders. Without an analysis there is no ui, so the
 * overridden initializeUi and retranslateUi test it first.
 */
#include "DacReflectionDiagram.h"

#include "DacReflectionDiagram_p.h"

#include "ReflectionAttributes.h"

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DateTimeClock.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingWrapper.h>
#include <Utilities/CheckBoxToAttributeMapper.h>
#include <Utilities/DataEntryMonitor.h>
#include <Utilities/NotificationWrapper.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace LayoutElements::Analysis {

namespace {

// Kept for the effect of its constructor, which offers the class to the layout factory under this
// name.
const Shared::Layout::LayoutElementSelfRegistration<DacReflectionDiagram>
    DacReflectionDiagramRegistration({QStringLiteral("DacReflectionDiagram")});

const QString ReflectionWindowSpecification = QStringLiteral("DrelmDacReflectionWindowDiagram");
// Used both for the bound band path and for the diagram's band placeholder, so that the two refer
// to the same band.
const QString ReflectionDeadTimeBand = QStringLiteral("reflection-dead-time");

// Widgets' helpers live in the GUI thread and go when their events have been delivered.
void ReflectionDiagramDeleteLater(QObject *object)
{
    // As the deleter of the shared pointers this postpones destruction to the event loop, so a
    // helper released from within one of its own signals lives until that signal has returned.
    object->deleteLater();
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
        // Leaves ui null and the helpers uncreated; the guards on ui in the other methods depend
        // on this.
        return;
    }
    ui = new Ui::DacReflectionDiagram();
    createWatchers();
    createSeriesEntries();
    createConverters(context);
    setUpControls();
    connectSources(context);
    mapDisplayOptions();
    // Connects the on_object_signal slots to children by object name, so it needs the widgets that
    // setUpControls creates. Renaming a control in the form detaches its slot without a compile
    // error.
    QMetaObject::connectSlotsByName(this);
}

// Only builds the paths and the helper objects. Handlers are attached and the watchers activated
// in connectSources, when the controls they change exist.
void DacReflectionDiagram::createWatchers()
{
    const QStringList analysisElements{QStringLiteral("dac"), QStringLiteral("analysis")};
    // Kept as a member because the double side handler reads this setting too, and the simple mode
    // handler reads the double side path in turn.
    simpleModePath =
        getAttributePath(Shared::GuiContexts::Modules,
                         analysisElements + QStringList{"current_analysis_simple_mode"});
    doubleSidePath =
        getAttributePath(Shared::GuiContexts::Modules,
                         analysisElements + QStringList{"current_analysis_enable_double_side"});
    // Stops at the parent element, because the checkbox mappers take the parent path and the
    // attribute name separately.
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

// Creates two entries per core and one each for the series that are not split by core. A core
// named L1 gets drelm_dac_location_mapping_L1 and drelm_dac_location_mapping_L1_noise.
void DacReflectionDiagram::createSeriesEntries()
{
    for (const QString &core : ReflectionCoreNames) {
        // Only the entry is set here; initializeUi passes each slot to ensureSeriesElement later.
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
    // Reads the application property at each call instead of storing a locale, so a later change
    // of language is seen by the next call.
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

// setupUi has to run first, since the rest of the method works on the controls it creates.
void DacReflectionDiagram::setUpControls()
{
    ui->setupUi(this);

    // Read once and false if the option is missing. initializeUi uses it to decide on both the
    // embedded FFT diagram and the button that selects it.
    fftViewEnabled =
        readBool(getAttributePath(Shared::GuiContexts::Type(0),
                                  QStringList{"command_line", "u", "dac-enable-fft-view"}),
                 false);

    // With the widgets' own sorting off, the items keep the order in which the code inserts them.
    ui->listReflectionWindows->setSortingEnabled(false);
    ui->listDeactivatedReflectionWindows->setSortingEnabled(false);
    ui->slPeakTolerance->setValue(20);
    // The slider is not connected yet when its start value is set, so the label needs this
    // explicit call.
    showPeakToleranceText();
    connect(ui->slPeakTolerance, &QSlider::valueChanged, this,
            [this](int) { showPeakToleranceText(); });
    // At the minimum the result equals the current value, so the slider emits no valueChanged and
    // nothing is updated.
    connect(ui->btnDecrementPeakTolerance, &QToolButton::clicked, this, [this] {
        ui->slPeakTolerance->setValue(
            std::max(ui->slPeakTolerance->minimum(), ui->slPeakTolerance->value() - 1));
    });
    connect(ui->btnIncrementPeakTolerance, &QToolButton::clicked, this, [this] {
        ui->slPeakTolerance->setValue(
            std::min(ui->slPeakTolerance->maximum(), ui->slPeakTolerance->value() + 1));
    });
    // Takes the start state from the form, so that the reset button shows only if the custom dead
    // time is ticked.
    ui->btnResetReflectionDeadTimeToDefault->setVisible(
        ui->cbCustomReflectionDeadTime->isChecked());
}

void DacReflectionDiagram::connectSources(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
{
    // Sets the start state from the stored setting. The call also reads the double side setting,
    // so one call covers the controls of both.
    updateSimpleModeVisibility(readBool(simpleModePath, false));
    // The watcher is released through deleteLater and can outlive this widget. The QPointer
    // becomes null when the widget goes, which turns a late notification into a no-op.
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
    // Activated only after both handlers are attached, so that no update arrives without a
    // receiver.
    simpleModeWatcher->setActive(true);
    doubleSideWatcher->setActive(true);

    connect(diagramMonitor.get(),
            &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged, this,
            &DacReflectionDiagram::onDiagramRepositoryCreated);
    // Has to follow the connect above, otherwise a repository reported during initialisation would
    // go unnoticed.
    diagramMonitor->initializeDiagramRepositoryMonitor(context);

    connect(bindings.get(), &Utilities::BindingWrapper::updateSuccessful, this,
            &DacReflectionDiagram::onBindingsChanged);
    connect(getNotifier(), &::Analysis::DacAnalysisContextNotifier::currentCableCoreNameChanged,
            this, &DacReflectionDiagram::onCurrentCableCoreNameChanged);
    // Not null here, because the constructor returns before this step when there is no analysis
    // context.
    const auto *analysis = getAnalysisContext().get();
    // A new shot rebuilds the shot information as a whole, so its identifier is not needed; a
    // changed shot goes to a handler of its own.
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
    // clicked is emitted for user action and not for setChecked, so a change that arrives through
    // the attribute does not run the selection handler. The handler is reused to redraw the
    // current selection with the new option.
    connect(ui->cbShowCalibrationInformation, &QCheckBox::clicked, this,
            &DacReflectionDiagram::on_listReflectionWindows_itemSelectionChanged);
    connect(ui->cbShowDampingCurveInformation, &QCheckBox::clicked, this,
            &DacReflectionDiagram::on_listReflectionWindows_itemSelectionChanged);
}

DacReflectionDiagram::~DacReflectionDiagram()
{
    // Items of windows that no list holds yet are the windows' own.
    windows.clear();
    // Frees only the structure of pointers; the widgets are children of this one and go with the
    // base class. Without an analysis ui is null and the delete does nothing.
    delete ui;
    ui = nullptr;
}

// Falls back to the default when the attribute cannot be read as a bool, so callers need no error
// handling.
bool DacReflectionDiagram::readBool(const QString &path, const bool defaultValue) const
{
    QVariant value(defaultValue);
    return ReflectionReadAttribute(path, value, QMetaType::Bool) ? value.toBool() : defaultValue;
}

// Builds an entry for vector data that belongs to the current test. The series differ only in
// their classification.
DacReflectionDiagram::EntryPtr
DacReflectionDiagram::vectorEntry(const QString &classification) const
{
    return CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        classification, Bramlet::AppData::CategoryType(5), QStringLiteral("vector"), testUuid(),
        QString(), Bramlet::AppData::PersistenceType(2), 1);
}

// Empty without an analysis context.
QString DacReflectionDiagram::testUuid() const
{
    const auto analysis = getAnalysisContext();
    return analysis ? analysis->getTestInformation().getTestUuid() : QString();
}

// Resolved through the visitor of the analysis, not through the widget's own getAttributePath,
// which serves the view settings below dac and analysis.
QString DacReflectionDiagram::analysisPath(const QString &name) const
{
    return getAnalysisGuiContextVisitor().getAttributePath(Shared::GuiContexts::Modules,
                                                           QStringList{"analysis", name});
}

// Must name the same place as the base path and band identifier that the diagram receives as two
// separate placeholders.
QString DacReflectionDiagram::deadTimeBandPath() const
{
    return getAnalysisGuiContextVisitor().getAttributePath(
        Shared::GuiContexts::Modules, QStringList{"phase_bands", ReflectionDeadTimeBand});
}

// Adds a new element stamped with the current time in milliseconds. A null entry is skipped
// without a message.
void DacReflectionDiagram::appendVector(const EntryPtr &entry, const QVector<double> &values) const
{
    if (entry)
        entry->getManipulationInterface()->appendDataElement(
            CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
            QVariant::fromValue(values), Bramlet::Notification::AnyCreatePoint);
}

void DacReflectionDiagram::showPeakToleranceText()
{
    // The conversion to an integer cuts off the fraction: a value of 20 with a maximum of 30 gives
    // 66.67 and shows as 66 %.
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
    // The checkbox needs double side on and simple mode off. The new simple mode comes in as the
    // argument and the other setting is read fresh; updateDoubleSideVisibility mirrors this, so
    // both reach the same result whichever setting changes last.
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
    // keys() returns a separate list, so the loop does not iterate over the map that
    // ensureSeriesElement receives.
    for (const QString &core : locationMappingSeries.keys())
        ensureSeriesElement(locationMappingSeries, core);
    for (const QString &core : noiseMappingSeries.keys())
        ensureSeriesElement(noiseMappingSeries, core);
    resetReflectionDisplay();
    buildShotInfos();

    const auto analysisGui = getAnalysisGuiContextVisitor();
    // Settings found through this helper belong to the analysis, those found through viewSetting
    // to the view.
    const auto analysisSetting = [&](const char *name) {
        return analysisGui.getAttributePath(Shared::GuiContexts::Modules,
                                            QString::fromLatin1(name));
    };
    const auto viewSetting = [&](const char *name) {
        return getAttributePath(Shared::GuiContexts::Modules,
                                QStringList{"dac", "analysis", QString::fromLatin1(name)});
    };
    // The signal for successful updates was connected in the constructor, so changes to these
    // bindings already reach onBindingsChanged.
    bindings->addNewBinding(QStringLiteral("selected_dac_shot_uuid"),
                            analysisSetting("selected_dac_shot_uuid"), QVariant(), false, true,
                            false);
    bindings->addNewBinding(QStringLiteral("use_relative_cable_position_calculation"),
                            analysisSetting("use_relative_cable_position_calculation"), true, false,
                            true, false);
    // The value after the path is the initial one: sorting starts by shot_index with less set to
    // true, and the histogram with 25 buckets.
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
        // A copy of this element's orientation with only the element name replaced, so the
        // embedded element keeps the same entry identification and thus the same analysis.
        Shared::Layout::Orientation orientation = getOrientation();
        orientation.elementName = identifier;
        const Shared::Layout::QWidgetPtr element =
            Shared::Layout::GetModuleLayoutElementsFactory().createProduct(identifier, getContext(),
                                                                           orientation);
        // An identifier the factory cannot serve leaves its layout empty, and the caller gets
        // null.
        if (element)
            layout->addWidget(element);
        return element;
    };
    // The cast gives null if the element is missing or of another type, so later uses have to test
    // the pointer.
    locationMappingDiagram = qobject_cast<DacLocationMappingDiagram *>(
        embedded(QStringLiteral("DacLocationMappingDiagram"), ui->locationMappingLayout).data());
    embedded(QStringLiteral("DacReflectionHistogramDiagram"), ui->reflectionHistogramLayout);
    if (fftViewEnabled)
        embedded(QStringLiteral("DacReflectionFftDiagram"), ui->reflectionFftLayout);
    ui->btnSelectReflectionFft->setVisible(fftViewEnabled);

    const int half = (height() - ui->splitter->height()) / 2;
    // QSplitter treats the sizes as relative weights when they do not add up to its own size, so
    // two equal numbers split it evenly.
    ui->splitter->setSizes({half, half});
    // Emitting the signal runs the connected slots without changing the button's checked state. It
    // comes last, when the diagrams are embedded and the bindings added.
    Q_EMIT ui->btnSelectLocationMapping->clicked(true);
}

void DacReflectionDiagram::retranslateUi()
{
    if (!ui)
        return;
    ui->retranslateUi(this);
    // The form's retranslateUi can put its design-time text back into the label, so the current
    // percentage is written after it.
    showPeakToleranceText();
    refreshItemTexts(ui->listReflectionWindows);
    refreshItemTexts(ui->listDeactivatedReflectionWindows);
}

void DacReflectionDiagram::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    // The monitor reports other states too; only Created goes on to build the diagram.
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
    // Appends a child name to the band path, as for visible or first_ruler_pos.
    const auto bandValue = [&band](const char *name) {
        return ReflectionChildPath(band, QString::fromLatin1(name));
    };
    // Holds what differs between the bindings; the remaining two flags are the same for each row
    // and are given in the loop.
    struct BindingRow
    {
        const char *name;
        QString path;
        QVariant initial;
        bool notify;
    };
    // An empty QVariant means that no initial value is given. The dead time starts as an unsigned
    // 64-bit zero, so the type of its value is fixed as well.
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
    // The attributes are bound before the diagram that refers to them by path is created.
    for (const BindingRow &row : rows)
        bindings->addNewBinding(QString::fromLatin1(row.name), row.path, row.initial, row.notify,
                                true, false);

    // Each path here must equal the one in the rows above, otherwise the diagram and the bindings
    // would work on different attributes. The visible path of the band is the exception, as it is
    // passed to the diagram without being bound here.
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
        // Adding a widget to the layout of a window that is already visible does not show it,
        // hence the explicit show().
        ui->reflectionLayout->addWidget(reflectionWindowDiagram->getWidget());
        reflectionWindowDiagram->getWidget()->show();
    } else {
        // Also reached when the diagram was created but has no widget.
        MODULE_LOG().warning() << "Diagram definition missing " << ReflectionWindowSpecification;
    }
}

} // namespace LayoutElements::Analysis
