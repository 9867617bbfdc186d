#pragma once

#include <CommonDRELM/Export.h>

#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
class DataEntryInterface;
} // namespace Bramlet::AppData::Interfaces
namespace Utilities {
class DataEntryMonitor;
}

namespace CommonDRELM {

// The search field for one property of the elements of a data-repository entry. Every search
// result is emitted with queryExecuted. The field remembers the outcome per element for the
// last query, so an added or updated element costs one evaluation, not a pass over the entry.
// An unknown uuid makes it evaluate the elements appended since its last pass, in index order,
// so the notices still queued for them cost nothing; a known uuid whose parsed value is the one
// evaluated costs nothing either. A new query, another entry or fewer elements start a full
// pass. Elements that hold no data entry never match. The monitor reports on the core's
// notification threads; the notices reach the widget queued.
class TRASTOR_EXPORT DataEntryPropertyQueryWidget : public Shared::Localization::TranslatableWidget,
                                                    public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;
    using ElementPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>;

    DataEntryPropertyQueryWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                 const QString &classification, const QString &name,
                                 const QStringList &path, QWidget *parent);
    ~DataEntryPropertyQueryWidget() override;

    // Bracket the filling of a field's editors: no search runs in between.
    void startInitialization();
    void endInitialization();
    // Searches with the current query and emits the result; nothing while initialising.
    void publish();

public Q_SLOTS:
    virtual void retranslateUi();
    virtual QVariant getQuery() const;

Q_SIGNALS:
    void queryExecuted(QVariant query, QStringList results) const;

protected:
    // The uuids of the matching elements in element order; elements without a data entry are
    // skipped.
    QStringList getQueryResults(const QVariant &query);
    EntryPtr getEntry();
    std::shared_ptr<Utilities::DataEntryMonitor> getMonitor() const;

private Q_SLOTS:
    virtual void handleNewElement(const QString &uuid);

private:
    struct ElementOutcome
    {
        QString uuid;
        bool matches = false;
        // Found by a catch-up pass before its own notice arrived: the notice costs nothing.
        bool awaitingNotice = false;
        // The value evaluated: a notice that finds the same value costs nothing either.
        std::weak_ptr<QVariant> value;
    };

    // Evaluates the elements from index first on and appends them to the outcomes.
    void scanElements(const EntryPtr &entry, quint64 first, quint64 count,
                      const QString &noticedUuid);
    // Forgets the outcomes and evaluates every element for the query.
    void rescan(const EntryPtr &entry, const QVariant &query);
    // Whether the element's value matches; value receives the value evaluated.
    bool evaluateElement(const ElementPtr &element, const QVariant &query,
                         std::weak_ptr<QVariant> &value) const;
    // Brings the outcomes up to date for one noticed element; false when only a new pass can.
    bool updateForElement(const EntryPtr &entry, const QString &uuid);
    QStringList matchingUuids() const;

    std::shared_ptr<Utilities::DataEntryMonitor> m_monitor;
    QStringList m_path;
    bool m_initializing = true;

    EntryPtr m_scannedEntry;
    QVariant m_scannedQuery;
    bool m_scanned = false;
    // Element indices evaluated so far (an index without element has no outcome).
    quint64 m_scannedCount = 0;
    QVector<ElementOutcome> m_outcomes;
    QHash<QString, int> m_outcomeIndex;
    QStringList m_results;
};

} // namespace CommonDRELM
