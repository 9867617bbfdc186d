#include "FloatingInputWidget.h"

#include <Shared/Logging/Log.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDebug>
#include <QDesktopWidget>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QStyle>

namespace Shared::Widgets {

namespace {

const char FloatingInputWidgetForceShow[] = "force-show";

QString FloatingInputWidgetEventType(const QEvent *event)
{
    QString text;
    QDebug(&text).nospace().noquote() << event->type();
    return text;
}

} // namespace

FloatingInputWidget::FloatingInputWidget(QWidget *attachedWidget, QWidget *inputWidget,
                                         const Placement &placement, const PlacementSource &source,
                                         const Alignment &alignment, const int &spacing,
                                         const QFlags<Qt::WindowType> &windowFlags,
                                         const Qt::WindowModality &modality,
                                         const QMargins &margins)
    : QWidget(attachedWidget)
    , m_attachedWidget(attachedWidget)
    , m_inputWidget(inputWidget)
    , m_placement(placement)
    , m_source(source)
    , m_alignment(alignment)
    , m_spacing(spacing)
    , m_startPosition(QCursor::pos())
{
    setWindowFlags(windowFlags);
    setWindowModality(modality);
    if (m_attachedWidget)
        m_attachedWidget->installEventFilter(this);
    if (m_inputWidget)
        m_inputWidget->installEventFilter(this);

    auto *layout = new QGridLayout;
    layout->addWidget(inputWidget, 0, 0, 1, 1);
    setLayout(layout);
    layout->setContentsMargins(margins);
    updateGeometry();
    show();
}

FloatingInputWidget::~FloatingInputWidget()
{
    m_attachedWidget.clear();
    m_inputWidget.clear();
}

bool FloatingInputWidget::ignoresRequest(QEvent *event, const char *method, const QString &what)
{
    if (m_inputWidget && m_inputWidget->property(FloatingInputWidgetForceShow).toBool()) {
        MODULE_LOG().debug() << "FloatingInputWidget::" << method << "() ignore " << what
                             << " request for object=" << m_inputWidget->objectName()
                             << " because of event=" << FloatingInputWidgetEventType(event)
                             << " due to 'force-show' property";
        event->ignore();
        return true;
    }
    event->accept();
    return false;
}

void FloatingInputWidget::closeEvent(QCloseEvent *event)
{
    ignoresRequest(event, "closeEvent", QStringLiteral("close"));
}

void FloatingInputWidget::hideEvent(QHideEvent *event)
{
    ignoresRequest(event, "hideEvent", QStringLiteral("hide"));
}

void FloatingInputWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
}

void FloatingInputWidget::resizeEvent(QResizeEvent *)
{
    if (m_source == RelativeToWidget)
        placeWidgetRelativeToWidget(geometry());
    else
        placeWidgetRelativeToGlobalPosition(geometry());
}

bool FloatingInputWidget::eventFilter(QObject *object, QEvent *event)
{
    const bool fromAttached = m_attachedWidget && object == m_attachedWidget.data();
    if (auto *move = dynamic_cast<QMoveEvent *>(event)) {
        if (fromAttached && m_source == RelativeToWidget) {
            this->move(pos() + move->pos() - move->oldPos());
            raise();
        }
        return false;
    }
    if (auto *resize = dynamic_cast<QResizeEvent *>(event)) {
        if (fromAttached && m_source == RelativeToWidget && m_placement != PlaceLeft) {
            const QSize change = resize->size() - resize->oldSize();
            this->move(x() + change.width(), y() + change.height());
            raise();
        }
        return false;
    }
    if (dynamic_cast<QCloseEvent *>(event) || dynamic_cast<QHideEvent *>(event)) {
        if (object->property(FloatingInputWidgetForceShow).toBool()) {
            MODULE_LOG().debug() << "FloatingInputWidget::eventFilter() ignore close request for "
                                    "object="
                                 << object->objectName()
                                 << " because of event=" << FloatingInputWidgetEventType(event)
                                 << " due to 'force-show' property";
        } else {
            MODULE_LOG().debug() << "FloatingInputWidget::eventFilter() closing widget with object="
                                 << object->objectName()
                                 << " because of event=" << FloatingInputWidgetEventType(event);
            deleteLater();
        }
        return true;
    }
    return false;
}

FloatingInputWidget::Alignment
FloatingInputWidget::checkAlignmentForPlacement(const Placement &placement,
                                                const Alignment &alignment) const
{
    switch (placement) {
    case PlaceAbove:
    case PlaceBelow:
        return alignment == AlignToLeft || alignment == AlignToRight ? alignment : AlignToLeft;
    case PlaceLeft:
    case PlaceRight:
        return alignment == AlignToTop || alignment == AlignToBottom ? alignment : AlignToTop;
    default:
        return alignment;
    }
}

QRect FloatingInputWidget::screenGeometry() const
{
    return QApplication::desktop()->screenGeometry(this);
}

QPoint FloatingInputWidget::getReferencePoint() const
{
    if (m_source != RelativeToWidget)
        return m_startPosition;
    return getReferencePointFromRectangle(m_attachedWidget ? m_attachedWidget->rect()
                                                           : screenGeometry());
}

QPoint FloatingInputWidget::getReferencePointFromRectangle(const QRect &rect) const
{
    if (m_source != RelativeToWidget)
        return m_startPosition;
    Placement placement = m_placement;
    if (!m_attachedWidget) {
        placement = PlaceCentered;
        MODULE_LOG().warning() << "FloatingInputWidget::getReferencePoint() no attached widget "
                                  "provided, "
                               << "centering on default screen";
    }
    return getReferencePointForPlacementAndAlignment(
        rect, placement, checkAlignmentForPlacement(placement, m_alignment));
}

QPoint FloatingInputWidget::getReferencePointForPlacementAndAlignment(
    const QRect &rect, const Placement &placement, const Alignment &alignment) const
{
    const Alignment a = checkAlignmentForPlacement(placement, alignment);
    switch (placement) {
    case PlaceAbove:
        return a == AlignToLeft ? rect.topLeft() : rect.topRight();
    case PlaceBelow:
        return a == AlignToLeft ? rect.bottomLeft() : rect.bottomRight();
    case PlaceLeft:
        return a == AlignToTop ? rect.topLeft() : rect.bottomLeft();
    case PlaceRight:
        return a == AlignToTop ? rect.topRight() : rect.bottomRight();
    default:
        return rect.center();
    }
}

void FloatingInputWidget::placeWidgetRelativeToWidget(const QRect &rect)
{
    Placement placement = m_placement;
    if (!m_attachedWidget) {
        placement = PlaceCentered;
        MODULE_LOG().warning() << "FloatingInputWidget::placeWidget() no attached widget "
                                  "provided, centering on default screen";
    }
    fitOnScreen(pointRelativeToWidget(placement, rect));
}

QPoint FloatingInputWidget::pointRelativeToWidget(const Placement &placement,
                                                  const QRect &rect) const
{
    const Alignment a = checkAlignmentForPlacement(placement, m_alignment);
    QPoint point = getReferencePointForPlacementAndAlignment(
        m_attachedWidget ? m_attachedWidget->rect() : screenGeometry(), placement, a);
    const int w = width();
    const int h = height();
    bool known = true;
    switch (placement) {
    case PlaceAbove:
        if (a == AlignToRight)
            point.rx() -= rect.width();
        point.ry() -= qMax(rect.height(), h) + m_spacing;
        break;
    case PlaceBelow:
        if (a == AlignToRight)
            point.rx() -= rect.width();
        point.ry() += m_spacing;
        break;
    case PlaceLeft:
        if (a == AlignToBottom)
            point.ry() -= rect.height();
        point.rx() -= qMax(rect.width(), w) + m_spacing;
        break;
    case PlaceRight:
        if (a == AlignToBottom)
            point.ry() -= rect.height();
        point.rx() += m_spacing;
        break;
    case PlaceCentered:
        point.rx() -= qMax(rect.width(), w) / 2;
        point.ry() -= qMax(rect.height(), h) / 2;
        break;
    default:
        known = false;
        break;
    }
    if (known && m_attachedWidget)
        point = m_attachedWidget->mapToGlobal(point);
    return point;
}

void FloatingInputWidget::placeWidgetRelativeToGlobalPosition(const QRect &rect)
{
    QPoint point = getReferencePoint();
    switch (m_placement) {
    case PlaceAbove:
        point.ry() -= qMax(rect.height(), height()) + m_spacing;
        break;
    case PlaceBelow:
        point.ry() += m_spacing;
        break;
    case PlaceLeft:
        point.rx() -= qMax(rect.width(), width()) + m_spacing;
        break;
    case PlaceRight:
        point.rx() += m_spacing;
        break;
    case PlaceCentered:
        point.rx() -= qMax(rect.width(), width()) / 2;
        point.ry() -= qMax(rect.height(), height()) / 2;
        break;
    }
    fitOnScreen(point);
}

bool FloatingInputWidget::fitsOnScreen(const QPoint &point) const
{
    return screenGeometry().contains(QRect(point, size()), false);
}

void FloatingInputWidget::fitOnScreen(const QPoint &point)
{
    // Where it was asked for when it fits there, else centred on its screen.
    if (fitsOnScreen(point))
        move(point);
    else
        setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screenGeometry()));
}

} // namespace Shared::Widgets
