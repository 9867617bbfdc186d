/*
 * Takes in the active application's control widget when the navigation's mode, style and active
 * application fit the values given at construction. Four bound attributes feed
 * onNavigationNotification(), which runs on successful updates, checks the match and moves the
 * widget in. A widget has one parent, so taking it in removes it from the container that showed it
 * before. With an empty identification the container also lets go of what it holds when the match
 * ends. In single mode a double click on the header writes the style attribute.
 */
#include "ControlWidgetContainer.h"

#include "ui_ControlWidgetContainer.h"

#include "ApplicationPaths.h"
#include "GetApplications.h"

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/BindingAttributeWrapper.h>
#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/CoreLibrary.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace Widgets {
namespace {

// Deleter of the shared pointers: deletion waits for the event loop, so a wrapper may be released
// while one of its own signals is still being delivered. shared_ptr calls its deleter for a null
// pointer as well, hence the check.
void ControlWidgetContainerDeleteLater(QObject *object)
{
    if (object)
        object->deleteLater();
}

} // namespace

ControlWidgetContainer::ControlWidgetContainer(const QString &applicationIdentification,
                                               const QString &mode, const QString &style,
                                               QWidget *parent)
    : TranslatableWidget(parent, [] {})
    , FrameworkGuiContextUser()
    , m_ui(std::make_unique<Ui::ControlWidgetContainer>())
    , m_applicationIdentification(applicationIdentification)
    , m_mode(mode)
    , m_style(style)
    , m_notifications(new Utilities::BindingNotificationWrapper(),
                      &ControlWidgetContainerDeleteLater)
    , m_attributes(new Utilities::BindingAttributeWrapper(), &ControlWidgetContainerDeleteLater)
{
    m_ui->setupUi(this);
    // Connected before the first binding, so that an update reported while the bindings are being
    // made is not missed; the slot returns as long as an attribute is absent.
    connect(m_notifications.get(), &Utilities::BindingNotificationWrapper::updateSuccessful, this,
            &ControlWidgetContainer::onNavigationNotification);
    const QList<QPair<QString, QString>> bindings = {
        {QStringLiteral("mode"), NavigationModePath(*this)},
        {QStringLiteral("style"), NavigationStylePath(*this)},
        {QStringLiteral("active"), NavigationActivePath(*this)},
        {QStringLiteral("status"), GuiStatusPath(*this)},
    };
    for (const auto &binding : bindings) {
        m_attributes->addBinding(binding.first, binding.second,
                                 Bramlet::Notification::AnyUpdatePoint);
        m_notifications->addBinding(binding.first, binding.second);
    }
}

ControlWidgetContainer::~ControlWidgetContainer() = default;

bool ControlWidgetContainer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick &&
        watched->objectName() == QLatin1String("applicationHeader")) {
        if (const auto style = m_attributes->get(QStringLiteral("style"))) {
            // Collapsed becomes normal, and any other value becomes collapsed.
            style->setValue(style->getValue<QString>() == QLatin1String("collapsed")
                                ? QStringLiteral("normal")
                                : QStringLiteral("collapsed"));
        }
    }
    return TranslatableWidget::eventFilter(watched, event);
}

void ControlWidgetContainer::onNavigationNotification()
{
    const auto status = m_attributes->get(QStringLiteral("status"));
    const auto mode = m_attributes->get(QStringLiteral("mode"));
    const auto style = m_attributes->get(QStringLiteral("style"));
    const auto active = m_attributes->get(QStringLiteral("active"));
    if (!status || status->getValue<QString>() != QLatin1String("ready") || !mode || !style ||
        !active)
        return;

    const bool single = m_mode == QLatin1String("single");
    const QString activeIdentification = active->getValue<QString>();
    // Take a container made with an empty identification, single and normal: active application a
    // matches while the mode is single and the style is normal. When the mode turns to complete
    // the match fails, and the branch below lets the widget go.
    const bool matches = (m_applicationIdentification.isEmpty() ||
                          m_applicationIdentification == activeIdentification) &&
                         m_mode == mode->getValue<QString>() &&
                         m_style == style->getValue<QString>();

    Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr application;
    if (matches) {
        application = GetApplicationByIdentification(activeIdentification, *this,
                                                     Utilities::GetAppConfigRepositoryInterface());
    } else if (m_applicationIdentification.isEmpty()) {
        // A control widget that another container has taken in the meantime is no longer a direct
        // child here and stays untouched.
        const QList<QWidget *> held =
            m_ui->wControl->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *widget : held) {
            // Without a parent the widget is not destroyed along with this container.
            widget->setParent(nullptr);
            widget->close();
        }
    }
    if (!application)
        return;

    if (single) {
        auto *header = findChild<QToolButton *>(QStringLiteral("applicationHeader"));
        // Made at the first match and found by its object name afterwards; eventFilter()
        // recognises the header by the same name.
        if (!header) {
            header = new QToolButton(this);
            header->setObjectName(QStringLiteral("applicationHeader"));
            header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            header->setAutoRaise(true);
            header->setProperty("subStyle", QStringLiteral("gradientStyle"));
            // A caption that only a double click acts on: Tab passes over it.
            header->setFocusPolicy(Qt::NoFocus);
            header->installEventFilter(this);
            m_ui->layoutHeader->insertWidget(0, header, 1);
        }
        header->setIcon(application->getApplicationIcon());
        header->setText(application->getApplicationName());
    }

    const QPointer<Utilities::ApplicationWidgets::ApplicationWidget> control =
        application->getWidgetByType(Utilities::Control);
    if (control) {
        control->setParent(m_ui->wControl);
        // setParent() hides a widget that changes its parent, so it has to be shown again.
        if (control->isHidden())
            control->show();
        m_ui->verticalLayoutControlWidget->addWidget(control);
    }
}

} // namespace Widgets
