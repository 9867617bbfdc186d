#pragma once

#include <QString>

namespace Utilities::Widgets::Private {

// Background of the numeric and formatted line edits by the state of their text.
inline QString EditingStyle()
{
    return QStringLiteral("QLineEdit { background-color: #eaf9d3; }");
}

inline QString ValidStyle()
{
    return QStringLiteral("QLineEdit { background-color: white; }");
}

inline QString InvalidStyle()
{
    return QStringLiteral("QLineEdit { background-color: #e5c6c6; }");
}

} // namespace Utilities::Widgets::Private
