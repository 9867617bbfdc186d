#include "Browser.h"
#include "ui_Browser.h"

#include <Catalog/CatalogAttributes.h>
#include <Catalog/Widgets/CatalogDamageLabel.h>

#include <CommonDRELM/DataEntryDisplayWidget.h>
#include <CommonDRELM/DataEntryPropertyQueryWidget.h>
#include <CommonDRELM/DataEntryRegisterFactory.h>

#include <Utilities/AttributeWrapper.h>
#include <Utilities/DataEntryMonitor.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationVisitor.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Catalog {

namespace {

const char *const cBrowserPageIndexProperty = "widget_page_index";

QString BrowserText(const char *text)
{
    return QCoreApplication::translate("Catalog::Browser", text);
}

const QString cBrowserNormalStyle = QStringLiteral(
    "#frameContent { color: rgba(63, 63, 63); border-width: 2px; border-style: solid; "
    "border-radius: 10px; background-color: rgb(220, 250, 220); border-color: rgb(150, 200, "
    "150); }");
const QString cBrowserHoverStyle = QStringLiteral(
    "#frameContent { color: rgba(63, 63, 63); border-width: 2px; border-style: solid; "
    "border-radius: 10px; background-color: rgb(190, 225, 190); border-color: rgb(150, 200, "
    "150); }");
const QString cBrowserSelectedStyle = QStringLiteral(
    "#frameContent { color: rgba(63, 63, 63); border-width: 2px; border-style: solid; "
    "border-radius: 10px; background-color: rgb(150, 200, 150); border-color: rgb(85, 170, 0); "
    "}");

} // namespace

Browser::Browser(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                 const Shared::Layout::Orientation &orientation, const QString &typeKey,
                 const QString &classification, const QString &entryName,
                 const QStringList &basicPropertyNames)
    : Shared::Layout::LayoutElementWidget(orientation, orientation.container.data())
    , DataEntryConsumer(reader, typeKey, classification, entryName, basicPropertyNames)
    , m_ui(std::make_unique<Ui::Browser>())
    , m_entryMonitor(
          std::make_shared<Utilities::DataEntryMonitor>(QStringLiteral("%1_monitor").arg(typeKey)))
    , m_currentElement(std::make_shared<Utilities::AttributeWrapper>(
          typePath(Attributes::cCurrent), Bramlet::Notification::AnyUpdatePoint))
{
    setupForm();
    m_entryMonitor->initializeEntryMonitor(classification, entryName, nullptr);
}

Browser::~Browser() = default;

QString Browser::ResultsCaption(int pageIndex, int count)
{
    if (count == 0)
        return BrowserText("No Results");
    if (count == 1)
        return BrowserText("Found 1 Result");
    const int first = qMin(cResultsPerPage * pageIndex, count - 1) + 1;
    const int last = qMin(cResultsPerPage * pageIndex + cResultsPerPage - 1, count - 1) + 1;
    return BrowserText("Results %1 - %2 of %3").arg(first).arg(last).arg(count);
}

int Browser::LastPage(int count)
{
    if (count <= cResultsPerPage)
        return 0;
    return (count + cResultsPerPage - 1) / cResultsPerPage - 1;
}

void Browser::setupForm()
{
    m_ui->setupUi(this);
    // The damage label needs the GUI context: it takes the place the form keeps for it.
    auto *damageLabel = new Widgets::CatalogDamageLabel(getContext(), this);
    delete m_ui->verticalLayout->replaceWidget(m_ui->CatalogDamageLabel, damageLabel);
    delete m_ui->CatalogDamageLabel;
    m_ui->CatalogDamageLabel = damageLabel;
}

QString Browser::findResultsText(const QAction *action) const
{
    return BrowserText("Find results by %1").arg(m_actionProperties.value(action).getDescription());
}

void Browser::retranslateUi()
{
    if (const QMenu *menu = m_ui->toolButtonSearch->menu())
        for (QAction *action : menu->actions())
            action->setText(findResultsText(action));
    m_ui->retranslateUi(this);
}

void Browser::initializeSearch(const CommonDRELM::DataEntryPtr &prototype)
{
    clearResults();
    auto *menu = new QMenu(this);
    const auto factory = CommonDRELM::DataEntryRegisterFactorySingleton::getInstance();
    for (const QStringList &path : CommonDRELM::FindSearchablePropertiesForDataEntry(
             CommonDRELM::DataEntryConstPtr(prototype))) {
        CommonDRELM::DataEntryConstPtr owner;
        CommonDRELM::DataEntryProperty property;
        if (!prototype || !prototype->findNestedPropertyEntry(path, owner, property))
            continue;
        auto *action = new QAction(property.getIcon(), QString(), this);
        action->setObjectName(property.getName());
        action->setData(property.getName());
        m_actionProperties.insert(action, property);
        action->setText(findResultsText(action));
        menu->addAction(action);

        auto *queryWidget = factory->createNestedQueryWidget(
            getContext(), prototype, getClassification(), getEntryName(), path, this);
        if (!queryWidget)
            continue;
        const int page = m_ui->swSearchWidgets->addWidget(queryWidget);
        // Results count only from the query widget shown.
        connect(queryWidget, &CommonDRELM::DataEntryPropertyQueryWidget::queryExecuted, this,
                [this, path, queryWidget](const QVariant &query, const QStringList &uuids) {
                    if (m_ui->swSearchWidgets->currentWidget() == queryWidget)
                        showResults(path, query, uuids);
                });
        connect(action, &QAction::triggered, m_ui->swSearchWidgets,
                [this, action, page, queryWidget] {
                    onActionTriggered(action);
                    m_ui->swSearchWidgets->setCurrentIndex(page);
                    // Only the search shown follows the elements that arrive; another one searches
                    // again when it is chosen.
                    for (int index = 0; index < m_ui->swSearchWidgets->count(); ++index)
                        if (auto *other = qobject_cast<CommonDRELM::DataEntryPropertyQueryWidget *>(
                                m_ui->swSearchWidgets->widget(index)))
                            if (other != queryWidget)
                                other->startInitialization();
                    queryWidget->endInitialization();
                    queryWidget->publish();
                });
    }
    setSearchMenu(menu);
}

void Browser::setSearchMenu(QMenu *menu)
{
    connect(menu, &QMenu::triggered, this, &Browser::onActionTriggered);
    m_ui->toolButtonSearch->setEnabled(!menu->actions().isEmpty());
    if (QMenu *previous = m_ui->toolButtonSearch->menu()) {
        m_ui->toolButtonSearch->setMenu(nullptr);
        previous->deleteLater();
    }
    m_ui->toolButtonSearch->setMenu(menu);
    if (!menu->actions().isEmpty())
        menu->actions().constFirst()->trigger();
}

void Browser::onActionTriggered(QAction *action)
{
    clearResults();
    if (!action) {
        m_ui->lblCaption->setText(m_ui->lblSelectProperty->text());
        return;
    }
    m_ui->lblCaption->setText(action->text());
    m_ui->toolButtonSearch->setToolTip(action->text());
    m_ui->toolButtonSearch->setText(m_actionProperties.value(action).getDescription());
    m_ui->toolButtonSearch->setIcon(action->icon());
    m_ui->toolButtonSearch->setToolButtonStyle(action->icon().isNull() ? Qt::ToolButtonTextOnly
                                                                       : Qt::ToolButtonIconOnly);
    disconnect(m_searchClick);
    m_searchClick =
        connect(m_ui->toolButtonSearch, &QToolButton::clicked, action, &QAction::trigger);
}

void Browser::DiscardCards(const QList<Card> &cards)
{
    for (const Card &card : cards) {
        if (card.widget) {
            card.widget->setParent(nullptr);
            card.widget->deleteLater();
        }
    }
}

void Browser::clearResults()
{
    m_pageIndex = 0;
    m_resultPath.clear();
    m_resultQuery = QVariant();
    m_results.clear();
    m_selectedUuid.clear();
    m_ui->btnLeft->setEnabled(false);
    m_ui->btnRight->setEnabled(false);
    DiscardCards(m_cards);
    m_cards.clear();
}

void Browser::showResults(const QStringList &propertyPath, const QVariant &query,
                          const QStringList &uuids)
{
    if (!isVisible() || !m_entryMonitor->getEntry())
        return;
    // The same search reporting again (an element was added or changed) stays on its page.
    const bool sameSearch =
        !m_resultPath.isEmpty() && m_resultPath == propertyPath && m_resultQuery == query;
    m_resultPath = propertyPath;
    m_resultQuery = query;
    // Elements that cannot be read are skipped when their page is shown.
    m_results = uuids;
    m_pageIndex = sameSearch ? qMin(m_pageIndex, LastPage(m_results.size())) : 0;
    if (!sameSearch)
        m_selectedUuid.clear();
    showPage();
}

CommonDRELM::DataEntryDisplayWidget *Browser::createCard(const QString &uuid,
                                                         const CommonDRELM::DataEntryConstPtr &data)
{
    const auto factory = CommonDRELM::DataEntryRegisterFactorySingleton::getInstance();
    CommonDRELM::DataEntryDisplayWidget *widget = nullptr;
    if (const auto entryRegister = factory->createRegister(data)) {
        widget = entryRegister->createEntryDisplayWidget(getContext(), uuid, this);
    } else {
        const QStringList propertyPath = m_resultPath;
        widget = CommonDRELM::DataEntry::CreateEntryDisplayWidget(
            getContext(), data, this,
            [data, propertyPath] {
                CommonDRELM::DataEntryConstPtr owner;
                CommonDRELM::DataEntryProperty property;
                return data->findNestedPropertyEntry(propertyPath, owner, property)
                           ? property.getDescription()
                           : QString();
            },
            nullptr, nullptr);
    }
    if (!widget)
        return nullptr;
    widget->setStylesheets(cBrowserNormalStyle, cBrowserHoverStyle, cBrowserSelectedStyle);
    if (uuid == m_selectedUuid) {
        const QSignalBlocker blocker(widget);
        widget->selectWidget();
    }
    const QPointer<CommonDRELM::DataEntryDisplayWidget> guarded(widget);
    connect(
        widget, &CommonDRELM::DataEntryDisplayWidget::widgetSelected, widget,
        [this, uuid, guarded] { onResultSelected(uuid, guarded); }, Qt::DirectConnection);
    return widget;
}

void Browser::showPage()
{
    m_ui->labelResultsCaption->setText(ResultsCaption(m_pageIndex, m_results.size()));
    const auto entry = m_entryMonitor->getEntry();
    const auto manipulation = entry ? entry->getManipulationInterface() : nullptr;
    const Bramlet::AppData::Interfaces::DataEntryManipulationVisitor reader(manipulation);
    QList<Card> shown;
    const int first = m_pageIndex * cResultsPerPage;
    const int end = qMin(first + cResultsPerPage, m_results.size());
    for (int n = first; manipulation && n < end; ++n) {
        const QString &uuid = m_results.at(n);
        // A card made from the element's parsed value stays until the element changes.
        const auto element = m_entryMonitor->getElement(uuid);
        const auto elementQuery = element ? element->getQueryInterface() : nullptr;
        const std::shared_ptr<QVariant> parsed =
            elementQuery ? elementQuery->getParsedData() : nullptr;
        const auto kept = std::find_if(m_cards.begin(), m_cards.end(), [&](const Card &card) {
            return card.widget && card.uuid == uuid && parsed && card.value.lock() == parsed;
        });
        if (kept != m_cards.end()) {
            shown.append(*kept);
            m_cards.erase(kept);
            continue;
        }
        CommonDRELM::DataEntryConstPtr data;
        if (!reader.readElementValue(uuid, data) || !data)
            continue;
        if (auto *widget = createCard(uuid, data))
            shown.append({uuid, parsed, widget});
    }
    DiscardCards(m_cards);
    m_cards = shown;
    // Each result goes above the one before it.
    for (const Card &card : qAsConst(m_cards)) {
        m_ui->verticalLayoutResultsContainer->removeWidget(card.widget);
        card.widget->setProperty(cBrowserPageIndexProperty, m_pageIndex);
        m_ui->verticalLayoutResultsContainer->insertWidget(0, card.widget);
        card.widget->setVisible(true);
    }
    updatePageButtons();
}

void Browser::updatePageButtons()
{
    m_ui->btnLeft->setEnabled(m_pageIndex > 0);
    m_ui->btnRight->setEnabled(m_pageIndex < LastPage(m_results.size()));
    Q_EMIT pageIndexChanged(m_pageIndex);
}

void Browser::onResultSelected(const QString &uuid,
                               const QPointer<CommonDRELM::DataEntryDisplayWidget> &widget)
{
    for (const Card &card : qAsConst(m_cards))
        if (card.widget && card.widget != widget)
            card.widget->deselectWidget();
    if (widget)
        widget->selectWidget();
    m_selectedUuid = uuid;
    m_currentElement->setValue(uuid);
}

void Browser::on_btnRight_clicked()
{
    m_pageIndex = qMin(LastPage(m_results.size()), m_pageIndex + 1);
    showPage();
}

void Browser::on_btnLeft_clicked()
{
    m_pageIndex = qMax(0, m_pageIndex - 1);
    showPage();
}

CatalogBrowser::CatalogBrowser(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                               const Shared::Layout::Orientation &orientation,
                               const QString &typeKey, const QString &classification,
                               const QString &entryName, const QStringList &basicPropertyNames)
    : Browser(reader, orientation, typeKey, classification, entryName, basicPropertyNames)
    , m_actionNotification(std::make_shared<Utilities::NotificationWrapper>(
          typePath(Attributes::cCurrentAction), true, false))
{
    connect(m_actionNotification.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            [this](const QString &, const QVariant &newValue, const QVariant &) {
                Browser::setVisible(newValue.toString() == Attributes::cActionSearch);
            });
    m_actionNotification->setActive(true);
    Browser::setVisible(false);
}

CatalogBrowser::~CatalogBrowser()
{
    m_actionNotification.reset();
}

} // namespace Catalog
