/*
 * Shows the entries of one layout application as buttons and keeps them in step with its instance
 * list and its events. The constructor takes that list from the app config or waits for a
 * notification that brings it, and bindInstanceList() routes its added and removed signals to the
 * slots here. The slots keep no map of buttons: they find a button again by its object name, which
 * LayoutObjectName() derives from the entry identifier. A click posts a selection event through
 * the plugin controller; selection, enable and visibility events come back through
 * handleApplicationEvent(), which hands each to its own slot.
 */
#include "LayoutClientControl.h"

#include <Shared/Logging/Log.h>

#include <Utilities/AttributeLists.h>
#include <Utilities/Layout/LayoutClientGroupContainer.h>
#include <Utilities/Layout/LayoutClient_p.h>
#include <Utilities/Layout/LayoutPaths.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Utilities::Layout {

namespace {

using LayoutClientControlController = Utilities::ApplicationPlugins::ApplicationPluginController;

// On a button this property is the identifier without a tag. The list property below it collects
// the full identifications that share the button, such as main#1 and main#2, and the button lives
// until that list is empty.
const char *const LayoutClientControlEntryIdProperty = "entry_id";
const char *const LayoutClientControlEntryIdsProperty = "entry_ids";
const char *const LayoutClientControlOrderProperty = "order";
// Set only on buttons that can be closed by hand; eventFilter() recognises them by it.
const char *const LayoutClientControlCloseButtonProperty = "close_button_tag";

// The identifier of an entry identification: the text before the tag.
QString LayoutClientControlIdentifier(const QString &identification)
{
    // The id main#2 splits into main and 2 and yields main. An empty id has no parts, and value(0)
    // then gives an empty string where an index access would be out of range.
    return identification.split(QLatin1Char('#'), Qt::SkipEmptyParts).value(0);
}

// Looks at direct children only: buttons on tool box pages sit deeper in the widget tree, so
// callers pass each page separately. The result is in child order, which need not be the order on
// screen.
QList<QPushButton *> LayoutClientControlButtons(const QWidget *container)
{
    return container->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

namespace Ui {
// Builds the fixed part of the control: the list for ungrouped entries on top and the tool box for
// groups below. The pointers are valid after setupUi() and do not own anything, as the widget's
// object tree deletes the layouts and the tool box.
class LayoutClientControl
{
public:
    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("LayoutClientControl"));
        form->resize(151, 363);
        form->setWindowTitle(QCoreApplication::translate("LayoutClientControl", "Form"));
        layoutContent = new QVBoxLayout(form);
        layoutContent->setObjectName(QStringLiteral("layoutContent"));
        layoutContent->setContentsMargins(3, 3, 3, 3);
        // Created without a parent; addLayout() hands it to layoutContent, which also makes the
        // form the parent of widgets inserted here later. The direct-child searches for ungrouped
        // buttons depend on that.
        layoutEntries = new QVBoxLayout();
        layoutEntries->setObjectName(QStringLiteral("layoutEntries"));
        layoutEntries->setContentsMargins(3, 3, 3, 3);
        layoutContent->addLayout(layoutEntries);
        layoutToolBox = new QVBoxLayout();
        layoutToolBox->setObjectName(QStringLiteral("layoutToolBox"));
        layoutToolBox->setContentsMargins(3, 3, 3, 3);
        tbLayoutGroupElements = new QToolBox(form);
        tbLayoutGroupElements->setObjectName(QStringLiteral("tbLayoutGroupElements"));
        layoutToolBox->addWidget(tbLayoutGroupElements);
        layoutContent->addLayout(layoutToolBox);
        // Item 1 is the tool box layout. It takes the spare height, and the entry list above it
        // keeps to the height it needs.
        layoutContent->setStretch(1, 1);
        tbLayoutGroupElements->setCurrentIndex(-1);
    }

    QVBoxLayout *layoutContent = nullptr;
    QVBoxLayout *layoutEntries = nullptr;
    QVBoxLayout *layoutToolBox = nullptr;
    QToolBox *tbLayoutGroupElements = nullptr;
};
} // namespace Ui

LayoutClientControl::LayoutClientControl(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &applicationIdentification, QWidget *parent)
    : Utilities::ApplicationWidgets::ApplicationControlWidget(context, applicationIdentification,
                                                              parent)
    , m_ui(std::make_unique<Ui::LayoutClientControl>())
{
    const QString instancesPath =
        LayoutPath(*this, LayoutInstancesElements(getApplicationIdentification()));
    m_instancesWrapper =
        std::make_shared<Utilities::NotificationWrapper>(instancesPath, true, false);

    m_ui->setupUi(this);
    // Connected after setupUi(), which creates the tool box.
    connect(m_ui->tbLayoutGroupElements, &QToolBox::currentChanged, this,
            &LayoutClientControl::onToolBoxCurrentItemChanged);

    LayoutInstanceListPtr list;
    if (const auto appConfig = getAppConfig()) {
        if (const auto attribute =
                appConfig->getAttributesQueryInterface()->getAttribute(instancesPath))
            list = attribute->getValue<LayoutInstanceListPtr>(nullptr);
    }
    // A list that is already in the app config is bound straight away and the wrapper is not
    // activated. Otherwise the wrapper's handler binds the list as soon as a non-null one is
    // reported.
    if (list) {
        bindInstanceList(list);
        return;
    }
    m_instancesWrapper->connectUpdateHandler<LayoutInstanceListPtr>(
        [this](const LayoutInstanceListPtr &created) {
            if (created)
                bindInstanceList(created);
        });
    // Activated last, when the handler is in place to receive the list.
    m_instancesWrapper->setActive(true);
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the complete
// type to delete it.
LayoutClientControl::~LayoutClientControl() = default;

bool LayoutClientControl::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QPushButton *>(watched);
    if (!button || !event)
        return false;
    auto *closeButton =
        button->property(LayoutClientControlCloseButtonProperty).value<QToolButton *>();
    // Buttons without a close button have no such property, and its value is then a null pointer.
    if (!closeButton)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::Move:
    case QEvent::Resize:
        // Two pixels from the right edge and one above the middle: with a button of 120 by 30 and
        // a close button of 16 by 16 this is x = 120 - 16 - 2 = 102 and y = (30 - 16) / 2 - 1 = 6.
        closeButton->move(button->width() - closeButton->width() - 2,
                          (button->height() - closeButton->height()) / 2 - 1);
        break;
    default:
        break;
    }
    return false;
}

// Several tagged entries share one button, so a button is created only for the first of them, and
// later ones just add their identification to its list. Null entries are logged and dropped, and
// settings entries get no button.
void LayoutClientControl::onLayoutEntryInstanceAdded(
    const Shared::Layout::LayoutApplicationEntryConstPtr &entry)
{
    if (!entry) {
        MODULE_LOG().warning() << "LayoutClientControl::onNewEntryAdded() called with a nullptr "
                                  "entry";
        return;
    }
    if (entry->isSettingsEntry())
        return;
    const QString language = LayoutCurrentLanguage();
    const QString identifier = entry->getIdentification(true);
    const QString digest = LayoutObjectName(identifier);

    // This call also creates the group's page if there is none yet, so the container exists before
    // the button is looked up in it.
    QWidget *container = createEntryButtonDisplayInformation(entry).first;
    auto *button = container->findChild<QPushButton *>(digest, Qt::FindDirectChildrenOnly);
    if (!button) {
        addLayoutEntry(entry, language);
        button = container->findChild<QPushButton *>(digest, Qt::FindDirectChildrenOnly);
    }
    // The list decides how long the button stays: onLayoutEntryInstanceRemoved() takes
    // identifications out and drops the button after the last one.
    if (button) {
        QStringList identifications =
            button->property(LayoutClientControlEntryIdsProperty).toStringList();
        identifications << entry->getIdentification();
        button->setProperty(LayoutClientControlEntryIdsProperty, identifications);
    }

    // The selection may have been posted before this button existed. If the last selection event
    // carried exactly this identifier, it is applied again so that the new button shows as
    // checked.
    const auto controller = getApplicationPluginController();
    if (controller && controller->getLastEventByType(LayoutClientControlController::EntrySelected)
                              .data.toString() == identifier)
        onEntrySelected(identifier);
}

// Takes one identification off its button and removes the button with the last one. With main#1
// and main#2 on a button, removing main#1 leaves it in place, and removing main#2 then deletes it.
void LayoutClientControl::onLayoutEntryInstanceRemoved(const QString &entryId)
{
    if (entryId.isEmpty()) {
        MODULE_LOG().warning() << "LayoutClientControl::onLayoutEntryInstanceRemoved() called "
                                  "with an empty id";
        return;
    }
    const QString identifier = LayoutClientControlIdentifier(entryId);
    if (identifier.isEmpty())
        return;
    const QString digest = LayoutObjectName(identifier);

    // The ungrouped list first, then the group pages, each with its own layout.
    QPushButton *button = findChild<QPushButton *>(digest, Qt::FindDirectChildrenOnly);
    QBoxLayout *layout = m_ui->layoutEntries;
    // The loop ends at the first page that has the button, so layout is then the layout of that
    // page. It must match the button, because removeWidget() is called on it below.
    for (int index = 0; !button && index < m_ui->tbLayoutGroupElements->count(); ++index) {
        auto *page =
            qobject_cast<LayoutClientGroupContainer *>(m_ui->tbLayoutGroupElements->widget(index));
        if (!page)
            continue;
        button = page->findChild<QPushButton *>(digest, Qt::FindDirectChildrenOnly);
        layout = page->elementLayout();
    }
    if (!button)
        return;

    QStringList identifications =
        button->property(LayoutClientControlEntryIdsProperty).toStringList();
    identifications.removeAll(entryId);
    if (!identifications.isEmpty()) {
        button->setProperty(LayoutClientControlEntryIdsProperty, identifications);
        return;
    }

    // Reached only when the button is about to go. If the removed entry is the current one, the
    // selection moves to the configured default entry, or to an empty id if there is no default.
    if (const auto appConfig = getAppConfig()) {
        const auto query = appConfig->getAttributesQueryInterface();
        const auto current = query->getAttribute(
            LayoutPath(*this, LayoutCurrentEntryElements(getApplicationIdentification())));
        if (current && current->getValue<QString>(QString()) == entryId) {
            const auto fallback = query->getAttribute(
                LayoutPath(*this, LayoutDefaultEntryElements(getApplicationIdentification())));
            requestEntrySelection(fallback ? fallback->getValue<QString>(QString()) : QString());
        }
    }
    // Out of its container at once, so that an entry added before the deletion gets a new
    // button at the right place.
    layout->removeWidget(button);
    button->hide();
    // Without a parent the button is no longer found by findChild() or counted by
    // findWidgetIndexToInsert(), although it still exists until the event loop deletes it.
    button->setParent(nullptr);
    // Deleted later because the removal can start in the clicked() handler of the close button,
    // which is a child of this button and must outlive its own signal.
    button->deleteLater();
}

// Checks the button of the selected entry, both in the ungrouped list and on the pages. The tag is
// cut off first, so selecting main#2 checks the button of main. An empty id leaves the checked
// states alone.
void LayoutClientControl::onEntrySelected(const QString &entryId)
{
    if (entryId.isEmpty())
        return;
    const QString digest = LayoutObjectName(LayoutClientControlIdentifier(entryId));
    QList<QPushButton *> buttons = LayoutClientControlButtons(this);
    for (int index = 0; index < m_ui->tbLayoutGroupElements->count(); ++index)
        buttons << LayoutClientControlButtons(m_ui->tbLayoutGroupElements->widget(index));
    // setChecked() does not emit clicked(), so following a selection event does not post another
    // one.
    for (QPushButton *button : buttons)
        button->setChecked(button->objectName() == digest);
}

// Reacts only to changes of scope 3 that name no tag, since one button stands for all tags of its
// identifier. The id main switches the button of main, main#2 changes nothing here, and an empty
// id switches every button in the ungrouped list.
void LayoutClientControl::onEntryEnableStateChanged(
    const LayoutClientControlController::ApplicationEvent &event)
{
    const auto change =
        event.data.value<LayoutClientControlController::ApplicationEnableDisableEvent>();
    if (change.scope != 3)
        return;
    const QStringList parts = change.identification.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    if (!parts.value(1).isEmpty())
        return;
    const QString identifier = parts.value(0);
    const QString digest = LayoutObjectName(identifier);
    const bool enabled = event.type == LayoutClientControlController::EntryEnabled;
    for (QPushButton *button : LayoutClientControlButtons(this)) {
        if (identifier.isEmpty() || button->objectName() == digest)
            button->setEnabled(enabled);
    }
}

void LayoutClientControl::onEntryHideShowStateChanged(
    const LayoutClientControlController::ApplicationEvent &event)
{
    const auto change = event.data.value<LayoutClientControlController::ApplicationHideShowEvent>();
    const bool visible = event.type == LayoutClientControlController::EntryShown;
    // Matched exactly as a one-column item model matches its texts.
    QStandardItemModel model;
    const int buttonRole = Qt::UserRole + 1;
    // Each button becomes one item with its identifier as the text and the button pointer under a
    // role of its own, so findItems() can apply the event's pattern and match flags and lead back
    // to the button. The model owns the items and deletes them on return; the buttons are not
    // touched by that.
    for (QPushButton *button : LayoutClientControlButtons(this)) {
        auto *item =
            new QStandardItem(button->property(LayoutClientControlEntryIdProperty).toString());
        item->setData(QVariant::fromValue(button), buttonRole);
        model.appendRow(item);
    }
    const auto matches = model.findItems(change.pattern, Qt::MatchFlags(change.matchFlags));
    for (const QStandardItem *item : matches)
        item->data(buttonRole).value<QPushButton *>()->setVisible(visible);
}

// Opening a page selects the entry that is checked on it, so the selection follows the visible
// group. A page with no checked button posts nothing, and an index of -1 has no page at all.
void LayoutClientControl::onToolBoxCurrentItemChanged(int index)
{
    const QWidget *page = m_ui->tbLayoutGroupElements->widget(index);
    if (!page)
        return;
    for (const QPushButton *button : LayoutClientControlButtons(page)) {
        if (button->isChecked())
            requestEntrySelection(button->property(LayoutClientControlEntryIdProperty).toString());
    }
}

// Only posts the event; the buttons are updated when it arrives in handleApplicationEvent().
// Without a controller the request is dropped.
void LayoutClientControl::requestEntrySelection(const QString &entryId)
{
    if (const auto controller = getApplicationPluginController())
        controller->postApplicationEvent({LayoutClientControlController::EntrySelected, entryId});
}

void LayoutClientControl::handleApplicationEvent(
    const LayoutClientControlController::ApplicationEvent &event)
{
    switch (event.type) {
    case LayoutClientControlController::EntrySelected:
        onEntrySelected(event.data.toString());
        break;
    case LayoutClientControlController::EntryDisabled:
    case LayoutClientControlController::EntryEnabled:
        onEntryEnableStateChanged(event);
        break;
    case LayoutClientControlController::EntryHidden:
    case LayoutClientControlController::EntryShown:
        onEntryHideShowStateChanged(event);
        break;
    default:
        break;
    }
}

// Reads the entries again from the app config and sets the button and page texts in the current
// language. Entries that share an identifier set the same button in turn. Without an app config
// the texts stay as they are.
void LayoutClientControl::retranslateUi()
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    const QString language = LayoutCurrentLanguage();
    const QString instancesPath =
        LayoutPath(*this, LayoutInstancesElements(getApplicationIdentification()));
    // The placeholder stands for the identification, so that one pattern yields the path of each
    // instance.
    const QString pattern =
        appConfig->getPathFromPathElements({instancesPath, QStringLiteral("%1")});
    QStringList identifications;
    Utilities::GetElementsFromAttributeList(instancesPath, identifications);
    const auto query = appConfig->getAttributesQueryInterface();
    for (const QString &identification : qAsConst(identifications)) {
        const auto attribute = query->getAttribute(pattern.arg(identification));
        const auto entry =
            attribute ? attribute->getValue<Shared::Layout::LayoutApplicationEntryConstPtr>(nullptr)
                      : nullptr;
        if (!entry || entry->isSettingsEntry())
            continue;
        const QString digest = LayoutObjectName(entry->getIdentification(true));
        const QString name = entry->getNameTranslation(language);
        if (auto *button = findChild<QPushButton *>(digest, Qt::FindDirectChildrenOnly))
            button->setText(name);
        // The page is found by its object name, which is the group name. The group title is set
        // from each entry of the group, and the search stops there because a group has one page.
        for (int index = 0; index < m_ui->tbLayoutGroupElements->count(); ++index) {
            QWidget *page = m_ui->tbLayoutGroupElements->widget(index);
            if (page->objectName() != entry->getGroup())
                continue;
            m_ui->tbLayoutGroupElements->setItemText(index,
                                                     entry->getGroupNameTranslation(language));
            if (auto *button = page->findChild<QPushButton *>(digest, Qt::FindDirectChildrenOnly))
                button->setText(name);
            break;
        }
    }
}

// The list must not be null; both callers check it. The former list is disconnected first, as its
// signals would otherwise go on adding and removing buttons here.
void LayoutClientControl::bindInstanceList(const LayoutInstanceListPtr &list)
{
    if (m_instanceList)
        disconnect(m_instanceList.get(), nullptr, this, nullptr);
    m_instanceList = list;
    connect(m_instanceList.get(), &LayoutInstanceList::newEntryAdded, this,
            &LayoutClientControl::onLayoutEntryInstanceAdded);
    connect(m_instanceList.get(), &LayoutInstanceList::existingEntryRemoved, this,
            &LayoutClientControl::onLayoutEntryInstanceRemoved);
}

// Creates the button for an identifier, with an optional close button, and puts it in its sorted
// place. The caller makes sure that the container has no button for that identifier yet.
void LayoutClientControl::addLayoutEntry(
    const Shared::Layout::LayoutApplicationEntryConstPtr &entry, const QString &language)
{
    if (!entry || entry->isSettingsEntry())
        return;
    const QString identifier = entry->getIdentification(true);

    // Has no parent until insertWidget() gives it one, so findWidgetIndexToInsert() does not count
    // the new button among the existing ones.
    auto *button = new QPushButton();
    button->setFlat(true);
    // Auto-exclusive works among buttons with the same parent, so the ungrouped list and each page
    // keep a checked button of their own. onToolBoxCurrentItemChanged() relies on that when a page
    // is opened.
    button->setAutoExclusive(true);
    button->setCheckable(true);
    button->setObjectName(LayoutObjectName(identifier));
    button->setIcon(entry->getIcon());
    button->setIconSize(QSize(24, 24));
    button->setProperty("subStyle", QStringLiteral("flatStyle"));
    button->setProperty(LayoutClientControlOrderProperty, entry->getOrder());
    button->setProperty(LayoutClientControlEntryIdProperty, identifier);
    QFont font;
    font.setWeight(75);
    button->setFont(font);
    button->setText(entry->getNameTranslation(language));

    if (entry->allowManualClose()) {
        auto *closeButton = new QToolButton(button);
        closeButton->setAutoRaise(true);
        closeButton->setIcon(QIcon(QStringLiteral(":/Common/Resources/cross.png")));
        closeButton->setIconSize(QSize(12, 12));
        closeButton->setProperty("subStyle", QStringLiteral("noStyle"));
        // A first position only; the button gets its real size from the layout, and eventFilter()
        // then moves the close button along.
        closeButton->move(button->width() - closeButton->width() - 2,
                          (button->height() - closeButton->height()) / 2);
        // The button stands for the identifier: every tag of it goes.
        connect(closeButton, &QToolButton::clicked, this, [this, identifier] {
            if (!m_instanceList)
                return;
            for (const auto &instance : m_instanceList->entries()) {
                if (instance->getIdentification(true) == identifier)
                    m_instanceList->removeLayoutEntry(instance->getIdentification());
            }
        });
        button->setProperty(LayoutClientControlCloseButtonProperty,
                            QVariant::fromValue(closeButton));
        button->installEventFilter(this);
    }

    const auto [container, layout] = createEntryButtonDisplayInformation(entry);
    // The last item is the stretch that the previous call appended. It is taken off, deleted
    // because takeAt() passes ownership to the caller, and added anew after the insertion, so the
    // buttons stay together at the top.
    if (layout->count() > 1)
        delete layout->takeAt(layout->count() - 1);
    layout->insertWidget(findWidgetIndexToInsert(container, entry->getOrder(), identifier), button,
                         1);
    if (layout->count() >= 1)
        layout->addStretch(1);
    // A click posts the identifier without a tag. A LayoutClientController can turn it into the
    // tagged entry that was selected last.
    connect(button, &QPushButton::clicked, this,
            [this, identifier] { requestEntrySelection(identifier); });
}

// Returns the parent widget for the entry's button together with the layout to insert it into. An
// entry without a group goes into the control's own list; otherwise the group's page is used, and
// created on first need. The entry must not be null.
QPair<QWidget *, QBoxLayout *> LayoutClientControl::createEntryButtonDisplayInformation(
    const Shared::Layout::LayoutApplicationEntryConstPtr &entry)
{
    const QString group = entry->getGroup();
    if (group.isEmpty())
        return {this, m_ui->layoutEntries};

    QToolBox *toolBox = m_ui->tbLayoutGroupElements;
    LayoutClientGroupContainer *page = nullptr;
    for (int index = 0; !page && index < toolBox->count(); ++index) {
        if (toolBox->widget(index)->objectName() == group)
            page = qobject_cast<LayoutClientGroupContainer *>(toolBox->widget(index));
    }
    if (!page) {
        page = new LayoutClientGroupContainer(toolBox);
        // The group name as object name is the key by which later calls and retranslateUi() find
        // this page.
        page->setObjectName(group);
        page->setProperty(LayoutClientControlEntryIdProperty, entry->getIdentification(true));
        toolBox->addItem(page, entry->getGroupIcon(),
                         entry->getGroupNameTranslation(LayoutCurrentLanguage()));
    }
    // QToolBox wraps each page in a scroll area. The policy makes the size hint of that area
    // follow its buttons, and it is set on every call so that new pages are covered too.
    for (QScrollArea *area : toolBox->findChildren<QScrollArea *>())
        area->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    return {page, page->elementLayout()};
}

// Gives the position for a button sorted by order and then by identifier. With existing buttons
// (10, a), (10, c) and (20, b), a new (10, b) gets index 1, because b comes before c, and a new
// (30, a) gets 3, the end.
int LayoutClientControl::findWidgetIndexToInsert(QWidget *container, const int &order,
                                                 const QString &identifier) const
{
    QList<QPushButton *> buttons = LayoutClientControlButtons(container);
    const auto orderOf = [](const QPushButton *button) {
        return button->property(LayoutClientControlOrderProperty).toInt();
    };
    const auto identifierOf = [](const QPushButton *button) {
        return button->property(LayoutClientControlEntryIdProperty).toString();
    };
    // The children come in the order they were added, not as shown, so they are sorted by the same
    // keys before an index is taken.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [&](const QPushButton *left, const QPushButton *right) {
                         if (orderOf(left) != orderOf(right))
                             return orderOf(left) < orderOf(right);
                         return identifierOf(left) < identifierOf(right);
                     });
    for (int index = 0; index < buttons.size(); ++index) {
        const int buttonOrder = orderOf(buttons.at(index));
        if (buttonOrder > order ||
            (buttonOrder == order && identifier < identifierOf(buttons.at(index))))
            return index;
    }
    return buttons.size();
}

} // namespace Utilities::Layout
