/*
 * Shows a row of buttons, one for each full identification, so entries that differ only in their
 * tag get separate buttons. Entries are added and removed from outside through addLayoutEntry()
 * and removeLayoutEntry(). Each button carries its identification and order as properties, and
 * these serve as the only record of what is in the row. A click posts a selection event to the
 * controller, and the events it sends out set the checked and enabled states.
 */
#include "LayoutClientNavigationWidget.h"

#include "ui_LayoutClientNavigationWidget.h"

#include <Utilities/Layout/LayoutClient_p.h>
#include <Utilities/Layout/LayoutPaths.h>
#include <Utilities/TabOrder.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

namespace Utilities::Layout {

namespace {

using LayoutClientNavigationEvent =
    Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEvent;
using LayoutClientNavigationEnableDisable =
    Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEnableDisableEvent;

const char *const LayoutClientNavigationEntryIdProperty = "entry_id";
const char *const LayoutClientNavigationOrderProperty = "order";

// A tagged entry shows the name of its tag, since the plain entry name would be the same on all
// buttons of one identifier.
QString LayoutClientNavigationText(const Shared::Layout::LayoutApplicationEntry &entry)
{
    const QString language = LayoutCurrentLanguage();
    if (!entry.getTag().isEmpty())
        return QStringLiteral("%1").arg(entry.getTagNameTranslation(language));
    return entry.getNameTranslation(language);
}

} // namespace

LayoutClientNavigationWidget::LayoutClientNavigationWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Utilities::ApplicationPlugins::ApplicationPluginControllerPtr &controller,
    const QString &applicationIdentification, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , Utilities::GuiContextVisitor(context)
    , m_ui(std::make_unique<Ui::LayoutClientNavigationWidget>())
    , m_controller(controller)
    , m_applicationIdentification(applicationIdentification)
{
    m_ui->setupUi(this);

    // The controller may be null. The row then still shows its buttons, but it neither follows
    // events nor posts any.
    if (m_controller) {
        connect(m_controller.get(),
                &Utilities::ApplicationPlugins::ApplicationPluginController::applicationEvent, this,
                &LayoutClientNavigationWidget::handleApplicationEvent);
    }
}

// The layouts and the spacer belong to the widget's layout tree.
LayoutClientNavigationWidget::~LayoutClientNavigationWidget() = default;

// Adds a checkable button at its sorted place and returns false only for a null entry. It does not
// look for an existing button with the same identification.
bool LayoutClientNavigationWidget::addLayoutEntry(
    const std::shared_ptr<const Shared::Layout::LayoutApplicationEntry> &entry)
{
    if (!entry)
        return false;
    const QString identification = entry->getIdentification();
    const int order = entry->getOrder();
    // Must be worked out before the button is created: the button has this widget as its parent
    // from the start and would be counted as one of the existing ones.
    const int index = findWidgetIndexToInsert(order, identification);

    auto *button = new QPushButton(this);
    button->setObjectName(LayoutObjectName(identification));
    button->setProperty(LayoutClientNavigationEntryIdProperty, identification);
    button->setProperty(LayoutClientNavigationOrderProperty, order);
    button->setProperty("tag_id", entry->getTag());
    button->setProperty("subStyle", QStringLiteral("flatStyle"));
    button->setFlat(true);
    button->setCheckable(true);
    button->setIcon(entry->getTag().isEmpty() ? entry->getIcon() : entry->getTagIcon());
    button->setIconSize(QSize(24, 24));
    button->setText(LayoutClientNavigationText(*entry));
    QFont font;
    font.setWeight(75);
    button->setFont(font);
    button->setMinimumWidth(110);
    // The entry may have been selected before its button was there, so the state is taken from the
    // last selection event. The whole identification has to match, tag included.
    if (m_controller) {
        const QVariant current =
            m_controller
                ->getLastEventByType(
                    Utilities::ApplicationPlugins::ApplicationPluginController::EntrySelected)
                .data;
        button->setChecked(current.toString() == identification);
    }

    m_ui->horizontalLayoutButtons->insertWidget(index, button, 0);
    // Tab follows the row as it is shown, not the order the buttons came in.
    Utilities::ChainTabStopsInLayoutOrder(this);
    connect(button, &QPushButton::clicked, this,
            [this, identification] { requestEntrySelection(identification); });
    return true;
}

// Removes the first button with exactly this identification, tag included, and returns false if
// there is none.
bool LayoutClientNavigationWidget::removeLayoutEntry(const QString &identification)
{
    const auto buttons = findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (QPushButton *button : buttons) {
        if (button->property(LayoutClientNavigationEntryIdProperty).toString() == identification) {
            button->hide();
            // Leaves the deletion to the event loop, so a call made from one of the button's own
            // signals does not destroy it while the signal is being handled.
            button->deleteLater();
            return true;
        }
    }
    return false;
}

QStringList LayoutClientNavigationWidget::getEntryIdentifications()
{
    QStringList identifications;
    const auto buttons = findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (const QPushButton *button : buttons) {
        const QString identification =
            button->property(LayoutClientNavigationEntryIdProperty).toString();
        // Direct child buttons that do not stand for an entry lack the property and are left out.
        if (!identification.isEmpty())
            identifications << identification;
    }
    return identifications;
}

// Gives the position for a button sorted by order and then by identification. With (1, a#1), (1,
// a#3) and (2, b) in the row, a new (1, a#2) gets index 1 and a new (3, c) gets 3, the end.
int LayoutClientNavigationWidget::findWidgetIndexToInsert(const int &order,
                                                          const QString &identification) const
{
    auto buttons = findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    const auto orderOf = [](const QPushButton *button) {
        return button->property(LayoutClientNavigationOrderProperty).toInt();
    };
    const auto identificationOf = [](const QPushButton *button) {
        return button->property(LayoutClientNavigationEntryIdProperty).toString();
    };
    // Sorted first because findChildren() returns the buttons in child order, which need not be
    // the order of the row.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [&](const QPushButton *left, const QPushButton *right) {
                         if (orderOf(left) != orderOf(right))
                             return orderOf(left) < orderOf(right);
                         return identificationOf(left) < identificationOf(right);
                     });
    for (int index = 0; index < buttons.size(); ++index) {
        const int buttonOrder = orderOf(buttons.at(index));
        if (buttonOrder > order ||
            (buttonOrder == order && identification < identificationOf(buttons.at(index))))
            return index;
    }
    return buttons.size();
}

// Sets the button texts again in the current language. The base class gets it as a callback in the
// constructor. A button whose entry can no longer be read from the app config keeps its old text.
void LayoutClientNavigationWidget::retranslateUi()
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    const QString language = LayoutCurrentLanguage();
    // The placeholder takes the place of the identification and is filled in for each button in
    // the loop.
    const QString pattern = LayoutPath(
        *this, LayoutInstancesElements(m_applicationIdentification, {QStringLiteral("%1")}));
    const auto query = appConfig->getAttributesQueryInterface();
    for (const QString &identification : getEntryIdentifications()) {
        const auto attribute = query->getAttribute(pattern.arg(identification));
        if (!attribute)
            continue;
        const auto entry =
            attribute->getValue<std::shared_ptr<const Shared::Layout::LayoutApplicationEntry>>(
                nullptr);
        if (!entry)
            continue;
        auto *button =
            findChild<QPushButton *>(LayoutObjectName(identification), Qt::FindDirectChildrenOnly);
        if (button)
            button->setText(LayoutClientNavigationText(*entry));
    }
}

// Compares the full identification, so main#2 does not check the button of main#1. An empty id
// changes nothing.
void LayoutClientNavigationWidget::onEntrySelected(const QString &strLayout)
{
    if (strLayout.isEmpty())
        return;
    const QString digest = LayoutObjectName(strLayout);
    const auto buttons = findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    // These buttons are not auto-exclusive, so the loop has to uncheck the others itself. It also
    // sets the right state again after a click on the checked button, which toggles it off.
    for (QPushButton *button : buttons)
        button->setChecked(button->objectName() == digest);
}

// Turns the scope of the change into a test on the identification and applies it to all buttons.
// Scopes other than 1, 2 and 3 are ignored.
void LayoutClientNavigationWidget::onEntryEnableStateChanged(
    const LayoutClientNavigationEvent &event)
{
    const bool enabled =
        event.type == Utilities::ApplicationPlugins::ApplicationPluginController::EntryEnabled;
    const auto change = event.data.value<LayoutClientNavigationEnableDisable>();
    std::function<bool(const QString &)> matches;
    switch (change.scope) {
    case 1:
        // Holding the change by reference works here because it lives until the end of the method.
        matches = [&change](const QString &id) { return id == change.identification; };
        break;
    case 2:
    case 3: {
        const QString identifier =
            change.identification.split(QLatin1Char('#'), Qt::SkipEmptyParts).value(0);
        // Compares by prefix, so main reaches both main#1 and main#2, and an empty identifier
        // reaches every button. The identifier is copied because the local variable ends with this
        // case, before the test is used.
        matches = [identifier](const QString &id) { return id.startsWith(identifier); };
        break;
    }
    default:
        return;
    }
    const auto buttons = findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (QPushButton *button : buttons) {
        if (matches(button->property(LayoutClientNavigationEntryIdProperty).toString()))
            button->setEnabled(enabled);
    }
}

// Handles selection and enable events only; the other types leave the row as it is.
void LayoutClientNavigationWidget::handleApplicationEvent(const LayoutClientNavigationEvent &e)
{
    switch (e.type) {
    case Utilities::ApplicationPlugins::ApplicationPluginController::EntrySelected:
        onEntrySelected(e.data.toString());
        break;
    case Utilities::ApplicationPlugins::ApplicationPluginController::EntryDisabled:
    case Utilities::ApplicationPlugins::ApplicationPluginController::EntryEnabled:
        onEntryEnableStateChanged(e);
        break;
    default:
        break;
    }
}

// Posts the request without touching the buttons; onEntrySelected() updates them when the event
// arrives.
void LayoutClientNavigationWidget::requestEntrySelection(const QString &entryId)
{
    if (m_controller) {
        m_controller->postApplicationEvent(
            {Utilities::ApplicationPlugins::ApplicationPluginController::EntrySelected,
             QVariant(entryId)});
    }
}

} // namespace Utilities::Layout
