#include "LayoutClientPageBuilder.h"

#include <Shared/Layout/LayoutElementsFactory.h>
#include <Shared/Logging/Log.h>
#include <Shared/Widgets/CurrentPageSize.h>

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/Layout/LayoutClientNavigationWidget.h>
#include <Utilities/Layout/LayoutClient_p.h>
#include <Utilities/Layout/LayoutElementContext.h>
#include <Utilities/Layout/LayoutPaths.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Utilities::Layout {

namespace {

QString LayoutClientPageBuilderCellName(const QString &applicationIdentification,
                                        const QString &entryIdentification,
                                        const QString &positionName)
{
    return LayoutObjectName(applicationIdentification + entryIdentification + positionName);
}

QString LayoutClientPageBuilderIdentifier(const QString &entryIdentification)
{
    const QStringList parts = entryIdentification.split('#', Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.first();
}

} // namespace

LayoutClientPageBuilder::LayoutClientPageBuilder(
    Utilities::ApplicationWidgets::ApplicationWidget *client, const QString &className,
    const bool &settingsEntries, const ControllerGetter &controller)
    : m_client(client)
    , m_className(className)
    , m_translationContext(QStringLiteral("Utilities::Layout::%1").arg(className).toUtf8())
    , m_settingsEntries(settingsEntries)
    , m_controller(controller)
{
    if (m_client->objectName().isEmpty())
        m_client->setObjectName(QStringLiteral("Utilities__Layout__%1").arg(className));
    m_client->resize(596, 447);
    m_verticalLayout = new QVBoxLayout(m_client);
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_stackedWidget = new QStackedWidget(m_client);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    m_verticalLayout->addWidget(m_stackedWidget, 1);
    m_stackedWidgetNavigation = new QStackedWidget(m_client);
    m_stackedWidgetNavigation->setObjectName(QStringLiteral("stackedWidgetNavigation"));
    m_verticalLayout->addWidget(m_stackedWidgetNavigation, 0);
    Shared::Widgets::SizeStackToCurrentPage(m_stackedWidget);
    Shared::Widgets::SizeStackToCurrentPage(m_stackedWidgetNavigation);
    retranslateUi();
}

// The form belongs to the client's widget tree.
LayoutClientPageBuilder::~LayoutClientPageBuilder() = default;

void LayoutClientPageBuilder::bindInstanceList(
    const std::function<void(const LayoutInstanceListPtr &)> &connectList)
{
    const QString path = getInstancesPath({});
    m_instancesWrapper = std::make_shared<Utilities::NotificationWrapper>(m_client->getAppConfig(),
                                                                          path, true, false);

    const auto appConfig = m_client->getAppConfig();
    const auto attribute =
        appConfig ? appConfig->getAttributesQueryInterface()->getAttribute(path) : nullptr;
    const auto list = attribute ? attribute->getValue<LayoutInstanceListPtr>(nullptr) : nullptr;
    if (list) {
        m_instanceList = list;
        connectList(list);
        return;
    }
    m_instancesWrapper->connectUpdateHandler<LayoutInstanceListPtr>(
        [this, connectList](const LayoutInstanceListPtr &notified) {
            // Bound once: a later write must not connect a second time.
            if (!notified || m_instanceList)
                return;
            m_instanceList = notified;
            connectList(notified);
        });
    m_instancesWrapper->setActive(true);
}

void LayoutClientPageBuilder::retranslateUi()
{
    m_client->setWindowTitle(QCoreApplication::translate(m_translationContext.constData(), "Form"));
}

void LayoutClientPageBuilder::onEntrySelected(const QString &strLayoutEntryId)
{
    if (strLayoutEntryId.isEmpty()) {
        MODULE_LOG().warning() << m_className
                               << "::onEntrySelected() received an empty layout entry "
                                  "identification, the selected layout entry is ignored";
        return;
    }
    auto entry = readEntry(strLayoutEntryId);
    if (!entry) {
        const QString identifier = LayoutClientPageBuilderIdentifier(strLayoutEntryId);
        if (identifier.isEmpty())
            return;
        entry = readEntry(identifier);
        if (!entry)
            return;
    }
    if (isAccepted(entry))
        loadLayoutInstance(entry, true);
}

void LayoutClientPageBuilder::onLayoutEntryInstanceAdded(
    const Shared::Layout::LayoutApplicationEntryConstPtr &entry)
{
    if (!entry || !isAccepted(entry))
        return;
    const auto controller = m_controller();
    const bool select =
        controller &&
        controller
                ->getLastEventByType(
                    Utilities::ApplicationPlugins::ApplicationPluginController::EntrySelected)
                .data.toString() == entry->getIdentification();
    loadLayoutInstance(entry, select);
}

void LayoutClientPageBuilder::onLayoutEntryInstanceRemoved(const QString &entryId)
{
    if (auto *navigation = findNavigation(LayoutClientPageBuilderIdentifier(entryId))) {
        navigation->removeLayoutEntry(entryId);
        if (m_stackedWidgetNavigation->currentWidget() == navigation) {
            // The row may still list the button until it is deleted.
            QStringList remaining = navigation->getEntryIdentifications();
            remaining.removeAll(entryId);
            m_stackedWidgetNavigation->setVisible(remaining.size() > 1);
        }
    }
    QWidget *page = entryId.isEmpty() ? nullptr : m_stackedWidget->findChild<QWidget *>(entryId);
    if (!page) {
        MODULE_LOG().warning() << m_className
                               << "::onLayoutEntryInstanceRemoved() entry=" << entryId
                               << " already removed";
        return;
    }
    m_stackedWidget->removeWidget(page);
    // Unnamed, so that an entry added again before the deletion gets a page of its own.
    page->setObjectName(QString());
    page->deleteLater();
}

bool LayoutClientPageBuilder::isAccepted(
    const Shared::Layout::LayoutApplicationEntryConstPtr &entry) const
{
    return entry->isSettingsEntry() == m_settingsEntries;
}

bool LayoutClientPageBuilder::loadLayoutInstance(
    const Shared::Layout::LayoutApplicationEntryConstPtr &entry, const bool &select)
{
    if (!entry || !isAccepted(entry))
        return false;
    const auto layout = entry->getLayout();
    if (!layout || !layout->isValidLayout())
        return false;

    const auto appConfig = m_client->getAppConfig();
    if (!appConfig)
        return false;
    const auto factoryAttribute = appConfig->getAttributesQueryInterface()->getAttribute(
        LayoutPath(*m_client, LayoutFactoryElements()));
    const auto factory =
        factoryAttribute
            ? factoryAttribute->getValue<Shared::Layout::LayoutElementsFactoryPtr>(nullptr)
            : nullptr;
    if (!factory)
        return false;

    const QString identification = entry->getIdentification();
    QWidget *page = m_stackedWidget->findChild<QWidget *>(identification);
    if (page) {
        if (select)
            m_stackedWidget->setCurrentIndex(m_stackedWidget->indexOf(page));
        if (auto *navigation = findNavigation(entry->getIdentification(true))) {
            m_stackedWidgetNavigation->setCurrentWidget(navigation);
            updateNavigationVisibility(navigation);
        }
        return true;
    }

    if (!applyLayoutSpecification(entry, select))
        return false;
    page = m_stackedWidget->findChild<QWidget *>(identification);
    if (!page)
        return false;

    const auto context = m_client->getContext();
    const QString applicationIdentification = m_client->getApplicationIdentification();
    const auto specificationElements = layout->getLayoutSpecification().getElements();
    const auto instanceElements = layout->getLayoutInstance().getElements();
    for (auto position = instanceElements.cbegin(); position != instanceElements.cend();
         ++position) {
        auto *cell = page->findChild<QWidget *>(
            LayoutClientPageBuilderCellName(applicationIdentification, identification,
                                            position.key()),
            Qt::FindDirectChildrenOnly);
        if (!cell)
            continue;
        const QString elementName = position.value().getName();
        const auto elementContext =
            std::make_shared<LayoutElementContext>(context, applicationIdentification);
        const Shared::Layout::Orientation orientation(
            applicationIdentification, cell, position.key(), elementName,
            specificationElements.value(position.key()), position.value(), identification);
        const Shared::Layout::QWidgetPtr element =
            factory->createProduct(elementName, elementContext, orientation);
        if (!element) {
            // An empty cell would not say why: the element's library may not have been loaded.
            MODULE_LOG().warning()
                << m_className << "::loadLayoutInstance() layout element=" << elementName
                << " of position=" << position.key() << " in entry=" << identification
                << (factory->isProductRegistered(elementName) ? " was refused by its creator"
                                                              : " is not registered");
            continue;
        }
        element->setObjectName(QStringLiteral("content%1%2").arg(identification, position.key()));
        cell->layout()->addWidget(element);
    }
    return true;
}

bool LayoutClientPageBuilder::applyLayoutSpecification(
    const Shared::Layout::LayoutApplicationEntryConstPtr &entry, const bool &select)
{
    if (!entry)
        return false;
    const auto layout = entry->getLayout();
    if (!layout || !isAccepted(entry) || !layout->isValidLayout())
        return false;

    const auto specification = layout->getLayoutSpecification();
    const QString identification = entry->getIdentification();
    const QString identifier = entry->getIdentification(true);
    const QString applicationIdentification = m_client->getApplicationIdentification();

    auto *page = new QWidget(m_stackedWidget);
    page->setObjectName(identification);
    m_stackedWidget->addWidget(page);
    auto *grid = new QGridLayout(page);
    grid->setObjectName(QStringLiteral("layout%1").arg(identification));
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    const QList<int> rows = specification.getRowStretchFactors();
    for (int row = 0; row < rows.size(); ++row)
        grid->setRowStretch(row, rows.at(row));
    const QList<int> columns = specification.getColumnStretchFactors();
    for (int column = 0; column < columns.size(); ++column)
        grid->setColumnStretch(column, columns.at(column));

    LayoutClientTabOrderQueue<QWidget *> tabQueue;
    const auto elements = specification.getElements();
    for (auto position = elements.cbegin(); position != elements.cend(); ++position) {
        auto *cell = new QWidget(page);
        cell->setObjectName(LayoutClientPageBuilderCellName(applicationIdentification,
                                                            identification, position.key()));
        auto *cellLayout = new QGridLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        const QRect rectangle = position.value().getRectangle();
        grid->addWidget(cell, rectangle.top(), rectangle.left(), rectangle.height(),
                        rectangle.width(), Qt::Alignment());
        tabQueue.push(cell, position.value().getTabOrder());
    }

    // From the highest tab order down to the lowest.
    QWidget *previous = tabQueue.pop();
    while (!tabQueue.isEmpty()) {
        QWidget *next = tabQueue.pop();
        QWidget::setTabOrder(previous, next);
        previous = next;
    }

    if (select)
        m_stackedWidget->setCurrentWidget(page);

    LayoutClientNavigationWidget *navigation = findNavigation(identifier);
    if (!navigation) {
        navigation = new LayoutClientNavigationWidget(m_client->getContext(), m_controller(),
                                                      applicationIdentification, m_client);
        navigation->setObjectName(QStringLiteral("nav_%1").arg(identifier));
        m_stackedWidgetNavigation->addWidget(navigation);
    }
    if (navigation->addLayoutEntry(entry) && select)
        m_stackedWidgetNavigation->setCurrentWidget(navigation);
    if (m_stackedWidgetNavigation->currentWidget() == navigation)
        updateNavigationVisibility(navigation);
    return true;
}

void LayoutClientPageBuilder::updateNavigationVisibility(LayoutClientNavigationWidget *navigation)
{
    m_stackedWidgetNavigation->setVisible(navigation->getEntryIdentifications().size() > 1);
}

LayoutClientNavigationWidget *
LayoutClientPageBuilder::findNavigation(const QString &entryIdentifier) const
{
    return m_stackedWidgetNavigation->findChild<LayoutClientNavigationWidget *>(
        QStringLiteral("nav_%1").arg(entryIdentifier));
}

QString LayoutClientPageBuilder::getInstancesPath(const QStringList &elements) const
{
    return LayoutPath(*m_client,
                      LayoutInstancesElements(m_client->getApplicationIdentification(), elements));
}

Shared::Layout::LayoutApplicationEntryConstPtr
LayoutClientPageBuilder::readEntry(const QString &identification) const
{
    const auto appConfig = m_client->getAppConfig();
    if (!appConfig)
        return nullptr;
    const auto attribute =
        appConfig->getAttributesQueryInterface()->getAttribute(getInstancesPath({identification}));
    return attribute ? attribute->getValue<Shared::Layout::LayoutApplicationEntryConstPtr>(nullptr)
                     : nullptr;
}

} // namespace Utilities::Layout
