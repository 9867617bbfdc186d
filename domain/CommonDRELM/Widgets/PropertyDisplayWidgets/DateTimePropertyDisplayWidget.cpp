#include "CommonDRELM/Widgets/PropertyDisplayWidgets/DateTimePropertyDisplayWidget.h"

#include "ui_DateTimePropertyDisplayWidget.h"

#include <CommonDRELM/Widgets/PropertyDisplayWidgets/PropertyWidgetStyle.h>

#include <QCoreApplication>
#include <QLocale>
#include <QSignalBlocker>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

namespace {

QDateTime DateTimeFieldValue(const QVariant &value)
{
    if (value.userType() == QMetaType::QDateTime)
        return value.toDateTime();
    QDateTime dateTime;
    if (value.canConvert<QDateTime>())
        dateTime = value.toDateTime();
    if (!dateTime.isValid())
        dateTime = QDateTime::fromString(value.toString(), Qt::TextDate);
    return dateTime;
}

} // namespace

DateTimePropertyDisplayWidget::DateTimePropertyDisplayWidget(const DataEntryProperty &property,
                                                             const int &displayMode,
                                                             const bool &readOnly,
                                                             const bool &hideSetClear,
                                                             QWidget *parent)
    : DataEntryPropertyDisplayWidget(property, readOnly, parent, false)
    , m_ui(new Ui::DateTimePropertyDisplayWidget)
    , m_displayMode(displayMode)
{
    m_ui->setupUi(this);
    ShowPropertyIcon(m_ui->lblIcon, property.getIcon());
    m_ui->lblProperty->setText(QStringLiteral("%1:").arg(property.getDescription()));
    applyReadOnly(getDisplayFlag(ReadOnly));
    m_ui->lblSetClearDateTime->setHidden(hideSetClear || readOnly);
    displayDateTime();
    if (!getDisplayFlag(ReadOnly)) {
        connect(m_ui->edtDateTime, &QDateTimeEdit::dateTimeChanged, this,
                [this](const QDateTime &dateTime) { Q_EMIT valueChanged(dateTime); });
    }
    connect(this, &DataEntryPropertyDisplayWidget::valueUpdateRequested, this,
            &DateTimePropertyDisplayWidget::displayDateTime);
}

DateTimePropertyDisplayWidget::~DateTimePropertyDisplayWidget()
{
    delete m_ui;
}

bool DateTimePropertyDisplayWidget::hasValidValue() const
{
    return m_ui->edtDateTime->dateTime().isValid();
}

QVariant DateTimePropertyDisplayWidget::getPropertyValue() const
{
    if (m_ui->swDateTime->currentWidget() == m_ui->pageNoDateTime &&
        m_ui->lblSetClearDateTime->isVisibleTo(this))
        return QDateTime();
    return DataEntryPropertyDisplayWidget::getPropertyValue();
}

void DateTimePropertyDisplayWidget::retranslateUi()
{
    m_ui->retranslateUi(this);
    m_ui->lblProperty->setText(QStringLiteral("%1:").arg(getProperty().getDescription()));
    displayDateTime();
}

void DateTimePropertyDisplayWidget::on_lblSetClearDateTime_linkActivated(const QString &)
{
    m_ui->swDateTime->setCurrentWidget(m_ui->swDateTime->currentWidget() == m_ui->pageDateTimeEdit
                                           ? m_ui->pageNoDateTime
                                           : m_ui->pageDateTimeEdit);
    showLink();
}

bool DateTimePropertyDisplayWidget::handleDisplayFlagUpdate(const DisplayFlag &flag,
                                                            const bool &state)
{
    if (flag == ReadOnly) {
        applyReadOnly(state);
    } else {
        m_ui->edtDateTime->setStyleSheet(MarkedStyleSheet(QStringLiteral("QDateTimeEdit"), state));
    }
    return true;
}

void DateTimePropertyDisplayWidget::displayDateTime()
{
    const QLocale locale = qApp->property("current_language").value<QLocale>();
    const QString date = locale.dateFormat(QLocale::LongFormat);
    const QString time = locale.timeFormat(QLocale::ShortFormat);
    m_ui->edtDateTime->setDisplayFormat(m_displayMode == 0   ? date
                                        : m_displayMode == 1 ? time
                                                             : date + QLatin1Char(' ') + time);
    const QDateTime dateTime =
        DateTimeFieldValue(DataEntryPropertyDisplayWidget::getPropertyValue());
    {
        const QSignalBlocker blocker(m_ui->edtDateTime);
        if (dateTime.isValid())
            m_ui->edtDateTime->setDateTime(dateTime);
    }
    m_ui->swDateTime->setCurrentWidget(dateTime.isValid() ? m_ui->pageDateTimeEdit
                                                          : m_ui->pageNoDateTime);
    showLink();
}

void DateTimePropertyDisplayWidget::showLink()
{
    if (!m_ui->lblSetClearDateTime->isVisibleTo(this))
        return;
    const QString text = m_ui->swDateTime->currentWidget() == m_ui->pageNoDateTime
                             ? tr("Set Date")
                             : tr("Clear Date");
    m_ui->lblSetClearDateTime->setText(
        QStringLiteral("<html><head/><body><p><a href=\".\"><span style=\" text-decoration: "
                       "underline; color:#0000ff;\">%1</span></a></p></body></html>")
            .arg(text));
}

void DateTimePropertyDisplayWidget::applyReadOnly(const bool &readOnly)
{
    m_ui->edtDateTime->setReadOnly(readOnly);
    m_ui->edtDateTime->setButtonSymbols(readOnly ? QAbstractSpinBox::NoButtons
                                                 : QAbstractSpinBox::UpDownArrows);
    m_ui->edtDateTime->setCalendarPopup(!readOnly);
}

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
