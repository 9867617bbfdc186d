#pragma once

#include <Catalog/DataEntryConsumer.h>

#include <CommonDRELM/DataEntry.h>

#include <Shared/Localization/TranslatableWidget.h>

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class DacDataEntryMonitor;

namespace Catalog::Widgets {

namespace Ui {
class DataEntryModificationEditor;
}

// An editor of one catalogue data entry outside the catalogue pages: shows the entry's
// searchable properties, and, by its mode, only shows them, stores the edited entry as a new
// element of the type's catalogue entry, or writes it back into the element it came from.
// It edits the caller's entry object itself.
class DataEntryModificationEditor : public Shared::Localization::TranslatableWidget,
                                    public DataEntryConsumer
{
    Q_OBJECT
    Q_INTERFACES(Catalog::DataEntryConsumer)

public:
    enum EditMode { DisplayMode = 0, CreateMode = 1, ModifyMode = 2 };

    DataEntryModificationEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                const QString &typeKey, const QString &classification,
                                const QString &entryName, const QStringList &basicPropertyNames,
                                const EditMode &mode, QWidget *parent);
    ~DataEntryModificationEditor() override;

    // Close the editor once the entry has been stored.
    void setCloseOnModify(const bool &closeOnModify);

public Q_SLOTS:
    // Shows the entry; the element id it came from is needed in modify mode only. A null entry,
    // or an empty id in modify mode, is refused and the previous entry stays.
    void onDataEntryUpdate(const CommonDRELM::DataEntryPtr &entry, const QString &elementId);

Q_SIGNALS:
    void propertyValueEdited(const QString &propertyName, const QVariant &newValue);
    // The edited entry was stored (created or written back).
    void entryStored();

private Q_SLOTS:
    void on_btnToggleViewMode_clicked();
    void on_btnCreateNew_clicked();
    void on_btnModifyEntry_clicked();

private:
    void updatePropertyWidgets();
    bool applyPropertyWidgetValues();
    void finishStore(bool success, QWidget *warning);

    std::unique_ptr<Ui::DataEntryModificationEditor> m_ui;
    EditMode m_mode;
    // Per mode: the page of the button stack and the page of the entry stack.
    QMap<int, QPair<QWidget *, QWidget *>> m_pages;
    CommonDRELM::DataEntryPtr m_currentEntry;
    QString m_elementId;
    std::shared_ptr<DacDataEntryMonitor> m_entryMonitor;
    bool m_closeOnModify = false;
};

} // namespace Catalog::Widgets
