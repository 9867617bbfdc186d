#include "Browser.h"

#include <Catalog/CatalogAttributes.h>
#include <Catalog/EntryFromValue.h>

#include <CommonDRELM/DataEntryDisplayWidget.h>
#include <CommonDRELM/DataEntryPropertyQueryWidget.h>
#include <CommonDRELM/DataEntryRegisterFactory.h>

#include <Utilities/AttributeWrapper.h>
#include <Utilities/DataEntryMonitor.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Catalog {

namespace {

const char *const cBrowserPageIndexProperty = "widget_page_index";

QString BrowserText(const char *text)
{
    return QCoreApplication::translate("Catalog::Browser", text);
}

QString BrowserFormText(const char *text)
{
    return QCoreApplication::translate("Browser", text);
}

QPushButton *BrowserPageButton(QWidget *parent, const char *name, const QString &icon)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(24, 24);
    button->setIcon(QIcon(icon));
    button->setFlat(true);
    return button;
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
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Browser"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    auto *selection = new QHBoxLayout();
    selection->setObjectName(QStringLiteral("horizontalLayoutSelection"));
    m_lblCaption = new QLabel(this);
    m_lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont bold = m_lblCaption->font();
    bold.setBold(true);
    m_lblCaption->setFont(bold);
    m_lblCaption->setWordWrap(true);
    selection->addWidget(m_lblCaption);
    m_toolButtonSearch = new QToolButton(this);
    m_toolButtonSearch->setObjectName(QStringLiteral("toolButtonSearch"));
    m_toolButtonSearch->setIcon(QIcon(QStringLiteral(":/Pellwick/Resources/question.png")));
    m_toolButtonSearch->setIconSize(QSize(24, 24));
    m_toolButtonSearch->setFixedHeight(32);
    m_toolButtonSearch->setPopupMode(QToolButton::MenuButtonPopup);
    m_toolButtonSearch->setAutoRaise(true);
    selection->addWidget(m_toolButtonSearch);
    verticalLayout->addLayout(selection);

    m_swSearchWidgets = new QStackedWidget(this);
    m_swSearchWidgets->setObjectName(QStringLiteral("swSearchWidgets"));
    auto *pageDefault = new QWidget();
    pageDefault->setObjectName(QStringLiteral("pageDefault"));
    auto *defaultLayout = new QGridLayout(pageDefault);
    defaultLayout->setObjectName(QStringLiteral("gridLayoutDefaultPage"));
    defaultLayout->setContentsMargins(0, 0, 0, 0);
    m_lblSelectProperty = new QLabel(pageDefault);
    m_lblSelectProperty->setObjectName(QStringLiteral("lblSelectProperty"));
    defaultLayout->addWidget(m_lblSelectProperty, 0, 0);
    m_swSearchWidgets->addWidget(pageDefault);
    verticalLayout->addWidget(m_swSearchWidgets);

    auto *navigation = new QHBoxLayout();
    navigation->setObjectName(QStringLiteral("horizontalLayoutResultsNavigation"));
    m_btnLeft =
        BrowserPageButton(this, "btnLeft", QStringLiteral(":/Pellwick/Resources/previous.png"));
    m_btnRight =
        BrowserPageButton(this, "btnRight", QStringLiteral(":/Pellwick/Resources/next.png"));
    m_labelResultsCaption = new QLabel(this);
    m_labelResultsCaption->setObjectName(QStringLiteral("labelResultsCaption"));
    m_labelResultsCaption->setFont(bold);
    navigation->addWidget(m_btnLeft);
    navigation->addWidget(m_btnRight);
    navigation->addWidget(m_labelResultsCaption);
    verticalLayout->addLayout(navigation);

    auto *results = new QWidget(this);
    results->setObjectName(QStringLiteral("widgetResults"));
    m_verticalLayoutResultsContainer = new QVBoxLayout(results);
    m_verticalLayoutResultsContainer->setObjectName(
        QStringLiteral("verticalLayoutResultsContainer"));
    m_verticalLayoutResultsContainer->setSpacing(6);
    m_verticalLayoutResultsContainer->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(results);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    verticalLayout->setStretch(verticalLayout->count() - 1, 1);

    retranslateForm();
    connect(m_btnLeft, &QPushButton::clicked, this, &Browser::on_btnLeft_clicked);
    connect(m_btnRight, &QPushButton::clicked, this, &Browser::on_btnRight_clicked);
}

void Browser::retranslateForm()
{
    m_lblCaption->setText(BrowserFormText("No property selected!"));
    m_toolButtonSearch->setText(QString());
    m_toolButtonSearch->setProperty("subStyle", BrowserFormText("flat24IconStyle"));
    m_lblSelectProperty->setText(BrowserFormText("Please select a property ..."));
    for (auto *button : {m_btnLeft, m_btnRight}) {
        button->setText(QString());
        button->setProperty("subStyle", BrowserFormText("flat16IconStyle"));
    }
    m_labelResultsCaption->setText(BrowserFormText("No Results"));
}

QString Browser::findResultsText(const QAction *action) const
{
    return BrowserText("Find results by %1").arg(m_actionProperties.value(action).getDescription());
}

void Browser::retranslateUi()
{
    if (const QMenu *menu = m_toolButtonSearch->menu())
        for (QAction *action : menu->actions())
            action->setText(findResultsText(action));
    retranslateForm();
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
        const int page = m_swSearchWidgets->addWidget(queryWidget);
        connect(
            queryWidget, &CommonDRELM::DataEntryPropertyQueryWidget::queryExecuted, this,
            [this, path](const QVariant &, const QStringList &uuids) { showResults(path, uuids); });
        connect(action, &QAction::triggered, m_swSearchWidgets, [this, action, page, queryWidget] {
            onActionTriggered(action);
            m_swSearchWidgets->setCurrentIndex(page);
            queryWidget->publish();
        });
    }
    setSearchMenu(menu);
}

void Browser::setSearchMenu(QMenu *menu)
{
    connect(menu, &QMenu::triggered, this, &Browser::onActionTriggered);
    m_toolButtonSearch->setEnabled(!menu->actions().isEmpty());
    if (QMenu *previous = m_toolButtonSearch->menu()) {
        m_toolButtonSearch->setMenu(nullptr);
        previous->deleteLater();
    }
    m_toolButtonSearch->setMenu(menu);
    if (!menu->actions().isEmpty())
        menu->actions().constFirst()->trigger();
}

void Browser::onActionTriggered(QAction *action)
{
    clearResults();
    if (!action) {
        m_lblCaption->setText(m_lblSelectProperty->text());
        return;
    }
    m_lblCaption->setText(action->text());
    m_toolButtonSearch->setToolTip(action->text());
    m_toolButtonSearch->setText(m_actionProperties.value(action).getDescription());
    m_toolButtonSearch->setIcon(action->icon());
    m_toolButtonSearch->setToolButtonStyle(action->icon().isNull() ? Qt::ToolButtonTextOnly
                                                                   : Qt::ToolButtonIconOnly);
    disconnect(m_searchClick);
    m_searchClick = connect(m_toolButtonSearch, &QToolButton::clicked, action, &QAction::trigger);
}

void Browser::clearResults()
{
    m_pageIndex = 0;
    m_btnLeft->setEnabled(false);
    m_btnRight->setEnabled(false);
    for (auto *widget : findChildren<CommonDRELM::DataEntryDisplayWidget *>()) {
        widget->setParent(nullptr);
        widget->deleteLater();
    }
}

void Browser::showResults(const QStringList &propertyPath, const QStringList &uuids)
{
    const auto entry = m_entryMonitor->getEntry();
    if (!isVisible() || !entry)
        return;
    clearResults();
    m_labelResultsCaption->setText(ResultsCaption(0, uuids.size()));

    const auto factory = CommonDRELM::DataEntryRegisterFactorySingleton::getInstance();
    int n = 0;
    for (const QString &uuid : uuids) {
        if (!m_entryMonitor->getElement(uuid))
            continue;
        QVariant value;
        if (!entry->getManipulationInterface()->readDataElementValueByUuid(uuid, value))
            continue;
        const auto data = EntryFromValue<CommonDRELM::DataEntryConstPtr>(value);
        if (!data)
            continue;
        CommonDRELM::DataEntryDisplayWidget *widget = nullptr;
        if (const auto entryRegister = factory->createRegister(data)) {
            widget = entryRegister->createEntryDisplayWidget(getContext(), uuid, this);
        } else {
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
            continue;
        widget->setStylesheets(cBrowserNormalStyle, cBrowserHoverStyle, cBrowserSelectedStyle);
        const QPointer<CommonDRELM::DataEntryDisplayWidget> guarded(widget);
        connect(
            widget, &CommonDRELM::DataEntryDisplayWidget::widgetSelected, widget,
            [this, uuid, guarded] { onResultSelected(uuid, guarded); }, Qt::DirectConnection);
        widget->setProperty(cBrowserPageIndexProperty, n / cResultsPerPage);
        widget->setVisible(n / cResultsPerPage == m_pageIndex);
        m_verticalLayoutResultsContainer->insertWidget(0, widget);
        ++n;
    }
    m_btnLeft->setEnabled(m_pageIndex != 0);
    m_btnRight->setEnabled(m_pageIndex < LastPage(uuids.size()));
    Q_EMIT pageIndexChanged(m_pageIndex);
}

void Browser::onResultSelected(const QString &uuid,
                               const QPointer<CommonDRELM::DataEntryDisplayWidget> &widget)
{
    for (auto *other : findChildren<CommonDRELM::DataEntryDisplayWidget *>())
        if (other != widget)
            other->deselectWidget();
    if (widget)
        widget->selectWidget();
    m_currentElement->setValue(uuid);
}

void Browser::on_btnRight_clicked()
{
    const int count = findChildren<CommonDRELM::DataEntryDisplayWidget *>().size();
    m_pageIndex = qMin(LastPage(count), m_pageIndex + 1);
    m_btnLeft->setEnabled(m_pageIndex != 0);
    m_btnRight->setEnabled(m_pageIndex < LastPage(count));
    showPage();
}

void Browser::on_btnLeft_clicked()
{
    const int count = findChildren<CommonDRELM::DataEntryDisplayWidget *>().size();
    m_pageIndex = qMax(0, m_pageIndex - 1);
    m_btnLeft->setEnabled(m_pageIndex > 0);
    m_btnRight->setEnabled(m_pageIndex < LastPage(count));
    showPage();
}

void Browser::showPage()
{
    const auto widgets = findChildren<CommonDRELM::DataEntryDisplayWidget *>();
    m_labelResultsCaption->setText(widgets.isEmpty() ? BrowserText("No Results")
                                                     : ResultsCaption(m_pageIndex, widgets.size()));
    for (auto *widget : widgets)
        widget->hide();
    for (auto *widget : widgets)
        if (widget->property(cBrowserPageIndexProperty).toInt() == m_pageIndex)
            widget->show();
    Q_EMIT pageIndexChanged(m_pageIndex);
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
