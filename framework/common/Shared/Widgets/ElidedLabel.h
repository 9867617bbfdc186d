#pragma once

#include <Shared/Export.h>

#include <QFrame>
#include <QString>

namespace Shared::Widgets {

// Wraps its text over the lines that fit and elides the last visible line.
class QUENBY_EXPORT ElidedLabel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool isElided READ isElided)

public:
    ElidedLabel(const QString &text, QWidget *parent = nullptr);
    explicit ElidedLabel(QWidget *parent = nullptr);

    void setText(const QString &text);
    const QString &text() const;
    // Whether text was cut at the last paint.
    bool isElided() const;

Q_SIGNALS:
    void elisionChanged(bool elided);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_elided = false;
    QString m_text;
};

} // namespace Shared::Widgets
