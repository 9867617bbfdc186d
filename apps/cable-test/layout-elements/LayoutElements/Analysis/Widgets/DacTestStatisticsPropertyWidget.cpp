/*
 * Builds a row with a caption label on the left and a value label on the right; setCaption and
 * setValue fill them, while the statistic name is only handed back by getStatisticName and not
 * displayed here.
 */
#include "DacTestStatisticsPropertyWidget.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

namespace LayoutElements::Analysis::Widgets {

DacTestStatisticsPropertyWidget::DacTestStatisticsPropertyWidget(const QString &statisticName,
                                                                 QWidget *parent)
    : QWidget(parent), m_statisticName(statisticName)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Analysis__Widgets__DacTestStatisticsPropertyWidget"));
    resize(16, 20);
    auto *row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayoutWidget"));
    row->setContentsMargins(0, 0, 0, 0);
    // Both labels are created here and kept for the whole life of the row, so setCaption and
    // setValue use the pointers without a check.
    m_lblPropertyCaption = new QLabel(this);
    m_lblPropertyCaption->setObjectName(QStringLiteral("lblPropertyCaption"));
    row->addWidget(m_lblPropertyCaption);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_lblPropertyValue = new QLabel(this);
    m_lblPropertyValue->setObjectName(QStringLiteral("lblPropertyValue"));
    row->addWidget(m_lblPropertyValue);
    // Item 1 is the spacer, between the caption at 0 and the value at 2. As the only item with a
    // stretch factor it takes the spare width and keeps the value at the right edge.
    row->setStretch(1, 1);
    setWindowTitle(
        QCoreApplication::translate("Analysis::Widgets::DacTestStatisticsPropertyWidget", "Form"));
}

DacTestStatisticsPropertyWidget::~DacTestStatisticsPropertyWidget() = default;

QString DacTestStatisticsPropertyWidget::getStatisticName() const
{
    return m_statisticName;
}

void DacTestStatisticsPropertyWidget::setCaption(const QString &text)
{
    m_lblPropertyCaption->setText(text);
}

void DacTestStatisticsPropertyWidget::setValue(const QString &text)
{
    m_lblPropertyValue->setText(text);
}

} // namespace LayoutElements::Analysis::Widgets
