/*
 * Builds the calibration panel from child elements: one control class for automatic and one for
 * manual calibration, each used for the PD input and for the TV channel and told which by the
 * element name in the orientation it receives. initializeUi creates the children, then activates
 * the notification on the synchronisation source and applies the source as read at that moment.
 * From then on synchronisationSourceChanged shows or hides the two TV containers, while the check
 * box governs wManualCalibration.
 */
#include "PDChannelCalibration.h"

#include "LayoutElementSupport.h"
#include "PDChannelCalibrationControl.h"
#include "PDChannelManualCalibrationControl.h"
#include "ui_PDChannelCalibration.h"

#include <CommonDRELM/Hardware/Hardware.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/NotificationWrapper.h>

namespace CommonDRELM::LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<PDChannelCalibration>
    CalibrationPanelRegistration({QStringLiteral("PDChannelCalibration")});

} // namespace

PDChannelCalibration::PDChannelCalibration(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Devices::PdDeviceChannelContextVisitor(context, orientation,
                                             QStringLiteral("device_identification"),
                                             QStringLiteral("channel_index"))
    , m_form(std::make_unique<Ui::PDChannelCalibration>())
    , m_synchronisationNotification(
          new Utilities::NotificationWrapper(
              getAppConfig(),
              getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("tv_channel"),
                                   QStringLiteral("synchronisation_source")),
              true, false),
          Support::DeleteLater)
{
    m_form->setupUi(this);
    // Sets the check box caption, which depends on isReplayDevice. During construction this call
    // runs the version of this class, even if a derived class overrides it.
    retranslateUi();
}

PDChannelCalibration::~PDChannelCalibration() = default;

void PDChannelCalibration::initializeUi()
{
    const Shared::Layout::Orientation orientation = getOrientation();
    // Each child gets the panel's own context and an orientation made for its element name.
    // PDChannelCalibrationControl picks its PD or TV branch by that name, so the strings passed
    // below must match the ones it compares with.
    const auto embedded = [&orientation](const QString &identifier) {
        return Support::EmbeddedOrientation(orientation, identifier);
    };
    const bool uhf =
        Hardware::utils::IsDeviceChannelFromTypeUhf(getDeviceContext(), int(getChannelIndex()));
    if (!uhf) {
        m_form->verticalLayoutContent->addWidget(new PDChannelCalibrationControl(
            getContext(), embedded(QStringLiteral("PDChannelCalibrationControl"))));
        m_form->verticalLayoutManualCalibrationPd->addWidget(new PDChannelManualCalibrationControl(
            getContext(), embedded(QStringLiteral("PDChannelManualCalibrationControl"))));
    }
    // On a UHF channel these two containers have received no child, so they are hidden rather than
    // left empty.
    m_form->wLayoutContentPd->setVisible(!uhf);
    m_form->wLayoutManualCalibrationPd->setVisible(!uhf);
    m_form->verticalLayoutContentTv->addWidget(new PDChannelCalibrationControl(
        getContext(), embedded(QStringLiteral("TVChannelCalibrationControl"))));
    m_form->verticalLayoutManualCalibrationTv->addWidget(new PDChannelManualCalibrationControl(
        getContext(), embedded(QStringLiteral("TVChannelManualCalibrationControl"))));
    // The clicked signal comes from user action only, not from setting the state in code, so the
    // starting visibility has to be taken from the check box here.
    m_form->wManualCalibration->setVisible(m_form->chkManualCalibration->isChecked());

    m_synchronisationNotification->connectUpdateHandler<QString>(Support::WhileAlive(
        this, [this](const QString &text) { synchronisationSourceChanged(text); }));
    m_synchronisationNotification->setActive(true);
    // The first visibility comes from this direct read and does not depend on a change being
    // reported.
    synchronisationSourceChanged(ConfigurationAttributes::ReadText(
        getAppConfig(),
        getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("tv_channel"),
                             QStringLiteral("synchronisation_source"))));
}

void PDChannelCalibration::retranslateUi()
{
    m_form->retranslateUi(this);
    // Has to follow the form's retranslateUi, which puts the form's own text back on the check
    // box.
    m_form->chkManualCalibration->setText(isReplayDevice() ? tr("Show calibration details")
                                                           : tr("Enable manual calibration"));
}

void PDChannelCalibration::on_chkManualCalibration_clicked(bool checked)
{
    m_form->wManualCalibration->setVisible(checked);
}

void PDChannelCalibration::synchronisationSourceChanged(const QString &text)
{
    // InternSynchronisation alone hides the TV containers; any other result of the conversion
    // shows them.
    const bool visible = Hardware::utils::SynchronisationSourceTypeFromString(text) !=
                         Hardware::InternSynchronisation;
    m_form->wLayoutContentTv->setVisible(visible);
    m_form->wLayoutManualCalibrationTv->setVisible(visible);
}

} // namespace CommonDRELM::LayoutElements
