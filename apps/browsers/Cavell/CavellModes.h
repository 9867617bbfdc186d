#pragma once

#include <QStringList>

inline QString CavellIdentification()
{
    return QStringLiteral("Cavell");
}

// The browser modes in page order; the empty mode is the page of an invalid mode.
inline const QStringList &CavellModes()
{
    static const QStringList modes{QString(), QStringLiteral("attributes"),
                                   QStringLiteral("backends"), QStringLiteral("tests")};
    return modes;
}
