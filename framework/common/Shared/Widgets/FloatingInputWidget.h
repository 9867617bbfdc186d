#pragma once

#include <Shared/Export.h>

#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace Shared::Widgets {

// A pop-up that shows an input widget beside another widget or the mouse position, keeps itself
// on the screen, follows the attached widget and closes itself when a watched widget closes or
// hides, unless that widget carries the dynamic property "force-show".
class QUENBY_EXPORT FloatingInputWidget : public QWidget
{
    Q_OBJECT

public:
    enum Placement {
        PlaceAbove = 0,
        PlaceBelow = 1,
        PlaceLeft = 2,
        PlaceRight = 3,
        PlaceCentered = 4
    };
    enum Alignment {
        AlignToTop = 0,
        AlignToBottom = 1,
        AlignToLeft = 2,
        AlignToRight = 3,
        AlignToCenter = 4
    };
    enum PlacementSource { RelativeToWidget = 0, RelativeToGlobalPosition = 1 };

    FloatingInputWidget(QWidget *attachedWidget, QWidget *inputWidget, const Placement &placement,
                        const PlacementSource &source, const Alignment &alignment,
                        const int &spacing, const QFlags<Qt::WindowType> &windowFlags,
                        const Qt::WindowModality &modality, const QMargins &margins);
    ~FloatingInputWidget() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;

    void placeWidgetRelativeToWidget(const QRect &rect);
    void placeWidgetRelativeToGlobalPosition(const QRect &rect);

private:
    Alignment checkAlignmentForPlacement(const Placement &placement,
                                         const Alignment &alignment) const;
    QPoint getReferencePoint() const;
    QPoint getReferencePointFromRectangle(const QRect &rect) const;
    QPoint getReferencePointForPlacementAndAlignment(const QRect &rect, const Placement &placement,
                                                     const Alignment &alignment) const;
    QRect screenGeometry() const;
    // The global top-left corner for the placement beside the attached widget.
    QPoint pointRelativeToWidget(const Placement &placement, const QRect &rect) const;
    bool fitsOnScreen(const QPoint &point) const;
    void fitOnScreen(const QPoint &point);
    bool ignoresRequest(QEvent *event, const char *method, const QString &what);

    QPointer<QWidget> m_attachedWidget;
    QPointer<QWidget> m_inputWidget;
    Placement m_placement;
    PlacementSource m_source;
    Alignment m_alignment;
    int m_spacing;
    QPoint m_startPosition;
};

} // namespace Shared::Widgets
