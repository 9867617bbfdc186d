#pragma once

#include <qwt_plot_picker.h>

class QwtPlot;

namespace ToolsProvider::utils::RangeBand {

class RangeBand;

// Drags a whole range band: a press strictly inside the band (with MouseSelect1) grabs it, and
// the grabbed point follows the pointer while the band keeps its width. A band that is hidden,
// has a fixed ruler or a fixed range, or whose ruler is hovered, is not grabbed.
class RangeBandPicker : public QwtPlotPicker
{
    Q_OBJECT

public:
    RangeBandPicker(QwtPlot *plot, RangeBand *band);
    ~RangeBandPicker() override;

protected:
    void widgetMousePressEvent(QMouseEvent *event) override;
    void widgetMouseReleaseEvent(QMouseEvent *event) override;
    void widgetMouseMoveEvent(QMouseEvent *event) override;

private:
    double axisValue(const QPoint &position) const;

    RangeBand *m_band = nullptr;
    bool m_dragging = false;
    double m_grabFraction = 0.0;
};

} // namespace ToolsProvider::utils::RangeBand
