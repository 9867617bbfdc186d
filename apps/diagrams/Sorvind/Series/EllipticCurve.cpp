/*
 * Draws the sticks of a curve around an ellipse, with everything else inherited from Curve. Each
 * sample's x becomes an angle, its foot is placed on the ellipse in scale coordinates, and its y
 * becomes a length in paint coordinates.
 */
#include "Series/EllipticCurve.h"

#include <Shared/Diagrams/DiagramEnumerations.h>

#include <QPainter>
#include <QtMath>

#include <qwt_painter.h>
#include <qwt_plot.h>
#include <qwt_scale_map.h>

#include <cmath>

namespace Series {

EllipticCurve::EllipticCurve(
    const QString &title,
    const Shared::Diagrams::Interfaces::SeriesCurveDataProviderInterfacePtr &provider,
    const int &pixelFilterType)
    : Curve(title, provider, pixelFilterType, "EllipticCurve")
{}

EllipticCurve::~EllipticCurve() = default;

int EllipticCurve::rtti() const
{
    return Shared::Diagrams::EllipticCurvePlotType;
}

void EllipticCurve::drawSticks(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                               const QRectF &, int from, int to) const
{
    const QwtPlot *owner = plot();
    if (!owner)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const double width = owner->axisInterval(xAxis()).width();
    const double height = owner->axisInterval(yAxis()).width();
    const bool round = QwtPainter::roundingAlignment(painter);
    const double turn = xMap.sDist();
    for (int index = from; index <= to; ++index) {
        const QPointF point = sample(index);
        // With an x scale of 0 to 360 and a y interval of height 20, a sample at x = 90 has the
        // angle pi/2: its foot is at x = 180, the middle, and y = 0.15 * 20 = 3.
        const double angle = 2.0 * M_PI * point.x() / turn;
        double x = xMap.transform(0.5 * width * std::cos(angle) + 0.5 * width);
        double y = yMap.transform(0.15 * height * std::sin(angle));
        // Paint y grows downwards, so on an axis that rises upwards a positive value gives a
        // positive length and the stick goes up from its foot.
        double stick = yMap.transform(0.0) - yMap.transform(point.y());
        if (round) {
            x = qRound(x);
            y = qRound(y);
            stick = qRound(stick);
        }
        QwtPainter::drawLine(painter, x, y, x, y - stick);
    }
    QwtPainter::drawEllipse(
        painter, QRectF(QPointF(xMap.transform(xMap.s1()), yMap.transform(0.15 * height)),
                        QPointF(xMap.transform(xMap.s2()), yMap.transform(-0.15 * height))));
    painter->restore();
}

} // namespace Series
