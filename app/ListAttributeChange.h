#pragma once

#include <QAbstractButton>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <type_traits>

// The identifications that joined and left a list attribute between two of its values; the
// elements are split with the configured list separator and compared as sets.
struct ListAttributeChange
{
    QSet<QString> added;
    QSet<QString> removed;
};

ListAttributeChange CompareListAttributeValues(const QVariant &newValue, const QVariant &oldValue);

// Follows a list attribute with widgets below the page named after the identifications: each
// non-empty identification that joined the list and has no widget yet is handed to add; the
// widget of each one that left goes, a button unchecked first (its bindings see it switched off),
// any other widget hidden.
template<typename Widget, typename Add>
void FollowListAttributeChange(QWidget &page, const QVariant &newValue, const QVariant &oldValue,
                               const Add &add)
{
    const ListAttributeChange change = CompareListAttributeValues(newValue, oldValue);
    for (const QString &identification : change.added) {
        if (!identification.isEmpty() && !page.findChild<Widget *>(identification))
            add(identification);
    }
    for (const QString &identification : change.removed) {
        if (identification.isEmpty())
            continue;
        if (Widget *widget = page.findChild<Widget *>(identification)) {
            if constexpr (std::is_base_of_v<QAbstractButton, Widget>)
                widget->setChecked(false);
            else
                widget->hide();
            widget->deleteLater();
        }
    }
}
