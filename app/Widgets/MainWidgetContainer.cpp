#include "MainWidgetContainer.h"

#include "ApplicationWidgets/ApplicationMainWidget.h"
#include "GetApplications.h"

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/BindingAttributeWrapper.h>
#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/CoreLibrary.h>

#include <QCoreApplication>
#include <QFrame>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Widgets {
namespace {

void MainWidgetContainerDeleteLater(QObject *object)
{
    if (object)
        object->deleteLater();
}

} // namespace

struct MainWidgetContainer::Form
{
    QVBoxLayout *verticalLayout = nullptr;
    QStackedWidget *applicationWidgets = nullptr;
    ApplicationWidgets::ApplicationMainWidget *pageApplicationHome = nullptr;

    void setupUi(QWidget *widget)
    {
        if (widget->objectName().isEmpty())
            widget->setObjectName(QStringLiteral("MainWidgetContainer"));
        widget->resize(547, 542);
        verticalLayout = new QVBoxLayout(widget);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        applicationWidgets = new QStackedWidget(widget);
        applicationWidgets->setObjectName(QStringLiteral("applicationWidgets"));
        applicationWidgets->setFrameShape(QFrame::NoFrame);
        pageApplicationHome = new ApplicationWidgets::ApplicationMainWidget(nullptr);
        pageApplicationHome->setObjectName(QStringLiteral("pageApplicationHome"));
        applicationWidgets->addWidget(pageApplicationHome);
        verticalLayout->addWidget(applicationWidgets);

        retranslateUi(widget);
        applicationWidgets->setCurrentIndex(0);
        QMetaObject::connectSlotsByName(widget);
    }

    static void retranslateUi(QWidget *widget)
    {
        widget->setWindowTitle(QCoreApplication::translate("MainWidgetContainer", "Form"));
    }
};

MainWidgetContainer::MainWidgetContainer(QWidget *parent)
    : TranslatableWidget(parent, [this] { Form::retranslateUi(this); })
    , FrameworkGuiContextUser()
    , m_form(std::make_unique<Form>())
    , m_notifications(new Utilities::BindingNotificationWrapper(), &MainWidgetContainerDeleteLater)
    , m_attributes(new Utilities::BindingAttributeWrapper(), &MainWidgetContainerDeleteLater)
{
    m_form->setupUi(this);
    connect(m_notifications.get(), &Utilities::BindingNotificationWrapper::updateSuccessful, this,
            &MainWidgetContainer::onNavigationNotification);
    const QList<QPair<QString, QString>> bindings = {
        {QStringLiteral("status"),
         getAttributePath(Shared::GuiContexts::Type(0), QStringLiteral("status"))},
        {QStringLiteral("active"),
         getAttributePath(Shared::GuiContexts::Navigation, QStringLiteral("active"))},
    };
    for (const auto &binding : bindings) {
        m_attributes->addBinding(binding.first, binding.second,
                                 Bramlet::Notification::AnyUpdatePoint);
        m_notifications->addBinding(binding.first, binding.second);
    }
}

MainWidgetContainer::~MainWidgetContainer() = default;

void MainWidgetContainer::onNavigationNotification()
{
    const auto status = m_attributes->get(QStringLiteral("status"));
    if (!status || status->getValue<QString>() != QLatin1String("ready"))
        return;

    const auto active = m_attributes->get(QStringLiteral("active"));
    const auto application =
        active ? GetApplicationByIdentification(active->getValue<QString>(), *this,
                                                Utilities::GetAppConfigRepositoryInterface())
               : Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr();
    if (!application) {
        m_form->applicationWidgets->setCurrentIndex(0);
        return;
    }
    const QPointer<Utilities::ApplicationWidgets::ApplicationWidget> main =
        application->getWidgetByType(Utilities::Main);
    if (!main)
        return;
    if (m_form->applicationWidgets->indexOf(main) < 0)
        m_form->applicationWidgets->addWidget(main);
    m_form->applicationWidgets->setCurrentWidget(main);
}

} // namespace Widgets
