#include "ApplicationPlugin.h"

#include <Shared/Localization/TranslationResourceLoader.h>

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/ApplicationWidgets/DeleteEventProvider.h>
#include <Utilities/AttributeLists.h>

#include <QLibrary>

namespace Utilities::ApplicationPlugins {
namespace {

void ApplicationPluginDeleteLater(QObject *object)
{
    if (object)
        object->deleteLater();
}

// The module's name in its translation files: the file name without folder and extensions,
// and without the "lib" prefix that library files carry on this platform.
QString ApplicationPluginTranslationName(const QFileInfo &moduleFile)
{
    QString name = moduleFile.baseName();
    if (QLibrary::isLibrary(moduleFile.fileName()) && name.startsWith(QLatin1String("lib")))
        name.remove(0, 3);
    return name;
}

} // namespace

ApplicationPlugin::ApplicationPlugin(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const ApplicationType &type, const QString &identification,
                                     const QIcon &icon, const WidgetPtr &controlWidget,
                                     const WidgetPtr &mainWidget,
                                     const QString &versionResourceName,
                                     const QFileInfo &moduleFile)
    : ApplicationPlugin(context, type, identification, icon,
                        ApplicationPluginControllerPtr(new ApplicationPluginController()),
                        controlWidget, mainWidget, versionResourceName, moduleFile)
{}

ApplicationPlugin::ApplicationPlugin(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                     const ApplicationType &type, const QString &identification,
                                     const QIcon &icon,
                                     const ApplicationPluginControllerPtr &controller,
                                     const WidgetPtr &controlWidget, const WidgetPtr &mainWidget,
                                     const QString &versionResourceName,
                                     const QFileInfo &moduleFile)
    : GuiContextVisitor(context)
    , m_translationLoader(nullptr, &ApplicationPluginDeleteLater)
    , m_type(type)
    , m_identification(identification)
    , m_icon(icon)
    , m_controller(controller)
    , m_controlWidget(controlWidget)
    , m_mainWidget(mainWidget)
    , m_deleteEventProvider(std::make_shared<ApplicationWidgets::DeleteEventProvider>())
{
    QStringList translationDirectories;
    GetElementsFromAttributeList(
        getAttributePath(Shared::GuiContexts::Settings, QStringLiteral("translation-directories")),
        translationDirectories);
    m_translationLoader.reset(new Shared::Localization::TranslationResourceLoader(
        nullptr, translationDirectories, ApplicationPluginTranslationName(moduleFile),
        QStringLiteral("_"), QString()));

    const QString resourceName =
        versionResourceName.isEmpty() ? identification : versionResourceName;
    m_versionInformation.addVersionInformationData(identification,
                                                   QStringLiteral(":/%1.vft").arg(resourceName),
                                                   moduleFile.absoluteFilePath());

    for (const WidgetPtr &widget : {m_controlWidget, m_mainWidget, m_settingsWidget})
        attachWidget(widget);
}

ApplicationPlugin::~ApplicationPlugin()
{
    // The widgets hear of the module's end while they still exist.
    m_deleteEventProvider.reset();
    for (WidgetPtr *widget : {&m_controlWidget, &m_mainWidget, &m_settingsWidget}) {
        if (*widget)
            (*widget)->deleteLater();
        widget->clear();
    }
}

ApplicationType ApplicationPlugin::getApplicationType()
{
    return m_type;
}

ApplicationPlugin::WidgetPtr ApplicationPlugin::getWidgetByType(const ApplicationWidgetType &type)
{
    switch (type) {
    case Control:
        return m_controlWidget;
    case Main:
        return m_mainWidget;
    case Settings:
        return m_settingsWidget;
    }
    return WidgetPtr();
}

Shared::VersionInformation::VersionInformation ApplicationPlugin::getVersionInformation()
{
    return m_versionInformation;
}

QIcon ApplicationPlugin::getApplicationIcon()
{
    return m_icon;
}

QString ApplicationPlugin::getApplicationIdentification()
{
    return m_identification;
}

signed char ApplicationPlugin::getApplicationOrder() const
{
    return 127;
}

bool ApplicationPlugin::installApplicationController(
    const ApplicationPluginControllerPtr &controller)
{
    if (!controller)
        return false;
    m_controller = controller;
    for (const WidgetPtr &widget : {m_settingsWidget, m_mainWidget, m_controlWidget}) {
        if (widget)
            widget->installApplicationPluginController(m_controller);
    }
    return true;
}

ApplicationPluginControllerPtr ApplicationPlugin::getApplicationPluginController()
{
    return m_controller;
}

bool ApplicationPlugin::setWidgetByType(const ApplicationWidgetType &type, const WidgetPtr &widget)
{
    WidgetPtr *slot = nullptr;
    switch (type) {
    case Control:
        slot = &m_controlWidget;
        break;
    case Main:
        slot = &m_mainWidget;
        break;
    case Settings:
        slot = &m_settingsWidget;
        break;
    }
    if (!slot)
        return false;
    if (*slot) {
        (*slot)->unregisterDeleteEventProvider(m_deleteEventProvider);
        (*slot)->installApplicationPluginController(
            ApplicationPluginControllerPtr(new ApplicationPluginController()));
    }
    attachWidget(widget);
    *slot = widget;
    return true;
}

void ApplicationPlugin::attachWidget(const WidgetPtr &widget)
{
    if (!widget)
        return;
    widget->registerDeleteEventProvider(m_deleteEventProvider);
    widget->installApplicationPluginController(m_controller);
}

} // namespace Utilities::ApplicationPlugins
