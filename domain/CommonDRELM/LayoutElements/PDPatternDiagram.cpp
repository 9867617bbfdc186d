/*
 * Shows the pattern of one PD channel and below its settings an overflow strip, each created when
 * the repository is published and has its specification. Until then the diagram pointers are
 * empty, so code that can run earlier tests them first. Buttons and bindings act mainly by writing
 * configuration attributes, which couple the diagram instance with the channel's evaluation. The
 * strip's margins follow the pattern canvas and are recomputed whenever the element, that canvas
 * or the right axis changes.
 */
#include "PDPatternDiagram.h"

#include "LayoutElementSupport.h"
#include "PDDiagramSupport.h"
#include "ui_PDPatternDiagram.h"

#include <CommonDRELM/Tasks/PDChannelPatternMonitoringTask.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/BindingNotificationWrapper.h>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_scale_widget.h>

#include <QEvent>
#include <QJsonObject>

#include <functional>

namespace CommonDRELM::LayoutElements {

namespace {

// The registered name differs from the class name. The same text also names the normal
// specification in patternSpecification(), but the two serve separate lookups.
const Shared::Layout::LayoutElementSelfRegistration<PDPatternDiagram>
    PatternDiagramRegistration({QStringLiteral("DrelmPatternDiagram")});

const QString OverflowPatternSpecification = QStringLiteral("DrelmOverflowPatternDiagram");

// Runs its action whenever a watched widget moves or changes its size.
class PatternGeometryWatcher : public QObject
{
public:
    // The parent owns the watcher, and Qt drops a destroyed filter from the watched widget by
    // itself.
    PatternGeometryWatcher(QObject *parent, std::function<void()> action)
        : QObject(parent), m_action(std::move(action))
    {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // QWidget has already taken its new geometry when these events arrive, so the action can
        // measure it although the widget has not handled the event yet.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            m_action();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

PDPatternDiagram::PDPatternDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Devices::PdDeviceChannelContextVisitor(context, orientation,
                                             QStringLiteral("device_identification"),
                                             QStringLiteral("channel_index"))
    , m_form(std::make_unique<Ui::PDPatternDiagram>())
    , m_monitor(std::make_shared<Utilities::Diagrams::DiagramRepositoryMonitor>(
          QStringLiteral("DiagramLayoutElement")))
    , m_bindings(new Utilities::BindingNotificationWrapper(), Support::DeleteLater)
{
    m_form->setupUi(this);
    // Stays hidden until the repository is there and the options are known to ask for manual
    // plotting.
    m_form->btnManualRefresh->hide();
}

PDPatternDiagram::~PDPatternDiagram() = default;

void PDPatternDiagram::initializeUi()
{
    // This may report a source before the pattern diagram exists. Such a call is dropped and made
    // up for after the creation.
    m_bindings->addBinding<QString>(
        Support::WhileAlive(
            this, [this](const QString &source) { synchronisationSourceChanged(source); }),
        getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("tv_channel"),
                             QStringLiteral("synchronisation_source")));
    connect(m_monitor.get(), &Utilities::Diagrams::DiagramRepositoryMonitor::createStatusChanged,
            this, &PDPatternDiagram::onDiagramRepositoryCreated);
    // Started after the connection, so that a status reported during the initialisation is not
    // lost.
    m_monitor->initializeDiagramRepositoryMonitor(getContext());
}

void PDPatternDiagram::retranslateUi()
{
    m_form->retranslateUi(this);
}

void PDPatternDiagram::resizeEvent(QResizeEvent *event)
{
    LayoutElementWidget::resizeEvent(event);
    if (m_patternDiagram && m_overflowDiagram)
        alignCanvases();
}

void PDPatternDiagram::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    const DiagramSupport::RepositoryPtr repository =
        DiagramSupport::CreatedRepository(*m_monitor, status);
    // Other statuses leave the element as it is.
    if (!repository)
        return;
    const Shared::Layout::Orientation orientation = getOrientation();
    const bool manual = manualReplot();
    m_form->btnManualRefresh->setVisible(manual);

    const QString entry = DiagramSupport::ChannelEntryName(orientation);
    // The entry names the channel's data, the instance name this placement of the diagram. Placed
    // in a view "Main", entry "dev1_#2" has the instance "dev1_#2_Main": the data are shared, the
    // axis settings are not.
    const QString instanceName = DiagramSupport::InstanceName(orientation);
    const QString device =
        DiagramSupport::OptionText(orientation, QStringLiteral("device_identification"));
    const QString specification = patternSpecification();
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    // Captures by reference, so it must not outlive this call. The bound handlers further down
    // copy what they need instead.
    const auto instance = [&](const QStringList &elements) {
        return DiagramSupport::InstancePath(*this, specification, instanceName, elements);
    };
    const auto evaluation = [&](const QString &name) {
        return DiagramSupport::EvaluationPath(
            *this, orientation,
            {QStringLiteral("channels"),
             DiagramSupport::OptionText(orientation, QStringLiteral("channel_index")), name});
    };
    const QString symmetry =
        instance({QStringLiteral("axes"), QStringLiteral("left"), QStringLiteral("symmetrical")});
    const QString bipolar = evaluation(QStringLiteral("bipolar"));

    if (repository->isSpecificationAvailable(specification)) {
        auto *task = new Tasks::PDChannelPatternMonitoringTask(this);
        // The pairs tie an attribute of the diagram instance to one of the channel's evaluation.
        // They are set up before the diagram is created.
        task->monitorPatternProperty(
            instance({QStringLiteral("axes"), QStringLiteral("left"), QStringLiteral("maximum")}),
            evaluation(QStringLiteral("pattern_scale_y")));
        task->monitorPatternProperty(symmetry, bipolar);
        task->monitorPatternProperty(instance({QStringLiteral("background_color")}),
                                     evaluation(QStringLiteral("background_color")));

        // The channel and device placeholders take names, the last one a path. That path has no
        // channel element, so the channels of a device share it.
        m_patternDiagram = DiagramSupport::CreateInto(
            repository, this, m_form->layoutPattern, specification, instanceName,
            {{QStringLiteral("%CHANNELREFERENCE%"), entry},
             {QStringLiteral("%DEVICEREFERENCE%"), device},
             {QStringLiteral("%DEVICECURRENTVOLTAGEPATH%"),
              DiagramSupport::EvaluationPath(*this, orientation, {QStringLiteral("voltage")})}});
        if (m_patternDiagram) {
            m_patternDiagram->setSingleShotPlot(manual);
            // Carries a symmetry change in the diagram over to the evaluation. The path and
            // configuration are copied because the handler runs long after this call.
            m_bindings->addBinding<bool>(
                Support::WhileAlive(this,
                                    [appConfig, bipolar](const bool &value) {
                                        DiagramSupport::WriteBoolWhenDifferent(appConfig, bipolar,
                                                                               value);
                                    }),
                symmetry);
            // Activating the device starts with an empty pattern; deactivating it leaves the last
            // one on display.
            m_bindings->addBinding<bool>(
                Support::WhileAlive(this,
                                    [this](const bool &active) {
                                        if (active)
                                            on_btnClear_clicked();
                                    }),
                getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("active")));
            // The evaluation's value decides the start state: bipolar true with symmetry false
            // writes true to symmetry. If that write comes back through the binding above, both
            // are equal and it ends there.
            DiagramSupport::WriteBoolWhenDifferent(appConfig, symmetry,
                                                   DiagramSupport::ReadBool(appConfig, bipolar));
            // Makes up for a source reported while there was no diagram; it needs m_patternDiagram
            // to be set.
            synchronisationSourceChanged(DiagramSupport::SynchronisationSourceText(*this));
        }
    }

    // Independent of the pattern: without a pattern diagram the strip is still created, just not
    // aligned. It can reuse the instance name because the specification is part of the instance
    // path.
    if (repository->isSpecificationAvailable(OverflowPatternSpecification)) {
        m_overflowDiagram = DiagramSupport::CreateInto(
            repository, this, m_form->layoutOverflow, OverflowPatternSpecification, instanceName,
            {{QStringLiteral("%CHANNELREFERENCE%"), entry},
             {QStringLiteral("%DEVICEREFERENCE%"), device}});
        if (m_overflowDiagram) {
            m_overflowDiagram->setSingleShotPlot(manual);
            if (m_patternDiagram) {
                alignCanvases();
                // Axis labels change the canvas's place without resizing this element.
                if (QwtPlot *pattern = m_patternDiagram->getPlot(); pattern && pattern->canvas())
                    pattern->canvas()->installEventFilter(
                        new PatternGeometryWatcher(this, [this] { alignCanvases(); }));
            }
            QwtPlot *plot = m_overflowDiagram->getPlot();
            if (plot && plot->canvas()) {
                plot->canvas()->setMinimumHeight(15);
                // Keeps the strip's canvas from being squeezed away: with axis widgets of 20 and 0
                // pixels the plot keeps at least 20 + 0 + 15 = 35 pixels.
                plot->setMinimumHeight(plot->axisWidget(QwtPlot::xBottom)->height() +
                                       plot->axisWidget(QwtPlot::xTop)->height() +
                                       plot->canvas()->minimumHeight());
            }
            // Comes last, so that the margins and minimum heights are already set.
            m_overflowDiagram->replot();
        }
    }
}

void PDPatternDiagram::on_btnManualRefresh_clicked()
{
    if (manualReplot())
        replotOnce();
}

// Also run when the device becomes active, not just by the button.
void PDPatternDiagram::on_btnClear_clicked()
{
    const Shared::Layout::Orientation orientation = getOrientation();
    // The write itself is the request; the invalid QVariant carries no value.
    Support::WriteValue(
        ConfigurationAttributes::AppConfigOf(*this),
        DiagramSupport::EvaluationPath(
            *this, orientation,
            {QStringLiteral("channels"),
             DiagramSupport::OptionText(orientation, QStringLiteral("channel_index")),
             QStringLiteral("pattern_clear")}),
        QVariant());
    // Requests one more plot, as manual mode would otherwise keep showing the old pattern.
    if (manualReplot())
        replotOnce();
}

void PDPatternDiagram::synchronisationSourceChanged(const QString &source)
{
    if (!m_patternDiagram)
        return;
    const bool rightAxis = DiagramSupport::RightAxisWanted(source);
    DiagramSupport::WriteRightAxisEnabled(*this, getOrientation(), patternSpecification(),
                                          rightAxis);
    // The right axis changes the width of the pattern canvas, so the strip has to be aligned
    // again.
    if (m_overflowDiagram)
        alignCanvases();
}

// Both diagrams must exist, since the pointers are used without a test here; missing plots or
// canvases are tolerated.
void PDPatternDiagram::alignCanvases()
{
    QwtPlot *pattern = m_patternDiagram->getPlot();
    QwtPlot *overflow = m_overflowDiagram->getPlot();
    if (!pattern || !pattern->canvas() || !overflow || !overflow->canvas())
        return;
    // The strip's drawing area spans the pattern canvas as laid out: axis widths alone miss the
    // plot layout's spacing and frames.
    QWidget *patternCanvas = pattern->canvas();
    QWidget *overflowCanvas = overflow->canvas();
    // Both canvases are mapped into this element because their own coordinates have different
    // origins. mapTo() requires this element to be their ancestor, which it is as the parent given
    // at creation.
    const QRect target(patternCanvas->mapTo(this, patternCanvas->contentsRect().topLeft()),
                       patternCanvas->contentsRect().size());
    // Uses the whole canvas, not its contents, so the margins set last time do not enter the new
    // result.
    const QRect strip(overflowCanvas->mapTo(this, QPoint(0, 0)), overflowCanvas->size());
    // A target from 60 to 400 and a strip from 10 to 430 give margins of 50 and 30. Where the
    // strip is the narrower one, the margin stays 0, since it cannot reach beyond its own canvas.
    const int left = std::max(0, target.left() - strip.left());
    const int right = std::max(0, strip.right() - target.right());
    // Skips the update when nothing moved, which matters because this runs on each resize and
    // move.
    if (overflowCanvas->contentsMargins() != QMargins(left, 0, right, 0))
        overflowCanvas->setContentsMargins(left, 0, right, 0);
}

bool PDPatternDiagram::manualReplot() const
{
    // Needs a JSON boolean: a missing option or the text "true" counts as false.
    return getOrientation()
        .instanceElement.getOptions()
        .value(QStringLiteral("manual_replot"))
        .toBool(false);
}

void PDPatternDiagram::replotOnce()
{
    for (const auto &diagram : {m_patternDiagram, m_overflowDiagram})
        if (diagram)
            diagram->setSingleShotPlot(true);
}

QString PDPatternDiagram::patternSpecification() const
{
    // Creation and right axis writes both take the specification from here, so that they address
    // the same instance.
    return DiagramSupport::SpecificationOf(*this, QStringLiteral("DrelmPatternDiagram"),
                                           QStringLiteral("DrelmUhfPatternDiagram"));
}

} // namespace CommonDRELM::LayoutElements
