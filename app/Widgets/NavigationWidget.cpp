/*
 * Runs the navigation area in its normal form, a stack with a tool box page and a
 * single-application page, and in its collapsed form, a set of icon buttons. The mode, style,
 * active and status attributes are the shared state: clicks and page changes write to them, and
 * onNavigationNotification() reads them back and adjusts the widgets. onApplicationEnableChanged()
 * adds and removes the tool box page and collapsed container of an application that has a control
 * widget. m_controlContainers keeps its entry through a disable, so an application enabled again
 * gets its former page back.
 */
#include "NavigationWidget.h"

#include "ui_NavigationWidget.h"

#include "ApplicationPaths.h"
#include "FindWidgetIndexToInsert.h"
#include "FrameworkGuiApplicationLoader.h"
#include "GetApplications.h"
#include "GetModuleFileInfo.h"
#include "Widgets/ApplicationIconButton.h"
#include "Widgets/CollapsedApplicationEntriesContainer.h"
#include "Widgets/ControlWidgetContainer.h"
#include "Widgets/NavigationTabOrder.h"

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryBackendInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Shared/Logging/Log.h>
#include <Shared/VersionInformation/VersionInformation.h>
#include <Utilities/AbstractButtonsToAttributeValueMapper.h>
#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/BindingAttributeWrapper.h>
#include <Utilities/BindingNotificationWrapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <QCryptographicHash>
#include <QDebug>
#include <QEvent>
#include <QToolBox>

#include <climits>

namespace Widgets {
namespace {

// Stands for the tool box's first page in the active attribute and names the main collapsed
// container. It is used as it is, unlike the hashed names of the application containers.
const QString NavigationWidgetMainApplication = QStringLiteral("mainApplication");
const QString NavigationWidgetMainIcon = QStringLiteral(":/FrameworkGui/Icons/icon.ico");

void NavigationWidgetDeleteLater(QObject *object)
{
    if (object)
        object->deleteLater();
}

// Object name of an application's collapsed container, 128 hex digits of SHA-512. Naming and
// searching both go through this function, so a change here keeps them in step. The main
// container's plain name has 15 characters and cannot equal such a key.
QString NavigationWidgetKey(const QString &identification)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(identification.toUtf8(), QCryptographicHash::Sha512).toHex());
}

QString NavigationWidgetProductName()
{
    const Shared::VersionInformation::VersionInformation version(
        QStringLiteral("Version"), QStringLiteral(":/FrameworkGui.vft"),
        GetModuleFileInfo().absoluteFilePath());
    return version.getVersionInformationByIdentifier(Shared::VersionInformation::ProductName);
}

// Tool box descendants without the property, such as Qt's own page headers, count as INT_MAX and
// so rank behind the application pages. The main page's -1 ranks before an order of 0 or more.
int NavigationWidgetPageOrder(QWidget *widget)
{
    const QVariant order = widget->property("application_order");
    return order.isValid() ? order.toInt() : INT_MAX;
}

QString NavigationWidgetPageIdentification(QWidget *widget)
{
    return widget->property("application_id").toString();
}

// The sort values sit on the icon button, not on the container, so a container that has no button
// counts as INT_MAX.
int NavigationWidgetButtonOrder(CollapsedApplicationEntriesContainer *container)
{
    const QPointer<ApplicationIconButton> button = container->getApplicationButton();
    return button ? button->property("application_order").toInt() : INT_MAX;
}

QString NavigationWidgetButtonIdentification(CollapsedApplicationEntriesContainer *container)
{
    const QPointer<ApplicationIconButton> button = container->getApplicationButton();
    return button ? button->property("application_id").toString() : QString();
}

} // namespace

NavigationWidget::NavigationWidget(QWidget *parent)
    : TranslatableWidget(parent, [this] { onRetranslateUi(); })
    , FrameworkGuiContextUser()
    , m_notifications(new Utilities::BindingNotificationWrapper(), &NavigationWidgetDeleteLater)
    , m_attributes(new Utilities::BindingAttributeWrapper(), &NavigationWidgetDeleteLater)
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    const QString activePath = NavigationActivePath(*this);
    // The mapper is a child of the navigation; the navigation's destruction deletes it.
    m_activeMapper = std::shared_ptr<Utilities::AbstractButtonsToAttributeValueMapper>(
        new Utilities::AbstractButtonsToAttributeValueMapper(this, repository, activePath),
        &NavigationWidgetDeleteLater);

    m_ui = std::make_unique<Ui::NavigationWidget>();
    m_ui->setupUi(this);
    new NavigationTabOrder(this);
    m_ui->swNavigationModes->setCurrentWidget(m_ui->pageCompleteApplications);
    m_ui->widgetCollapsedStyle->hide();
    m_ui->swNavigationModes->show();
    watchToolBox();

    m_modePages.insert(QStringLiteral("complete"), m_ui->pageCompleteApplications);
    m_modePages.insert(QStringLiteral("single"), m_ui->pageSingleApplication);

    auto *singleContainer = new ControlWidgetContainer(QString(), QStringLiteral("single"),
                                                       QStringLiteral("normal"), this);
    m_ui->layoutCtlWidgetContainer->addWidget(singleContainer);

    const QString productName = NavigationWidgetProductName();
    QToolBox *toolBox = m_ui->toolBoxApplications;
    if (toolBox->count() > 0) {
        toolBox->setItemText(0, productName);
        toolBox->setItemIcon(0, QIcon(NavigationWidgetMainIcon));
        // The main page gets the same properties as the application pages, so that
        // insertToolBoxPage() can sort against it.
        toolBox->widget(0)->setProperty("application_order", -1);
        toolBox->widget(0)->setProperty("application_id", NavigationWidgetMainApplication);
    }

    auto *mainContainer = new CollapsedApplicationEntriesContainer(this);
    // Uses initialize() instead of setApplication(), since there is no plugin to pass for the main
    // page. For an empty tool box widget(0) is null; initialize() then makes no button, and the
    // mapping below is skipped.
    mainContainer->initialize(-1, NavigationWidgetMainApplication, productName,
                              QIcon(NavigationWidgetMainIcon), toolBox->widget(0));
    if (const QPointer<ApplicationIconButton> button = mainContainer->getApplicationButton()) {
        button->installEventFilter(this);
        m_activeMapper->addButtonToValueMapping(button, NavigationWidgetMainApplication);
    }
    mainContainer->setObjectName(NavigationWidgetMainApplication);
    m_ui->layoutApplicationContainer->insertWidget(0, mainContainer);

    if (repository) {
        if (const auto backends = repository->getBackendInterface()) {
            // Waits until the backend has read the tool box, which its task holds by a plain
            // pointer.
            backends->createBackend(QStringLiteral("object_properties"),
                                    getAttributePath(Shared::GuiContexts::Widgets,
                                                     QStringLiteral(MODULE_NAME),
                                                     QStringLiteral("toolbar")),
                                    {QVariant::fromValue<QObject *>(toolBox), QString(),
                                     Bramlet::AppConfig::ReadWriteAccess},
                                    Bramlet::Notification::PostCreate);
        }
    }

    connect(m_notifications.get(), &Utilities::BindingNotificationWrapper::updateSuccessful, this,
            &NavigationWidget::onNavigationNotification);
    const QList<QPair<QString, QString>> bindings = {
        {QStringLiteral("mode"), NavigationModePath(*this)},
        {QStringLiteral("style"), NavigationStylePath(*this)},
        {QStringLiteral("active"), activePath},
        {QStringLiteral("status"), GuiStatusPath(*this)},
    };
    // The attributes are bound before the notifications, so that an update reported during the
    // second loop finds the four of them bound.
    for (const auto &binding : bindings)
        m_attributes->addBinding(binding.first, binding.second,
                                 Bramlet::Notification::AnyUpdatePoint);
    for (const auto &binding : bindings)
        m_notifications->addBinding(binding.first, binding.second);
}

NavigationWidget::~NavigationWidget() = default;

// A double click on a tool box header, the main icon button or a collapsed container works like
// the expand button: emitting its signal runs on_toolButtonNavigationExpand_clicked(), which flips
// the style. The event is then handed to the base class, not swallowed here.
bool NavigationWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && m_ui)
        Q_EMIT m_ui->toolButtonNavigationExpand->clicked(false);
    return TranslatableWidget::eventFilter(watched, event);
}

// QToolBoxButton is a private Qt class, so the page headers are recognised by class name.
// Inserting a page creates a new header, which is why insertions are followed by this call;
// installing the filter again on an old header does not double it.
void NavigationWidget::watchToolBox()
{
    QToolBox *toolBox = m_ui->toolBoxApplications;
    toolBox->installEventFilter(this);
    const QList<QWidget *> descendants = toolBox->findChildren<QWidget *>();
    for (QWidget *descendant : descendants) {
        if (descendant->inherits("QToolBoxButton"))
            descendant->installEventFilter(this);
    }
}

// An empty result makes the callers fall back to the main application: updateActiveApplication()
// shows the first page, and switchNavigationModeWidget() takes the complete mode.
Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr
NavigationWidget::findApplication(const QString &identification)
{
    // An active value read after the disable (a late notification, a stale writer) must not
    // bring a page of the disabled application back.
    if (identification.isEmpty() || m_disabledApplications.contains(identification))
        return {};
    return GetApplicationByIdentification(identification, *this,
                                          Utilities::GetAppConfigRepositoryInterface());
}

// Callers first check that the container is not in the tool box yet, and call watchToolBox()
// afterwards for the new page header.
void NavigationWidget::insertToolBoxPage(
    const Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr &application,
    ControlWidgetContainer *container)
{
    QToolBox *toolBox = m_ui->toolBoxApplications;
    const int index = findWidgetIndexToInsert<QWidget>(
        toolBox, &NavigationWidgetPageOrder, &NavigationWidgetPageIdentification,
        application->getApplicationOrder(), application->getApplicationIdentification(),
        Qt::FindChildrenRecursively);
    toolBox->insertItem(index, container, application->getApplicationIcon(),
                        application->getApplicationName());
}

void NavigationWidget::addCollapsedContainer(
    const Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr &application)
{
    const QString identification = application->getApplicationIdentification();
    // The index is worked out before the new container joins, so the container is not compared
    // with itself.
    const int index = findWidgetIndexToInsert<CollapsedApplicationEntriesContainer>(
        m_ui->widgetCollapsedStyle, &NavigationWidgetButtonOrder,
        &NavigationWidgetButtonIdentification, application->getApplicationOrder(), identification,
        Qt::FindDirectChildrenOnly);
    auto *container = new CollapsedApplicationEntriesContainer(this);
    container->setObjectName(NavigationWidgetKey(identification));
    container->setApplication(application);
    container->installEventFilter(this);
    // The refresh picks up entry buttons and checked states that changed without an event the
    // container sees.
    connect(this, &NavigationWidget::navigationModeChanged, container,
            &CollapsedApplicationEntriesContainer::refresh);
    m_ui->layoutApplicationContainer->insertWidget(index, container);
    if (const QPointer<ApplicationIconButton> button = container->getApplicationButton())
        m_activeMapper->addButtonToValueMapping(button, identification);
}

void NavigationWidget::onNavigationNotification()
{
    const auto status = m_attributes->get(QStringLiteral("status"));
    if (!status || status->getValue<QString>() != QLatin1String("ready"))
        return;
    const auto mode = m_attributes->get(QStringLiteral("mode"));
    const auto active = m_attributes->get(QStringLiteral("active"));
    const auto style = m_attributes->get(QStringLiteral("style"));
    if (!mode || !active || !style)
        return;

    // Comes first because it may add a collapsed container, which the signal emitted by
    // switchNavigationModeWidget() then refreshes as well.
    updateActiveApplication();
    switchNavigationModeWidget();
    const bool collapsed = style->getValue<QString>() == QLatin1String("collapsed");
    m_ui->widgetCollapsedStyle->setVisible(collapsed);
    m_ui->swNavigationModes->setVisible(!collapsed);
}

void NavigationWidget::updateActiveApplication()
{
    const auto active = m_attributes->get(QStringLiteral("active"));
    const auto application = findApplication(active ? active->getValue<QString>() : QString());
    const QString key = application
                            ? NavigationWidgetKey(application->getApplicationIdentification())
                            : NavigationWidgetMainApplication;

    const QList<CollapsedApplicationEntriesContainer *> containers =
        m_ui->widgetCollapsedStyle->findChildren<CollapsedApplicationEntriesContainer *>();
    // A changed check emits toggled, on which the container opens its entry column, or closes it
    // when it loses the check.
    for (CollapsedApplicationEntriesContainer *container : containers) {
        const QPointer<ApplicationIconButton> button = container->getApplicationButton();
        if (button && button->isCheckable())
            button->setChecked(container->objectName() == key);
    }

    QToolBox *toolBox = m_ui->toolBoxApplications;
    if (!application) {
        // Without the blocker a change to page 0 would reach
        // on_toolBoxApplications_currentChanged(), which would write mainApplication over the
        // active value. An active x whose application is not found would be lost; this way it
        // stays and takes effect at a later update, once x is found.
        const Utilities::ScopedSignalBlocker blocker{QPointer<QObject>(toolBox)};
        toolBox->setCurrentIndex(0);
        KeepFocusOnShownWidget(toolBox->currentWidget());
        return;
    }

    if (const QPointer<ControlWidgetContainer> container =
            getControlWidgetContainer(application, true)) {
        if (toolBox->indexOf(container) < 0) {
            insertToolBoxPage(application, container);
            watchToolBox();
        }
        // Signals stay on here: the slot finds this application already set as the active value
        // and writes nothing.
        toolBox->setCurrentWidget(container);
        KeepFocusOnShownWidget(container);
        if (!m_ui->widgetCollapsedStyle->findChild<CollapsedApplicationEntriesContainer *>(key))
            addCollapsedContainer(application);
    }
}

void NavigationWidget::switchNavigationModeWidget()
{
    const auto modeWrapper = m_attributes->get(QStringLiteral("mode"));
    const auto active = m_attributes->get(QStringLiteral("active"));
    QString mode = modeWrapper ? modeWrapper->getValue<QString>() : QString();
    // Without an application the single page has nothing to show. If the mode is single and the
    // active value finds nothing, the complete page is shown while the attribute keeps single, so
    // that choice returns with the next application found.
    if (!findApplication(active ? active->getValue<QString>() : QString()))
        mode = QStringLiteral("complete");

    QPointer<QWidget> page = m_modePages.value(mode);
    if (!page) {
        // A mode written by someone else (or a stored one from another version) must not end
        // the program: the complete mode always works.
        MODULE_LOG().warning() << "NavigationWidget::switchNavigationModeWidget() provided "
                                  "navigation selection="
                               << mode << " is not supported, using complete";
        page = m_modePages.value(QStringLiteral("complete"));
        if (!page)
            return;
    }
    m_ui->swNavigationModes->setCurrentWidget(page);
    if (page->isHidden())
        page->show();
    // Emitted even when the page stays the same; the collapsed containers use it to refresh at a
    // full update.
    Q_EMIT navigationModeChanged();
}

void NavigationWidget::onApplicationEnableChanged(QVariant application, QString strApplicationPath,
                                                  QVariant newValue)
{
    // value() on a variant of an unrelated type would give an empty weak pointer, just like a
    // plugin that is gone. The check tells the two apart and logs the mismatch.
    if (application.userType() !=
        qMetaTypeId<Utilities::ApplicationPlugins::ApplicationPluginInterfaceWeakPtr>()) {
        QString value;
        QDebug(&value) << newValue;
        MODULE_LOG().critical()
            << "NavigationWidget::onApplicationEnableChanged() received incompatible plugin "
               "instance "
            << "for path=" << strApplicationPath << " with value=" << value;
        return;
    }
    const bool enabled = newValue.toBool();
    const auto plugin =
        application.value<Utilities::ApplicationPlugins::ApplicationPluginInterfaceWeakPtr>()
            .lock();
    if (!plugin)
        return;
    // Recorded before the container is looked up, so that findApplication() also refuses a
    // disabled application that has no container yet.
    if (enabled)
        m_disabledApplications.remove(plugin->getApplicationIdentification());
    else
        m_disabledApplications.insert(plugin->getApplicationIdentification());
    // The enabled flag doubles as the create flag: a disable does not build a container just to
    // remove it.
    const QPointer<ControlWidgetContainer> container = getControlWidgetContainer(plugin, enabled);
    if (!container)
        return;

    QToolBox *toolBox = m_ui->toolBoxApplications;
    const QString key = NavigationWidgetKey(plugin->getApplicationIdentification());
    if (enabled) {
        if (toolBox->indexOf(container) < 0) {
            insertToolBoxPage(plugin, container);
            const int width = container->sizeHint().width();
            // The minimum width grows and is not reduced on a disable: with 200 set, a hint of 180
            // changes nothing and 240 raises it to 240.
            if (width > toolBox->minimumWidth())
                toolBox->setMinimumWidth(width);
            watchToolBox();
        }
        if (!m_ui->widgetCollapsedStyle->findChild<CollapsedApplicationEntriesContainer *>(key))
            addCollapsedContainer(plugin);
        return;
    }

    container->close();
    // removeItem() does not delete the page; m_controlContainers still holds it for the next
    // enable.
    const int index = toolBox->indexOf(container);
    if (index >= 0)
        toolBox->removeItem(index);
    if (auto *collapsed =
            m_ui->widgetCollapsedStyle->findChild<CollapsedApplicationEntriesContainer *>(key)) {
        if (const QPointer<ApplicationIconButton> button = collapsed->getApplicationButton())
            m_activeMapper->removeButtonFromMapping(button);
        // deleteLater() leaves the container alive until the event loop runs. Taking it out of the
        // tree now keeps findChild() from finding it by key if the application is enabled again
        // before that, in which case no new container would be added.
        collapsed->setParent(nullptr);
        collapsed->deleteLater();
    }
}

// Builds a container at the first request with create set and returns the same one later, even
// when create is false. An application without a control widget gives null, so callers check the
// result.
QPointer<ControlWidgetContainer> NavigationWidget::getControlWidgetContainer(
    const Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr &application, bool create)
{
    if (!application || !application->getWidgetByType(Utilities::Control))
        return {};
    const QString identification = application->getApplicationIdentification();
    if (m_controlContainers.contains(identification))
        return m_controlContainers.value(identification);
    if (!create)
        return {};

    auto *container = new ControlWidgetContainer(identification, QStringLiteral("complete"),
                                                 QStringLiteral("normal"), this);
    container->setProperty("application_order",
                           QVariant::fromValue<signed char>(application->getApplicationOrder()));
    container->setProperty("application_id", identification);
    m_controlContainers.insert(identification, container);
    return container;
}

void NavigationWidget::on_toolBoxApplications_currentChanged(int index)
{
    // Index 0 is the main page; -1, which Qt reports for an emptied tool box, is treated alike.
    QString identification = NavigationWidgetMainApplication;
    if (index > 0) {
        QWidget *page = m_ui->toolBoxApplications->widget(index);
        identification.clear();
        for (auto it = m_controlContainers.cbegin(); it != m_controlContainers.cend(); ++it) {
            if (it.value() == page) {
                identification = it.key();
                break;
            }
        }
    }
    const auto active = m_attributes->get(QStringLiteral("active"));
    // Comparing first ends the round trip: an update that switched the page does not write the
    // same value again.
    if (active && active->getValue<QString>() != identification)
        active->setValue(identification);
}

void NavigationWidget::on_toolButtonNavigationExpand_clicked()
{
    if (const auto style = m_attributes->get(QStringLiteral("style"))) {
        style->setValue(style->getValue<QString>() == QLatin1String("collapsed")
                            ? QStringLiteral("normal")
                            : QStringLiteral("collapsed"));
    }
}

void NavigationWidget::onRetranslateUi()
{
    // A language change can arrive while the bases are still being built or torn down.
    if (!m_ui)
        return;
    m_ui->retranslateUi(this);
    QToolBox *toolBox = m_ui->toolBoxApplications;
    // retranslateUi() sets the form's own texts again, so the product name is put back afterwards.
    if (toolBox->count() > 0)
        toolBox->setItemText(0, NavigationWidgetProductName());

    const auto applications =
        GetApplications(*this, Utilities::GetAppConfigRepositoryInterface(), false);
    for (const auto &application : applications) {
        const QPointer<ControlWidgetContainer> container =
            m_controlContainers.value(application->getApplicationIdentification());
        // Applications without a container, or whose page was removed by a disable, give -1 and
        // are skipped; they take their current name when the page is inserted.
        const int index = container ? toolBox->indexOf(container) : -1;
        if (index >= 0)
            toolBox->setItemText(index, application->getApplicationName());
    }
}

} // namespace Widgets
