/*
 * Paints a ring whose sector follows an animated copy of the value, or circulates while the
 * maximum is 0. The setters store their input and request a repaint, and two property animations
 * write visibleValue and infiniteAnimationValue through the meta-object system. paintEvent() looks
 * the finished picture up by key() and calls generatePixmap() only on a miss.
 */
#include "ProgressCircle.h"

#include <QPainter>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>

namespace CommonDRELM::Widgets {

namespace {

// NaN passes unchanged.
double ProgressCircleClampRadius(const double &radius)
{
    if (radius < 0.0)
        return 0.0;
    if (radius > 1.0)
        return 1.0;
    return radius;
}

// NaN on either side counts as a change.
bool ProgressCircleRadiusChanged(const double &stored, const double &next)
{
    return std::isnan(stored) || std::isnan(next) || stored != next;
}

} // namespace

ProgressCircle::ProgressCircle(QWidget *parent)
    : QWidget(parent)
    , m_valueAnimation(this, QByteArrayLiteral("visibleValue"))
    , m_infiniteAnimation(this, QByteArrayLiteral("infiniteAnimationValue"))
{
    // A loop count of -1 repeats until stop(). The animation starts at once because the maximum is
    // initially 0, which is the circulating mode.
    m_infiniteAnimation.setLoopCount(-1);
    m_infiniteAnimation.setDuration(1000);
    m_infiniteAnimation.setStartValue(0.0);
    m_infiniteAnimation.setEndValue(1.0);
    m_infiniteAnimation.start();
}

ProgressCircle::~ProgressCircle() = default;

int ProgressCircle::value() const
{
    return m_value;
}

int ProgressCircle::maximum() const
{
    return m_maximum;
}

double ProgressCircle::innerRadius() const
{
    return m_innerRadius;
}

double ProgressCircle::outerRadius() const
{
    return m_outerRadius;
}

QColor ProgressCircle::color() const
{
    return m_color;
}

// value() gives the new value at once, while the drawn one follows within 250 ms. No start value
// is set, so each run begins at what is visible: if a run from 0 to 50 has reached 25 and 80 is
// set, the sector continues from 25 to 80.
void ProgressCircle::setValue(int value)
{
    value = std::max(value, 0);
    if (value == m_value)
        return;
    // Needed because start() does nothing on a running animation, and the start point is taken
    // afresh only when leaving the stopped state.
    m_valueAnimation.stop();
    m_valueAnimation.setEndValue(value);
    m_valueAnimation.setDuration(250);
    m_valueAnimation.start();
    m_value = value;
    Q_EMIT valueChanged(value);
}

void ProgressCircle::setMaximum(int maximum)
{
    maximum = std::max(maximum, 0);
    if (maximum == m_maximum)
        return;
    m_maximum = maximum;
    update();
    Q_EMIT maximumChanged(maximum);
    // The circulating animation runs only while there is no maximum; otherwise it would cause
    // repaints without a visible change.
    if (maximum == 0)
        m_infiniteAnimation.start();
    else
        m_infiniteAnimation.stop();
}

void ProgressCircle::setInnerRadius(double innerRadius)
{
    innerRadius = ProgressCircleClampRadius(innerRadius);
    if (!ProgressCircleRadiusChanged(m_innerRadius, innerRadius))
        return;
    m_innerRadius = innerRadius;
    update();
}

void ProgressCircle::setOuterRadius(double outerRadius)
{
    outerRadius = ProgressCircleClampRadius(outerRadius);
    if (!ProgressCircleRadiusChanged(m_outerRadius, outerRadius))
        return;
    m_outerRadius = outerRadius;
    update();
}

void ProgressCircle::setColor(QColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void ProgressCircle::setInfiniteAnimationValue(double value)
{
    m_infiniteAnimationValue = value;
    update();
}

void ProgressCircle::setVisibleValue(int value)
{
    if (value == m_visibleValue)
        return;
    m_visibleValue = value;
    update();
}

// The pixmap is square, so in an oblong widget it is centred along the longer side.
void ProgressCircle::paintEvent(QPaintEvent *)
{
    QPixmap pixmap;
    const QString cacheKey = key();
    if (!QPixmapCache::find(cacheKey, &pixmap)) {
        pixmap = generatePixmap();
        QPixmapCache::insert(cacheKey, pixmap);
    }
    QPainter painter(this);
    painter.drawPixmap(int((width() - pixmap.width()) * 0.5),
                       int((height() - pixmap.height()) * 0.5), pixmap);
}

QPixmap ProgressCircle::generatePixmap() const
{
    QRectF square = QRectF(rect());
    // Cuts the longer side equally at both ends: 200 x 100 gives a difference of 50 and leaves the
    // middle 100 x 100.
    const double difference = (square.width() - square.height()) / 2.0;
    if (difference > 0.0)
        square.adjust(difference, 0.0, -difference, 0.0);
    else
        square.adjust(0.0, -difference, 0.0, difference);

    QPixmap pixmap(square.size().toSize());
    pixmap.fill(QColor(0, 0, 0, 0));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);

    QRectF circle = QRectF(pixmap.rect()).adjusted(1.0, 1.0, -1.0, -1.0);
    // The outer radius is a fraction of the available circle: at 98 pixels and 0.5, each side
    // moves in by 24.5, leaving a diameter of 49.
    const double shrink = circle.width() * (1.0 - m_outerRadius) * 0.5;
    circle.adjust(shrink, shrink, -shrink, -shrink);
    const double diameter = circle.width();

    const QColor background(225, 225, 225, 255);
    painter.setBrush(background);
    painter.setPen(background);
    // Qt counts angles in sixteenths of a degree, so 5760 is the full circle.
    painter.drawPie(circle, 0, 5760);

    painter.setBrush(m_color);
    painter.setPen(m_color);
    if (m_maximum != 0) {
        // 1440 is 90 degrees, twelve o'clock, and a negative span runs clockwise: 25 of 100 gives
        // -1440, a quarter. The min() keeps a value above the maximum at one full turn.
        const int span = int(std::min(m_visibleValue, m_maximum) * (-360.0) * 16.0 / m_maximum);
        painter.drawPie(circle, 1440, span);
    } else {
        // The start angle moves clockwise from three o'clock, and the sector keeps its width of 54
        // degrees.
        painter.drawPie(circle, int(m_infiniteAnimationValue * (-360.0) * 16.0), 864);
    }

    painter.setBrush(QColor(255, 255, 255, 255));
    painter.setPen(QColor(0, 0, 0, 60));
    const double hubRadius = diameter * m_innerRadius * 0.5;
    painter.drawEllipse(circle.center(), hubRadius, hubRadius);
    painter.drawArc(circle, 0, 5760);
    painter.end();
    return pixmap;
}

// Whatever generatePixmap() comes to depend on must also enter this key, or a cached picture of
// another state would be shown.
QString ProgressCircle::key() const
{
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8")
        .arg(m_infiniteAnimationValue)
        .arg(m_visibleValue)
        .arg(m_maximum)
        .arg(m_innerRadius)
        .arg(m_outerRadius)
        .arg(width())
        .arg(height())
        .arg(m_color.rgb());
}

double ProgressCircle::infiniteAnimationValue() const
{
    return m_infiniteAnimationValue;
}

int ProgressCircle::visibleValue() const
{
    return m_visibleValue;
}

} // namespace CommonDRELM::Widgets
