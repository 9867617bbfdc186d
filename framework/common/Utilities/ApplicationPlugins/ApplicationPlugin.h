#pragma once

#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/VersionInformation/VersionInformation.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginController.h>
#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>
#include <Utilities/GuiContextVisitor.h>

#include <QFileInfo>

namespace Shared::Localization {
class TranslationResourceLoader;
}

namespace Utilities::ApplicationWidgets {
class DeleteEventProvider;
}

namespace Utilities::ApplicationPlugins {

// The common implementation of an application module: its translations, version information,
// widgets and the controller that ties the widgets together. Each module names itself.
class QUENBY_EXPORT ApplicationPlugin : public ApplicationPluginInterface,
                                        public Utilities::GuiContextVisitor
{
public:
    using WidgetPtr = QPointer<ApplicationWidgets::ApplicationWidget>;

    // The module gets a controller of its own. The version text is the resource
    // ":/<versionResourceName>.vft", or ":/<identification>.vft" when the name is empty.
    ApplicationPlugin(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                      const ApplicationType &type, const QString &identification, const QIcon &icon,
                      const WidgetPtr &controlWidget, const WidgetPtr &mainWidget,
                      const QString &versionResourceName, const QFileInfo &moduleFile);
    // Destroying the module tells its widgets through the delete-event provider and then
    // schedules them for deletion.
    ~ApplicationPlugin() override;

    ApplicationType getApplicationType() override;
    WidgetPtr getWidgetByType(const ApplicationWidgetType &type) override;
    Shared::VersionInformation::VersionInformation getVersionInformation() override;
    QIcon getApplicationIcon() override;
    QString getApplicationIdentification() override;
    signed char getApplicationOrder() const override;

    // Replaces the module's controller and hands it to each live widget; false for null.
    virtual bool installApplicationController(const ApplicationPluginControllerPtr &controller);
    ApplicationPluginControllerPtr getApplicationPluginController();

protected:
    ApplicationPlugin(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                      const ApplicationType &type, const QString &identification, const QIcon &icon,
                      const ApplicationPluginControllerPtr &controller,
                      const WidgetPtr &controlWidget, const WidgetPtr &mainWidget,
                      const QString &versionResourceName, const QFileInfo &moduleFile);

    // False for types other than Control, Main and Settings. A replaced live widget is cut off
    // from the module: it gets a controller of its own.
    bool setWidgetByType(const ApplicationWidgetType &type, const WidgetPtr &widget);

private:
    void attachWidget(const WidgetPtr &widget);

    std::unique_ptr<Shared::Localization::TranslationResourceLoader, void (*)(QObject *)>
        m_translationLoader;
    ApplicationType m_type;
    QString m_identification;
    QIcon m_icon;
    ApplicationPluginControllerPtr m_controller;
    WidgetPtr m_controlWidget;
    WidgetPtr m_mainWidget;
    WidgetPtr m_settingsWidget;
    std::shared_ptr<ApplicationWidgets::DeleteEventProvider> m_deleteEventProvider;
    Shared::VersionInformation::VersionInformation m_versionInformation;
};

} // namespace Utilities::ApplicationPlugins
