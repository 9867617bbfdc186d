/*
 * Shows whether one channel is enabled and turns clicks on its check box into requests in the
 * application configuration. A click writes only the request path; the state icon follows the
 * "enabled" value, which a watcher passes to onChannelEnableChanged(). The constructor sets up the
 * form first, because both the watcher's handler and the first reading need its widgets.
 */
#include "SingleChannelStatusForm.h"

#include "ui_SingleChannelStatusForm.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/Widgets/ChannelStatus.h>

#include <Utilities/NotificationWrapper.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/NotificationPoints.h>

namespace CommonDRELM::Widgets {

SingleChannelStatusForm::SingleChannelStatusForm(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &deviceIdentification, const Devices::Channels::ChannelInformation &channel,
    QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , Devices::PdDeviceChannelContextVisitor(context, deviceIdentification, channel)
    , m_form(std::make_unique<Ui::SingleChannelStatusForm>())
    , m_channel(channel)
{
    m_form->setupUi(this);
    m_form->chkChannelEnabled->setText(getChannelName());
    m_form->chkChannelEnabled->setEnabled(!isReplayDevice());

    const QString enabledPath = getChannelContextPath(Shared::GuiContexts::Modules, "enabled");
    m_enabledWatcher = std::make_shared<Utilities::NotificationWrapper>(enabledPath, true, false);
    m_enabledWatcher->connectUpdateHandler<bool>(
        [this](const bool &enabled) { onChannelEnableChanged(enabled); });
    m_enabledWatcher->setActive(true);
    // Reading once after the watcher is active leaves no gap in which a change could be missed. A
    // value that does not convert to true shows the channel as disabled.
    onChannelEnableChanged(
        ConfigurationAttributes::ReadValue(ConfigurationAttributes::AppConfigOf(*this), enabledPath)
            .toBool());
}

SingleChannelStatusForm::~SingleChannelStatusForm() = default;

// setupUi() connects this slot by its name, so renaming the slot or the check box breaks the link
// without a compile error.
void SingleChannelStatusForm::on_chkChannelEnabled_clicked(bool checked)
{
    const auto appConfig = ConfigurationAttributes::AppConfigOf(*this);
    if (!appConfig)
        return;
    appConfig->getAttributesManipulationInterface()->writeAttributeValue(
        ChannelStatus::GetChannelEnableRequestPath(getContext(), getDeviceIdentification(),
                                                   m_channel),
        QVariant(checked), Bramlet::Notification::AnyUpdatePoint);
}

QString SingleChannelStatusForm::getChannelName() const
{
    return ChannelStatus::GetChannelName(getContext(), getDeviceIdentification(), m_channel,
                                         tr("Channel"));
}

void SingleChannelStatusForm::onChannelEnableChanged(const bool &enabled)
{
    {
        // The update comes from the configuration, so the check box must not signal it as a change
        // of its own; the inner scope ends the blocking before the icon is set.
        const Utilities::ScopedSignalBlocker blocker(m_form->chkChannelEnabled);
        m_form->chkChannelEnabled->setChecked(enabled);
    }
    m_form->lblIconEvaluate->setPixmap(QPixmap(ChannelStatus::EvaluationIconPath(enabled)));
}

void SingleChannelStatusForm::retranslateUi()
{
    m_form->retranslateUi(this);
    // This has to follow the form's own retranslation, which can put the form's text back in place
    // of the channel name.
    m_form->chkChannelEnabled->setText(getChannelName());
}

} // namespace CommonDRELM::Widgets
