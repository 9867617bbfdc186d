#include "DorvailApplication.h"

#include "DorvailControl.h"
#include "DorvailMain.h"
#include "DorvailModes.h"

#include <Utilities/ApplicationModules/ApplicationModuleExports.h>

#include <QCoreApplication>

DorvailApplication::DorvailApplication(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationPlugin(context, Utilities::ApplicationType(2), DorvailIdentification(),
                        QIcon(QStringLiteral(":/") + DorvailIdentification() +
                              QStringLiteral("/Resources/icon.ico")),
                        new DorvailControl(context), new DorvailMain(context), QString(),
                        Utilities::ApplicationModules::GetModuleFileInfo())
{}

DorvailApplication::~DorvailApplication() = default;

QString DorvailApplication::getApplicationName()
{
    return QCoreApplication::translate("QObject", "Dorvail");
}

SUITE_APPLICATION_MODULE_EXPORTS(DorvailApplication)
