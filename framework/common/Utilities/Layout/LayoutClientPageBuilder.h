#pragma once

#include <Shared/Layout/LayoutApplicationEntry.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginController.h>
#include <Utilities/Layout/LayoutInstanceList.h>

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class QStackedWidget;
class QVBoxLayout;
class QWidget;

namespace Utilities {
class NotificationWrapper;
}

namespace Utilities::ApplicationWidgets {
class ApplicationWidget;
}

namespace Utilities::Layout {

class LayoutClientNavigationWidget;

// Max-heap of items by tab order, largest first. Kept by hand so that items of equal tab order
// come out in the same order on every platform: a removal moves the hole at the root down along
// the larger children (the right one on a tie) to the last level, and the former last item rises
// from there.
template<typename Item> class LayoutClientTabOrderQueue
{
public:
    bool isEmpty() const { return m_heap.isEmpty(); }

    void push(const Item &item, const int &tabOrder)
    {
        const Stop stop{item, tabOrder};
        int hole = m_heap.size();
        m_heap.append(stop);
        while (hole > 0) {
            const int parent = (hole - 1) / 2;
            if (!(m_heap.at(parent).tabOrder < stop.tabOrder))
                break;
            m_heap[hole] = m_heap.at(parent);
            hole = parent;
        }
        m_heap[hole] = stop;
    }

    // Not on an empty queue.
    Item pop()
    {
        const Stop root = m_heap.first();
        const Stop last = m_heap.takeLast();
        const int size = m_heap.size();
        if (size == 0)
            return root.item;
        int hole = 0;
        for (;;) {
            const int left = 2 * hole + 1;
            const int right = left + 1;
            int child = -1;
            if (right < size)
                child = m_heap.at(right).tabOrder < m_heap.at(left).tabOrder ? left : right;
            else if (left < size)
                child = left;
            if (child < 0)
                break;
            m_heap[hole] = m_heap.at(child);
            hole = child;
        }
        while (hole > 0) {
            const int parent = (hole - 1) / 2;
            if (!(m_heap.at(parent).tabOrder < last.tabOrder))
                break;
            m_heap[hole] = m_heap.at(parent);
            hole = parent;
        }
        m_heap[hole] = last;
        return root.item;
    }

private:
    struct Stop
    {
        Item item;
        int tabOrder;
    };
    QVector<Stop> m_heap;
};

// The form and the page building shared by the main and the settings area of a layout client:
// a stack of pages, one per entry instance, and a stack of navigation rows, one per entry
// identifier. The two areas differ only in which entries they take and in their names.
class LayoutClientPageBuilder
{
public:
    using ControllerGetter =
        std::function<Utilities::ApplicationPlugins::ApplicationPluginControllerPtr()>;

    // Sets the form up on the client. className names the area in its texts, as
    // "LayoutClientMain"; settingsEntries tells which entries it takes.
    LayoutClientPageBuilder(Utilities::ApplicationWidgets::ApplicationWidget *client,
                            const QString &className, const bool &settingsEntries,
                            const ControllerGetter &controller);
    ~LayoutClientPageBuilder();

    // Calls connectList once with the application's instance list: at once when it is published
    // already, else when its attribute is first created or written with a list.
    void bindInstanceList(const std::function<void(const LayoutInstanceListPtr &)> &connectList);

    void retranslateUi();

    void onEntrySelected(const QString &strLayoutEntryId);
    void onLayoutEntryInstanceAdded(const Shared::Layout::LayoutApplicationEntryConstPtr &entry);
    void onLayoutEntryInstanceRemoved(const QString &entryId);

private:
    bool isAccepted(const Shared::Layout::LayoutApplicationEntryConstPtr &entry) const;
    bool loadLayoutInstance(const Shared::Layout::LayoutApplicationEntryConstPtr &entry,
                            const bool &select);
    bool applyLayoutSpecification(const Shared::Layout::LayoutApplicationEntryConstPtr &entry,
                                  const bool &select);
    // Shows the navigation stack only when its current row offers a choice.
    void updateNavigationVisibility(LayoutClientNavigationWidget *navigation);
    LayoutClientNavigationWidget *findNavigation(const QString &entryIdentifier) const;
    QString getInstancesPath(const QStringList &elements) const;
    Shared::Layout::LayoutApplicationEntryConstPtr readEntry(const QString &identification) const;

    Utilities::ApplicationWidgets::ApplicationWidget *m_client;
    QString m_className;
    QByteArray m_translationContext;
    bool m_settingsEntries;
    ControllerGetter m_controller;
    QVBoxLayout *m_verticalLayout = nullptr;
    QStackedWidget *m_stackedWidget = nullptr;
    QStackedWidget *m_stackedWidgetNavigation = nullptr;
    std::shared_ptr<Utilities::NotificationWrapper> m_instancesWrapper;
    LayoutInstanceListPtr m_instanceList;
};

} // namespace Utilities::Layout
