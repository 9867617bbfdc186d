#include "CavellApplication.h"

#include "CavellControl.h"
#include "CavellMain.h"
#include "CavellModes.h"

#include <Utilities/ApplicationModules/ApplicationModuleExports.h>

#include <QCoreApplication>

CavellApplication::CavellApplication(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationPlugin(context, Utilities::ApplicationType(2), CavellIdentification(),
                        QIcon(QStringLiteral(":/") + CavellIdentification() +
                              QStringLiteral("/Resources/icon.ico")),
                        new CavellControl(context), new CavellMain(context), QString(),
                        Utilities::ApplicationModules::GetModuleFileInfo())
{}

CavellApplication::~CavellApplication() = default;

QString CavellApplication::getApplicationName()
{
    return QCoreApplication::translate("QObject", "Cavell");
}

SUITE_APPLICATION_MODULE_EXPORTS(CavellApplication)
