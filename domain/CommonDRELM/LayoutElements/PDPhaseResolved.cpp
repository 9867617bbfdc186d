/*
 * Shows one channel's scalar values and two diagram pages, with a pair of tool buttons choosing
 * the page. The constructor builds the form, puts the embedded elements into its layouts and then
 * sends the first click itself, so the view opens on the pulses page. After that the clicked
 * button decides both the check marks and the page, while the reset button writes the trigger
 * level straight to the configuration.
 */
#include "PDPhaseResolved.h"

#include "LayoutElementSupport.h"
#include "PDDeviceScalarValues.h"
#include "PDDiagramSupport.h"
#include "PDPatternDiagram.h"
#include "PDPulsesDiagram.h"
#include "ui_PDPhaseResolved.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <QToolButton>

namespace CommonDRELM::LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<PDPhaseResolved>
    PhaseResolvedRegistration({QStringLiteral("PDPhaseResolved")});

} // namespace

PDPhaseResolved::PDPhaseResolved(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Devices::PdDeviceContextVisitor(context, orientation, QStringLiteral("device_identification"))
    , m_form(std::make_unique<Ui::PDPhaseResolved>())
{
    m_form->setupUi(this);
    m_form->wResetTriggerLevel->setVisible(!isReplayDevice());

    // The layouts exist only after setupUi(). addWidget() hands each child to the widget that
    // holds the layout, which then deletes it.
    const auto own = getContext();
    m_form->layoutScalarValues->addWidget(new PDDeviceScalarValues(
        own, Support::EmbeddedOrientation(orientation, QStringLiteral("PDDeviceScalarValues"))));
    m_form->verticalLayoutPulses->addWidget(new PDPulsesDiagram(
        own, Support::EmbeddedOrientation(orientation, QStringLiteral("DrelmPulsesDiagram"))));
    m_form->verticalLayoutPattern->addWidget(new PDPatternDiagram(
        own, Support::EmbeddedOrientation(orientation, QStringLiteral("DrelmPatternDiagram"))));

    connect(m_form->btnPulses, &QToolButton::clicked, this,
            &PDPhaseResolved::onDiagramButtonclicked);
    connect(m_form->btnPattern, &QToolButton::clicked, this,
            &PDPhaseResolved::onDiagramButtonclicked);
    // Emitting the signal rather than calling the slot gives the slot a sender(); a direct call
    // here would find none and return early.
    Q_EMIT m_form->btnPulses->clicked(true);
}

PDPhaseResolved::~PDPhaseResolved() = default;

void PDPhaseResolved::retranslateUi()
{
    m_form->retranslateUi(this);
}

void PDPhaseResolved::onDiagramButtonclicked()
{
    QObject *clicked = sender();
    if (!clicked)
        return;
    // Direct children only, so tool buttons inside the embedded diagrams keep their state. A
    // second click on the active button checks it again instead of leaving both unchecked.
    for (QToolButton *button : findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
        button->setChecked(button == clicked);
    if (clicked == m_form->btnPulses)
        m_form->swDiagrams->setCurrentWidget(m_form->pagePulses);
    else if (clicked == m_form->btnPattern)
        m_form->swDiagrams->setCurrentWidget(m_form->pagePattern);
}

void PDPhaseResolved::on_btnResetTriggerLevel_clicked()
{
    const Shared::Layout::Orientation orientation = getOrientation();
    // Device and channel are read from the layout options on each click, so with channel_index 2
    // only channel 2 gets the level 0.0.
    Support::WriteValue(
        ConfigurationAttributes::AppConfigOf(*this),
        getAttributePath(
            Shared::GuiContexts::Modules,
            QStringList{
                QStringLiteral("pd"), QStringLiteral("devices"),
                DiagramSupport::OptionText(orientation, QStringLiteral("device_identification")),
                QStringLiteral("channels"),
                DiagramSupport::OptionText(orientation, QStringLiteral("channel_index")),
                QStringLiteral("trigger_level")}),
        0.0);
}

} // namespace CommonDRELM::LayoutElements
