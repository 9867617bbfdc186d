/*
 * Answers Qwt's requests for the value at a plot position with the colour index of the image cell
 * there. Cell sizes follow from the image and its intervals, and the cells per rendered pixel from
 * those sizes and the raster given to initRaster(). Whatever changes an input recomputes the
 * values derived from it, so image and intervals may be set in any order. A derived size of 0
 * means that there is none and turns off the step that needs it.
 */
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
    // The pixel size comes first because the cells per pixel are divided by it.
    updatePixelSize();
    updateCellsPerPixel();
}

void RasterData::setImage(const QImage &image)
{
    m_image = image;
    // This goes through the override above, which also recomputes the cell sizes for the new
    // image. Four colours give 0 to 3; a null image gives 0 to -1, an invalid interval.
    setInterval(Qt::ZAxis, QwtInterval(0.0, double(image.colorCount() - 1)));
}

QImage RasterData::getImage() const
{
    return m_image;
}

void RasterData::updatePixelSize()
{
    // Reset first, so that a missing image or an invalid interval leaves 0, for which value()
    // returns NaN. An image 200 columns wide over x 0 to 100 gets cells 0.5 wide.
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

// Once per raster rather than per value; value() reads them only while the cells have a size.
void RasterData::updateCellsPerPixel()
{
    m_columnsPerPixel = m_pixelWidth > 0.0 ? m_rasterWidth / m_pixelWidth : 0.0;
    m_rowsPerPixel = m_pixelHeight > 0.0 ? m_rasterHeight / m_pixelHeight : 0.0;
}

QRectF RasterData::pixelHint(const QRectF &) const
{
    const QwtInterval x = interval(Qt::XAxis);
    const QwtInterval y = interval(Qt::YAxis);
    if (!x.isValid() || !y.isValid())
        return QRectF();
    // One cell at the corner of the grid: Qwt takes the resolution and the alignment of the
    // rendered image from it.
    return QRectF(x.minValue(), y.minValue(), m_pixelWidth, m_pixelHeight);
}

void RasterData::initRaster(const QRectF &area, const QSize &raster)
{
    QwtRasterData::initRaster(area, raster);
    // Size of one rendered pixel in axis units: an area 400 wide on 100 pixels gives 4.0, which
    // spans 8 columns of width 0.5. An inverted area has a negative extent, hence the absolute
    // value.
    m_rasterWidth = raster.width() > 0 ? std::abs(area.width()) / raster.width() : 0.0;
    m_rasterHeight = raster.height() > 0 ? std::abs(area.height()) / raster.height() : 0.0;
    updateCellsPerPixel();
}

void RasterData::discardRaster()
{
    m_rasterWidth = 0.0;
    m_rasterHeight = 0.0;
    updateCellsPerPixel();
    QwtRasterData::discardRaster();
}

double RasterData::highestIndex(int firstColumn, int lastColumn, int firstRow, int lastRow) const
{
    int highest = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        // Rows count upwards from the lowest y, scan lines downwards from the top. The line is
        // read as one byte per cell, so the image must be Format_Indexed8, which value() checks
        // before it calls.
        const uchar *line = m_image.constScanLine(m_image.height() - 1 - row);
        for (int column = firstColumn; column <= lastColumn; ++column)
            highest = std::max(highest, int(line[column]));
    }
    return highest;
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
    const auto cell = [](const double &position, const int &count) {
        return int(std::clamp(position, 0.0, double(count - 1)));
    };
    const int row = cell(rowPosition, m_image.height());
    const int column = cell(columnPosition, m_image.width());
    // Without a raster both ratios are 0, so the single cell at the position answers.
    if (m_image.format() != QImage::Format_Indexed8 ||
        (m_columnsPerPixel <= 1.0 && m_rowsPerPixel <= 1.0))
        return m_image.pixelIndex(column, m_image.height() - 1 - row);
    // The pixels around consecutive samples tile the plane: each cell lies in one of them.
    const auto span = [&cell](const double &position, const double &perPixel, const int &count,
                              const int &at) {
        if (perPixel <= 1.0)
            return qMakePair(at, at);
        const double from = position - perPixel / 2.0;
        // Takes the cells whose number lies in the half-open range from "from" to "from +
        // perPixel". Position 5.3 with 2 cells per pixel covers 4.3 to 6.3, so cells 5 and 6; the
        // next sample at 7.3 takes 7 and 8, with no gap or overlap.
        return qMakePair(
            cell(std::ceil(from), count),
            std::max(cell(std::ceil(from + perPixel) - 1.0, count), cell(std::ceil(from), count)));
    };
    const auto columns = span(columnPosition, m_columnsPerPixel, m_image.width(), column);
    const auto rows = span(rowPosition, m_rowsPerPixel, m_image.height(), row);
    return highestIndex(columns.first, columns.second, rows.first, rows.second);
}

} // namespace Series
