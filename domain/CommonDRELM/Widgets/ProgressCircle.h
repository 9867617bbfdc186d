#pragma once

#include <QColor>
#include <QPropertyAnimation>
#include <QWidget>

namespace CommonDRELM::Widgets {

// A round progress indicator: a sector grows clockwise from twelve o'clock with value / maximum
// on a grey disc, with a white hub that makes it a ring. A maximum of 0 turns a fixed sector
// once per second instead. Each look is rendered once into Qt's pixmap cache; painting blits it.
// Each look is rendered once into QPixmapCache under a key of everything drawn; painting only
// blits.
class ProgressCircle : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum NOTIFY maximumChanged)
    Q_PROPERTY(double innerRadius READ innerRadius WRITE setInnerRadius)
    Q_PROPERTY(double outerRadius READ outerRadius WRITE setOuterRadius)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(
        double infiniteAnimationValue READ infiniteAnimationValue WRITE setInfiniteAnimationValue)
    Q_PROPERTY(int visibleValue READ visibleValue WRITE setVisibleValue)

public:
    explicit ProgressCircle(QWidget *parent = nullptr);
    ~ProgressCircle() override;

    int value() const;
    int maximum() const;
    double innerRadius() const;
    double outerRadius() const;
    QColor color() const;

Q_SIGNALS:
    void valueChanged(int value);
    void maximumChanged(int maximum);

public Q_SLOTS:
    void setValue(int value);
    void setMaximum(int maximum);
    void setInnerRadius(double innerRadius);
    void setOuterRadius(double outerRadius);
    void setColor(QColor color);

private Q_SLOTS:
    void setInfiniteAnimationValue(double value);
    void setVisibleValue(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap generatePixmap() const;
    // What is drawn, as the pixmap cache key.
    QString key() const;
    double infiniteAnimationValue() const;
    int visibleValue() const;

    int m_value = 0;
    int m_maximum = 0;
    double m_innerRadius = 0.6;
    double m_outerRadius = 1.0;
    QColor m_color = QColor(110, 190, 235);
    int m_visibleValue = 0;
    QPropertyAnimation m_valueAnimation;
    QPropertyAnimation m_infiniteAnimation;
    double m_infiniteAnimationValue = 0.0;
};

} // namespace CommonDRELM::Widgets
