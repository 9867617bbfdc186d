/*
 * Shows one data entry as a set of property widgets and stores the edited values in the catalogue.
 * onDataEntryUpdate takes the entry and builds the widgets; the create and modify slots first copy
 * the widget values into m_currentEntry, then store that entry and hand the outcome to
 * finishStore. Create appends to the entry that the type's attribute names, while modify updates
 * the element m_elementId in the entry found by classification and name. Applied values stay in
 * m_currentEntry even when the store that follows fails.
 */
#include "DataEntryModificationEditor.h"

#include "ui_DataEntryModificationEditor.h"

#include <Catalog/CatalogAttributes.h>
#include <Catalog/PropertyWidgets.h>
#include <DacDataEntryMonitor.h>

#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <CommonDRELM/DateTimeClock.h>

#include <Shared/Logging/Log.h>

#include <Utilities/DataEntryMonitor.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace Catalog::Widgets {

// The base receives the retranslation lambda before m_ui is constructed, so the lambda must not
// run until the member initialisers are done.
DataEntryModificationEditor::DataEntryModificationEditor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &typeKey,
    const QString &classification, const QString &entryName, const QStringList &basicPropertyNames,
    const EditMode &mode, QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { m_ui->retranslateUi(this); })
    , DataEntryConsumer(reader, typeKey, classification, entryName, basicPropertyNames)
    , m_ui(std::make_unique<Ui::DataEntryModificationEditor>())
    , m_mode(mode)
    , m_entryMonitor(new DacDataEntryMonitor(typePath(Attributes::cEntry)),
                     [](DacDataEntryMonitor *monitor) { monitor->deleteLater(); })
{
    // Besides creating the widgets, setupUi connects the on_btnToggleViewMode_clicked style slots
    // by object name; renaming a button or a slot breaks that link without a compile error.
    m_ui->setupUi(this);
    m_ui->widgetCreateWarning->hide();
    m_ui->widgetModifyWarning->hide();
    // The three modes share this entry page and differ in the button page alone: ModifyMode, for
    // instance, gets button page 2 with the same properties page.
    QWidget *properties = m_ui->swEntryDisplay->widget(0);
    for (const auto &[pageMode, buttons] :
         {std::pair{DisplayMode, 0}, {CreateMode, 1}, {ModifyMode, 2}})
        m_pages.insert(pageMode,
                       qMakePair(m_ui->swModificationButtons->widget(buttons), properties));
    // Another mode value selects no pages: both stacks keep their first.
    if (m_pages.contains(m_mode)) {
        m_ui->swModificationButtons->setCurrentWidget(m_pages.value(m_mode).first);
        m_ui->swEntryDisplay->setCurrentWidget(m_pages.value(m_mode).second);
    }
}

DataEntryModificationEditor::~DataEntryModificationEditor() = default;

void DataEntryModificationEditor::setCloseOnModify(const bool &closeOnModify)
{
    m_closeOnModify = closeOnModify;
}

void DataEntryModificationEditor::onDataEntryUpdate(const CommonDRELM::DataEntryPtr &entry,
                                                    const QString &elementId)
{
    // Both checks run before the decision, so an update that fails both logs both warnings.
    bool accepted = true;
    if (!entry) {
        MODULE_LOG().warning()
            << "DataEntryModificationEditor::onDataEntryUpdate() provided data entry is a nullptr";
        accepted = false;
    }
    if (m_mode == ModifyMode && elementId.isEmpty()) {
        MODULE_LOG().warning()
            << "DataEntryModificationEditor::onDataEntryUpdate() element id is not available "
               "during modify "
            << "flag is set for this instance";
        accepted = false;
    }
    // A refused update leaves the earlier entry on display, so the toggle stays usable if there is
    // one and is disabled only when nothing has been shown yet.
    m_ui->btnToggleViewMode->setEnabled(accepted || m_currentEntry);
    if (!accepted)
        return;
    m_currentEntry = entry;
    m_elementId = elementId;
    updatePropertyWidgets();
}

void DataEntryModificationEditor::updatePropertyWidgets()
{
    // The old widgets go first; otherwise a second entry would add its widgets beside those of the
    // first.
    DiscardPropertyWidgets(findChildren<CommonDRELM::DataEntryPropertyDisplayWidget *>());
    if (!m_currentEntry)
        return;
    const QStringList basicNames = getBasicPropertyNames();
    BuildPropertyWidgets(
        this, getContext(), m_currentEntry, m_elementId, m_mode == DisplayMode, QString(),
        [this, &basicNames](CommonDRELM::DataEntryPropertyDisplayWidget *widget,
                            const QString &propertyName) {
            // With the toggle unchecked and basic names holding just "Name", a "Length" widget is
            // still created but placed hidden, so the toggle can reveal it later without a
            // rebuild.
            PlacePropertyWidget(this, m_ui->verticalLayoutProperties, widget, propertyName,
                                m_ui->btnToggleViewMode->isChecked() ||
                                    basicNames.contains(propertyName));
        });
}

// Changes visibility alone; the widgets are not rebuilt, so values typed but not yet stored
// survive the toggle.
void DataEntryModificationEditor::on_btnToggleViewMode_clicked()
{
    if (!m_currentEntry)
        return;
    const bool all = m_ui->btnToggleViewMode->isChecked();
    const QStringList basicNames = getBasicPropertyNames();
    for (const QString &propertyName : m_currentEntry->getPropertyNames())
        for (auto *widget : FindPropertyWidgets(this, QString(), propertyName))
            widget->setVisible(all || basicNames.contains(propertyName));
}

bool DataEntryModificationEditor::applyPropertyWidgetValues()
{
    if (!m_currentEntry)
        return false;
    // Each value goes through the entry's set(), whose result is handed back to the helper; the
    // slots store nothing when the helper reports false.
    return ApplyPropertyWidgetValues(this, *m_currentEntry, QString(), false,
                                     [this](const QString &name, const QVariant &value) {
                                         return m_currentEntry->set(name, value);
                                     });
}

void DataEntryModificationEditor::finishStore(bool success, QWidget *warning)
{
    // Set on every finished attempt, so a success also hides the warning left by an earlier
    // failure.
    warning->setVisible(!success);
    // Emitted before close(), so directly connected receivers run while the editor is still open.
    if (success)
        Q_EMIT entryStored();
    if (success && m_closeOnModify)
        close();
}

void DataEntryModificationEditor::on_btnCreateNew_clicked()
{
    if (!m_currentEntry)
        return;
    const bool ok = applyPropertyWidgetValues();
    const auto storageEntry = m_entryMonitor->getNamedEntry();
    // Stays empty if the values are refused, no entry is named or the append yields no uuid, which
    // makes emptiness the one test for failure.
    QString uuid;
    if (storageEntry && ok)
        uuid = storageEntry->getManipulationInterface()->appendDataElement(
            CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
            QVariant::fromValue(m_currentEntry), Bramlet::Notification::PostCreate);
    const bool success = !uuid.isEmpty();
    // Makes the new element the type's current one. Written after the append, so the attribute is
    // not pointed at an element that was never stored.
    if (success)
        WriteCatalogAttribute(typePath(Attributes::cCurrent), uuid);
    finishStore(success, m_ui->widgetCreateWarning);
}

void DataEntryModificationEditor::on_btnModifyEntry_clicked()
{
    if (!m_currentEntry)
        return;
    Utilities::DataEntryMonitor monitor{QString()};
    monitor.initializeEntryMonitor(getClassification(), getEntryName(), nullptr);
    if (!applyPropertyWidgetValues())
        return;
    // An element the type's entry does not hold cannot be updated: a failure, not a success.
    bool success = false;
    if (const auto element = monitor.getElement(m_elementId)) {
        const auto manipulation = element->getManipulationInterface();
        success = manipulation->updateElement(
            Bramlet::AppData::parsed, QVariant::fromValue(m_currentEntry),
            CommonDRELM::GetCurrentDateTimeMSecs(), true, Bramlet::Notification::AnyUpdatePoint);
        // Runs once updateElement has returned, whether the update succeeded or not.
        manipulation->performCommand(Bramlet::AppData::Unload);
    }
    finishStore(success, m_ui->widgetModifyWarning);
}

} // namespace Catalog::Widgets
