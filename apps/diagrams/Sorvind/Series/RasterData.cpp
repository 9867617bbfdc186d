#include "Series/RasterData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Series {

RasterData::RasterData() = default;

RasterData::~RasterData() = default;

void RasterData::setInterval(Qt::Axis axis, const QwtInterval &interval)
{
    QwtRasterData::setInterval(axis, interval);
    updatePixelSize();
}

void RasterData::setImage(const QImage &image)
{
    m_image = image;
    setInterval(Qt::ZAxis, QwtInterval(0.0, double(image.colorCount() - 1)));
}

QImage RasterData::getImage() const
{
    return m_image;
}

void RasterData::updatePixelSize()
{
    m_pixelWidth = 0.0;
    m_pixelHeight = 0.0;
    if (m_image.isNull())
        return;
    const QwtInterval x = interval(Qt::XAxis);
    const QwtInterval y = interval(Qt::YAxis);
    if (x.isValid())
        m_pixelWidth = x.width() / m_image.width();
    if (y.isValid())
        m_pixelHeight = y.width() / m_image.height();
}

QRectF RasterData::pixelHint(const QRectF &) const
{
    const QwtInterval x = interval(Qt::XAxis);
    const QwtInterval y = interval(Qt::YAxis);
    if (!x.isValid() || !y.isValid())
        return QRectF();
    return QRectF(x.minValue(), y.minValue(), m_pixelWidth, m_pixelHeight);
}

double RasterData::value(double x, double y) const
{
    const QwtInterval xInterval = interval(Qt::XAxis);
    const QwtInterval yInterval = interval(Qt::YAxis);
    if (m_image.isNull() || !xInterval.contains(x) || !yInterval.contains(y) ||
        m_pixelWidth <= 0.0 || m_pixelHeight <= 0.0)
        return std::numeric_limits<double>::quiet_NaN();
    // The cell is found in double: a position that no int holds (an infinite interval gives NaN)
    // has no cell, and one beyond the last cell is the last.
    const double rowPosition = (y - yInterval.minValue()) / m_pixelHeight;
    const double columnPosition = (x - xInterval.minValue()) / m_pixelWidth;
    if (!std::isfinite(rowPosition) || !std::isfinite(columnPosition))
        return std::numeric_limits<double>::quiet_NaN();
    const int row = int(std::clamp(rowPosition, 0.0, double(m_image.height() - 1)));
    const int column = int(std::clamp(columnPosition, 0.0, double(m_image.width() - 1)));
    return m_image.pixelIndex(column, m_image.height() - 1 - row);
}

} // namespace Series
