/*
 * Lets the user choose a channel's input filter with three radio buttons that stand for register
 * values. The mapper ties each button to the value it stores, while a notification on the same
 * attribute path brings stored values back through FilterRegisterValueOf() to
 * onFilterModeChanged(), which checks the matching button. The constructor prepares the mapper,
 * the notification and the form; initializeUi() then fills the mapping before it activates the
 * notification and shows the stored filter.
 */
#include "PDChannelFilterSelection.h"

#include "LayoutElementSupport.h"
#include "ui_PDChannelFilterSelection.h"

#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/EnumerationTexts.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/AbstractButtonsToAttributeValueMapper.h>
#include <Utilities/NotificationWrapper.h>

#include <QRadioButton>

namespace CommonDRELM::LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<PDChannelFilterSelection>
    FilterSelectionRegistration({QStringLiteral("PDChannelFilterSelection")});

// Dynamic property that carries a button's FilterType; initializeUi() sets it and
// onFilterModeChanged() searches by it.
const char *const FilterModeProperty = "filter_mode";
const FilterType NoFilterType = FilterType(0);

// The stored value as a register value; 0 when it is no number.
unsigned char FilterRegisterValueOf(const QVariant &value)
{
    bool ok = false;
    const uint number = value.toUInt(&ok);
    // Text such as "abc" gives 0 and so ends up as no filter. The cast keeps the low eight bits:
    // 258 would be read as 2.
    return ok ? static_cast<unsigned char>(number) : 0;
}

} // namespace

PDChannelFilterSelection::PDChannelFilterSelection(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Devices::PdDeviceChannelContextVisitor(context, orientation,
                                             QStringLiteral("device_identification"),
                                             QStringLiteral("channel_index"))
    , m_form(std::make_unique<Ui::PDChannelFilterSelection>())
{
    m_mapper.reset(
        new Utilities::AbstractButtonsToAttributeValueMapper(
            this, getAppConfig(),
            getChannelContextPath(Shared::GuiContexts::Modules, QStringLiteral("data_path"))),
        Support::DeleteLater);
    // Needs the mapper to exist already, because it watches the mapper's own attribute path.
    m_filterNotification.reset(new Utilities::NotificationWrapper(
                                   getAppConfig(), m_mapper->getAttributePath(), true, false),
                               Support::DeleteLater);
    m_form->setupUi(this);
    // Disabling the widget disables its child buttons as well, yet setChecked() still works on
    // them, so a replay shows its filter.
    setEnabled(!isReplayDevice());
}

PDChannelFilterSelection::~PDChannelFilterSelection() = default;

void PDChannelFilterSelection::initializeUi()
{
    const struct
    {
        QRadioButton *button;
        FilterType type;
    } buttons[] = {{m_form->rbNoFilter, NoFilterType},
                   {m_form->rbIEC, FilterTypeOne},
                   {m_form->rbWideband, FilterTypeTwo}};
    for (const auto &entry : buttons) {
        entry.button->setProperty(FilterModeProperty, QVariant::fromValue(entry.type));
        // Stored as a quint8 register value, not as the enumeration's number; the way back
        // converts with the matching function.
        m_mapper->addButtonToValueMapping(
            entry.button,
            QVariant::fromValue<quint8>(ConvertFilterTypeToRegisterValue(entry.type)));
    }

    m_filterNotification->connectUpdateHandler<QVariant>(
        Support::WhileAlive(this, [this](const QVariant &value) {
            onFilterModeChanged(FilterRegisterValueOf(value));
        }));
    m_filterNotification->setActive(true);

    // Read once directly, so that a button is checked without waiting for a change. A missing
    // value shows FilterTypeOne, whereas a stored value that is no number shows no filter.
    const QVariant stored =
        ConfigurationAttributes::ReadValue(getAppConfig(), m_mapper->getAttributePath());
    onFilterModeChanged(stored.isValid() ? FilterRegisterValueOf(stored)
                                         : ConvertFilterTypeToRegisterValue(FilterTypeOne));
}

void PDChannelFilterSelection::retranslateUi()
{
    m_form->retranslateUi(this);
}

void PDChannelFilterSelection::onFilterModeChanged(const unsigned char &registerValue)
{
    // The shared register table leaves out value 0, which selects no filter.
    const FilterType type = registerValue == 0
                                ? NoFilterType
                                : ConvertRegisterValueToFilterType(registerValue, FilterTypeOne);
    for (QRadioButton *button : findChildren<QRadioButton *>()) {
        const QVariant mode = button->property(FilterModeProperty);
        // The isValid() test matters: a radio button without the property yields an invalid
        // variant, whose value<FilterType>() is 0 and would pass for NoFilterType.
        if (mode.isValid() && mode.value<FilterType>() == type) {
            button->setChecked(true);
            return;
        }
    }
}

} // namespace CommonDRELM::LayoutElements
