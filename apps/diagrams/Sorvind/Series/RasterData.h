#pragma once

#include <QImage>

#include <qwt_raster_data.h>

namespace Series {

// An indexed image over the x and y intervals: the first image row at the top of the y interval,
// values are the pixels' colour indexes, nearest neighbour. While a raster is rendered whose
// pixels are larger than the image's cells, a pixel takes the highest index of the cells it
// covers, so that no counted cell falls between two pixels.
class RasterData : public QwtRasterData
{
public:
    RasterData();
    ~RasterData() override;

    void setInterval(Qt::Axis axis, const QwtInterval &interval) override;
    QRectF pixelHint(const QRectF &area) const override;
    void initRaster(const QRectF &area, const QSize &raster) override;
    void discardRaster() override;
    // The colour index at (x, y); NaN outside the intervals (their maxima excluded) or without an
    // image.
    double value(double x, double y) const override;

    // Also sets the z interval to the image's colour indexes.
    void setImage(const QImage &image);
    QImage getImage() const;

private:
    void updatePixelSize();
    void updateCellsPerPixel();
    // The highest index of the cells in the columns and rows from first to last (both included).
    double highestIndex(int firstColumn, int lastColumn, int firstRow, int lastRow) const;

    int m_resampleMode = 0;
    QImage m_image;
    double m_pixelWidth = 0.0;
    double m_pixelHeight = 0.0;
    // The size of a pixel of the raster being rendered, 0 while none is, and the image's columns
    // and rows that it spans.
    double m_rasterWidth = 0.0;
    double m_rasterHeight = 0.0;
    double m_columnsPerPixel = 0.0;
    double m_rowsPerPixel = 0.0;
};

} // namespace Series
