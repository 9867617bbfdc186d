/*
 * Creates the overview diagram once the diagram repository is ready and ties it to one channel's
 * replay values in the app config. Moving a ruler leads to onReplayPositionChanged(), which
 * derives the start, current and end positions in whole seconds and moves the rulers onto those
 * seconds. Start and current position in turn drive the two rulers of the range band, converted
 * back to milliseconds. Separately, the mouse picker reports curve points; those on marker series
 * are stored as the highlight and announced by signal. None of these links exists before the
 * diagram has been created.
 */
#include "PDReplayOverviewDiagram.h"

#include "LayoutElementSupport.h"

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Hardware/Hardware.h>

#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <Shared/Diagrams/CanvasPickerOnMouseMove.h>
#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Diagrams/Interfaces/SeriesInterface.h>
#include <Shared/Diagrams/Specification/SeriesSpecification.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/BindingNotificationWrapper.h>

#include <QDateTime>
#include <QVBoxLayout>

#include <qwt_plot_curve.h>

#include <algorithm>
#include <cmath>

namespace CommonDRELM::LayoutElements {

namespace {

// The overview page embeds this element under the same name. The replay diagram specification
// chosen further down happens to share the name but is looked up in the diagram repository.
const Shared::Layout::LayoutElementSelfRegistration<PDReplayOverviewDiagram>
    OverviewDiagramRegistration({QStringLiteral("DrelmReplayOverviewDiagram")});

const int SeriesSpecificationAttribute = 4;

// Whether the two are equal up to the relative precision of the ruler positions.
bool RulerPositionsEqual(const double first, const double second)
{
    // The tolerance scales with the smaller magnitude, so a comparison with 0 succeeds only for
    // exact equality: 0 and 1e-15 count as different, 5 and 5.000000000001 as equal. Callers whose
    // values can be 0 should shift both sides, as onReplayPositionChanged() does by adding 1.
    return std::abs(first - second) * 1e12 <= std::min(std::abs(first), std::abs(second));
}

// The identification of the series' specification ("Action", "Annotation", ...), or empty.
QString OverviewSeriesIdentification(Shared::Diagrams::Interfaces::SeriesInterface &series)
{
    // The attribute is an untyped variant, so its type is checked before it is unpacked. A series
    // without a usable specification gives an empty identification and is therefore not treated as
    // a marker series.
    const QVariant attribute = series.getSeriesAttribute(SeriesSpecificationAttribute);
    if (!attribute.canConvert<Shared::Diagrams::Specification::SeriesSpecificationConstPtr>())
        return QString();
    const auto specification =
        attribute.value<Shared::Diagrams::Specification::SeriesSpecificationConstPtr>();
    return specification ? specification->getIdentification() : QString();
}

// Decides both which series are kept out of axis scaling and which ones react to the mouse. A
// further kind of marker has to be added here and given its own signal in onManualPointSelected().
bool IsOverviewMarkerSeries(const QString &identification)
{
    return identification == QLatin1String("Action") ||
           identification == QLatin1String("Annotation");
}

} // namespace

// Sets up just the empty layout; the diagram itself follows in onDiagramRepositoryCreated(). The
// bindings get a custom deleter, so dropping the last reference runs Support::DeleteLater instead
// of a plain delete.
PDReplayOverviewDiagram::PDReplayOverviewDiagram(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Devices::PdDeviceChannelContextVisitor(context, orientation,
                                             QStringLiteral("device_identification"),
                                             QStringLiteral("channel_index"))
    , m_monitor(std::make_shared<Utilities::Diagrams::DiagramRepositoryMonitor>(
          QStringLiteral("PDReplayOverviewDiagram")))
    , m_bindings(new Utilities::BindingNotificationWrapper(getAppConfig()), Support::DeleteLater)
{
    // A name that has already been set is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PDReplayOverviewDiagram"));
    resize(730, 208);
    setMinimumSize(700, 0);
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("vlayout"));
    m_layout->setContentsMargins(1, 1, 1, 1);
    setWindowTitle(tr("Form"));

    // Connected before the monitor is initialized, so a status change signalled during
    // initialization still reaches the slot.
    connect(m_monitor.get(), &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged,
            this, &PDReplayOverviewDiagram::onDiagramRepositoryCreated);
    m_monitor->initializeDiagramRepositoryMonitor(context);
}

PDReplayOverviewDiagram::~PDReplayOverviewDiagram() = default;

QString PDReplayOverviewDiagram::optionText(const QString &name) const
{
    // A missing option reads as an empty text, which onReplayPositionChanged() tests for before it
    // writes.
    return getOrientation().instanceElement.getOptions().value(name).toString();
}

QString PDReplayOverviewDiagram::channelPath(const QStringList &elements) const
{
    // Takes device and channel as the raw option texts, so the resulting path is only meaningful
    // when both options are set.
    return ConfigurationAttributes::JoinPath(
        ConfigurationAttributes::AppConfigOf(*this),
        QStringList{getContext(Shared::GuiContexts::Modules), QStringLiteral("pd"),
                    QStringLiteral("devices"), optionText(QStringLiteral("device_identification")),
                    QStringLiteral("channels"), optionText(QStringLiteral("channel_index"))} +
            elements);
}

void PDReplayOverviewDiagram::writeValue(const QString &path, const QVariant &value,
                                         const int &updatePoint) const
{
    // Without an app config the write is silently dropped.
    if (const auto appConfig = ConfigurationAttributes::AppConfigOf(*this)) {
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::UpdatePoint(updatePoint));
    }
}

// Runs the whole setup in one go: choose the specification, fill its placeholders, create the
// diagram, then attach picker, highlight entry and bindings. Each early return comes before any
// binding is made, so a failed attempt leaves m_diagram null and a later Created status can try
// again.
void PDReplayOverviewDiagram::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    // The check of m_diagram keeps a repeated Created status from adding a second diagram and a
    // second set of bindings.
    if (status != Utilities::Diagrams::DiagramRepositoryMonitor::Created || m_diagram)
        return;
    // The monitor hands out a pointer to const, while the repository is needed as non-const to
    // create a diagram.
    const auto repository =
        std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
            m_monitor->getRepository());
    if (!repository)
        return;
    // Channels of the UHF type have a specification of their own.
    const QString specification =
        Hardware::utils::IsDeviceChannelFromTypeUhf(getDeviceContext(), int(getChannelIndex()))
            ? QStringLiteral("DrelmUhfReplayOverviewDiagram")
            : QStringLiteral("DrelmReplayOverviewDiagram");
    const QString device = optionText(QStringLiteral("device_identification"));
    const QString channel = optionText(QStringLiteral("channel_index"));
    if (!repository->isSpecificationAvailable(specification))
        return;

    const auto appConfig = getAppConfig();
    const QString rulerOne =
        channelPath({QStringLiteral("replay"), QStringLiteral("replay_position_1")});
    const QString rulerTwo =
        channelPath({QStringLiteral("replay"), QStringLiteral("replay_position_2")});
    const QString rangeBands =
        channelPath({QStringLiteral("replay"), QStringLiteral("range_bands")});
    // This name identifies the diagram instance and also the highlight entry created below, so
    // both belong to the same channel.
    const QString instance = GetDataEntryNameForDeviceChannel(device, channel);
    // Points to the current maximum of this diagram's own left axis. Both marker placeholders
    // receive it, which ties the height of the markers to the visible charge range.
    const QString yValuePath = ConfigurationAttributes::JoinPath(
        appConfig, {getContext(Shared::GuiContexts::Modules), QStringLiteral("diagrams"),
                    QStringLiteral("instances"), specification, instance, QStringLiteral("axes"),
                    Shared::Diagrams::ConvertAxisIdentificationToString(QwtPlot::yLeft),
                    QStringLiteral("active_maximum")});
    // Connects the general specification to this channel's config paths. The ruler paths must be
    // the same ones that are bound below, or dragging a ruler would not reach
    // onReplayPositionChanged(). The lock path is the active flag of the device, so it is shared
    // by the device's channels.
    const QMap<QString, QString> placeholders{
        {QStringLiteral("%CHANNELREFERENCE%"), channel},
        {QStringLiteral("%DEVICEREFERENCE%"), device},
        {QStringLiteral("%REPLAY_POSITION_VALUE_1%"), rulerOne},
        {QStringLiteral("%REPLAY_POSITION_VALUE_2%"), rulerTwo},
        {QStringLiteral("%REPLAY_ACTIVE_LOCK_RULER%"),
         ConfigurationAttributes::JoinPath(
             appConfig, {getContext(Shared::GuiContexts::Modules), QStringLiteral("pd"),
                         QStringLiteral("devices"), device, QStringLiteral("active")})},
        {QStringLiteral("%CHANNEL_ENABLED_SHOW_RULER%"), channelPath({QStringLiteral("enabled")})},
        {QStringLiteral("%PHASEBANDBASEPATH%"), rangeBands},
        {QStringLiteral("%REPLAY_ACTION_Y_VALUE_PATH%"), yValuePath},
        {QStringLiteral("%REPLAY_ANNOTATION_Y_VALUE_PATH%"), yValuePath}};

    m_diagram = repository->createDiagram(this, specification, instance, placeholders);
    if (!m_diagram)
        return;
    // The picker works on the plot of the new diagram, so it can only be made after
    // createDiagram() has succeeded.
    m_picker = new Shared::Diagrams::CanvasPickerOnMouseMove(m_diagram->getPlot(), 10, 5);
    connect(m_picker, &Shared::Diagrams::CanvasPickerOnMouseMove::pointSelected, this,
            &PDReplayOverviewDiagram::onManualPointSelected);
    m_layout->addWidget(m_diagram->getWidget());
    // The markers stand at a share of the charge axis: the axis follows the charge curve alone.
    for (const auto &series : m_diagram->getSeriesByAxis(QwtPlot::yLeft)) {
        // Marker heights derive from the axis maximum; if they also took part in autoscaling, they
        // would influence the very maximum they depend on.
        QwtPlotItem *item = series ? series->getPlotItem() : nullptr;
        if (item && IsOverviewMarkerSeries(OverviewSeriesIdentification(*series)))
            item->setItemAttribute(QwtPlotItem::AutoScale, false);
    }
    // Receives the point under the mouse from onManualPointSelected(), which copes with a null
    // entry.
    m_highlightEntry = DAC::utils::CreateDataEntryWithFullInformation(
        QStringLiteral("pd_replay_highlight"), Bramlet::AppData::Float, QStringLiteral("vector"),
        instance, QString(), Bramlet::AppData::Volatile, 1);

    const std::function<void(const QString &, const double &)> onRuler =
        Support::WhileAlive(this, [this](const QString &position, const double &value) {
            onReplayPositionChanged(position, value);
        });
    // The path serves as the identification as well, so the callback is told which ruler moved.
    m_bindings->addIdentifiedBinding<double>(rulerOne, onRuler, rulerOne);
    m_bindings->addIdentifiedBinding<double>(rulerTwo, onRuler, rulerTwo);

    // The band's rulers follow the replay start and the current position.
    const QStringList template_ =
        ConfigurationAttributes::SplitPath(appConfig, rangeBands) +
        QStringList{QStringLiteral("replay_position"), QStringLiteral("%1")};
    // The last path element stays a %1 marker that the callback fills with the identification of
    // its binding, first_ruler_pos or second_ruler_pos. One callback can so serve both ends of the
    // band.
    const QString bandRuler = ConfigurationAttributes::JoinPath(appConfig, template_);
    const std::function<void(const QString &, const double &)> onBand =
        Support::WhileAlive(this, [this, bandRuler](const QString &ruler, const double &value) {
            // Positions are in seconds and the band is in milliseconds: a start position of 12
            // puts first_ruler_pos at 12000.
            writeValue(bandRuler.arg(ruler), value * 1000.0, Bramlet::Notification::AnyUpdatePoint);
        });
    m_bindings->addIdentifiedBinding<double>(
        QStringLiteral("first_ruler_pos"), onBand,
        channelPath({QStringLiteral("replay"), QStringLiteral("start_position")}));
    m_bindings->addIdentifiedBinding<double>(
        QStringLiteral("second_ruler_pos"), onBand,
        channelPath({QStringLiteral("replay"), QStringLiteral("current_position")}));
}

// Recomputes everything from both stored rulers, whichever one moved. With the rulers at 65400 and
// 12900 the seconds are 65 and 12, so current and start position become 12, the end position
// becomes 65, and the rulers settle at 65000 and 12000.
void PDReplayOverviewDiagram::onReplayPositionChanged(const QString &position, const double &value)
{
    Q_UNUSED(position)
    Q_UNUSED(value)
    if (optionText(QStringLiteral("device_identification")).isEmpty() ||
        optionText(QStringLiteral("channel_index")).isEmpty())
        return;
    const auto appConfig = getAppConfig();
    const QString rulerPaths[] = {
        channelPath({QStringLiteral("replay"), QStringLiteral("replay_position_1")}),
        channelPath({QStringLiteral("replay"), QStringLiteral("replay_position_2")})};
    const auto readRuler = [&appConfig](const QString &path) {
        return ConfigurationAttributes::ReadValue(appConfig, path).toDouble();
    };
    // Rounds down, so 12999 ms still belongs to second 12. The order of the array is that of the
    // rulers, which the loop below relies on.
    const qint32 seconds[] = {qint32(std::floor(readRuler(rulerPaths[0]) / 1000.0)),
                              qint32(std::floor(readRuler(rulerPaths[1]) / 1000.0))};
    // The rulers may cross, so start and end are taken by size and not by ruler number.
    const qint32 lower = std::min(seconds[0], seconds[1]);
    const qint32 upper = std::max(seconds[0], seconds[1]);
    const auto replayPath = [this](const char *name) {
        return channelPath({QStringLiteral("replay"), QString::fromLatin1(name)});
    };
    // Moving either ruler also sets the current position back to the start of the span.
    writeValue(replayPath("current_position"), lower, Bramlet::Notification::AnyUpdatePoint);
    writeValue(replayPath("start_position"), lower, Bramlet::Notification::AnyUpdatePoint);
    writeValue(replayPath("end_position"), upper, Bramlet::Notification::AnyUpdatePoint);

    // Each ruler comes to rest on its whole second.
    for (int ruler = 0; ruler < 2; ++ruler) {
        // The ruler is read again because the writes above may have triggered other callbacks.
        const double stored = readRuler(rulerPaths[ruler]);
        // Writing only on a difference lets the cycle end: the write changes a bound value and can
        // bring control back here, where a ruler already on its second is left alone. Adding 1 to
        // both sides keeps the relative comparison usable at second 0.
        if (!RulerPositionsEqual(stored / 1000.0 + 1.0, seconds[ruler] + 1.0))
            writeValue(rulerPaths[ruler], seconds[ruler] * 1000.0,
                       Bramlet::Notification::PostUpdate);
    }
}

// Translates a picked curve point into a marker time. Points on other curves, such as the charge
// curve, are ignored and leave the last highlight and the last shown information in place.
void PDReplayOverviewDiagram::onManualPointSelected(QwtPlotCurve *curve, int index)
{
    if (!curve || !m_diagram)
        return;
    const auto series = m_diagram->getSeriesByPlotItem(curve);
    if (!series)
        return;
    const QString identification = OverviewSeriesIdentification(*series);
    if (!IsOverviewMarkerSeries(identification))
        return;
    const bool annotation = identification == QLatin1String("Annotation");
    // The bounds are checked here because sample() expects a valid index. The negative case is
    // tested first, before the cast to the unsigned size_t.
    if (index < 0 || size_t(index) >= curve->dataSize())
        return;
    const QPointF point = curve->sample(size_t(index));
    if (m_highlightEntry) {
        // Stored as a pair of x and y under the current wall-clock time; the marker's own time is
        // the x value.
        m_highlightEntry->getManipulationInterface()->appendDataElement(
            quint64(QDateTime::currentMSecsSinceEpoch()), Bramlet::AppData::parsed,
            QVariant::fromValue(QVector<double>{point.x(), point.y()}),
            Bramlet::Notification::AnyCreatePoint);
    }
    // The signal is sent even when there is no highlight entry. The x value is the marker's time
    // in milliseconds, which the receiver uses as its search key.
    if (annotation)
        Q_EMIT overviewAnnotationInfoAvailable(point.x());
    else
        Q_EMIT overviewActionInfoAvailable(point.x());
}

} // namespace CommonDRELM::LayoutElements
