/*
 * Shows locations, cables, testers and procedures on one page, each type with a combo box of its
 * elements and the fields of the current one. A change of a type's "current" attribute reaches
 * onCurrentChanged(), which copies the element into an edited entry and emits refreshType to
 * rebuild the row. Edits go into that entry and mark the type pending; saving appends a new
 * element and leaves the old one as it was. The records of all types are guarded by m_mutex, which
 * nested calls take again, so it has to be recursive.
 */
#include "SimpleCatalogEditor.h"

#include "ui_SimpleCatalogEditor.h"

#include <Catalog/Cable/CableEditor.h>
#include <Catalog/CatalogAttributes.h>
#include <Catalog/CatalogTypes.h>
#include <Catalog/EntryFromValue.h>
#include <Catalog/PropertyWidgets.h>
#include <Catalog/Widgets/CatalogDamageLabel.h>
#include <DacDataEntryMonitor.h>

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <CommonDRELM/DateTimeClock.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>

#include <Shared/GuiContexts/Type.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingNotificationWrapper.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QMutexLocker>

#include <algorithm>

namespace Catalog {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<SimpleCatalogEditor>
    SimpleCatalogEditorRegistration({QStringLiteral("SimpleCatalogEditor")});

// The rows of the page, top to bottom: type key, the name part of the row's widget names, the
// combo box and remove button names, the shown properties and a new entry of the type.
struct SimpleCatalogRow
{
    // Also the prefix of the row's field names, which keeps properties of the same name in two
    // rows apart.
    QString type;
    // Appended to "content" to find the row's layout: "Location" gives "contentLocation".
    QString name;
    // Combo box and button names must match objects of the form, because the constructor uses what
    // findChild() returns right away.
    QString comboBox;
    QString removeButton;
    QStringList propertyNames;
    // Called anew for each entry needed, so template, edited entry and stored element are separate
    // objects.
    std::function<std::shared_ptr<CommonDRELM::DataEntry>()> creator;
};

const QList<SimpleCatalogRow> &SimpleCatalogRows()
{
    // Built on the first call, not at static initialization. The order is also the one in which
    // on_btnSave_clicked() saves the types.
    static const QList<SimpleCatalogRow> rows{
        {Location::cTypeKey, QStringLiteral("Location"), QStringLiteral("cbLocation"),
         QStringLiteral("tbRemoveLocation"), Location::cBasicPropertyNames,
         [] { return std::make_shared<CommonDRELM::Entries::Location::LocationV1>(); }},
        {Cable::cTypeKey, QStringLiteral("Cable"), QStringLiteral("cbCable"),
         QStringLiteral("tbRemoveCable"), Cable::cBasicPropertyNames,
         [] { return Cable::NewCableToEnter(); }},
        {Tester::cTypeKey, QStringLiteral("Tester"), QStringLiteral("cbTester"),
         QStringLiteral("tbRemoveTester"), Tester::cBasicPropertyNames,
         [] { return std::make_shared<CommonDRELM::Entries::Person::PersonV1>(); }},
        {Procedure::cTypeKey, QStringLiteral("Procedure"), QStringLiteral("cbProcedures"),
         QStringLiteral("tbRemoveProcedures"), Procedure::cBasicPropertyNames,
         [] { return std::make_shared<CommonDRELM::Entries::Procedure::ProcedureV1>(); }}};
    return rows;
}

SimpleCatalogEditor::RemovalConfirmation &SimpleCatalogRemovalConfirmation()
{
    // One setting for all editors; while it is empty, the message box asks.
    static SimpleCatalogEditor::RemovalConfirmation confirmation;
    return confirmation;
}

QString SimpleCatalogText(const char *text)
{
    // Free functions have no tr() of the class, so the context is spelled out and has to stay
    // equal to the class's full name.
    return QCoreApplication::translate("Catalog::SimpleCatalogEditor", text);
}

std::shared_ptr<CommonDRELM::DataEntry> SimpleCatalogElementEntry(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> &element)
{
    // A missing element, query or parsed value ends in null, which the callers treat as an element
    // without an entry.
    const auto query = element ? element->getQueryInterface() : nullptr;
    const auto parsed = query ? query->getParsedData() : nullptr;
    return parsed ? EntryFromValue<CommonDRELM::DataEntryPtr>(*parsed) : nullptr;
}

// The standard question: a message box with "Yes" and "No", "No" the default; the editor's child,
// so that it goes with the editor. False also when the editor went while it waited.
bool SimpleCatalogAskRemoval(QWidget &editor,
                             const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const QString &elementText)
{
    // Cleared by Qt when the box is deleted, which is how the end of the editor is noticed after
    // exec().
    const QPointer<QMessageBox> box = new QMessageBox(&editor);
    box->setStyleSheet(CommonDRELM::GetGlobalStyleSheet(context));
    box->setIcon(QMessageBox::Question);
    box->setWindowTitle(SimpleCatalogText("Delete element"));
    box->setText(
        SimpleCatalogText("Do you really want to delete the '%1' element?").arg(elementText));
    auto *yes = box->addButton(SimpleCatalogText("Yes"), QMessageBox::AcceptRole);
    auto *no = box->addButton(SimpleCatalogText("No"), QMessageBox::RejectRole);
    CommonDRELM::ApplyMessageBoxButtonStyle(yes);
    CommonDRELM::ApplyMessageBoxButtonStyle(no);
    box->setDefaultButton(no);
    // Runs an event loop of its own, in which the editor and with it the box may be deleted.
    box->exec();
    if (!box)
        return false;
    // Anything but a click on "Yes" counts as no, closing the box included.
    const bool removing = box->clickedButton() == yes;
    // Being the editor's child, the box would otherwise stay until the editor goes, one more for
    // each question.
    delete box.data();
    return removing;
}

} // namespace

SimpleCatalogEditor::MappedDataContainer::~MappedDataContainer()
{
    clear();
}

void SimpleCatalogEditor::MappedDataContainer::clear()
{
    // Cuts the combo boxes' connections before the records go; a combo box that no longer exists
    // is passed over.
    for (const MappedData &record : qAsConst(data))
        if (record.comboBox)
            record.comboBox->disconnect();
    data.clear();
}

// Fills one record per type, then starts listening to the monitors. The combo boxes and remove
// buttons are connected later, in initializeUi().
SimpleCatalogEditor::SimpleCatalogEditor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(reader)
    , ui(std::make_unique<::Ui::SimpleCatalogEditor>())
    , m_bindings(new Utilities::BindingNotificationWrapper(),
                 [](Utilities::BindingNotificationWrapper *bindings) { bindings->deleteLater(); })
{
    // Has to come first: the lookups by object name below find nothing until the form's widgets
    // exist.
    ui->setupUi(this);
    // rowCount() is the index of the next free row: with rows 0 to 3 the label goes into row 4,
    // across both columns.
    ui->gridLayout->addWidget(new Widgets::CatalogDamageLabel(getContext(), this),
                              ui->gridLayout->rowCount(), 0, 1, 2);
    // Emitted in the editor's own thread, the signal runs refreshForType() before the emit
    // returns, even while the emitter holds the mutex.
    connect(this, &SimpleCatalogEditor::refreshType, this, &SimpleCatalogEditor::refreshForType);

    // The wrapper outlives the editor until its deletion runs; the guard stops late handlers.
    const QPointer<SimpleCatalogEditor> self(this);
    for (const SimpleCatalogRow &row : SimpleCatalogRows()) {
        m_bindings->addBinding<QString>(
            std::function<void(const QString &)>([self, type = row.type](const QString &uuid) {
                if (self)
                    self->onCurrentChanged(type, uuid);
            }),
            typePath(row.type, Attributes::cCurrent));

        MappedData record;
        record.creator = row.creator;
        // The template is never edited and supplies the values shown when there is no element;
        // editedEntry takes what the operator types.
        record.templateEntry = row.creator();
        record.editedEntry = row.creator();
        // Released through the event loop, so that a monitor is not destroyed in the middle of its
        // own report.
        record.monitor = std::shared_ptr<DacDataEntryMonitor>(
            new DacDataEntryMonitor(typePath(row.type, Attributes::cEntry)),
            [](DacDataEntryMonitor *monitor) { monitor->deleteLater(); });
        record.propertyNames = row.propertyNames;
        record.contentLayout = findChild<QVBoxLayout *>(QStringLiteral("content") + row.name);
        record.comboBox = findChild<QComboBox *>(row.comboBox);
        record.removeButton = findChild<QToolButton *>(row.removeButton);
        // Shown again by refreshComboboxForType() once there is something to choose.
        record.comboBox->hide();
        record.removeButton->hide();
        // Locations are listed by this property; the other types keep the label property a record
        // starts with.
        if (row.type == Location::cTypeKey)
            record.labelProperty = QStringLiteral("Location");
        m_container.data.insert(row.type, record);
    }
    // A second pass, when all records are in the container: onLoadStatusChanged() looks its type
    // up there and returns if it is missing.
    for (const SimpleCatalogRow &row : SimpleCatalogRows()) {
        const auto monitor = m_container.data.value(row.type).monitor;
        // A monitor reports under its own lock, which the handling takes again under the
        // editor's: it is handled after the report.
        connect(
            monitor.get(), &DacDataEntryMonitor::loadStatusChanged, this,
            [this, type = row.type](const Utilities::DataEntryMonitor::LoadStatus &status) {
                onLoadStatusChanged(type, status);
            },
            Qt::QueuedConnection);
        // A monitor finds an entry that is there already while it is made, before anyone
        // listens: its elements are taken now.
        if (monitor->getEntry())
            onLoadStatusChanged(row.type, Utilities::DataEntryMonitor::Loaded);
    }
}

SimpleCatalogEditor::~SimpleCatalogEditor()
{
    // Done in the body, while the child widgets still exist, so that no combo box signal arrives
    // during their destruction.
    m_container.clear();
}

void SimpleCatalogEditor::SetRemovalConfirmation(const RemovalConfirmation &confirmation)
{
    // Replaces the question for all editors; an empty function brings the message box back.
    SimpleCatalogRemovalConfirmation() = confirmation;
}

QString SimpleCatalogEditor::typePath(const QString &type, const QString &key) const
{
    return CatalogTypePath(getContext(), type, key);
}

void SimpleCatalogEditor::initializeUi()
{
    ui->widgetWarning->hide();
    ui->btnSave->hide();
    for (const SimpleCatalogRow &row : SimpleCatalogRows()) {
        MappedData record;
        {
            // Held just for the copy; the connections below are made without it.
            const QMutexLocker lock(&m_mutex);
            record = m_container.data.value(row.type);
        }
        if (record.comboBox) {
            const QPointer<QComboBox> comboBox = record.comboBox;
            connect(record.comboBox.data(), qOverload<int>(&QComboBox::currentIndexChanged), this,
                    [this, comboBox, type = row.type](int index) {
                        // Index -1, no selection, gives an invalid variant and so an empty uuid.
                        const QString uuid =
                            comboBox ? comboBox->itemData(index, Qt::UserRole).toString()
                                     : QString();
                        // The comparison ends the circle from combo box to attribute to
                        // notification and back: a value that is already there is not written
                        // again.
                        const QString path = typePath(type, Attributes::cCurrent);
                        // The change comes back through the notification of "current".
                        if (ReadCatalogText(path) != uuid)
                            WriteCatalogAttribute(path, uuid);
                    });
        }
        if (record.removeButton) {
            const QPointer<QComboBox> comboBox = record.comboBox;
            connect(record.removeButton.data(), &QToolButton::clicked, this,
                    [this, comboBox, type = row.type] {
                        if (comboBox)
                            onElementeRemoveRequested(
                                type, comboBox->currentData(Qt::UserRole).toString(),
                                comboBox->currentText());
                    });
        }
        // False means that the element is not known, for instance before the catalogue has loaded.
        // The refresh is then requested here, so that the row shows the template's values.
        if (!onCurrentChanged(row.type, ReadCatalogText(typePath(row.type, Attributes::cCurrent))))
            Q_EMIT refreshType(row.type);
    }
    ui->retranslateUi(this);
}

void SimpleCatalogEditor::retranslateUi()
{
    // Nothing to do earlier, as initializeUi() ends with a translation of its own.
    if (!isUiInitialized())
        return;
    ui->retranslateUi(this);
    // Labels such as procedure names may change with the language. The fields are not rebuilt,
    // which keeps unsaved input.
    for (const SimpleCatalogRow &row : SimpleCatalogRows())
        refreshComboboxForType(row.type);
}

// Makes an element the one shown for its type. True when the element is known, or when it is the
// current one with unsaved edits; false for an unknown type or element.
bool SimpleCatalogEditor::onCurrentChanged(const QString &type, const QString &elementUuid)
{
    const QMutexLocker lock(&m_mutex);
    MODULE_LOG().debug() << "SimpleCatalogEditor::onCurrentChanged() type=" + type +
                                " elementUuid=" + elementUuid;
    // Checked before operator[], which would insert an empty record for an unknown type.
    if (!m_container.data.contains(type))
        return false;
    MappedData &record = m_container.data[type];
    // The same element again (its attribute written back once the catalogue has loaded) keeps
    // what the operator is typing.
    if (record.pendingChanges && elementUuid == record.currentUuid)
        return true;
    // Choosing another element gives up the unsaved edits of the former one.
    record.currentUuid = elementUuid;
    record.pendingChanges = false;
    // Only active elements count: a late notification of a removed one does not bring it back.
    if (record.monitor && !record.elements.contains(elementUuid) &&
        !record.removed.contains(elementUuid))
        if (const auto element = record.monitor->getElement(elementUuid))
            if (element->getQueryInterface() && element->getQueryInterface()->isActive())
                record.elements.insert(elementUuid, SimpleCatalogElementEntry(element));
    // Null has two meanings here, an unknown uuid or an element without an entry, so contains()
    // decides.
    const auto known = record.elements.value(elementUuid);
    if (!record.elements.contains(elementUuid)) {
        *record.editedEntry = *record.templateEntry;
        // currentUuid stays set, so onLoadStatusChanged() can fill the fields when the element
        // turns up in a later load.
        return false;
    }
    // An element that holds no entry shows the template's values.
    *record.editedEntry = known ? *known : *record.templateEntry;
    // Emitted with the mutex held; the refresh takes it again in the same thread.
    Q_EMIT refreshType(type);
    return true;
}

// Adds the catalogue's active elements that are not listed yet. It never drops one, and states
// other than Loaded are ignored.
void SimpleCatalogEditor::onLoadStatusChanged(
    const QString &type, const Utilities::DataEntryMonitor::LoadStatus &loadStatus)
{
    if (loadStatus != Utilities::DataEntryMonitor::Loaded)
        return;
    const QMutexLocker lock(&m_mutex);
    MODULE_LOG().debug() << "SimpleCatalogEditor::onLoadStatusChanged() type=" + type;
    if (!m_container.data.contains(type))
        return;
    MappedData &record = m_container.data[type];
    const auto entry = record.monitor ? record.monitor->getEntry() : nullptr;
    const auto query = entry ? entry->getQueryInterface() : nullptr;
    if (!query)
        return;
    bool added = false;
    // Counts inactive elements too, so that the index reaches all of them; the loop sorts them
    // out.
    const quint64 count = query->getNumberOfDataElements(Bramlet::AppData::AllElements);
    for (quint64 index = 0; index < count; ++index) {
        const auto element = query->getDataElementByIndex(index);
        const auto elementQuery = element ? element->getQueryInterface() : nullptr;
        if (!elementQuery || !elementQuery->isActive() ||
            record.elements.contains(element->getUuid()) ||
            record.removed.contains(element->getUuid()))
            continue;
        const auto data = SimpleCatalogElementEntry(element);
        // Stored even when null: the uuid is then known, although the combo box leaves it out.
        record.elements.insert(element->getUuid(), data);
        if (data && element->getUuid() == record.currentUuid && !record.pendingChanges)
            *record.editedEntry = *data;
        added = true;
    }
    // A repeated report without new elements leaves the page untouched.
    if (!added)
        return;
    // A late load lists the elements but leaves the fields the operator is typing into.
    if (record.pendingChanges)
        refreshComboboxForType(type);
    else
        Q_EMIT refreshType(type);
}

// Rebuilds the whole row, fields included, so callers that must keep unsaved input refresh the
// combo box alone.
void SimpleCatalogEditor::refreshForType(const QString &type)
{
    refreshComboboxForType(type);
    displayPropertyWidgetsForType(type);
    checkForPendingChanges();
}

void SimpleCatalogEditor::refreshComboboxForType(const QString &type)
{
    const QMutexLocker lock(&m_mutex);
    MODULE_LOG().debug() << "SimpleCatalogEditor::refreshComboboxForType() type=" + type;
    const MappedData record = m_container.data.value(type);
    if (!record.comboBox)
        return;
    QList<QPair<QString, QString>> items;
    // Pairs of label and uuid; elements without an entry have no label and are not offered.
    for (auto it = record.elements.cbegin(); it != record.elements.cend(); ++it)
        if (it.value())
            items.append({it.value()->get(record.labelProperty).toString(), it.key()});
    // Sorted by character code, so "Zurich" comes before "aachen". Equal labels keep the order
    // they had in the record.
    std::stable_sort(items.begin(), items.end(),
                     [](const QPair<QString, QString> &a, const QPair<QString, QString> &b) {
                         return a.first < b.first;
                     });
    {
        // Clearing and filling change the index; unblocked, those signals would write passing
        // selections to the "current" attribute.
        const QSignalBlocker blocker(record.comboBox);
        record.comboBox->clear();
        for (const auto &item : qAsConst(items))
            record.comboBox->addItem(QIcon(), item.first, item.second);
        // The first item added selects itself, so the selection is dropped before the current uuid
        // is looked up. For a uuid not in the list findData() gives -1, and nothing is selected.
        record.comboBox->setCurrentIndex(-1);
        record.comboBox->setCurrentIndex(record.comboBox->findData(record.currentUuid));
    }
    // An empty list hides the combo box and the remove button together.
    const bool any = record.comboBox->count() > 0;
    record.comboBox->setVisible(any);
    if (record.removeButton)
        record.removeButton->setVisible(any);
}

void SimpleCatalogEditor::displayPropertyWidgetsForType(const QString &type)
{
    const QMutexLocker lock(&m_mutex);
    MODULE_LOG().debug() << "SimpleCatalogEditor::displayPropertyWidgetsForType() type=" + type;
    QList<CommonDRELM::DataEntryPropertyDisplayWidget *> previous;
    // Recognized by the "type" property set below, so the fields of other rows stay.
    for (auto *widget : findChildren<CommonDRELM::DataEntryPropertyDisplayWidget *>())
        if (widget->property("type").toString() == type)
            previous.append(widget);
    // Must precede the build, which would reuse a field it still finds by name.
    DiscardPropertyWidgets(previous);

    // Looked up after the discard: a type without an entry, monitor or layout is left with no
    // fields.
    const MappedData record = m_container.data.value(type);
    if (!record.editedEntry || !record.monitor || !record.contentLayout)
        return;
    MODULE_LOG().debug()
        << "SimpleCatalogEditor::displayPropertyWidgetsForType() update for type=" + type +
               " uuid=" + record.currentUuid;
    // The references captured here hold because the function is called during the build and not
    // kept. The type as prefix is what checkValidInputForType() searches with.
    BuildPropertyWidgets(this, getContext(), record.editedEntry, record.currentUuid, false, type,
                         [this, &record, &type](CommonDRELM::DataEntryPropertyDisplayWidget *widget,
                                                const QString &propertyName) {
                             widget->setProperty("type", type);
                             // Placed in the layout before setVisible(), since a change of parent
                             // hides a widget.
                             record.contentLayout->addWidget(widget);
                             // Searchable properties outside the shown ones keep hidden widgets.
                             widget->setVisible(record.propertyNames.contains(propertyName));
                             // Runs long after this method has returned, so type and name are
                             // captured by value.
                             connect(widget,
                                     &CommonDRELM::DataEntryPropertyDisplayWidget::valueChanged,
                                     this, [this, type, propertyName](const QVariant &value) {
                                         onPropertyEdited(type, propertyName, value);
                                     });
                             ForwardOtherPropertyEdits(this, widget, propertyName);
                         });
}

// Takes over one edit of a field: the entry changes at once, the catalogue not before saving.
void SimpleCatalogEditor::onPropertyEdited(const QString &type, const QString &propertyName,
                                           const QVariant &newValue)
{
    const QMutexLocker lock(&m_mutex);
    if (!m_container.data.contains(type))
        return;
    MappedData &record = m_container.data[type];
    record.pendingChanges = true;
    ui->btnSave->show();
    setPropertyWithDependencies(record.editedEntry, propertyName, newValue);
    // Sent once the entry holds the value and what depends on it, so listeners that read the entry
    // find it up to date.
    Q_EMIT propertyValueEdited(propertyName, newValue);
}

// The cable's rules serve all types; a property without a rule gets an empty function.
const QHash<QString, CommonDRELM::Entries::Cable::CablePropertyDependency> &
SimpleCatalogEditor::PropertyDependencies()
{
    return CommonDRELM::Entries::Cable::CablePropertyDependencies();
}

// Sets a property and, through recursion, whatever follows from it: if A's rule yields B = 2, B is
// set and then B's own rule runs. The rules must not form a circle, or the recursion would not
// end.
bool SimpleCatalogEditor::setPropertyWithDependencies(
    const std::shared_ptr<CommonDRELM::DataEntry> &entry, const QString &name,
    const QVariant &value)
{
    if (!entry)
        return false;
    // A refused value makes the result false but does not keep the dependent ones from being set.
    bool result = entry->set(name, value);
    const auto dependency = PropertyDependencies().value(name);
    if (dependency)
        for (const auto &dependent : dependency(name, value))
            result =
                setPropertyWithDependencies(entry, dependent.first, dependent.second) && result;
    return result;
}

void SimpleCatalogEditor::checkForPendingChanges()
{
    MODULE_LOG().debug() << "SimpleCatalogEditor::checkForPendingChanges()";
    // Copied under the lock and evaluated without it; one pending type is enough to show the
    // button.
    QHash<QString, MappedData> records;
    {
        const QMutexLocker lock(&m_mutex);
        records = m_container.data;
    }
    ui->btnSave->setVisible(
        std::any_of(records.cbegin(), records.cend(),
                    [](const MappedData &record) { return record.pendingChanges; }));
}

bool SimpleCatalogEditor::checkValidInputForType(const QString &type)
{
    const QMutexLocker lock(&m_mutex);
    MODULE_LOG().debug() << "SimpleCatalogEditor::checkValidInputForType() type=" + type;
    const MappedData record = m_container.data.value(type);
    if (!record.editedEntry || !record.monitor)
        return false;
    // With true, invalid values are skipped and the entry keeps its former ones. Valid values go
    // through the same rules as an edit, so dependent properties follow.
    return ApplyPropertyWidgetValues(this, *record.editedEntry, type, true,
                                     [&record](const QString &name, const QVariant &value) {
                                         return setPropertyWithDependencies(record.editedEntry,
                                                                            name, value);
                                     });
}

// Stores the edited entry as a new element. An empty uuid with invalid false means that there was
// nothing to store; with invalid true, the input was rejected or the catalogue took no element.
QString SimpleCatalogEditor::createNewElementForType(const QString &type, bool *invalid)
{
    const QMutexLocker lock(&m_mutex);
    MODULE_LOG().debug() << "SimpleCatalogEditor::createNewElementForType() type=" + type;
    if (invalid)
        *invalid = false;
    if (!m_container.data.contains(type) || !m_container.data.value(type).pendingChanges)
        return QString();
    MappedData &record = m_container.data[type];
    // The catalogue gets an entry of its own and not editedEntry, which goes on being edited.
    const auto newEntry = record.creator();
    if (newEntry && record.editedEntry)
        *newEntry = *record.editedEntry;
    if (!newEntry || !record.monitor)
        return QString();
    if (!checkValidInputForType(type)) {
        if (invalid)
            *invalid = true;
        return QString();
    }
    QString uuid;
    if (const auto entry = record.monitor->getNamedEntry()) {
        uuid = entry->getManipulationInterface()->appendDataElement(
            CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
            QVariant::fromValue(newEntry), Bramlet::Notification::PostCreate);
        // Listed at once, so that onCurrentChanged() knows the uuid and a later load does not add
        // it twice.
        if (!uuid.isEmpty())
            record.elements.insert(uuid, newEntry);
    }
    // The element's own uuid: the loader makes only this element current.
    WriteCatalogAttribute(typePath(type, Attributes::cLastCreated), uuid);
    // Not stored (the catalogue not loaded yet): the type stays pending, the warning shows.
    if (uuid.isEmpty()) {
        if (invalid)
            *invalid = true;
        return uuid;
    }
    // Reached only after the element was stored; on the failures above, the type stays pending and
    // can be saved again.
    record.pendingChanges = false;
    return uuid;
}

// Saves each pending type independently: an invalid cable does not hold back a valid location. The
// warning shows if at least one type failed.
void SimpleCatalogEditor::on_btnSave_clicked()
{
    QList<QPair<QString, QString>> saved;
    {
        const QMutexLocker lock(&m_mutex);
        bool anyInvalid = false;
        for (const SimpleCatalogRow &row : SimpleCatalogRows()) {
            bool invalid = false;
            const QString uuid = createNewElementForType(row.type, &invalid);
            anyInvalid = anyInvalid || invalid;
            if (!uuid.isEmpty()) {
                // Set before the refresh, which selects the combo box item by this uuid.
                m_container.data[row.type].currentUuid = uuid;
                saved.append({row.type, uuid});
            }
            // A type that failed validation keeps its widgets and their marks.
            if (!invalid)
                Q_EMIT refreshType(row.type);
        }
        // Also hides the warning of an earlier attempt when nothing failed this time.
        ui->widgetWarning->setVisible(anyInvalid);
    }
    // Outside the lock: the notifications of these writes reach onCurrentChanged.
    for (const auto &typeAndUuid : qAsConst(saved))
        WriteCatalogAttribute(typePath(typeAndUuid.first, Attributes::cCurrent),
                              typeAndUuid.second);
}

// Takes an element out of use by making it inactive, then brings the row and the "current"
// attribute in line.
void SimpleCatalogEditor::onElementeRemoveRequested(const QString &type, const QString &elementUuid,
                                                    const QString &elementText)
{
    MODULE_LOG().debug() << "SimpleCatalogEditor::onElementeRemoveRequested() type=" + type +
                                " elementUuid=" + elementUuid;
    // A copy of the pointer keeps the monitor alive once the lock is released.
    std::shared_ptr<DacDataEntryMonitor> monitor;
    {
        const QMutexLocker lock(&m_mutex);
        monitor = m_container.data.value(type).monitor;
    }
    // An element the monitor does not know needs no question; just the editor's own list is
    // cleaned up.
    const auto element = monitor ? monitor->getElement(elementUuid) : nullptr;
    // Asked before the lock is taken: notifications that arrive meanwhile run to their end.
    if (element) {
        const auto &confirmation = SimpleCatalogRemovalConfirmation();
        // The question may run an event loop in which the editor is deleted; no member may be
        // touched after that.
        const QPointer<SimpleCatalogEditor> self(this);
        if (!(confirmation ? confirmation(elementText)
                           : SimpleCatalogAskRemoval(*this, getContext(), elementText)) ||
            !self)
            return;
        element->getManipulationInterface()->setActive(false,
                                                       Bramlet::Notification::AnyUpdatePoint);
    }
    QPointer<QComboBox> comboBox;
    {
        const QMutexLocker lock(&m_mutex);
        if (!m_container.data.contains(type))
            return;
        MappedData &record = m_container.data[type];
        if (record.monitor)
            record.elements.remove(elementUuid);
        // Remembered because both onCurrentChanged() and onLoadStatusChanged() take up unlisted
        // elements and skip the uuids in this set.
        if (element)
            record.removed.insert(elementUuid);
        // An element made current while the question was open stays shown.
        const auto current = record.elements.value(record.currentUuid);
        *record.editedEntry = current ? *current : *record.templateEntry;
        // Kept for the write after the lock is released.
        comboBox = record.comboBox;
        refreshComboboxForType(type);
        displayPropertyWidgetsForType(type);
        checkForPendingChanges();
    }
    // The refresh blocked the combo box's signals, so the selection is written here. If A was
    // current and has been removed, nothing is selected and the attribute becomes empty; if B
    // became current in the meantime, B is written.
    if (comboBox)
        WriteCatalogAttribute(typePath(type, Attributes::cCurrent),
                              comboBox->currentData(Qt::UserRole).toString());
}

} // namespace Catalog
