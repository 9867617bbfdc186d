/*
 * Compares two texts of a list attribute as sets, so order and repeats do not count.
 */
#include "ListAttributeChange.h"

#include <Utilities/AttributeLists.h>

#include <QStringList>

ListAttributeChange CompareListAttributeValues(const QVariant &newValue, const QVariant &oldValue)
{
    const QString separator = Utilities::GetApplicationConfigListSeparator(QStringLiteral(";"));
    // An empty text still gives one empty element, so users of the result must expect an empty
    // identification.
    const QStringList newList = newValue.toString().split(separator, Qt::KeepEmptyParts);
    const QStringList oldList = oldValue.toString().split(separator, Qt::KeepEmptyParts);
    const QSet<QString> newSet(newList.cbegin(), newList.cend());
    const QSet<QString> oldSet(oldList.cbegin(), oldList.cend());
    // From "a;b" to "b;c", split at ";", added is c and removed is a.
    return {newSet - oldSet, oldSet - newSet};
}
