#pragma once

#include <QString>
#include <QWidget>

#include <algorithm>
#include <functional>

// Index at which a new entry goes into the parent's layout so that the parent's entries of the
// class Entry stay sorted by order, then by identification. -1 when the parent or one of the
// two reading functions is missing.
template<class Entry>
int findWidgetIndexToInsert(QWidget *parent, const std::function<int(Entry *)> &getOrder,
                            const std::function<QString(Entry *)> &getIdentification, int order,
                            const QString &identification, Qt::FindChildOptions options)
{
    if (!parent || !getOrder || !getIdentification)
        return -1;

    struct SortKey
    {
        int order;
        QString identification;
    };
    QList<SortKey> entries;
    const QList<Entry *> children = parent->template findChildren<Entry *>(QString(), options);
    for (Entry *child : children)
        entries.append({getOrder(child), getIdentification(child)});
    std::stable_sort(entries.begin(), entries.end(), [](const SortKey &a, const SortKey &b) {
        if (a.order != b.order)
            return a.order < b.order;
        return a.identification < b.identification;
    });

    for (int index = 0; index < entries.size(); ++index) {
        const SortKey &entry = entries.at(index);
        if (entry.order > order || (entry.order == order && identification < entry.identification))
            return index;
    }
    return entries.size();
}
