#include "PDConfiguration.h"

#include "PDRecordConfiguration.h"
#include "ui_PDConfiguration.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/CheckBoxToAttributeMapper.h>

namespace CommonDRELM::LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<PDConfiguration>
    ConfigurationRegistration({QStringLiteral("PdConfiguration")});

} // namespace

PDConfiguration::PDConfiguration(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , m_form(std::make_unique<Ui::PDConfiguration>())
{
    m_form->setupUi(this);
}

PDConfiguration::~PDConfiguration() = default;

void PDConfiguration::initializeUi()
{
    // The recording settings see this element's layout application, options and entry.
    Shared::Layout::Orientation recording = getOrientation();
    recording.elementName = QStringLiteral("PDRecordConfiguration");
    m_form->verticalLayoutRecordingConfiguration->addWidget(
        new PDRecordConfiguration(getContext(), recording));
    new Utilities::CheckBoxToAttributeMapper(
        m_form->cbSwitchViewToEnabledChannel, getAppConfig(), m_form->cbSwitchViewToEnabledChannel,
        getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("pd"),
                         QStringLiteral("settings")),
        QStringLiteral("synchronize_channel_layout"), false,
        Utilities::CheckBoxToAttributeMapper::AttributeToWidget);
}

void PDConfiguration::retranslateUi()
{
    m_form->retranslateUi(this);
}

} // namespace CommonDRELM::LayoutElements
