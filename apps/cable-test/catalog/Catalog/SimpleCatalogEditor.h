#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Cable/CablePropertyDependencies.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/DataEntryMonitor.h>
#include <Utilities/GuiContextVisitor.h>

#include <QHash>
#include <QPointer>
#include <QRecursiveMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QComboBox;
class QToolButton;
class QVBoxLayout;

namespace Ui {
class SimpleCatalogEditor;
}

namespace Utilities {
class BindingNotificationWrapper;
}

class DacDataEntryMonitor;

namespace Catalog {

// The one-page catalogue: per type (test location, cable, tester, test procedure) a combo box of
// the catalogue's elements, a remove button and the editable properties of the selected element.
// "Save" stores every edited type as a new element. It meets the rest of the catalogue only in
// the types' attributes "current", "entry" and "last_created".
class SimpleCatalogEditor : public Shared::Layout::LayoutElementWidget,
                            public Utilities::GuiContextVisitor
{
    Q_OBJECT
    Q_INTERFACES(Utilities::GuiContextVisitor)

public:
    // Asks whether the element with the text shall be deleted; true for yes.
    using RemovalConfirmation = std::function<bool(const QString &elementText)>;

    // What the editor keeps of one type.
    struct MappedData
    {
        // Stands for "no element": the edited entry is reset from it.
        std::shared_ptr<CommonDRELM::DataEntry> templateEntry;
        // The one entry the property widgets show and edit; assigned, never replaced.
        std::shared_ptr<CommonDRELM::DataEntry> editedEntry;
        // The type's catalogue elements known to the editor, by element uuid.
        QHash<QString, std::shared_ptr<CommonDRELM::DataEntry>> elements;
        // Elements this editor removed: their deactivation may not be stored yet when a late
        // notification names them.
        QSet<QString> removed;
        std::shared_ptr<DacDataEntryMonitor> monitor;
        QStringList propertyNames;
        QString currentUuid;
        bool pendingChanges = false;
        QVBoxLayout *contentLayout = nullptr;
        QPointer<QComboBox> comboBox;
        QPointer<QToolButton> removeButton;
        QString labelProperty = QStringLiteral("Name");
        std::function<std::shared_ptr<CommonDRELM::DataEntry>()> creator = [] {
            return std::make_shared<CommonDRELM::DataEntry>();
        };
    };

    struct MappedDataContainer
    {
        virtual ~MappedDataContainer();
        // Disconnects every combo box, then drops the records.
        void clear();

        QHash<QString, MappedData> data;
    };

    SimpleCatalogEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                        const Shared::Layout::Orientation &orientation);
    ~SimpleCatalogEditor() override;

    // Replaces the removal question (a null function restores the message box); for tests that
    // answer it offscreen.
    static void SetRemovalConfirmation(const RemovalConfirmation &confirmation);

Q_SIGNALS:
    void propertyValueEdited(const QString &propertyName, const QVariant &newValue);
    void refreshType(const QString &type);

public Q_SLOTS:
    void refreshForType(const QString &type);
    void onLoadStatusChanged(const QString &type,
                             const Utilities::DataEntryMonitor::LoadStatus &loadStatus);
    void on_btnSave_clicked();

protected Q_SLOTS:
    void initializeUi() override;

protected:
    void retranslateUi() override;

private:
    QString typePath(const QString &type, const QString &key) const;

    void refreshComboboxForType(const QString &type);
    void displayPropertyWidgetsForType(const QString &type);
    void checkForPendingChanges();
    bool checkValidInputForType(const QString &type);
    // The new element's uuid; empty when nothing was stored. invalid tells whether the type's
    // input failed validation or could not be stored: the type then stays pending.
    QString createNewElementForType(const QString &type, bool *invalid = nullptr);
    // True when a refresh of the type was requested or is not needed.
    bool onCurrentChanged(const QString &type, const QString &elementUuid);
    void onElementeRemoveRequested(const QString &type, const QString &elementUuid,
                                   const QString &elementText);
    void onPropertyEdited(const QString &type, const QString &propertyName,
                          const QVariant &newValue);
    // The changes that follow from a stored property: the cable's.
    static const QHash<QString, CommonDRELM::Entries::Cable::CablePropertyDependency> &
    PropertyDependencies();
    static bool setPropertyWithDependencies(const std::shared_ptr<CommonDRELM::DataEntry> &entry,
                                            const QString &name, const QVariant &value);

    std::unique_ptr<::Ui::SimpleCatalogEditor> ui;

    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
    QRecursiveMutex m_mutex;
    MappedDataContainer m_container;
};

} // namespace Catalog
