/*
 * Drives one type's editing pane from attribute changes rather than direct calls. A new current
 * action either prepares a blank entry or picks the page; a new current uuid loads that element
 * and rebuilds the property widgets. Saving appends the entry, then writes the attributes, and
 * their notifications bring the pane to its read-only state. These steps share m_currentEntry and
 * m_showsStoredElement, which are set before a write whose handler reads them. initializeUi
 * connects the handlers before it activates the notifications.
 */
#include "Editor.h"

#include "ui_Editor.h"

#include <Catalog/CatalogAttributes.h>
#include <Catalog/EntryFromValue.h>
#include <Catalog/PropertyWidgets.h>
#include <DacDataEntryMonitor.h>

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <CommonDRELM/DateTimeClock.h>

#include <Utilities/AbstractButtonsToAttributeValueMapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Catalog {

namespace {

QString EditorFormText(const char *text)
{
    return QCoreApplication::translate("Editor", text);
}

} // namespace

// The bases are built before the members, so typePath already works in the initializer list. With
// createAllowed false the create button stays hidden and unmapped, and the save button never
// shows.
Editor::Editor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
               const Shared::Layout::Orientation &orientation, const QString &typeKey,
               const QString &classification, const QString &entryName,
               const QStringList &basicPropertyNames, const QIcon &createIcon,
               const QString &typeName, const QString &typeNamePlural, bool createAllowed)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , DataEntryConsumer(reader, typeKey, classification, entryName, basicPropertyNames)
    , m_ui(std::make_unique<Ui::Editor>())
    , m_currentNotification(std::make_shared<Utilities::NotificationWrapper>(
          typePath(Attributes::cCurrent), true, false))
    , m_actionNotification(std::make_shared<Utilities::NotificationWrapper>(
          typePath(Attributes::cCurrentAction), true, false))
    , m_actionMapper(new Utilities::AbstractButtonsToAttributeValueMapper(
          this, Utilities::GetAppConfigRepositoryInterface(), typePath(Attributes::cCurrentAction)))
    , m_entryMonitor(new DacDataEntryMonitor(typePath(Attributes::cEntry)),
                     [](DacDataEntryMonitor *monitor) { monitor->deleteLater(); })
    , m_dataEntryMonitor(
          std::make_shared<Utilities::DataEntryMonitor>(QStringLiteral("%1_monitor").arg(typeKey)))
    , m_createAllowed(createAllowed)
{
    m_ui->setupUi(this);
    m_ui->btnToggleViewMode->setChecked(true);

    // Connected before the monitor starts, so that a status reported during initialization is not
    // lost.
    connect(m_dataEntryMonitor.get(), &Utilities::DataEntryMonitor::loadStatusChanged, this,
            &Editor::onLoadStatusChanged);
    m_dataEntryMonitor->initializeEntryMonitor(classification, entryName, nullptr);

    // The names come in as arguments because getTypeName and getTypeNamePlural are pure virtual
    // and cannot be called from this constructor.
    applyTypeNames(typeName, typeNamePlural);
    if (m_createAllowed)
        m_ui->btnCreate->setIcon(createIcon);

    m_ui->btnCreate->setVisible(m_createAllowed);
    // The flag is still false here, so !false gives index 1, the page without an item; index 0
    // shows one.
    m_ui->swEditModes->setCurrentIndex(!m_showsStoredElement);
    updateSaveButton();
}

Editor::~Editor()
{
    // The notifications first: their handlers reach this object.
    m_currentNotification.reset();
    m_actionNotification.reset();
}

void Editor::applyTypeNames(const QString &typeName, const QString &typeNamePlural)
{
    m_ui->btnSearch->setText(EditorFormText("Search existing %1").arg(typeNamePlural));
    m_ui->lblNo->setText(
        EditorFormText("No active %1 defined, please select one of the following actions:")
            .arg(typeName));
    if (m_createAllowed)
        m_ui->btnCreate->setText(EditorFormText("Create new %1").arg(typeName));
}

void Editor::initializeUi()
{
    connect(m_currentNotification.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            [this](const QString &, const QVariant &newValue, const QVariant &) {
                onCurrentElementChanged(newValue.toString());
            });
    m_currentNotification->setActive(true);
    connect(m_actionNotification.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            [this](const QString &, const QVariant &newValue, const QVariant &) {
                onCurrentActionChanged(newValue.toString());
            });
    m_actionNotification->setActive(true);

    m_actionMapper->addButtonToValueMapping(m_ui->btnSearch, QVariant(Attributes::cActionSearch));
    if (m_createAllowed)
        m_actionMapper->addButtonToValueMapping(m_ui->btnCreate,
                                                QVariant(Attributes::cActionCreate));

    on_btnToggleViewMode_clicked();
}

void Editor::retranslateUi()
{
    // The generated retranslateUi puts the form's own texts back, so the type names must be filled
    // in after it.
    m_ui->retranslateUi(this);
    applyTypeNames(getTypeName(), getTypeNamePlural());
}

// The button does not follow m_showsStoredElement by itself, so the handlers call this after they
// change the flag.
void Editor::updateSaveButton()
{
    m_ui->btnCreateNew->setVisible(m_createAllowed && !m_showsStoredElement);
}

// Only the create action starts a new item; any other value just picks the page for the state
// already held.
void Editor::onCurrentActionChanged(const QString &action)
{
    m_ui->widgetWarning->hide();
    m_ui->btnToggleViewMode->setFocus(Qt::OtherFocusReason);
    if (action == Attributes::cActionCreate) {
        m_showsStoredElement = false;
        // Set before the write: the handler for the empty uuid keeps m_currentEntry as it is and
        // builds the widgets from it.
        m_currentEntry = createNewEntry();
        // The notification of this write shows the new item.
        WriteCatalogAttribute(typePath(Attributes::cCurrent), QString());
    } else {
        m_ui->swEditModes->setCurrentIndex(m_showsStoredElement ? 0 : 1);
    }
    updateSaveButton();
}

// An empty uuid skips the lookup and keeps m_currentEntry, so a blank entry from the create action
// survives and page 0 shows it for editing. A non-empty uuid replaces the entry, with null when
// the element, its query interface, its parsed data or the conversion is missing; page 1 then
// shows and the old property widgets go.
void Editor::onCurrentElementChanged(const QString &uuid)
{
    m_currentElementUuid = uuid;
    m_showsStoredElement = false;
    if (!uuid.isEmpty()) {
        const auto element = m_dataEntryMonitor->getElement(uuid);
        const auto query = element ? element->getQueryInterface() : nullptr;
        const auto parsed = query ? query->getParsedData() : nullptr;
        m_currentEntry = parsed ? EntryFromValue<CommonDRELM::DataEntryPtr>(*parsed) : nullptr;
        m_showsStoredElement = m_currentEntry != nullptr;
    }
    m_ui->swEditModes->setCurrentIndex(m_showsStoredElement || m_currentEntry ? 0 : 1);
    updateSaveButton();
    updatePropertyWidgets(true);
}

void Editor::onLoadStatusChanged(const Utilities::DataEntryMonitor::LoadStatus &loadStatus)
{
    if (loadStatus != Utilities::DataEntryMonitor::Loaded)
        return;
    // Written back unchanged, so that the current item shows once the entry is there. An empty
    // selection names no item: written back, it could only undo a selection that a form has just
    // saved, whose own write may not have landed when this one reads.
    const QString path = typePath(Attributes::cCurrent);
    const QString current = ReadCatalogText(path);
    if (!current.isEmpty())
        WriteCatalogAttribute(path, current);
}

// With force the old widgets go even when a stored element is shown; for an unstored item they go
// in either case. The discard comes before the null check, so a missing entry leaves no widgets of
// the former item behind.
void Editor::updatePropertyWidgets(bool force)
{
    if (!m_showsStoredElement || force)
        DiscardPropertyWidgets(findChildren<CommonDRELM::DataEntryPropertyDisplayWidget *>());
    if (!m_currentEntry)
        return;

    const QStringList basicNames = getBasicPropertyNames();
    // The callback captures basicNames by reference, so it may run only while this call lasts. Its
    // last argument follows the same rule as the toggle slot.
    BuildPropertyWidgets(
        this, getContext(), m_currentEntry, m_currentElementUuid, m_showsStoredElement, QString(),
        [this, &basicNames](CommonDRELM::DataEntryPropertyDisplayWidget *widget,
                            const QString &propertyName) {
            PlacePropertyWidget(this, m_ui->verticalLayoutProperties, widget, propertyName,
                                m_ui->btnToggleViewMode->isChecked() ||
                                    basicNames.contains(propertyName));
        });
}

// setupUi connects this slot to the button by name, so renaming either cuts the link. Widgets are
// only hidden, not rebuilt, so what was typed into them remains.
void Editor::on_btnToggleViewMode_clicked()
{
    if (!m_currentEntry)
        return;
    const bool all = m_ui->btnToggleViewMode->isChecked();
    const QStringList basicNames = getBasicPropertyNames();
    for (const QString &propertyName : m_currentEntry->getPropertyNames()) {
        const bool visible = all || basicNames.contains(propertyName);
        for (auto *widget : FindPropertyWidgets(this, QString(), propertyName))
            widget->setVisible(visible);
    }
}

// Fills the blank entry from the widgets and appends it. An empty uuid stands for failure, be it
// invalid widget values, a missing data entry or an append that returns no uuid.
void Editor::on_btnCreateNew_clicked()
{
    m_showsStoredElement = false;
    if (!m_currentEntry)
        return;

    const bool valid =
        ApplyPropertyWidgetValues(this, *m_currentEntry, QString(), false,
                                  [this](const QString &name, const QVariant &value) {
                                      return m_currentEntry->set(name, value);
                                  });

    QString uuid;
    const auto entry = m_entryMonitor->getNamedEntry();
    if (entry && valid)
        uuid = entry->getManipulationInterface()->appendDataElement(
            CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
            QVariant::fromValue(m_currentEntry), Bramlet::Notification::PostCreate);
    const bool saved = !uuid.isEmpty();

    // Set before the writes below, so that the action handler finds true and keeps page 0 even if
    // it runs first. After a failure it stays false: the item remains editable and the warning
    // appears.
    m_showsStoredElement = saved;
    m_ui->widgetWarning->setVisible(!saved);
    // The element's own uuid: the loader makes only this element current, and the editor does
    // so at once, so that no later arrival of the same type replaces it.
    WriteCatalogAttribute(typePath(Attributes::cLastCreated), uuid);
    // On failure last_created has just been emptied, which matches no element in the loader, and
    // current and the action stay unchanged.
    if (!saved)
        return;
    // If the loader's pool task read last_created before it was written, it found no match and did
    // nothing; this write selects the element regardless.
    WriteCatalogAttribute(typePath(Attributes::cCurrent), uuid);
    WriteCatalogAttribute(typePath(Attributes::cCurrentAction), Attributes::cActionInfo);
}

} // namespace Catalog
