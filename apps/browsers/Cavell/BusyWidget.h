#pragma once

#include <QWidget>

#include <memory>

class QMovie;

namespace Ui {
class BusyWidget;
}

// A frameless, application-modal busy indicator with an animation and a status line.
class BusyWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BusyWidget(QWidget *parent);
    ~BusyWidget() override;

    void setStatusText(const QString &text);

private:
    std::unique_ptr<Ui::BusyWidget> m_ui;
    QMovie *m_movie = nullptr;
};
