/*
 * Abstract base that runs a catalogue type's editing pane, while a derived class supplies the
 * names and the blank entries. The constructor builds the form and initializeUi connects it to the
 * type's attributes; from then on the private handlers keep the page, the save button and the
 * property widgets in step with them.
 */
#pragma once

#include <Catalog/DataEntryConsumer.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/DataEntryMonitor.h>

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace Ui {
class Editor;
}

namespace CommonDRELM {
class DataEntry;
}

namespace Utilities {
class AbstractButtonsToAttributeValueMapper;
class NotificationWrapper;
} // namespace Utilities

class DacDataEntryMonitor;

namespace Catalog {

// Shows the current item of one catalogue type read-only, or a new item in editable property
// widgets, and saves a new item into the type's data entry. It meets the rest of the catalogue
// only in the type's attributes "current", "current_action", "entry" and "last_created".
class Editor : public Shared::Layout::LayoutElementWidget, public DataEntryConsumer
{
    Q_OBJECT
    Q_INTERFACES(Catalog::DataEntryConsumer)

public:
    Editor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
           const Shared::Layout::Orientation &orientation, const QString &typeKey,
           const QString &classification, const QString &entryName,
           const QStringList &basicPropertyNames, const QIcon &createIcon, const QString &typeName,
           const QString &typeNamePlural, bool createAllowed);
    ~Editor() override = 0;

    virtual QString getTypeName() const = 0;
    virtual QString getTypeNamePlural() const = 0;
    // Called for each create action. It must return a new object each time, since the editor fills
    // it in and hands it over when saving.
    virtual std::shared_ptr<CommonDRELM::DataEntry> createNewEntry() = 0;

Q_SIGNALS:
    void propertyValueEdited(const QString &propertyName, const QVariant &newValue);

protected Q_SLOTS:
    void initializeUi() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnToggleViewMode_clicked();
    void onLoadStatusChanged(const Utilities::DataEntryMonitor::LoadStatus &loadStatus);
    void on_btnCreateNew_clicked();

private:
    void applyTypeNames(const QString &typeName, const QString &typeNamePlural);
    void onCurrentActionChanged(const QString &action);
    void onCurrentElementChanged(const QString &uuid);
    void updatePropertyWidgets(bool force);
    void updateSaveButton();

    std::unique_ptr<Ui::Editor> m_ui;
    std::shared_ptr<CommonDRELM::DataEntry> m_currentEntry;
    // Last uuid received from the current attribute; empty for a new item.
    QString m_currentElementUuid;
    // Never true while m_currentEntry is null. An entry with this flag false is a new item that
    // can still be edited and saved.
    bool m_showsStoredElement = false;
    std::shared_ptr<Utilities::NotificationWrapper> m_currentNotification;
    std::shared_ptr<Utilities::NotificationWrapper> m_actionNotification;
    Utilities::AbstractButtonsToAttributeValueMapper *m_actionMapper = nullptr;
    // Gives the data entry to save into, found through the entry attribute; m_dataEntryMonitor
    // finds it by classification and name and serves the reads.
    std::shared_ptr<DacDataEntryMonitor> m_entryMonitor;
    std::shared_ptr<Utilities::DataEntryMonitor> m_dataEntryMonitor;
    bool m_createAllowed = false;
};

} // namespace Catalog
