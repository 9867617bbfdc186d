#pragma once

#include <QMetaType>

#include <qwt_interval.h>

namespace Shared::Diagrams {

// A region of plot coordinates: an x and a y interval. Both start invalid; in a raster result an
// invalid interval means the image is not to be shown.
struct QwtRegion
{
    QwtInterval xInterval;
    QwtInterval yInterval;
};

} // namespace Shared::Diagrams

Q_DECLARE_METATYPE(Shared::Diagrams::QwtRegion)
