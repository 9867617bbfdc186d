#include "TdrCableUpdate.h"

#include "TdrFigures.h"

#include <Analysis/utils/EntryTypeAccess.h>
#include <DacUtils/DeletedLater.h>
#include <Widgets/DeviceElementFrame.h>

#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>

#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/Widgets/NumericLabel.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace Widgets {

namespace {

QLabel *TdrCableUpdateCaption(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setWeight(QFont::Bold);
    label->setFont(font);
    return label;
}

// A radio button without text beside its value label.
QHBoxLayout *TdrCableUpdateChoice(QWidget *parent, const char *layoutName, QRadioButton *&button,
                                  const char *buttonName, Utilities::Widgets::NumericLabel *&label,
                                  const char *labelName)
{
    auto *layout = new QHBoxLayout();
    layout->setObjectName(QLatin1String(layoutName));
    button = new QRadioButton(parent);
    button->setObjectName(QLatin1String(buttonName));
    label = new Utilities::Widgets::NumericLabel(parent);
    label->setObjectName(QLatin1String(labelName));
    layout->addWidget(button);
    layout->addWidget(label, 1);
    return layout;
}

} // namespace

TdrCableUpdate::TdrCableUpdate(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
    const QString &deviceIdentification, const bool &closeOnApply, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, deviceIdentification)
    , m_closeOnApply(closeOnApply)
    , m_notifications(DacUtils::MakeDeletedLater<Utilities::BindingNotificationWrapper>())
    , m_sampleFrequency(Tdr::cDefaultSampleFrequency)
{
    setupUi();
    retranslateUi();
    QMetaObject::connectSlotsByName(this);

    for (auto *label : {m_wOldVelocity, m_wNewVelocity})
        label->setup(context, QStringLiteral("DrelmTdrVelocityConversion"), {});
    for (auto *label : {m_wOldLength, m_wNewLength})
        label->setup(context, QStringLiteral("DrelmTdrDistanceConversion"), {});
    m_sampleFrequency = Tdr::DeviceSampleFrequency(*this);

    const QPointer<TdrCableUpdate> self(this);
    m_notifications->addBinding<int>(
        [self](const int &distance) {
            if (self)
                self->onCurrentDistanceChanged(distance);
        },
        tdrPath("tdr_current_distance"));
    m_notifications->addBinding<double>(
        [self](const double &velocity) {
            if (self)
                self->onVelocityChanged(velocity);
        },
        tdrPath("tdr_velocity"));
    m_notifications->addBinding<QString>(
        [self](const QString &uuid) {
            if (self)
                self->updateCurrentCable(uuid);
        },
        Tdr::CatalogAttributePath(*this, "cable", "current"));

    updateCurrentCable(
        Widgets::Frame::ReadText(Tdr::CatalogAttributePath(*this, "cable", "current")));
    updateNewValues(Widgets::Frame::ReadValue(tdrPath("tdr_current_distance")).toInt(),
                    Widgets::Frame::ReadValue(tdrPath("tdr_velocity")).toDouble());

    if (m_closeOnApply)
        connect(m_btnAbort, &QPushButton::clicked, this, &QWidget::close);
    m_btnAbort->setVisible(m_closeOnApply);
}

TdrCableUpdate::~TdrCableUpdate() = default;

void TdrCableUpdate::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Widgets__TdrCableUpdate"));
    resize(383, 110);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayoutMain"));
    m_lblOldCaption = TdrCableUpdateCaption(this, "lblOldCaption");
    m_lblNewCaption = TdrCableUpdateCaption(this, "lblNewCaption");
    m_lblVelocity = TdrCableUpdateCaption(this, "lblVelocity");
    m_lblLength = TdrCableUpdateCaption(this, "lblLength");
    grid->addWidget(m_lblOldCaption, 0, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    grid->addWidget(m_lblNewCaption, 0, 3);
    grid->addWidget(m_lblVelocity, 1, 0);
    grid->addLayout(TdrCableUpdateChoice(this, "horizontalLayoutOldVelocity", m_rbOldVelocity,
                                         "rbOldVelocity", m_wOldVelocity, "wOldVelocity"),
                    1, 1);
    grid->addLayout(TdrCableUpdateChoice(this, "horizontalLayoutNewVelocity", m_rbNewVelocity,
                                         "rbNewVelocity", m_wNewVelocity, "wNewVelocity"),
                    1, 3);
    grid->addWidget(m_lblLength, 2, 0);
    grid->addLayout(TdrCableUpdateChoice(this, "horizontalLayoutOldLength", m_rbOldLength,
                                         "rbOldLength", m_wOldLength, "wOldLength"),
                    2, 1);
    grid->addLayout(TdrCableUpdateChoice(this, "horizontalLayoutNewLength", m_rbNewLength,
                                         "rbNewLength", m_wNewLength, "wNewLength"),
                    2, 3);
    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->setContentsMargins(-1, 0, -1, -1);
    m_btnApply = new QPushButton(this);
    m_btnApply->setObjectName(QStringLiteral("btnApply"));
    m_btnApply->setFlat(true);
    m_btnAbort = new QPushButton(this);
    m_btnAbort->setObjectName(QStringLiteral("btnAbort"));
    m_btnAbort->setFlat(true);
    buttons->addWidget(m_btnApply);
    buttons->addWidget(m_btnAbort);
    grid->addLayout(buttons, 4, 3);

    m_bgVelocity = new QButtonGroup(this);
    m_bgVelocity->setObjectName(QStringLiteral("bgVelocity"));
    m_bgVelocity->addButton(m_rbOldVelocity);
    m_bgVelocity->addButton(m_rbNewVelocity);
    m_bgLength = new QButtonGroup(this);
    m_bgLength->setObjectName(QStringLiteral("bgLength"));
    m_bgLength->addButton(m_rbNewLength);
    m_bgLength->addButton(m_rbOldLength);
    m_rbOldVelocity->setChecked(true);
    m_rbOldLength->setChecked(true);
}

void TdrCableUpdate::retranslateUi()
{
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("Widgets::TdrCableUpdate", text);
    };
    setWindowTitle(tr("Form"));
    m_lblOldCaption->setText(tr("Use value from Cable"));
    m_lblNewCaption->setText(tr("Use new value"));
    m_lblVelocity->setText(tr("Velocity"));
    m_lblLength->setText(tr("Cable length"));
    m_btnApply->setText(tr("Apply"));
    m_btnAbort->setText(tr("Abort"));
    for (QPushButton *button : {m_btnApply, m_btnAbort})
        button->setProperty("subStyle", tr("flat24IconStyle"));
}

QString TdrCableUpdate::tdrPath(const char *name) const
{
    return Tdr::TdrAttributePath(*this, name);
}

void TdrCableUpdate::onCurrentDistanceChanged(const int &distance)
{
    updateNewValues(distance, Widgets::Frame::ReadValue(tdrPath("tdr_velocity")).toDouble());
}

void TdrCableUpdate::onVelocityChanged(const double &velocity)
{
    updateNewValues(Widgets::Frame::ReadValue(tdrPath("tdr_current_distance")).toInt(), velocity);
}

void TdrCableUpdate::updateNewValues(const int &distance, const double &velocity)
{
    m_wNewLength->setValue(Tdr::CableLength(distance, m_sampleFrequency, velocity));
    // The velocity the length is computed with, which "Apply" stores.
    m_wNewVelocity->setValue(Tdr::EffectiveVelocity(velocity));
}

void TdrCableUpdate::updateCurrentCable(const QString &cableUuid)
{
    using CommonDRELM::Entries::Cable::CableV1;
    const QString entryUuid =
        Widgets::Frame::ReadText(Tdr::CatalogAttributePath(*this, "cable", "entry"));
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    const auto entry =
        appData ? appData->getDataEntryInterface()->getDataEntryByUuid(entryUuid) : nullptr;
    if (!entry) {
        MODULE_LOG().warning()
            << "TdrCableUpdate::updateCurrentCable() not cable data entry with uuid=" << entryUuid
            << " found, could not get the cable with uuid=" << cableUuid;
        return;
    }
    m_cableElement = entry->getQueryInterface()->getDataElementByUuid(cableUuid);
    double length = 0.0;
    double velocity = 0.0;
    if (m_cableElement) {
        const auto cable = Analysis::utils::ParseElementAs<CableV1>(m_cableElement);
        if (!cable.isDefault()) {
            length = cable.get(QStringLiteral("Length")).toDouble();
            velocity = cable.get(QStringLiteral("Velocity")).toDouble();
        }
    }
    m_wOldLength->setValue(length);
    m_wOldVelocity->setValue(velocity);
}

void TdrCableUpdate::on_btnApply_clicked()
{
    using CommonDRELM::Entries::Cable::CableV1;
    if (!m_cableElement)
        return;
    const bool newLength = m_bgLength->checkedButton() == m_rbNewLength;
    const bool newVelocity = m_bgVelocity->checkedButton() == m_rbNewVelocity;
    if (newLength || newVelocity) {
        CableV1 cable = Analysis::utils::ParseElementAs<CableV1>(m_cableElement);
        if (cable.isDefault())
            return;
        // A length of 0 (no reflection found) never replaces the cable's length.
        if (newLength && m_wNewLength->getValue() > 0.0)
            cable.set(QStringLiteral("Length"), m_wNewLength->getValue());
        // The velocity shown, the one the new length was computed with.
        if (newVelocity)
            cable.set(QStringLiteral("Velocity"), m_wNewVelocity->getValue());
        m_cableElement->getManipulationInterface()->updateElement(
            Bramlet::AppData::parsed, Tdr::CableElementValue(cable),
            CommonDRELM::GetCurrentDateTimeMSecs(), true, Bramlet::Notification::AnyUpdatePoint);
    }
    if (m_closeOnApply)
        close();
}

} // namespace Widgets
