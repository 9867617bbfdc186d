#pragma once

#include <QStringList>

inline QString DorvailIdentification()
{
    return QStringLiteral("Dorvail");
}

// The state values in page order; the empty value is the page of an invalid mode.
inline const QStringList &DorvailModes()
{
    static const QStringList modes{QString(), QStringLiteral("storages"), QStringLiteral("data")};
    return modes;
}
