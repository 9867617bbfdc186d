/*
 * Puts the pulses diagram of one channel into the form and ties its left-axis symmetry to the
 * channel's bipolar setting. The work comes in two stages: initializeUi() starts the channel
 * diagram helper with two callbacks, and the diagram itself is made only when the repository
 * callback arrives. Once create() succeeds, the symmetry is bound and the right axis is set for
 * the current synchronisation source; later source changes reach the axis through the second
 * callback.
 */
#include "PDPulsesDiagram.h"

#include "LayoutElementSupport.h"
#include "PDDiagramSupport.h"
#include "ui_PDPulsesDiagram.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/BindingNotificationWrapper.h>

namespace CommonDRELM::LayoutElements {

namespace {

// Layouts know this element by the string given here, which differs from the class name;
// PDPhaseResolved passes the same string when it embeds the diagram.
const Shared::Layout::LayoutElementSelfRegistration<PDPulsesDiagram>
    PulsesDiagramRegistration({QStringLiteral("DrelmPulsesDiagram")});

} // namespace

PDPulsesDiagram::PDPulsesDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Devices::PdDeviceChannelContextVisitor(context, orientation,
                                             QStringLiteral("device_identification"),
                                             QStringLiteral("channel_index"))
    , m_form(std::make_unique<Ui::PDPulsesDiagram>())
    , m_channelDiagram(this, *this, orientation, QStringLiteral("PDPulsesDiagram"),
                       QStringLiteral("DrelmPulsesDiagram"),
                       QStringLiteral("DrelmUhfPulsesDiagram"))
    , m_bindings(new Utilities::BindingNotificationWrapper(), Support::DeleteLater)
{
    m_form->setupUi(this);
}

PDPulsesDiagram::~PDPulsesDiagram() = default;

void PDPulsesDiagram::initializeUi()
{
    m_channelDiagram.start(this, &PDPulsesDiagram::onDiagramRepositoryCreated,
                           [this](const QString &source) { synchronisationSourceChanged(source); });
}

void PDPulsesDiagram::onDiagramRepositoryCreated(
    const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status)
{
    // When create() returns false there is no new diagram to set up, so neither the binding nor
    // the axis is touched.
    if (!m_channelDiagram.create(status, m_form->verticalLayoutPulses, placeholders()))
        return;
    bindSymmetryToBipolar();
    // Applies the present source at once, so a new diagram need not wait for the next change to
    // get the right axis state.
    synchronisationSourceChanged(m_channelDiagram.synchronisationSource());
}

void PDPulsesDiagram::synchronisationSourceChanged(const QString &source)
{
    m_channelDiagram.enableRightAxisFor(source);
}

QMap<QString, QString> PDPulsesDiagram::placeholders() const
{
    // The last three entries hold configuration paths, not the values stored there. The trigger
    // level path belongs to the channel, the other two to the device.
    return {
        {QStringLiteral("%CHANNELREFERENCE%"), DiagramSupport::ChannelEntryName(getOrientation())},
        {QStringLiteral("%DEVICEREFERENCE%"), m_channelDiagram.optionText("device_identification")},
        {QStringLiteral("%TRIGGER_LEVEL_UPDATE%"),
         getChannelContextPath(Shared::GuiContexts::Modules, QStringLiteral("trigger_level"))},
        {QStringLiteral("%DEVICECURRENTVOLTAGEPATH%"),
         DiagramSupport::EvaluationPath(*this, getOrientation(), {QStringLiteral("voltage")})},
        {QStringLiteral("%RULER_LOCK_PATH%"),
         getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("is_replay_device"))}};
}

void PDPulsesDiagram::bindSymmetryToBipolar()
{
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    const QString bipolar = DiagramSupport::EvaluationPath(
        *this, getOrientation(),
        {QStringLiteral("channels"), m_channelDiagram.optionText("channel_index"),
         QStringLiteral("bipolar")});
    const QString symmetry = DiagramSupport::InstancePath(
        *this, m_channelDiagram.specification(), DiagramSupport::InstanceName(getOrientation()),
        {QStringLiteral("axes"), QStringLiteral("left"), QStringLiteral("symmetrical")});
    // Carries axis changes over to the bipolar setting. The lambda owns copies of the
    // configuration and the path, so it reads no member of this object.
    m_bindings->addBinding<bool>(Support::WhileAlive(this,
                                                     [appConfig, bipolar](const bool &value) {
                                                         DiagramSupport::WriteBoolWhenDifferent(
                                                             appConfig, bipolar, value);
                                                     }),
                                 symmetry);
    // The first alignment runs the other way: the stored bipolar setting wins over the diagram's
    // own symmetry. With bipolar true and symmetry false, symmetry becomes true; if the binding
    // then reports true, bipolar already has that value and the exchange ends.
    DiagramSupport::WriteBoolWhenDifferent(appConfig, symmetry,
                                           DiagramSupport::ReadBool(appConfig, bipolar));
}

} // namespace CommonDRELM::LayoutElements
