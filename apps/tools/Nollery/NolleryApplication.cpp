/*
 * Builds the notification viewer's control and main widget from one shared GUI context and passes
 * them to the plugin base along with the module's name, icon and file information.
 */
#include "NolleryApplication.h"

#include "NolleryControl.h"
#include "NolleryMain.h"

#include <Utilities/ApplicationModules/ApplicationModuleExports.h>

#include <QCoreApplication>

NolleryApplication::NolleryApplication(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationPlugin(context, Utilities::ApplicationType(2), QStringLiteral(MODULE_NAME),
                        QIcon(QStringLiteral(":/%1/Resources/icon.ico").arg(MODULE_NAME)),
                        new NolleryControl(context), new NolleryMain(context), QString(),
                        Utilities::ApplicationModules::GetModuleFileInfo())
{}

NolleryApplication::~NolleryApplication() = default;

QString NolleryApplication::getApplicationName()
{
    // Looked up in the "QObject" context with the English text as key, so rewording it here needs
    // the translations changed too.
    return QCoreApplication::translate("QObject", "Notifications");
}

SUITE_APPLICATION_MODULE_EXPORTS(NolleryApplication)
