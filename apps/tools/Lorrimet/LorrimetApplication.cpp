/*
 * Builds the log browser's control and main widget from the same GUI context and hands both to the
 * plugin base, together with the module's name, icon and file information.
 */
#include "LorrimetApplication.h"

#include "LorrimetControl.h"
#include "LorrimetMain.h"

#include <Utilities/ApplicationModules/ApplicationModuleExports.h>

#include <QCoreApplication>

LorrimetApplication::LorrimetApplication(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationPlugin(context, Utilities::ApplicationType(2), QStringLiteral(MODULE_NAME),
                        QIcon(QStringLiteral(":/%1/Resources/icon.ico").arg(MODULE_NAME)),
                        new LorrimetControl(context), new LorrimetMain(context), QString(),
                        Utilities::ApplicationModules::GetModuleFileInfo())
{}

LorrimetApplication::~LorrimetApplication() = default;

QString LorrimetApplication::getApplicationName()
{
    // The lookup context is "QObject", not this class, and the English text doubles as the key:
    // changing it loses existing translations.
    return QCoreApplication::translate("QObject", "Log Messages");
}

SUITE_APPLICATION_MODULE_EXPORTS(LorrimetApplication)
