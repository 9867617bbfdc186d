#include "WexlinApplication.h"

#include <Shared/GuiContexts/Type.h>

#include <Utilities/ApplicationModules/ApplicationModuleExports.h>
#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/AttributeLists.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QResource>

#include <algorithm>

namespace {

const QString WexlinDeviceUpdatesFileName = QStringLiteral("DeviceUpdates.frf");

// An entry that holds the name anywhere, in any letter case, is a device-update resource file.
bool WexlinIsDeviceUpdatesFile(const QString &entry)
{
    return entry.contains(WexlinDeviceUpdatesFileName, Qt::CaseInsensitive);
}

} // namespace

WexlinApplication::WexlinApplication(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : QObject(nullptr)
    , ApplicationPlugin(context, Utilities::ApplicationType(3), QStringLiteral(MODULE_NAME),
                        QIcon(QStringLiteral(":/%1/Resources/icon.ico").arg(MODULE_NAME)), nullptr,
                        nullptr, QString(), Utilities::ApplicationModules::GetModuleFileInfo())
{
    registerDeviceUpdates();
}

WexlinApplication::~WexlinApplication()
{
    for (const QString &file : qAsConst(m_registeredResourceFiles))
        QResource::unregisterResource(file, QString());
}

QString WexlinApplication::getApplicationName()
{
    return QCoreApplication::translate("QObject", "Wexlin");
}

void WexlinApplication::registerDeviceUpdates()
{
    QStringList loaded;
    Utilities::GetElementsFromAttributeList(
        getAttributePath(Shared::GuiContexts::Resources, QStringLiteral("loaded")), loaded);
    if (std::any_of(loaded.cbegin(), loaded.cend(), WexlinIsDeviceUpdatesFile))
        return;
    MODULE_LOG().debug() << "WexlinApplication::WexlinApplication() try to find and load a"
                         << " resource file with name '" << WexlinDeviceUpdatesFileName << "'";
    QStringList available;
    Utilities::GetElementsFromAttributeList(
        getAttributePath(Shared::GuiContexts::Resources, QStringLiteral("available")), available);
    for (const QString &entry : qAsConst(available)) {
        if (!WexlinIsDeviceUpdatesFile(entry) || !QFileInfo::exists(entry) ||
            !QResource::registerResource(entry, QString()))
            continue;
        MODULE_LOG().log() << "WexlinApplication::WexlinApplication() loaded resource file '"
                           << entry << "' manually";
        m_registeredResourceFiles.append(entry);
        return;
    }
}

SUITE_APPLICATION_MODULE_EXPORTS(WexlinApplication)
SUITE_APPLICATION_MODULE_LAYOUT_EXPORTS()
