/*
 * Sets up a plugin that passes null for both of its widgets and so has no control or main page.
 * MODULE_NAME serves both as the plugin's name and as the resource prefix of its icon.
 */
#include "BexmoorApplication.h"

#include <Utilities/ApplicationModules/ApplicationModuleExports.h>
#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <QCoreApplication>

BexmoorApplication::BexmoorApplication(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationPlugin(context, Utilities::ApplicationType(3), QStringLiteral(MODULE_NAME),
                        QIcon(QStringLiteral(":/%1/Resources/icon.ico").arg(MODULE_NAME)), nullptr,
                        nullptr, QString(), Utilities::ApplicationModules::GetModuleFileInfo())
{}

BexmoorApplication::~BexmoorApplication() = default;

QString BexmoorApplication::getApplicationName()
{
    // Translated in the "QObject" context, so a translation has to be filed under that context,
    // not under the class name.
    return QCoreApplication::translate("QObject", "Bexmoor");
}

SUITE_APPLICATION_MODULE_EXPORTS(BexmoorApplication)
SUITE_APPLICATION_MODULE_LAYOUT_EXPORTS()
