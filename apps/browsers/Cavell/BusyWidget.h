#pragma once

#include <QWidget>

class QLabel;
class QMovie;

// A frameless, application-modal busy indicator with an animation and a status line.
class BusyWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BusyWidget(QWidget *parent);
    ~BusyWidget() override;

    void setStatusText(const QString &text);

private:
    QLabel *m_lblStatus = nullptr;
    QMovie *m_movie = nullptr;
};
