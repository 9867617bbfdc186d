/*
 * Declares a row widget that receives finished texts and does no formatting of its own.
 */
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace LayoutElements::Analysis::Widgets {

// One caption and value row of a statistics list.
class DacTestStatisticsPropertyWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DacTestStatisticsPropertyWidget(const QString &statisticName,
                                             QWidget *parent = nullptr);
    ~DacTestStatisticsPropertyWidget() override;

    QString getStatisticName() const;
    void setCaption(const QString &text);
    void setValue(const QString &text);

private:
    // Set by the constructor only; there is no setter.
    QString m_statisticName;
    // Both labels are children of the row, which deletes them; these pointers do not own.
    QLabel *m_lblPropertyCaption = nullptr;
    QLabel *m_lblPropertyValue = nullptr;
};

} // namespace LayoutElements::Analysis::Widgets
