#pragma once

#include <Shared/Export.h>

#include <QPixmap>
#include <QWidget>

namespace Shared::Widgets {

// Paints its picture scaled into its own size, keeping the aspect ratio, from the top-left.
class QUENBY_EXPORT ScaledImageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ScaledImageWidget(QWidget *parent = nullptr, const QPixmap &pixmap = QPixmap());

public Q_SLOTS:
    void setPixmap(const QPixmap &pixmap);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
};

} // namespace Shared::Widgets
