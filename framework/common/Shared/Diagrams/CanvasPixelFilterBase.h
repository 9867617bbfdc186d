#pragma once

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Export.h>

#include <QPair>
#include <QPointF>
#include <QSize>
#include <QVector>

#include <qwt_scale_map.h>

#include <memory>

namespace Shared::Diagrams {

// Thins out a dense series before it is drawn: reset once per load with the canvas size and the
// scale maps, then asked for every sample, in series order, whether it adds nothing visible to
// its pixel column. Used by one loading task at a time; no lock.
class QUENBY_EXPORT CanvasPixelFilterBase
{
public:
    // 1 a max filter, 2 a min-max filter, every other type a pass-through filter.
    static std::shared_ptr<CanvasPixelFilterBase>
    CreateCanvasPixelFilterByType(const PixelFilterType &type);

    PixelFilterType getType() const;
    void resetFilter(const QSize &canvasSize, const QwtScaleMap &xMap, const QwtScaleMap &yMap);
    bool isValid() const;
    // True when the sample is to be dropped. Before a reset with a valid canvas size nothing is
    // dropped; a sample whose pixel lies outside the int range (or is not a number) always is.
    bool testSample(const QPointF &sample);
    // testSample for count samples in series order, without a call per sample: dropped[i] is
    // the answer for samples[i].
    void testSamples(const QPointF *samples, const int &count, bool *dropped);

protected:
    explicit CanvasPixelFilterBase(const PixelFilterType &type);
    CanvasPixelFilterBase(const CanvasPixelFilterBase &other);
    CanvasPixelFilterBase &operator=(const CanvasPixelFilterBase &other);
    virtual ~CanvasPixelFilterBase();

    QSize getCanvasSize() const;

private:
    // True when the sample at pixel (x, y) passes.
    virtual bool checkIndex(const int &x, const int &y) = 0;
    virtual void resetOverlapTracker() = 0;

    PixelFilterType m_type;
    QSize m_canvasSize;
    QwtScaleMap m_xMap;
    QwtScaleMap m_yMap;
};

// Keeps everything that maps into the int range.
class QUENBY_EXPORT CanvasPixelPassThroughFilter : public CanvasPixelFilterBase
{
public:
    CanvasPixelPassThroughFilter();
    CanvasPixelPassThroughFilter(const CanvasPixelPassThroughFilter &other);
    ~CanvasPixelPassThroughFilter() override;

private:
    bool checkIndex(const int &x, const int &y) override;
    void resetOverlapTracker() override;
};

// Per pixel column only a sample below every earlier one of the column (a larger pixel row)
// passes.
class QUENBY_EXPORT CanvasPixelMaxFilter : public CanvasPixelFilterBase
{
public:
    CanvasPixelMaxFilter();
    CanvasPixelMaxFilter(const CanvasPixelMaxFilter &other);
    ~CanvasPixelMaxFilter() override;

private:
    // testSamples checks the tracker inline.
    friend class CanvasPixelFilterBase;

    bool checkIndex(const int &x, const int &y) override;
    void resetOverlapTracker() override;

    QVector<int> m_largestRows;
};

// Per pixel column only a sample that widens the column's vertical extent passes.
class QUENBY_EXPORT CanvasPixelMinMaxFilter : public CanvasPixelFilterBase
{
public:
    CanvasPixelMinMaxFilter();
    CanvasPixelMinMaxFilter(const CanvasPixelMinMaxFilter &other);
    ~CanvasPixelMinMaxFilter() override;

private:
    // testSamples checks the tracker inline.
    friend class CanvasPixelFilterBase;

    bool checkIndex(const int &x, const int &y) override;
    void resetOverlapTracker() override;

    QVector<QPair<int, int>> m_rowExtents;
};

using CanvasPixelFilterBasePtr = std::shared_ptr<CanvasPixelFilterBase>;

} // namespace Shared::Diagrams
