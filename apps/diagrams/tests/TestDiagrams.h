#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace SorvindTesting {

inline QJsonObject JsonObjectFromText(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// A valid left axis, a valid series and no tools: each test changes what it looks at.
inline QJsonObject MinimalDiagram()
{
    return JsonObjectFromText(R"({
        "title": {"default": "Diagram"},
        "axis": {"left": {"scalings": ["linear"], "provider": ["automatic"]}},
        "series": {"s": {"x_axis": "bottom", "y_axis": "left", "data": {"provider": "p"}}}
    })");
}

} // namespace SorvindTesting
