#pragma once

#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginController.h>
#include <Utilities/GuiContextVisitor.h>

#include <QList>

#include <memory>

namespace Utilities::ApplicationWidgets {

class DeleteEventProvider;

// Base of the widgets a module shows in the main window. Its Qt properties appear in the
// configuration repository below the widgets context, the module's identification and the
// widget's kind; it receives the events of its module's controller and hears through a
// delete-event provider when its module goes away.
class QUENBY_EXPORT ApplicationWidget : public Shared::Localization::TranslatableWidget,
                                        public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    static const QString ControlWidgetType;
    static const QString MainWidgetType;
    static const QString SettingsWidgetType;

    ApplicationWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                      const QString &applicationIdentification, const QString &widgetKind,
                      QWidget *parent);
    ~ApplicationWidget() override;

    QString getApplicationIdentification() const;
    QString getWidgetType() const;

    // Connects the controller's events to this widget instead of the previous controller's;
    // false for null.
    bool installApplicationPluginController(
        const ApplicationPlugins::ApplicationPluginControllerPtr &controller);
    bool registerDeleteEventProvider(const std::shared_ptr<DeleteEventProvider> &provider);
    // False when the provider was not registered.
    bool unregisterDeleteEventProvider(const std::shared_ptr<DeleteEventProvider> &provider);

protected:
    ApplicationPlugins::ApplicationPluginControllerPtr getApplicationPluginController();
    void changeEvent(QEvent *event) override;

private Q_SLOTS:
    virtual void handleApplicationEvent(
        const ApplicationPlugins::ApplicationPluginController::ApplicationEvent &event);

private:
    virtual void handleDeleteEvent();
    virtual void retranslateUi();

    struct DeleteEventRegistration
    {
        std::weak_ptr<DeleteEventProvider> provider;
        QString consumer;
    };

    QString m_applicationIdentification;
    QString m_widgetKind;
    ApplicationPlugins::ApplicationPluginControllerPtr m_controller;
    QList<DeleteEventRegistration> m_deleteEventRegistrations;
};

class QUENBY_EXPORT ApplicationControlWidget : public ApplicationWidget
{
    Q_OBJECT

public:
    ApplicationControlWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const QString &applicationIdentification, QWidget *parent);
};

class QUENBY_EXPORT ApplicationMainWidget : public ApplicationWidget
{
    Q_OBJECT

public:
    ApplicationMainWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                          const QString &applicationIdentification, QWidget *parent);
};

class QUENBY_EXPORT ApplicationSettingsWidget : public ApplicationWidget
{
    Q_OBJECT

public:
    ApplicationSettingsWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                              const QString &applicationIdentification, QWidget *parent);
};

} // namespace Utilities::ApplicationWidgets
