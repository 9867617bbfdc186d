#pragma once

#include "Series/Curve.h"

namespace Series {

// A curve whose "Sticks" style stands each sample as a stick of its own height on an ellipse
// around y = 0: the x range is one turn around the ellipse. Other styles draw as a curve.
class EllipticCurve : public Curve
{
    Q_OBJECT

public:
    EllipticCurve(const QString &title,
                  const Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterfacePtr &provider,
                  const int &pixelFilterType);
    ~EllipticCurve() override;

    int rtti() const override;

protected:
    void drawSticks(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                    const QRectF &canvasRect, int from, int to) const override;
};

} // namespace Series
