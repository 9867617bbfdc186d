#pragma once

#include <QImage>

#include <qwt_raster_data.h>

namespace Series {

// An indexed image over the x and y intervals: the first image row at the top of the y interval,
// values are the pixels' colour indexes, nearest neighbour.
class RasterData : public QwtRasterData
{
public:
    RasterData();
    ~RasterData() override;

    void setInterval(Qt::Axis axis, const QwtInterval &interval) override;
    QRectF pixelHint(const QRectF &area) const override;
    // The colour index at (x, y); NaN outside the intervals (their maxima excluded) or without an
    // image.
    double value(double x, double y) const override;

    // Also sets the z interval to the image's colour indexes.
    void setImage(const QImage &image);
    QImage getImage() const;

private:
    void updatePixelSize();

    int m_resampleMode = 0;
    QImage m_image;
    double m_pixelWidth = 0.0;
    double m_pixelHeight = 0.0;
};

} // namespace Series
