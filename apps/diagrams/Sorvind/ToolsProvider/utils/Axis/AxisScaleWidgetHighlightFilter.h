#pragma once

#include <QObject>

namespace ToolsProvider::utils {

// Reports the mouse entering and leaving an axis's scale widget to its scale draw, which then
// highlights the scale. The scale widget still receives every event.
class AxisScaleWidgetHighlightFilter : public QObject
{
    Q_OBJECT

public:
    // The scale widget is parent and watched object; the scale draw must offer the slot
    // onScaleDrawHighlightingChanged(bool).
    AxisScaleWidgetHighlightFilter(QObject *scaleWidget, QObject *scaleDraw);
    ~AxisScaleWidgetHighlightFilter() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void highlightingChanged(bool state);
};

} // namespace ToolsProvider::utils
