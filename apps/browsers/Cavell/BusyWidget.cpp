#include "BusyWidget.h"
#include "ui_BusyWidget.h"

#include <QMovie>

BusyWidget::BusyWidget(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_ui(std::make_unique<Ui::BusyWidget>())
    , m_movie(new QMovie(QStringLiteral(":/Cavell/Resources/progress_bar.gif"), QByteArray(), this))
{
    m_ui->setupUi(this);
    m_ui->lblImage->setMovie(m_movie);
    m_movie->start();
}

BusyWidget::~BusyWidget() = default;

void BusyWidget::setStatusText(const QString &text)
{
    m_ui->lblStatus->setText(text);
}
