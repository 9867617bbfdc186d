#pragma once

#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/Layout/LayoutApplicationEntry.h>
#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginController.h>
#include <Utilities/GuiContextVisitor.h>

#include <QString>
#include <QStringList>

#include <memory>

namespace Utilities::Layout {

namespace Ui {
class LayoutClientNavigationWidget;
}

// The row of buttons for the tagged variants of one entry: a click selects that entry
// identification through the controller; the row follows the controller's current-entry,
// enable and disable events. Buttons stand in order of "order", then "entry_id".
class QUENBY_EXPORT LayoutClientNavigationWidget : public Shared::Localization::TranslatableWidget,
                                                   public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    LayoutClientNavigationWidget(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
        const Utilities::ApplicationPlugins::ApplicationPluginControllerPtr &controller,
        const QString &applicationIdentification, QWidget *parent);
    ~LayoutClientNavigationWidget() override;

    // Adds a button even when one has the same identification already; false for null.
    bool addLayoutEntry(const std::shared_ptr<const Shared::Layout::LayoutApplicationEntry> &entry);
    bool removeLayoutEntry(const QString &identification);
    QStringList getEntryIdentifications();
    // The position in the sorted row at which a button of this order and identification goes.
    int findWidgetIndexToInsert(const int &order, const QString &identification) const;

    // Texts from the entries published in the application's entry list.
    virtual void retranslateUi();

private Q_SLOTS:
    void onEntrySelected(const QString &strLayout);
    void onEntryEnableStateChanged(
        const Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEvent &event);
    void handleApplicationEvent(
        const Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEvent &e);
    void requestEntrySelection(const QString &entryId);

private:
    std::unique_ptr<Ui::LayoutClientNavigationWidget> m_ui;
    Utilities::ApplicationPlugins::ApplicationPluginControllerPtr m_controller;
    QString m_applicationIdentification;
};

} // namespace Utilities::Layout
