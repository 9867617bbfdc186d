/*
 * Shows one application's icon button together with a column of mirrors of the buttons found in a
 * watched widget. initialize() builds the icon button, installs the event filter and makes the
 * first mirrors; the filter and refresh() add mirrors for buttons that join later. A click travels
 * from the mirror to the clicked signal of the mirrored button, while refresh() brings checked
 * states and texts back the other way. Mirror and original are paired by entry_id, which is also
 * the mirror's object name.
 */
#include "CollapsedApplicationEntriesContainer.h"

#include "ui_CollapsedApplicationEntriesContainer.h"

#include "FindWidgetIndexToInsert.h"
#include "Widgets/ApplicationIconButton.h"
#include "Widgets/EntryIconButton.h"

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <QAbstractButton>
#include <QChildEvent>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTimer>
#include <QVBoxLayout>

namespace Widgets {
namespace {

// SHA-512 gives 64 bytes, so the name is 128 hex digits whatever characters the identification
// holds. NavigationWidget names the surrounding container with the same hash but searches by type
// as well, so this button is not found in its place.
QString CollapsedApplicationEntriesContainerWidgetName(const QString &identification)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(identification.toUtf8(), QCryptographicHash::Sha512).toHex());
}

QString CollapsedApplicationEntriesContainerEntryId(const QObject *button)
{
    return button->property("entry_id").toString();
}

} // namespace

CollapsedApplicationEntriesContainer::CollapsedApplicationEntriesContainer(QWidget *parent)
    : TranslatableWidget(parent, [this] { retranslate(); })
    , m_ui(std::make_unique<Ui::CollapsedApplicationEntriesContainer>())
{
    m_ui->setupUi(this);
    m_ui->wEntryButtons->hide();
}

CollapsedApplicationEntriesContainer::~CollapsedApplicationEntriesContainer() = default;

void CollapsedApplicationEntriesContainer::setApplication(
    const Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr &application)
{
    if (!application || m_applicationButton)
        return;
    // Kept for later additions: addEntryButton(), the event filter and refresh() make mirrors only
    // while an application is set. A container filled through initialize() alone gets no further
    // mirrors after the first ones.
    m_application = application;
    initialize(application->getApplicationOrder(), application->getApplicationIdentification(),
               application->getApplicationName(), application->getApplicationIcon(),
               application->getWidgetByType(Utilities::Control).data());
}

void CollapsedApplicationEntriesContainer::initialize(int order, const QString &identification,
                                                      const QString &name, const QIcon &icon,
                                                      QWidget *watchedWidget)
{
    if (m_applicationButton || !watchedWidget)
        return;

    m_applicationButton =
        new ApplicationIconButton(CollapsedApplicationEntriesContainerWidgetName(identification),
                                  order, identification, icon, name, this);
    m_ui->verticalLayoutComplete->insertWidget(0, m_applicationButton);
    connect(m_applicationButton, &QAbstractButton::toggled, this,
            &CollapsedApplicationEntriesContainer::onApplicationButtonToggled);
    connect(m_applicationButton, &QAbstractButton::clicked, this,
            &CollapsedApplicationEntriesContainer::applicationButtonClicked);

    m_watchedWidget = watchedWidget;
    watchedWidget->installEventFilter(this);

    // The search covers nested buttons too, while the event filter sees just the direct children
    // of the watched widget; refresh() picks up the others.
    const QList<QAbstractButton *> buttons = watchedWidget->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons)
        addMirror(button, button->isCheckable(), button->isCheckable() && button->isChecked());
}

void CollapsedApplicationEntriesContainer::addEntryButton(QAbstractButton *button)
{
    if (!button || !m_application)
        return;
    addMirror(button, true, false);
}

QPointer<ApplicationIconButton> CollapsedApplicationEntriesContainer::getApplicationButton() const
{
    return m_applicationButton;
}

void CollapsedApplicationEntriesContainer::addMirror(QAbstractButton *button, bool checkable,
                                                     bool checked)
{
    const QString entryId = CollapsedApplicationEntriesContainerEntryId(button);
    // A button without an order property counts as 0, because an invalid QVariant converts to 0.
    const int order = button->property("order").toInt();
    // Mirrors keep the order of the mirrored buttons: by order, then by entry identification.
    const int index = findWidgetIndexToInsert<QToolButton>(
        m_ui->wEntryButtons, [](QToolButton *mirror) { return mirror->property("order").toInt(); },
        [](QToolButton *mirror) { return CollapsedApplicationEntriesContainerEntryId(mirror); },
        order, entryId, Qt::FindDirectChildrenOnly);

    // The entry identification is passed twice: as the object name that findMirror() compares, and
    // as the entry_id property that refresh() compares. The text serves as the tool tip, which
    // refresh() renews.
    auto *mirror =
        new EntryIconButton(entryId, order, entryId, button->icon(), button->text(),
                            m_ui->wEntryButtons, QStringLiteral("flat24IconStyle"), checkable);
    if (checkable)
        mirror->setChecked(checked);
    m_ui->layoutEntryButtons->insertWidget(index, mirror);

    // A click on the mirror reaches whatever listens to the mirrored button.
    connect(mirror, &QAbstractButton::clicked, button, &QAbstractButton::clicked);
    connect(mirror, &QAbstractButton::clicked, this,
            &CollapsedApplicationEntriesContainer::onEntryButtonClicked);
    // A mirror of a button that is gone would select nothing.
    connect(button, &QObject::destroyed, mirror, &QObject::deleteLater);
}

QToolButton *
CollapsedApplicationEntriesContainer::findMirror(const QString &entryIdentification) const
{
    const QList<QToolButton *> mirrors = m_ui->wEntryButtons->findChildren<QToolButton *>();
    for (QToolButton *mirror : mirrors) {
        if (mirror->objectName() == entryIdentification)
            return mirror;
    }
    return nullptr;
}

void CollapsedApplicationEntriesContainer::onApplicationButtonToggled(bool checked)
{
    // Runs for a setChecked() from NavigationWidget as well as for a click, so the column opens
    // and closes with the active application.
    m_ui->wEntryButtons->setVisible(checked);
    refresh();
}

void CollapsedApplicationEntriesContainer::onEntryButtonClicked(bool)
{
    auto *clicked = qobject_cast<EntryIconButton *>(sender());
    if (!clicked)
        return;
    // The click has already toggled a checkable mirror: clicking the selected one turned it off,
    // and this turns it on again. setChecked() emits toggled, not clicked, so the slot does not
    // call itself. With checkable mirrors a, b and c, a click on b leaves b alone checked.
    clicked->setChecked(true);
    const QList<QToolButton *> mirrors = m_ui->wEntryButtons->findChildren<QToolButton *>();
    for (QToolButton *mirror : mirrors) {
        if (mirror != clicked)
            mirror->setChecked(false);
    }
}

void CollapsedApplicationEntriesContainer::refresh()
{
    QString current;
    if (m_watchedWidget) {
        const QList<QAbstractButton *> buttons = m_watchedWidget->findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            // Carries translated texts over to the tool tips.
            if (QToolButton *mirror =
                    findMirror(CollapsedApplicationEntriesContainerEntryId(button)))
                mirror->setToolTip(button->text());
            else if (m_application)
                addEntryButton(button);
        }
        // The first checked button with an identification decides. If a is unchecked and b is
        // checked, current becomes b, and the last loop checks mirror b and clears the others.
        // With no such button, or with the watched widget gone, current stays empty and the
        // mirrors are cleared.
        for (QAbstractButton *button : buttons) {
            const QString entryId = CollapsedApplicationEntriesContainerEntryId(button);
            if (button->isChecked() && !entryId.isEmpty()) {
                current = entryId;
                break;
            }
        }
    }

    // A mirror without entry identification matches no checked state.
    const QList<QToolButton *> mirrors = m_ui->wEntryButtons->findChildren<QToolButton *>();
    for (QToolButton *mirror : mirrors) {
        const QString entryId = CollapsedApplicationEntriesContainerEntryId(mirror);
        mirror->setChecked(!current.isEmpty() && entryId == current);
    }
}

bool CollapsedApplicationEntriesContainer::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched || !event)
        return false;

    switch (event->type()) {
    case QEvent::ChildAdded: {
        // A button created with the watched widget as its parent is still a plain QWidget when
        // this event comes, so the cast gives null. It succeeds for a finished button that gets
        // its parent later. refresh() adds the ones missed here.
        auto *button = qobject_cast<QAbstractButton *>(static_cast<QChildEvent *>(event)->child());
        if (button && m_application)
            addEntryButton(button);
        break;
    }
    case QEvent::ChildRemoved: {
        // Still a button only when it moves to another parent, not while it is destroyed.
        auto *button = qobject_cast<QAbstractButton *>(static_cast<QChildEvent *>(event)->child());
        if (button && m_application) {
            if (QToolButton *mirror =
                    findMirror(CollapsedApplicationEntriesContainerEntryId(button)))
                mirror->deleteLater();
        }
        break;
    }
    case QEvent::LanguageChange:
        // The mirrored buttons carry their new texts only after their own retranslation.
        QTimer::singleShot(500, this, &CollapsedApplicationEntriesContainer::refresh);
        break;
    default:
        break;
    }
    return false;
}

void CollapsedApplicationEntriesContainer::retranslate()
{
    if (m_ui)
        m_ui->retranslateUi(this);
}

} // namespace Widgets
