/*
 * Turns the device's TDR calibration into marker positions, a saturation value and a length axis
 * for the TDR diagram. Data arrives through the entry monitor, is held in m_calibrationElement and
 * is spread by updateMarkerValues, which writes the markers to context attributes that the diagram
 * is given as placeholders. Changes come back through the bindings: a new velocity rescales the
 * transforms, and a manually moved reflection peak sends an analysis request. The diagram itself
 * is created separately, once its repository is reported as created, so the rest of the code has
 * to work while m_diagram is still null.
 */
#include "TdrDiagram.h"

#include "TdrFigures.h"
#include "ui_TdrDiagram.h"

#include <Analysis/utils/EntryTypeAccess.h>
#include <DacUtils/DeletedLater.h>
#include <Widgets/DeviceElementFrame.h>
#include <Widgets/Saturation.h>

#include <CommonDRELM/Analysis/CalibrationAnalysisType.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Entries/Calibration/DacCalibrationAnalysisRequestV1.h>
#include <CommonDRELM/Entries/Calibration/DacTdrCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/Logging/Log.h>
#include <Shared/ScaleTransform.h>

#include <Utilities/BindingWrapper.h>
#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

namespace TdrCalibrationNames = CommonDRELM::Entries::Calibration::CalibrationPropertyNames::Tdr;

namespace Widgets {

namespace {

using CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1;

// The zoom state "zoomed" of the diagram's tool query.
constexpr int cTdrDiagramZoomedState = 1;

// Attributes bound under their own names. updateMarkerValues reads and sets its values by these
// names, so an attribute it uses has to be listed here. The list is built on first use and lives
// until the program ends, which keeps the returned reference valid.
const QStringList &TdrDiagramBindingNames()
{
    static const QStringList names{QStringLiteral("tdr_reflection_marker_value"),
                                   QStringLiteral("tdr_reflection_level_marker_value"),
                                   QStringLiteral("tdr_current_distance"),
                                   QStringLiteral("tdr_velocity"),
                                   QStringLiteral("tdr_signal_marker_value"),
                                   QStringLiteral("tdr_signal_peak_marker_value"),
                                   QStringLiteral("tdr_reflection_peak_marker_value"),
                                   QStringLiteral("tdr_manual_reflection_selection")};
    return names;
}

// Peak data is an entry nested in the calibration as a variant, so it has to be converted before
// start() and peak() can be read.
DacPeakInformationV1 TdrDiagramPeak(const CommonDRELM::DataEntry &entry, const char *name)
{
    return Analysis::utils::ConvertVariantToEntry<DacPeakInformationV1>(
        entry.get(QLatin1String(name)));
}

} // namespace

TdrDiagram::TdrDiagram(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
                       const QString &deviceIdentification, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, deviceIdentification)
    , ui(std::make_unique<::Ui::TdrDiagram>())
    , m_context(context)
    , m_diagramMonitor(std::make_shared<Utilities::Diagrams::DiagramRepositoryMonitor>(
          QStringLiteral("TdrDiagram")))
    , m_entryMonitor(
          std::make_shared<Utilities::DataEntryMonitor>(QStringLiteral("TdrCalibrationData")))
    , m_bindings(DacUtils::MakeDeletedLater<Utilities::BindingWrapper>(
          QList<Utilities::BindingWrapper::AttributeData>()))
    , m_timeTransform(std::make_shared<Shared::ScaleTransform>(1.0, 0.0))
    , m_lengthTransform(std::make_shared<Shared::ScaleTransform>(1.0, -50.0))
    , m_sampleRate(Tdr::cDefaultSampleFrequency)
    , m_velocity(Tdr::cMinimumVelocity)
{
    ui->setupUi(this);
    m_sampleRate = Tdr::DeviceSampleFrequency(*this);

    // Reported once the monitor is on the entry: an element appended while it still waited for
    // the entry is reported by nothing else.
    connect(
        m_entryMonitor.get(), &Utilities::DataEntryMonitor::loadStatusChanged, this,
        [this] { takeLatestCalibration(); }, Qt::QueuedConnection);
    // Started after loadStatusChanged is connected, so a status reported during the call is not
    // lost. That connection is queued: its handler runs from the event loop and not in the middle
    // of this constructor, where the bindings are not added yet.
    m_entryMonitor->initializeEntryMonitor(
        CommonDRELM::Entries::Calibration::DacTdrCalibrationV1::Category(), deviceIdentification,
        {});
    connect(m_entryMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            &TdrDiagram::onDataElementRefresh);
    connect(m_entryMonitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &TdrDiagram::onDataElementRefresh);
    connect(m_diagramMonitor.get(),
            &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged, this,
            &TdrDiagram::onDiagramRepositoryCreated);
    connect(m_bindings.get(), &Utilities::BindingWrapper::updateSuccessful, this,
            [this](const QVariant &binding, const QString &path, const QVariant &newValue,
                   const QVariant &) { onAttributeChanged(binding, path, newValue); });
    // The status signal is connected before this call, so a repository that is reported during the
    // call still leads to a diagram.
    m_diagramMonitor->initializeDiagramRepositoryMonitor(context);

    addBindings();
    // The velocity is read before updateScaleTransforms below and passes through EffectiveVelocity
    // just as later changes do, so both routes give the same scale.
    m_velocity = Tdr::EffectiveVelocity(
        Widgets::Frame::ReadValue(tdrPath(QStringLiteral("tdr_velocity"))).toDouble());

    // Created without a parent; adding it to the layout hands it to the widget that owns the
    // layout, which then deletes it.
    m_saturation = new Saturation(context, {}, Qt::Vertical, nullptr);
    ui->verticalLayoutSaturation->addWidget(m_saturation);
    updateScaleTransforms();
    // Covers an entry that is available already. If there is none yet, the loadStatusChanged
    // handler makes the same call later, and whichever finds an element first wins.
    takeLatestCalibration();
}

TdrDiagram::~TdrDiagram() = default;

// The same id is used to look up the specification, to create the diagram and to build the axis
// paths in updateLengthAxis; these have to agree for the axis limits to reach this diagram.
QString TdrDiagram::SpecificationId()
{
    return QStringLiteral("DrelmDacTdrDiagram");
}

// Null until the repository has been created and offers the specification, so callers have to
// check the result.
std::shared_ptr<Shared::Diagrams::Interfaces::DiagramInterface> TdrDiagram::getDiagram() const
{
    return m_diagram;
}

void TdrDiagram::retranslateUi()
{
    ui->retranslateUi(this);
}

QString TdrDiagram::tdrPath(const QString &name) const
{
    return Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules, "tdr", name);
}

// The three bindings marked as observed, namely the velocity, the reflection peak and
// start_acquisition, are the ones onAttributeChanged handles. The others serve updateMarkerValues
// for reading and writing by name.
void TdrDiagram::addBindings()
{
    for (const QString &name : TdrDiagramBindingNames()) {
        const bool observed = name == QLatin1String("tdr_velocity") ||
                              name == QLatin1String("tdr_reflection_peak_marker_value");
        const bool byName = name != QLatin1String("tdr_velocity");
        m_bindings->addNewBinding(name, tdrPath(name), QVariant(), observed, byName, false);
    }
    m_bindings->addNewBinding(QStringLiteral("start_acquisition"),
                              Widgets::Frame::getResponseContextPath(
                                  *this, Shared::GuiContexts::Modules, "start_acquisition"),
                              QVariant(), true, false, false);
}

// Has to run after each change of m_velocity or m_sampleRate, since both transforms keep their
// computed scale. m_sampleRate must not be 0, as it is the divisor.
void TdrDiagram::updateScaleTransforms()
{
    // The factor is 1e6 / 2: the pulse travels to the reflection and back, so half the run time
    // counts. With a velocity of 200 per microsecond at 100 MHz, a sample is 200 * 500000 / 1e8 =
    // 1 length unit and 0.01 microseconds.
    m_lengthTransform->setScale(m_velocity * 500000.0 / m_sampleRate);
    m_timeTransform->setScale(1e6 / m_sampleRate);
}

void TdrDiagram::onDiagramRepositoryCreated(
    Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus status)
{
    MODULE_LOG().debug() << "DacTDRDiagram::onDiagramRepositoryCreated() received status="
                         << int(status);
    if (status != Utilities::Diagrams::DiagramRepositoryMonitor::Created)
        return;
    const auto repository =
        std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
            m_diagramMonitor->getRepository());
    if (!repository || !repository->isSpecificationAvailable(SpecificationId()))
        return;
    // Connects the diagram to this class through shared attributes: the signal, reflection and
    // reflection peak paths are the ones updateMarkerValues writes, and a change of the peak comes
    // back to onAttributeChanged. A path changed on one side has to change on the other too.
    const QMap<QString, QString> placeholders{
        {QStringLiteral("%DEVICEREFERENCE%"), getDeviceIdentification()},
        {QStringLiteral("%MANUALREFLECTIONRULERVISIBLEPATH%"),
         tdrPath(QStringLiteral("tdr_manual_reflection_selection"))},
        {QStringLiteral("%SIGNALPEAKVALUEPATH%"),
         tdrPath(QStringLiteral("tdr_signal_peak_marker_value"))},
        {QStringLiteral("%REFLECTIONPEAKVALUEPATH%"),
         tdrPath(QStringLiteral("tdr_reflection_peak_marker_value"))},
        {QStringLiteral("%SIGNALVALUEPATH%"), tdrPath(QStringLiteral("tdr_signal_marker_value"))},
        {QStringLiteral("%REFLECTIONVALUEPATH%"),
         tdrPath(QStringLiteral("tdr_reflection_marker_value"))},
        {QStringLiteral("%TRIGGERLEVELPATH%"),
         Widgets::Frame::getResponseContextPath(*this, Shared::GuiContexts::Modules,
                                                "trigger_level")},
        {QStringLiteral("%REFLECTIONLEVELPATH%"), tdrPath(QStringLiteral("tdr_reflection_level"))}};
    m_diagram =
        repository->createDiagram(this, SpecificationId(), getDeviceIdentification(), placeholders);
    if (m_diagram)
        ui->verticalLayoutDiagram->addWidget(m_diagram->getWidget());
}

// The first element reported is taken; after that, only a refresh with the uuid of the held
// element replaces it. The markers are written again in either case, from whichever element is
// held.
void TdrDiagram::onDataElementRefresh(QString uuid)
{
    if (!m_calibrationElement || m_calibrationElement->getUuid() == uuid) {
        if (auto element = m_entryMonitor->getElement(uuid))
            m_calibrationElement = element;
    }
    updateMarkerValues();
}

// Does nothing once an element is held, so it can be called from the constructor and again on each
// load status.
void TdrDiagram::takeLatestCalibration()
{
    using Query = Bramlet::AppData::Interfaces::DataEntryQueryInterface;
    const auto entry = m_entryMonitor->getEntry();
    if (m_calibrationElement || !entry)
        return;
    // Relies on the time stamp sorter putting the newest element last. The check for an empty list
    // is needed because last() must not be called on one.
    const auto elements = entry->getQueryInterface()->getDataElements(
        Bramlet::AppData::AllElements, Query::PostProcessor(Query::TimeStampSorter()));
    if (elements.isEmpty())
        return;
    m_calibrationElement = elements.last();
    updateMarkerValues();
}

// Order matters here: the sample rate is applied first, because the markers and the length axis
// are computed with the transforms that depend on it. With 100 MHz, a signal start of 200 and a
// reflection start of 1200 samples, the markers go to 2 and 12 microseconds and the distance
// becomes 1000 samples.
void TdrDiagram::updateMarkerValues()
{
    if (!m_calibrationElement)
        return;
    const auto entry =
        Analysis::utils::ParseElementAs<CommonDRELM::DataEntryConstPtr>(m_calibrationElement);
    if (!entry || !entry->isValid()) {
        MODULE_LOG().warning()
            << "TdrDiagram::updateMarkerValues() received invalid data entry instance";
        return;
    }
    bool converts = false;
    const double sampleRate = entry->variant(TdrCalibrationNames::SampleRate).toDouble(&converts);
    if (converts) {
        // A calibration of a device that had not reported its frequency yet holds 1 Hz or less.
        m_sampleRate = sampleRate > 1.0 ? sampleRate : Tdr::DeviceSampleFrequency(*this);
        updateScaleTransforms();
    }
    const double saturation = entry->variant(TdrCalibrationNames::Saturation).toDouble(&converts);
    if (converts) {
        if (m_saturation)
            m_saturation->setValue(saturation);
        Q_EMIT saturationChanged(saturation);
    }
    const DacPeakInformationV1 signal = TdrDiagramPeak(*entry, "DacPeakDataSignal");
    const DacPeakInformationV1 reflection = TdrDiagramPeak(*entry, "DacPeakDataReflection");
    const auto microseconds = [this](const quint64 &sample) {
        return m_timeTransform->transform(double(sample));
    };
    // In manual mode the peak belongs to the user and is not overwritten. This also keeps a
    // refresh from starting another analysis request, since onAttributeChanged sends one only in
    // manual mode, where nothing is written here.
    if (!m_bindings->getValue<bool>(QStringLiteral("tdr_manual_reflection_selection"), false))
        m_bindings->setValue<double>(QStringLiteral("tdr_reflection_peak_marker_value"),
                                     microseconds(reflection.peak()));
    m_bindings->setValue<double>(QStringLiteral("tdr_reflection_marker_value"),
                                 microseconds(reflection.start()));
    m_bindings->setValue<double>(QStringLiteral("tdr_signal_marker_value"),
                                 microseconds(signal.start()));
    // Both starts are made signed before the subtraction, so that 100 - 150 gives -50 and is
    // caught by the check below instead of wrapping to a huge number.
    qint64 distance = qint64(reflection.start()) - qint64(signal.start());
    if (distance < 0) {
        MODULE_LOG().warning() << "TdrDiagram::updateMarkerValues() the reflection starts at "
                               << reflection.start() << " before the signal at " << signal.start()
                               << ", no distance";
        distance = 0;
    }
    // Unlike the markers, the distance stays in samples; TdrCableUpdate reads it and applies its
    // own scale to get seconds.
    m_bindings->setValue<qint64>(QStringLiteral("tdr_current_distance"), distance);
    updateLengthAxis(entry);
}

// Sets the top axis to the length range that the recorded samples cover. Without a diagram or a
// readable sample count the limits stay as they are.
void TdrDiagram::updateLengthAxis(const std::shared_ptr<const CommonDRELM::DataEntry> &entry)
{
    // While the top axis is zoomed its limits are left alone, so a new measurement does not undo
    // the zoom.
    if (!m_diagram ||
        m_diagram->queryToolProviders(cTdrDiagramZoomedState, QVariant(int(QwtPlot::xTop))))
        return;
    CommonDRELM::DataEntryProperty count;
    if (!entry->findNestedProperty({QStringLiteral("CalibrationData"), QStringLiteral("Count")},
                                   count))
        return;
    bool converts = false;
    const quint64 samples = count.getValue().toULongLong(&converts);
    if (!converts)
        return;
    // The path is made of the specification id and the device identification that createDiagram
    // received, which is how the limits are addressed to this one diagram instance.
    const auto axisPath = [this](const char *limit) {
        return Widgets::Frame::ContextPath(
            m_context, Shared::GuiContexts::Modules,
            {QStringLiteral("diagrams"), QStringLiteral("instances"), SpecificationId(),
             getDeviceIdentification(), QStringLiteral("axes"),
             Shared::Diagrams::ConvertAxisIdentificationToString(QwtPlot::xTop),
             QLatin1String(limit)});
    };
    Widgets::Frame::WriteValue(axisPath("minimum"), QVariant(m_lengthTransform->transform(0.0)));
    Widgets::Frame::WriteValue(axisPath("maximum"),
                               QVariant(m_lengthTransform->transform(double(samples))));
}

// The binding value is the name given to addNewBinding, and it selects the reaction. A velocity
// that does not convert to a number is ignored and the old scale stays in use.
void TdrDiagram::onAttributeChanged(QVariant binding, QString fullPath, QVariant newValue)
{
    Q_UNUSED(fullPath)
    const QString name = binding.toString();
    if (name == QLatin1String("tdr_velocity")) {
        bool converts = false;
        const double velocity = newValue.toDouble(&converts);
        if (converts) {
            m_velocity = Tdr::EffectiveVelocity(velocity);
            updateScaleTransforms();
        }
    } else if (name == QLatin1String("start_acquisition")) {
        m_acquisitionRunning = newValue.toBool();
    } else if (name == QLatin1String("tdr_reflection_peak_marker_value")) {
        // A request needs three things: no acquisition in progress, a calibration to analyse and
        // manual selection. The check for the element also protects sendAnalysisRequest, which
        // uses it without testing.
        if (!m_acquisitionRunning && m_calibrationElement &&
            m_bindings->getValue<bool>(QStringLiteral("tdr_manual_reflection_selection"), false))
            sendAnalysisRequest();
    }
}

// Asks for a new analysis of the held calibration by appending a request to a volatile entry. The
// request carries no peak position, only the element's uuid and the device identification, which
// is also what the entry monitor was started with.
void TdrDiagram::sendAnalysisRequest()
{
    using CommonDRELM::Entries::Calibration::DacCalibrationAnalysisRequestV1;
    DacCalibrationAnalysisRequestV1 request;
    request.setSource(CommonDRELM::Analysis::CalibrationAnalysisSourceTdr);
    request.setDestination(CommonDRELM::Analysis::CalibrationAnalysisDestinationTdr);
    request.setElementUuid(m_calibrationElement->getUuid());
    request.setDataEntryName(getDeviceIdentification());
    const auto entry = CommonDRELM::DAC::utils::CreateDataEntryWithFullInformation(
        DacCalibrationAnalysisRequestV1::Category(), Bramlet::AppData::Custom,
        QStringLiteral("%1_%2").arg(DacCalibrationAnalysisRequestV1::Category(),
                                    DacCalibrationAnalysisRequestV1::Version()),
        CommonDRELM::StorageEntryName, QString(), Bramlet::AppData::Volatile, 1);
    // Without an entry the request is dropped silently; the next change of the peak in manual mode
    // tries again.
    if (!entry)
        return;
    entry->getManipulationInterface()->appendDataElement(
        CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
        QVariant::fromValue(request), Bramlet::Notification::AnyCreatePoint);
}

} // namespace Widgets
