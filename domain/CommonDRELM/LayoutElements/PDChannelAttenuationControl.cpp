/*
 * Lets the operator choose the autorange mode of a PD channel and step the attenuation of that
 * channel and of the device's TV channel. The constructor prepares the button mapper and the
 * inactive notifications; initializeUi() then builds the edits from the gain ranges the device
 * publishes, connects the handlers and applies the stored values. Afterwards attribute changes and
 * edit texts drive the refresh methods, which compose the hint texts. A channel kind without a
 * readable gain range gets no edit, and the methods that use the edits check for that.
 */
#include "PDChannelAttenuationControl.h"

#include "LayoutElementSupport.h"
#include "PDChannelFilterSelection.h"
#include "ui_PDChannelAttenuationControl.h"

#include <CommonDRELM/EnumerationTexts.h>
#include <CommonDRELM/Hardware/Hardware.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/AbstractButtonsToAttributeValueMapper.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/Widgets/NumericLineEdit.h>

#include <QLineEdit>

namespace CommonDRELM::LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<PDChannelAttenuationControl>
    AttenuationControlRegistration({QStringLiteral("PDChannelAttenuationControl")});

// The kinds only select attribute paths and the refresh method within this class; they are not
// written to the configuration.
const QString AttenuationPdKind = QStringLiteral("pd");
const QString AttenuationTvKind = QStringLiteral("tv");
// Dynamic property that stores each button's mode, so onAutorangeModeChanged() can compare without
// a second table.
const char *const AutorangeModeProperty = "autorange_mode";

} // namespace

PDChannelAttenuationControl::PDChannelAttenuationControl(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Devices::PdDeviceChannelContextVisitor(context, orientation,
                                             QStringLiteral("device_identification"),
                                             QStringLiteral("channel_index"))
    , m_form(std::make_unique<Ui::PDChannelAttenuationControl>())
{
    // Created first because the notification below takes its path from the mapper: the buttons and
    // the notification thus concern the same attribute.
    m_autorangeMapper.reset(
        new Utilities::AbstractButtonsToAttributeValueMapper(
            this, getAppConfig(),
            getChannelContextPath(Shared::GuiContexts::Modules, QStringLiteral("autorange_mode"))),
        Support::DeleteLater);
    m_autorangeNotification.reset(
        new Utilities::NotificationWrapper(getAppConfig(), m_autorangeMapper->getAttributePath(),
                                           true, false),
        Support::DeleteLater);
    m_synchronisationNotification.reset(
        new Utilities::NotificationWrapper(
            getAppConfig(),
            getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("tv_channel"),
                                 QStringLiteral("synchronisation_source")),
            true, false),
        Support::DeleteLater);
    m_form->setupUi(this);
}

PDChannelAttenuationControl::~PDChannelAttenuationControl() = default;

void PDChannelAttenuationControl::initializeUi()
{
    initializePdChannelControls();
    initializeTvChannelControls();
}

void PDChannelAttenuationControl::retranslateUi()
{
    // The form comes first, since it may reset the labels to their designer texts. The hint texts
    // are composed in code, so both have to be built again in the new language.
    m_form->retranslateUi(this);
    refreshInformation();
    refreshTvInformation();
}

// Reads a list of exactly two integers: with a semicolon as separator, "0;12" gives minimum 0 and
// maximum 12. The output values count only when true is returned, because a part that is no
// integer leaves 0 in its place.
bool PDChannelAttenuationControl::getGainIndexValues(const QString &kind, int &minimum,
                                                     int &maximum)
{
    QString path;
    if (kind == AttenuationTvKind) {
        path = getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("tv_channel"),
                                    QStringLiteral("min_max_gain_index"));
    } else if (kind == AttenuationPdKind) {
        // A device publishes one PD range and level list for all its channels.
        path = getDeviceContextPath(Shared::GuiContexts::Modules,
                                    QStringLiteral("min_max_gain_index"));
    }
    // An unknown kind, or a path the context cannot supply, ends here without a warning.
    if (path.isEmpty())
        return false;
    const QString value = ConfigurationAttributes::ReadText(getAppConfig(), path);
    const QStringList parts = Support::SplitList(value);
    // Empty parts are already dropped, so "0;" has one part and is refused, as is a missing
    // attribute.
    if (parts.size() != 2) {
        MODULE_LOG().warning() << QStringLiteral(
                                      "PDChannelAttenuationControl::getGainIndexValues() get "
                                      "invalid minimum / maximum gain index size expected=2, "
                                      "actual size=%1, value=%2, path=%3 channel=%4")
                                      .arg(parts.size())
                                      .arg(value, path, kind);
        return false;
    }
    bool minimumOk = false;
    bool maximumOk = false;
    minimum = parts.at(0).toInt(&minimumOk);
    maximum = parts.at(1).toInt(&maximumOk);
    return minimumOk && maximumOk;
}

QString PDChannelAttenuationControl::getDbValueStringForIndex(const QString &kind, const int &index)
{
    QString path;
    if (kind == AttenuationTvKind) {
        path = getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("tv_channel"),
                                    QStringLiteral("gain_levels"));
    } else if (kind == AttenuationPdKind) {
        path = getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("gain_levels"));
    }
    if (!path.isEmpty()) {
        const QStringList levels =
            Support::SplitList(ConfigurationAttributes::ReadText(getAppConfig(), path));
        // The index counts from 0 within the level list, whatever the minimum of the range is.
        // Levels -20, -10 and 0 give "-10 dB" for index 1 and "invalid index 3" for index 3.
        if (index >= 0 && index < levels.size())
            return tr("%1 dB").arg(levels.at(index));
    }
    return tr("invalid index %1").arg(index);
}

Utilities::Widgets::NumericLineEdit *PDChannelAttenuationControl::createAttenuatorEdit(
    const QString &kind, const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
{
    int minimum = 0;
    int maximum = 0;
    // Checked before the edit is created, so a failure leaves no widget behind. Callers have to
    // expect null.
    if (!getGainIndexValues(kind, minimum, maximum))
        return nullptr;
    auto *edit = new Utilities::Widgets::NumericLineEdit(this);
    // Connected before initialize(), when the caller has not yet stored the new edit in its
    // member. A text change during initialize() is therefore not in the hint yet, and the callers
    // refresh again afterwards.
    connect(edit, &Utilities::Widgets::NumericLineEdit::textChanged, this,
            kind == AttenuationPdKind ? &PDChannelAttenuationControl::refreshInformation
                                      : &PDChannelAttenuationControl::refreshTvInformation);
    // Typing is blocked for all devices; the buttons remain the way to change the index, except on
    // a replay device, where they are blocked too.
    Utilities::Widgets::NumericLineEdit::ReadOnlyFlags flags =
        Utilities::Widgets::NumericLineEdit::ReadOnlyLineEdit;
    if (isReplayDevice())
        flags |= Utilities::Widgets::NumericLineEdit::ReadOnlyButtons;
    // The edit shows the stored index and writes only what the operator steps to.
    edit->initialize<int>(
        context, context, Shared::GuiContexts::Modules, QStringLiteral("attenuator_index"), 1, 1,
        minimum, maximum,
        [this, kind](const int &index) { return getDbValueStringForIndex(kind, index); }, flags);
    return edit;
}

void PDChannelAttenuationControl::initializePdChannelControls()
{
    const bool replay = isReplayDevice();
    const struct
    {
        QToolButton *button;
        AutorangeMode mode;
    } buttons[] = {{m_form->btnFullAutorange, AutorangeFull},
                   {m_form->btnSemiAutorange, AutorangeSemi},
                   {m_form->btnNoAutorange, AutorangeNone}};
    // The enum value serves the comparison in onAutorangeModeChanged(), the text is what the
    // mapper ties to the attribute. A replay device shows its mode but does not let it be changed.
    for (const auto &entry : buttons) {
        entry.button->setProperty(AutorangeModeProperty, int(entry.mode));
        entry.button->setEnabled(!replay);
        m_autorangeMapper->addButtonToValueMapping(entry.button,
                                                   ConvertAutorangeModeToString(entry.mode));
    }

    m_pdEdit = createAttenuatorEdit(AttenuationPdKind, getChannelContext());
    if (m_pdEdit) {
        // The edit goes in front with stretch 0, and the item that was first moves to position 1
        // and takes the spare width. The later insertions of this kind work the same way.
        m_form->horizontalLayoutGainSelection->insertWidget(0, m_pdEdit, 0);
        m_form->horizontalLayoutGainSelection->setStretch(1, 1);
    } else {
        m_form->lblGainCaption->hide();
    }

    const bool uhf =
        Hardware::utils::IsDeviceChannelFromTypeUhf(getDeviceContext(), int(getChannelIndex()));
    if (!uhf) {
        // Created without a parent: inserting it into the layout hands it to the widget that owns
        // the layout. The embedded orientation keeps options such as show_hints from reaching it.
        auto *filter = new PDChannelFilterSelection(
            getContext(), Support::EmbeddedOrientation(getOrientation(),
                                                       QStringLiteral("PDChannelFilterSelection")));
        m_form->horizontalLayoutFilterSelection->insertWidget(0, filter, 0);
        m_form->horizontalLayoutFilterSelection->setStretch(1, 1);
    }
    m_form->lblFilterSelection->setVisible(!uhf);

    // The handler is connected before activation, so no report finds the wrapper without one. The
    // guard matters because the wrapper is deleted later and may outlive this widget.
    m_autorangeNotification->connectUpdateHandler<QString>(
        Support::WhileAlive(this, [this](const QString &text) { onAutorangeModeChanged(text); }));
    m_autorangeNotification->setActive(true);

    const bool hints =
        Support::SpecificationFlag(getOrientation(), QStringLiteral("show_hints"), true);
    m_form->lblPdIcon->setVisible(hints);
    m_form->lblPdInformation->setVisible(hints);
    m_form->lblPdInformationCaption->setVisible(hints);

    // Applies the stored mode without waiting for a change. It comes after the edit is stored in
    // m_pdEdit, so the first hint text already includes the attenuation.
    onAutorangeModeChanged(
        ConfigurationAttributes::ReadText(getAppConfig(), m_autorangeMapper->getAttributePath()));
}

void PDChannelAttenuationControl::initializeTvChannelControls()
{
    m_synchronisationNotification->connectUpdateHandler<QString>(Support::WhileAlive(
        this, [this](const QString &text) { synchronisationSourceChanged(text); }));
    m_synchronisationNotification->setActive(true);

    bool hints = Support::SpecificationFlag(getOrientation(), QStringLiteral("show_hints"), true);
    // The TV edit uses the same attenuator_index name as the PD edit; only this context, extended
    // by tv_channel, leads it to the other attribute.
    const auto tvContext =
        Support::ModulesContextBelow(getDeviceContext(), {QStringLiteral("tv_channel")});
    m_tvEdit = createAttenuatorEdit(AttenuationTvKind, tvContext);
    if (m_tvEdit) {
        // Needed now that m_tvEdit is set: refreshes during createAttenuatorEdit() could not see
        // the edit.
        refreshTvInformation();
        m_form->horizontalLayoutTvGainSelection->insertWidget(0, m_tvEdit, 0);
        m_form->horizontalLayoutTvGainSelection->setStretch(1, 1);
    } else {
        m_form->lblTvGainCaption->hide();
        // Without an edit there is no attenuation to describe, so the option is overruled and the
        // hint labels stay hidden.
        hints = false;
    }
    m_form->lblTvIcon->setVisible(hints);
    m_form->lblTvInformation->setVisible(hints);
    m_form->lblTvInformationCaption->setVisible(hints);

    // Brings the visibility in line with the stored source, without waiting for the first change.
    synchronisationSourceChanged(ConfigurationAttributes::ReadText(
        getAppConfig(),
        getDeviceContextPath(Shared::GuiContexts::Modules, QStringLiteral("tv_channel"),
                             QStringLiteral("synchronisation_source"))));
}

void PDChannelAttenuationControl::onAutorangeModeChanged(const QString &text)
{
    m_autorangeMode = ConvertStringToAutorangeMode(text, AutorangeMode(0));
    for (QToolButton *button :
         {m_form->btnFullAutorange, m_form->btnSemiAutorange, m_form->btnNoAutorange}) {
        // The check marks follow the attribute, not the click, so a mode changed elsewhere shows
        // here as well.
        button->setChecked(button->property(AutorangeModeProperty).toInt() == m_autorangeMode);
    }
    refreshInformation();
}

// Called for a new mode, a new edit text and a new language, so it composes the whole text from
// the present state each time.
void PDChannelAttenuationControl::refreshInformation()
{
    QString text;
    switch (m_autorangeMode) {
    case AutorangeFull:
        text = tr("Full autorange mode is activated. The attenuation is automatically changed "
                  "for both directions.");
        break;
    case AutorangeSemi:
        text = tr("Semi autorange mode is activated. The attenuation is automatically increased "
                  "if required.");
        break;
    case AutorangeNone:
        text = tr("No autorange mode is activated. The attenuation must be changed manually.");
        break;
    // A value outside the three modes gets no mode sentence; the attenuation is still shown.
    default:
        break;
    }
    // The edit's text already contains the unit or the invalid index message from
    // getDbValueStringForIndex(), so it goes into the sentence unchanged.
    if (m_pdEdit) {
        text += QLatin1Char(' ') +
                tr("The current attenuation is set to %1.").arg(m_pdEdit->getLineEdit()->text());
    }
    m_form->lblPdInformation->setText(text);
}

void PDChannelAttenuationControl::refreshTvInformation()
{
    // Without a TV edit the text is cleared.
    m_form->lblTvInformation->setText(
        m_tvEdit ? tr("The current attenuation on TV Channel is set to %1.")
                       .arg(m_tvEdit->getLineEdit()->text())
                 : QString());
}

void PDChannelAttenuationControl::synchronisationSourceChanged(const QString &text)
{
    // Intern synchronisation is the one source that hides these TV controls; with another source
    // the TV gain can be set.
    const bool visible = Hardware::utils::SynchronisationSourceTypeFromString(text) !=
                         Hardware::InternSynchronisation;
    m_form->wTvInformation->setVisible(visible);
    m_form->lblTvGainCaption->setVisible(visible);
    if (m_tvEdit)
        m_tvEdit->setVisible(visible);
}

} // namespace CommonDRELM::LayoutElements
