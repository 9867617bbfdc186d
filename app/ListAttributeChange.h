#pragma once

#include <QSet>
#include <QString>
#include <QVariant>

// The identifications that joined and left a list attribute between two of its values; the
// elements are split with the configured list separator and compared as sets.
struct ListAttributeChange
{
    QSet<QString> added;
    QSet<QString> removed;
};

ListAttributeChange CompareListAttributeValues(const QVariant &newValue, const QVariant &oldValue);
