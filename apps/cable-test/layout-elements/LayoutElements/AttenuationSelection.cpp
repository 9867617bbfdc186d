/*
 * Lets the operator change an attenuation by steps or by menu, while the value passed around is an
 * index into a fixed table and never the dB figure. initializeUi first reads the index range of
 * the device, then sets up the edit and the menu from that range. A menu choice is put into the
 * edit, whose custom setter ends in writeIndex, so both ways of choosing share one write. One
 * class serves a normal and a calibration variant, told apart by the element name.
 */
#include "AttenuationSelection.h"

#include "ui_AttenuationSelection.h"

#include <Widgets/DeviceElementFrame.h>

#include <Devices/Device.h>
#include <Devices/utils/DeviceHardwareParameter.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/Widgets/NumericLineEdit.h>

#include <QMenu>

namespace LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<AttenuationSelection>
    AttenuationSelectionRegistration({QStringLiteral("AttenuationSelection"),
                                      QStringLiteral("CalibrationAttenuationSelection")});

const char *const cAttenuationIndexProperty = "a";

} // namespace

AttenuationSelection::AttenuationSelection(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<::Ui::AttenuationSelection>())
    , m_calibration(orientation.elementName == QLatin1String("CalibrationAttenuationSelection"))
{
    ui->setupUi(this);
}

AttenuationSelection::~AttenuationSelection() = default;

const QVector<int> &AttenuationSelection::AttenuatorTable()
{
    // The position in the list is the attenuator index, so entries must not be reordered. The
    // steps are uneven: index 10 is -6 dB, 11 is 0 dB, 12 is 4 dB and 13 is 10 dB, so the dB value
    // cannot be computed from the index.
    static const QVector<int> table{-66, -60, -54, -48, -42, -36, -30, -24,
                                    -18, -12, -6,  0,   4,   10,  16,  22};
    return table;
}

QString AttenuationSelection::FormatAttenuation(const int &attenuation)
{
    // The sign is placed separately so that a space can follow it, which is why the number is made
    // absolute; -18 becomes "- 18 dB". Zero counts as positive.
    return QStringLiteral("%1 %2 dB")
        .arg(attenuation < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(qAbs(attenuation));
}

int AttenuationSelection::getAttenuationForIndex(const int &index) const
{
    // Until readIndexRange has run, both limits are 0 and every index gives the first entry, -66
    // dB. The fallback in the next line covers a device range that reaches past the table.
    const int clamped = qBound(m_minimumIndex, index, m_maximumIndex);
    return AttenuatorTable().value(clamped, AttenuatorTable().constFirst());
}

void AttenuationSelection::readIndexRange()
{
    const auto device = Widgets::Frame::ReadValue(Widgets::Frame::getDeviceContextPath(
                                                      *this, Shared::GuiContexts::Modules))
                            .value<Devices::DeviceWeakPtr>()
                            .lock();
    // Without a device, hardware parameters or listed indices the whole table is offered, index 0
    // to 15. Otherwise only the first and last listed index count, which relies on an ascending
    // list.
    const auto hardware = device ? device->getHardwareParameter() : nullptr;
    const QList<uchar> indices = hardware ? hardware->getGainIndices() : QList<uchar>();
    m_minimumIndex = indices.isEmpty() ? 0 : indices.constFirst();
    m_maximumIndex = indices.isEmpty() ? AttenuatorTable().size() - 1 : indices.constLast();
}

void AttenuationSelection::writeIndex(const int &index)
{
    if (m_calibration)
        Widgets::Frame::WriteValue(Widgets::Frame::getDeviceContextPath(
                                       *this, Shared::GuiContexts::Modules, "cal_attenuator_index"),
                                   QVariant(index));
    Widgets::Frame::WriteValue(Widgets::Frame::getRequestContextPath(
                                   *this, Shared::GuiContexts::Modules, "attenuator_index"),
                               QVariant(index));
}

void AttenuationSelection::initializeUi()
{
    // Has to come first, because the edit and the menu below both take their limits from it.
    readIndexRange();
    ui->wAttenuation->initialize<int>(
        getRequestContext(), getResponseContext(), Shared::GuiContexts::Modules,
        QStringLiteral("attenuator_index"), 1, 1, m_minimumIndex, m_maximumIndex,
        [this](const int &index) { return FormatAttenuation(getAttenuationForIndex(index)); },
        Utilities::Widgets::NumericLineEdit::ReadOnlyLineEdit);
    // Every value the edit hands on (step button or menu) goes through the same write.
    ui->wAttenuation->setCustomSetter(
        [this](const QString &, const QVariant &value) { writeIndex(value.toInt()); });

    auto *menu = new QMenu(this);
    for (int index = m_minimumIndex; index <= m_maximumIndex; ++index) {
        const int attenuation = AttenuatorTable().value(index);
        auto *action = new QAction(FormatAttenuation(attenuation), this);
        action->setObjectName(QStringLiteral("attenuation%1").arg(attenuation));
        // The action carries the index rather than the dB value, so onAttenuationTriggered needs
        // no search in the table.
        action->setProperty(cAttenuationIndexProperty, index);
        menu->addAction(action);
    }
    connect(menu, &QMenu::triggered, this, &AttenuationSelection::onAttenuationTriggered);
    ui->tbPredefinedAttenuatorValues->setMenu(menu);
}

void AttenuationSelection::onAttenuationTriggered(QAction *action)
{
    ui->wAttenuation->setValue(action->property(cAttenuationIndexProperty).toInt());
}

void AttenuationSelection::retranslateUi()
{
    // The menu texts consist of sign, number and unit and are left as they are.
    ui->retranslateUi(this);
}

} // namespace LayoutElements
