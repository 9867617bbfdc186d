#pragma once

#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <QColor>
#include <QPointer>

#include <memory>

namespace Shared::Diagrams::Specification {
class SquareRangeBandSpecification;
}
namespace ToolsProvider::utils::RangeBand {
class SquareRangeBand;
}
namespace Ui {
class SquareRangeBandEditWidget;
}

namespace Widgets {

// Edits one square range band in the settings panel: the colour of its brush, border or a
// ruler, a ruler's position, mode and width, and the border's width and visibility. Acts on the
// band only; no configuration attribute is written.
class SquareRangeBandEditWidget : public Shared::Localization::TranslatableWidget,
                                  public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    // The targets of the selector, its items' data; 0 to 3 are the rulers of roles 1 to 4.
    enum TargetRole : int {
        FirstHorizontalRulerTarget = 0,
        SecondHorizontalRulerTarget = 1,
        FirstVerticalRulerTarget = 2,
        SecondVerticalRulerTarget = 3,
        BorderTarget = 4,
        BrushTarget = 5
    };

    SquareRangeBandEditWidget(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
        const std::shared_ptr<const Shared::Diagrams::Specification::SquareRangeBandSpecification>
            &specification,
        const QPointer<ToolsProvider::utils::RangeBand::SquareRangeBand> &band, QWidget *parent);
    ~SquareRangeBandEditWidget() override;

    void retranslateUi();

private Q_SLOTS:
    void onColorChanged(QColor color);
    void onTargetChanged(int idx);
    void onRulerModeChanged(int idx);
    void onRulerPositionChanged(double pos);
    void onBorderEnableStateChanged(bool value);
    void onRulerWidthChanged(int value);
    void onBorderWidthChanged(int value);

private:
    int currentTarget() const;
    // The ruler role of the current target; 0 for the border and the brush.
    int currentRulerRole() const;

    std::unique_ptr<Ui::SquareRangeBandEditWidget> m_ui;
    std::shared_ptr<const Shared::Diagrams::Specification::SquareRangeBandSpecification>
        m_specification;
    QPointer<ToolsProvider::utils::RangeBand::SquareRangeBand> m_band;
};

} // namespace Widgets

Q_DECLARE_METATYPE(Widgets::SquareRangeBandEditWidget::TargetRole)
