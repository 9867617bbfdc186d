#include "PDDeviceControl.h"

#include "LayoutElementSupport.h"
#include "ui_PDDeviceControl.h"

#include <CommonDRELM/Widgets/PDDeviceOverview.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/NotificationWrapper.h>

#include <QSet>

namespace CommonDRELM::LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<PDDeviceControl>
    DeviceControlRegistration({QStringLiteral("PDDeviceControl")});

} // namespace

PDDeviceControl::PDDeviceControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , m_form(std::make_unique<Ui::PDDeviceControl>())
{
    const QString available =
        getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("pd"),
                         QStringLiteral("devices"), QStringLiteral("available"));
    m_availableWatcher.reset(new Utilities::NotificationWrapper(available, true, false),
                             Support::DeleteLater);
    m_form->setupUi(this);
    connect(this, &PDDeviceControl::deviceAdded, this, &PDDeviceControl::onDeviceAdded);
    connect(this, &PDDeviceControl::deviceRemoved, this, &PDDeviceControl::onDeviceRemoved);
    onDeviceListChanged(
        ConfigurationAttributes::ReadText(ConfigurationAttributes::AppConfigOf(*this), available));
    m_availableWatcher->connectUpdateHandler<QString>(
        Support::WhileAlive(this, [this](const QString &list) { onDeviceListChanged(list); }));
    m_availableWatcher->setActive(true);
}

PDDeviceControl::~PDDeviceControl() = default;

void PDDeviceControl::onDeviceAdded(QString identification)
{
    m_form->verticalLayoutDevices->addWidget(
        new Widgets::PDDeviceOverview(getContext(), identification, this));
}

void PDDeviceControl::onDeviceRemoved(QString identification)
{
    for (auto *overview : findChildren<Widgets::PDDeviceOverview *>()) {
        if (overview->getDeviceIdentification() == identification) {
            m_form->verticalLayoutDevices->removeWidget(overview);
            overview->deleteLater();
            return;
        }
    }
}

void PDDeviceControl::onDeviceListChanged(QString list)
{
    const QStringList listed = Support::SplitList(list);
    const QSet<QString> wanted(listed.cbegin(), listed.cend());
    QSet<QString> present;
    for (const auto *overview : findChildren<Widgets::PDDeviceOverview *>())
        present.insert(overview->getDeviceIdentification());
    for (const QString &identification : wanted)
        if (!present.contains(identification))
            Q_EMIT deviceAdded(identification);
    for (const QString &identification : present)
        if (!wanted.contains(identification))
            Q_EMIT deviceRemoved(identification);
}

} // namespace CommonDRELM::LayoutElements
