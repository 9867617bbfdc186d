#include "CommonHelpers.h"

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <Utilities/GuiContextVisitor.h>

#include <CommonDRELM/ConfigurationAttributes.h>

#include <QFontMetrics>
#include <QPushButton>

namespace CommonDRELM {

namespace {

// The folder of the suite in the shared documents folder.
const char CommonHelpersDefaultFolderName[] = "Ulvo";
// Room around the text of a message box button.
const int CommonHelpersButtonTextMargin = 12;
// The context type below which the main program publishes its module name and widgets.
const auto CommonHelpersRootContext = static_cast<Shared::GuiContexts::Type>(0);

} // namespace

bool ApplyMessageBoxButtonStyle(QPushButton *button)
{
    if (!button)
        return false;
    button->setProperty("subStyle", QStringLiteral("defaultButton"));
    button->setFlat(true);
    const int width = QFontMetrics(button->font()).horizontalAdvance(button->text()) +
                      CommonHelpersButtonTextMargin;
    button->setMinimumWidth(qMax(width, button->minimumWidth()));
    return true;
}

QString GetGlobalStyleSheet(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
{
    const Utilities::GuiContextVisitor visitor(context);
    const auto appConfig = ConfigurationAttributes::AppConfigOf(visitor);
    const QString moduleName = ConfigurationAttributes::ReadText(
        appConfig, visitor.getAttributePath(CommonHelpersRootContext, "module_name"));
    if (moduleName.isEmpty())
        return QString();
    return ConfigurationAttributes::ReadText(
        appConfig, visitor.getAttributePath(CommonHelpersRootContext,
                                            QStringList{QStringLiteral("widgets"), moduleName,
                                                        QStringLiteral("main"),
                                                        QStringLiteral("styleSheet")}));
}

QDir GetPublicDocumentsDirectory(const QString &subdirectory, const bool &create,
                                 const bool &useDefaultName)
{
    const QString name =
        useDefaultName ? QString::fromLatin1(CommonHelpersDefaultFolderName) : subdirectory;
    const QDir directory(Shared::GetPublicDocumentsDirectory().filePath(name));
    if (create && !directory.mkpath(QStringLiteral(".")))
        MODULE_LOG().critical() << "GetPublicDocumentsDirectory() cannot create the folder '" +
                                       directory.absolutePath() + "'";
    return directory;
}

QString GetDataEntryNameForDevice(const QString &device)
{
    return device;
}

QString GetDataEntryNameForDeviceChannel(const QString &device, const QString &channel)
{
    return QStringLiteral("%1_#%2").arg(device, channel);
}

} // namespace CommonDRELM
