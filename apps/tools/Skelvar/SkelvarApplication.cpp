#include "SkelvarApplication.h"

#include "SkelvarControl.h"
#include "SkelvarMain.h"

#include <Utilities/ApplicationModules/ApplicationModuleExports.h>

#include <QCoreApplication>

SkelvarApplication::SkelvarApplication(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationPlugin(context, Utilities::ApplicationType(2), QStringLiteral(MODULE_NAME),
                        QIcon(QStringLiteral(":/%1/Resources/icon.ico").arg(MODULE_NAME)),
                        new SkelvarControl(context), new SkelvarMain(context), QString(),
                        Utilities::ApplicationModules::GetModuleFileInfo())
{}

SkelvarApplication::~SkelvarApplication() = default;

QString SkelvarApplication::getApplicationName()
{
    return QCoreApplication::translate("QObject", "Skelvar");
}

SUITE_APPLICATION_MODULE_EXPORTS(SkelvarApplication)
SUITE_APPLICATION_MODULE_LAYOUT_EXPORTS()
