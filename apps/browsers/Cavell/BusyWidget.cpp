#include "BusyWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QSpacerItem>

BusyWidget::BusyWidget(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_movie(new QMovie(QStringLiteral(":/Cavell/Resources/progress_bar.gif"), QByteArray(), this))
{
    setObjectName(QStringLiteral("BusyWidget"));
    setWindowTitle(tr("Form"));
    setWindowModality(Qt::ApplicationModal);
    resize(600, 400);
    setMinimumSize(600, 400);
    auto *grid = new QGridLayout(this);
    grid->addItem(new QSpacerItem(20, 139, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 0);
    auto *imageRow = new QHBoxLayout();
    imageRow->addItem(new QSpacerItem(160, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *image = new QLabel(tr("ImageLabel"), this);
    image->setObjectName(QStringLiteral("lblImage"));
    imageRow->addWidget(image);
    imageRow->addItem(new QSpacerItem(160, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(imageRow, 1, 0);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    auto *statusRow = new QHBoxLayout();
    statusRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_lblStatus = new QLabel(tr("StatusText"), this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->setAlignment(Qt::AlignCenter);
    statusRow->addWidget(m_lblStatus);
    statusRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addLayout(statusRow, 3, 0);
    grid->addItem(new QSpacerItem(20, 138, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
    image->setMovie(m_movie);
    m_movie->start();
}

BusyWidget::~BusyWidget() = default;

void BusyWidget::setStatusText(const QString &text)
{
    m_lblStatus->setText(text);
}
