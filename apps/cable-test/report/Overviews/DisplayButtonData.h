#pragma once

#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace LayoutElements::Analysis {

// The target of a navigation button of the analysis overviews, kept in its "data" property.
struct DisplayButtonData
{
    QString name;
    QPointer<QWidget> page;
    bool showAvailableShots = false;
};

} // namespace LayoutElements::Analysis

Q_DECLARE_METATYPE(LayoutElements::Analysis::DisplayButtonData)
