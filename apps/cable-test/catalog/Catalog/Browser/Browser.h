#pragma once

#include <Catalog/DataEntryConsumer.h>

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/DataEntryProperty.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class QAction;
class QMenu;

namespace Ui {
class Browser;
}

namespace CommonDRELM {
class DataEntryDisplayWidget;
}

namespace Utilities {
class AttributeWrapper;
class DataEntryMonitor;
class NotificationWrapper;
} // namespace Utilities

namespace Catalog {

// The search pane of a catalogue page: one query widget per searchable property of the type,
// the matching elements as display cards, three to a page; a click on a card makes its element
// the type's "current".
class Browser : public Shared::Layout::LayoutElementWidget, public DataEntryConsumer
{
    Q_OBJECT
    Q_INTERFACES(Catalog::DataEntryConsumer)

public:
    static constexpr int cResultsPerPage = 3;

    Browser(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
            const Shared::Layout::Orientation &orientation, const QString &typeKey,
            const QString &classification, const QString &entryName,
            const QStringList &basicPropertyNames);
    ~Browser() override;

    // Builds the search menu and the query widgets from an entry of the type.
    void initializeSearch(const CommonDRELM::DataEntryPtr &prototype);

    // The caption of page pageIndex over count results ("No Results", "Found 1 Result" or
    // "Results %1 - %2 of %3"), and the index of the last page.
    static QString ResultsCaption(int pageIndex, int count);
    static int LastPage(int count);

Q_SIGNALS:
    void pageIndexChanged(int pageIndex);

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void onActionTriggered(QAction *action);
    void on_btnLeft_clicked();
    void on_btnRight_clicked();

private:
    // A result card with the element's parsed value it was made from.
    struct Card
    {
        QString uuid;
        std::weak_ptr<QVariant> value;
        QPointer<CommonDRELM::DataEntryDisplayWidget> widget;
    };
    static void DiscardCards(const QList<Card> &cards);

    void setupForm();
    void setSearchMenu(QMenu *menu);
    void clearResults();
    void showResults(const QStringList &propertyPath, const QVariant &query,
                     const QStringList &uuids);
    void onResultSelected(const QString &uuid,
                          const QPointer<CommonDRELM::DataEntryDisplayWidget> &widget);
    void showPage();
    void updatePageButtons();
    CommonDRELM::DataEntryDisplayWidget *createCard(const QString &uuid,
                                                    const CommonDRELM::DataEntryConstPtr &data);
    QString findResultsText(const QAction *action) const;

    std::unique_ptr<Ui::Browser> m_ui;
    std::shared_ptr<Utilities::DataEntryMonitor> m_entryMonitor;
    std::shared_ptr<Utilities::AttributeWrapper> m_currentElement;
    int m_pageIndex = 0;
    // The results of the search shown; cards exist only for those of the page shown.
    QStringList m_resultPath;
    QVariant m_resultQuery;
    QStringList m_results;
    QList<Card> m_cards;
    QString m_selectedUuid;
    // The searchable property behind each menu action.
    QHash<const QAction *, CommonDRELM::DataEntryProperty> m_actionProperties;
    QMetaObject::Connection m_searchClick;
};

// The browser of a catalogue page: shown only while the type's "current_action" is "search".
class CatalogBrowser : public Browser
{
    Q_OBJECT

public:
    CatalogBrowser(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                   const Shared::Layout::Orientation &orientation, const QString &typeKey,
                   const QString &classification, const QString &entryName,
                   const QStringList &basicPropertyNames);
    ~CatalogBrowser() override;

private:
    std::shared_ptr<Utilities::NotificationWrapper> m_actionNotification;
};

} // namespace Catalog
