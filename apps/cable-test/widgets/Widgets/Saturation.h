#pragma once

#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <QColor>
#include <QMap>

class QProgressBar;

namespace Widgets {

// A narrow bar of the signal saturation of the last acquisition in percent, its filled part
// coloured by thresholds: the first threshold above the value gives the colour.
class Saturation : public Shared::Localization::TranslatableWidget,
                   public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    using ColorThresholds = QMap<double, QColor>;

    // An empty map takes the default thresholds: red below 20 %, green below 90 %, red up to
    // 100 %.
    Saturation(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
               const ColorThresholds &thresholds, const Qt::Orientation &orientation,
               QWidget *parent = nullptr);
    ~Saturation() override;

    static ColorThresholds DefaultColorThresholds();

    void setColorThresholds(const ColorThresholds &thresholds);
    // Truncated toward zero; a value outside 0 to 100 leaves the bar as it is.
    void setValue(const double &saturation);

    QColor getCurrentColor() const;

private:
    void updateColor();
    void retranslateUi();

    QProgressBar *m_pbSaturation = nullptr;
    QString m_baseStyleSheet;
    ColorThresholds m_thresholds;
    QColor m_currentColor;
};

} // namespace Widgets
