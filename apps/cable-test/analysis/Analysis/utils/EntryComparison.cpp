/*
 * Compares two entries by their set of property names and then value by value. A value that can be
 * turned into an entry goes back through the same comparison, so entries nested inside entries are
 * compared to their full depth.
 */
#include "EntryComparison.h"

#include <QSet>

namespace Analysis::utils {

namespace {

// Values that hold entries compare property by property: QVariant compares them by their bytes.
bool EntryComparisonValuesEqual(const QVariant &left, const QVariant &right)
{
    const int type = left.userType();
    // Both values need the same registered type with a converter to DataEntry; any other pair is
    // left to QVariant's own comparison.
    if (type == right.userType() && type >= QMetaType::User &&
        QMetaType::hasRegisteredConverterFunction(type, qMetaTypeId<CommonDRELM::DataEntry>()))
        return HaveEqualProperties(CommonDRELM::DataEntry::FromVariant(left),
                                   CommonDRELM::DataEntry::FromVariant(right));
    return left == right;
}

} // namespace

bool HaveEqualProperties(const CommonDRELM::DataEntry &entryA, const CommonDRELM::DataEntry &entryB)
{
    const QList<QString> &namesA = entryA.getPropertyNames();
    const QList<QString> &namesB = entryB.getPropertyNames();
    const QSet<QString> setA(namesA.cbegin(), namesA.cend());
    // Equal sets let the loop walk one side's names alone: {a} against {a, b} ends here.
    if (setA != QSet<QString>(namesB.cbegin(), namesB.cend()))
        return false;
    for (const QString &name : setA) {
        const CommonDRELM::DataEntryProperty propertyA = entryA.getProperty(name);
        const CommonDRELM::DataEntryProperty propertyB = entryB.getProperty(name);
        if (propertyB.getName() != propertyA.getName() ||
            !EntryComparisonValuesEqual(propertyB.getValue(), propertyA.getValue()))
            return false;
    }
    return true;
}

} // namespace Analysis::utils
