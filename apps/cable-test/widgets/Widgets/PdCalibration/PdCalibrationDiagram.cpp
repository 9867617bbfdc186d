/*
 * Shows a device's live calibration as a saturation gauge beside a diagram with a horizontal line
 * at the smallest peak. Two monitors feed it independently: one reports that the diagram
 * repository is ready, the other delivers calibration elements, and either may come first. Both
 * paths end in attachPeakMarker, which puts the line on the plot once the diagram and a placed
 * marker exist. The marker is owned here rather than by the plot, so it has to be detached before
 * a plot is destroyed. Saturation and calibration status are also passed on as signals.
 */
#include "PdCalibrationDiagram.h"

#include <Widgets/Saturation.h>

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Calibration/CalibrationPropertyNames.h>
#include <CommonDRELM/Entries/Calibration/DacPdCalibrationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacPeakInformationV1.h>

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_marker.h>
#include <qwt_text.h>

#include <algorithm>
#include <cmath>

namespace Widgets {

namespace {

using PdPeakList = QList<CommonDRELM::Entries::Results::Space2D::DacPeakInformationV1>;
namespace PdCalibrationNames = CommonDRELM::Entries::Calibration::CalibrationPropertyNames::Pd;

// Translations are looked up under this context, so changing the string would lose those stored
// for it.
const char *const cPdCalibrationDiagramContext = "PdCalibrationDiagram";

// A double when the property converts to one.
bool ReadPdCalibrationDouble(const CommonDRELM::DataEntry &entry, const QString &name,
                             double &value)
{
    // On failure the caller's value stays untouched, so callers set their fallback beforehand: 0.0
    // for the saturation and 1.0 for the maximum.
    bool converted = false;
    const double read = entry.get(name).toDouble(&converted);
    if (converted)
        value = read;
    return converted;
}

} // namespace

PdCalibrationDiagram::PdCalibrationDiagram(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
    const QString &deviceIdentification, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, deviceIdentification)
    , m_diagramRepositoryMonitor(std::make_shared<Utilities::Diagrams::DiagramRepositoryMonitor>(
          QStringLiteral("PdDiagram")))
    , m_dataEntryMonitor(
          std::make_shared<Utilities::DataEntryMonitor>(QStringLiteral("PdCalibrationData")))
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PdCalibrationDiagram"));
    resize(400, 300);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(9, 9, 9, 9);
    m_verticalLayoutSaturation = new QVBoxLayout();
    m_verticalLayoutSaturation->setObjectName(QStringLiteral("verticalLayoutSaturation"));
    m_verticalLayoutPdDiagram = new QVBoxLayout();
    m_verticalLayoutPdDiagram->setObjectName(QStringLiteral("verticalLayoutPdDiagram"));
    horizontalLayout->addLayout(m_verticalLayoutSaturation);
    // The stretch factor gives the spare width to the diagram, while the gauge column keeps the
    // width it asks for.
    horizontalLayout->addLayout(m_verticalLayoutPdDiagram, 1);
    verticalLayout->addLayout(horizontalLayout);
    retranslateUi();

    using CommonDRELM::Entries::Calibration::DacPdCalibrationV1;
    m_dataEntryMonitor->initializeEntryMonitor(DacPdCalibrationV1::LiveCategory(),
                                               getDeviceIdentification(), {});
    connect(m_dataEntryMonitor.get(), &Utilities::DataEntryMonitor::elementAdded, this,
            &PdCalibrationDiagram::onDataElementRefresh);
    connect(m_dataEntryMonitor.get(), &Utilities::DataEntryMonitor::elementUpdated, this,
            &PdCalibrationDiagram::onDataElementRefresh);

    // Connected before the monitor is initialized, so that a status reported during initialization
    // is not missed.
    connect(m_diagramRepositoryMonitor.get(),
            &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged, this,
            &PdCalibrationDiagram::onDiagramRepositoryCreated);
    m_diagramRepositoryMonitor->initializeDiagramRepositoryMonitor(getContext());

    // Made after the monitors are connected; onDataElementRefresh tests the pointer before it sets
    // a value.
    m_saturation = new Saturation(getContext(), Saturation::ColorThresholds(), Qt::Vertical);
    m_verticalLayoutSaturation->addWidget(m_saturation);
}

// Members are destroyed after this body and child widgets later still. Resetting the marker here
// makes its end independent of the order in which the members are declared.
PdCalibrationDiagram::~PdCalibrationDiagram()
{
    // The marker leaves the plot before the diagram goes.
    m_peakMarker.reset();
}

QString PdCalibrationDiagram::SpecificationId()
{
    return QStringLiteral("DrelmDacPdCalibrationDiagram");
}

// Scales a peak from the calibration's absolute maximum to the saturation: a peak of 0.5 with
// saturation 80 and maximum 2 gives 0.5 * 80 / 2 = 20. A maximum within 1e-12 of zero is replaced
// by 1.0 to avoid the division by zero, so the same peak then gives 40.
double PdCalibrationDiagram::MarkerLevel(const double &peakValue, const double &saturation,
                                         const double &absoluteMaximum)
{
    const double maximum = std::fabs(absoluteMaximum) <= 1e-12 ? 1.0 : absoluteMaximum;
    return peakValue * saturation / maximum;
}

void PdCalibrationDiagram::onDiagramRepositoryCreated(
    Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus status)
{
    MODULE_LOG().debug() << "PdCalibrationDiagram::onDiagramRepositoryCreated() received status="
                         << int(status);
    // Any other status leaves an existing diagram and its line as they are.
    if (status != Utilities::Diagrams::DiagramRepositoryMonitor::Created)
        return;
    // The published pointer is to const; creating diagrams changes nothing it holds.
    const auto repository =
        std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
            m_diagramRepositoryMonitor->getRepository());
    if (!repository || !repository->isSpecificationAvailable(SpecificationId()))
        return;
    // The plot deletes the items still attached when it goes.
    if (m_peakMarker)
        m_peakMarker->detach();
    // Replacing the pointer may release the previous diagram and its plot. A marker still attached
    // would then be deleted by the plot and again by m_peakMarker, hence the detach before this
    // assignment.
    m_diagram = repository->createDiagram(
        this, SpecificationId(), getDeviceIdentification(),
        {{QStringLiteral("%DEVICEREFERENCE%"), getDeviceIdentification()}});
    if (m_diagram && m_diagram->getWidget())
        m_verticalLayoutPdDiagram->addWidget(m_diagram->getWidget());
    // A calibration that came before the diagram gets its line now.
    attachPeakMarker();
}

void PdCalibrationDiagram::onDataElementRefresh(QString uuid)
{
    // The first element to arrive is adopted, and from then on only updates with its uuid replace
    // it. If A is held and B is reported, A stays and its values are published again. An element
    // that the monitor cannot deliver leaves the held one in place.
    if (!m_calibrationElement || m_calibrationElement->getUuid() == uuid) {
        if (const auto element = m_dataEntryMonitor->getElement(uuid))
            m_calibrationElement = element;
    }
    if (!m_calibrationElement)
        return;
    const auto value = m_calibrationElement->getQueryInterface()->getParsedData();
    const auto calibration = value ? value->value<CommonDRELM::DataEntryConstPtr>() : nullptr;
    if (!calibration)
        return;

    // Stays 0.0 when the property cannot be read. The gauge then keeps its value and no signal is
    // sent, but the marker level computed below becomes 0.
    double saturation = 0.0;
    if (ReadPdCalibrationDouble(*calibration, PdCalibrationNames::Saturation.name(), saturation)) {
        if (m_saturation)
            m_saturation->setValue(saturation);
        Q_EMIT saturationChanged(saturation);
    }
    // Sent before the peaks are looked at, so listeners learn the status even from a calibration
    // without peaks.
    Q_EMIT calibrationStatusChanged(CommonDRELM::ConvertStringToCalibrationStatus(
        calibration->value(PdCalibrationNames::CalibrationStatus)));

    double maximum = 1.0;
    ReadPdCalibrationDouble(*calibration, PdCalibrationNames::AbsoluteMaximumValue.name(), maximum);
    if (!m_peakMarker) {
        // Made once and moved by later calibrations. The deleter takes the marker off its plot
        // before deleting it.
        m_peakMarker =
            std::shared_ptr<QwtPlotMarker>(new QwtPlotMarker(QString()), [](QwtPlotMarker *marker) {
                marker->detach();
                delete marker;
            });
    }
    PdPeakList peaks = calibration->value(PdCalibrationNames::PeakData);
    // The smallest element of an empty list must not be dereferenced. Returning here also leaves a
    // line from an earlier calibration where it was.
    if (peaks.isEmpty())
        return;
    // With peaks 0.9, 0.4 and 0.7, saturation 80 and maximum 1, the line is drawn at 0.4 * 80 / 1
    // = 32.
    const auto smallest =
        std::min_element(peaks.cbegin(), peaks.cend(), [](const auto &left, const auto &right) {
            return left.value() < right.value();
        });
    m_peakMarker->setLineStyle(QwtPlotMarker::HLine);
    // In Qt a pen of width 0 is cosmetic: it is drawn one pixel wide at any scale.
    m_peakMarker->setLinePen(QColor(QStringLiteral("#D45400")), 0.0, Qt::DashDotLine);
    m_peakMarker->setYValue(MarkerLevel(smallest->value(), saturation, maximum));
    m_peakMarker->setLabel(QwtText(calibration->value(PdCalibrationNames::SignalInputLevel)));
    m_peakMarker->setLabelAlignment(Qt::AlignRight | Qt::AlignTop);
    // The marker object exists even after a calibration without peaks, so its pointer alone does
    // not say that it has a position. Without this flag, a diagram created later would show a line
    // that was never placed.
    m_peakMarkerPlaced = true;
    attachPeakMarker();
}

void PdCalibrationDiagram::attachPeakMarker()
{
    // Called from both the diagram and the calibration side; whichever comes last finds everything
    // present, and earlier calls return without effect.
    QwtPlot *plot = m_diagram ? m_diagram->getPlot() : nullptr;
    if (!plot || !m_peakMarker || !m_peakMarkerPlaced)
        return;
    m_peakMarker->attach(plot);
    // Needed for a marker that was already attached as well, so that its new position and label
    // are drawn.
    m_diagram->replot();
}

// Touches no child widget, so it may run at any point of the construction.
void PdCalibrationDiagram::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate(cPdCalibrationDiagramContext, "Form"));
}

} // namespace Widgets
