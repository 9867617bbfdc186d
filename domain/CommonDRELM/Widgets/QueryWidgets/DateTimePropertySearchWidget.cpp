/*
 * Turns one or two date edits and a choice of mode into a pair of UTC instants. A click on a mode
 * button goes through selectMode(), which stores the mode, adapts the fields and publishes; a
 * changed date publishes directly. The display follows m_mode while getQuery() reads the checked
 * buttons, so selectDisplayByMode() keeps the two in step.
 */
#include "CommonDRELM/Widgets/QueryWidgets/DateTimePropertySearchWidget.h"

#include "ui_DateTimePropertySearchWidget.h"

#include <CommonDRELM/Widgets/QueryWidgets/SearchModeButtons.h>

#include <Shared/Logging/Log.h>

#include <QPair>

namespace CommonDRELM::Widgets::QueryWidgets {

namespace {

using DateTimeSearchRange = QPair<QDateTime, QDateTime>;

void DateTimeSearchLog(const QDateTime &from, const QDateTime &to)
{
    MODULE_LOG().debug() << "DateTimePropertySearchWidget::getQuery() from="
                         << from.toString(Qt::TextDate) << " to=" << to.toString(Qt::TextDate);
}

} // namespace

DateTimePropertySearchWidget::DateTimePropertySearchWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &guiContext, const QString &classification,
    const QString &entryName, const QStringList &propertyPath, QWidget *parent)
    : DataEntryPropertyQueryWidget(guiContext, classification, entryName, propertyPath, parent)
    , m_ui(new Ui::DateTimePropertySearchWidget)
{
    m_ui->setupUi(this);
    // The local calendar date, stamped as midnight UTC without conversion.
    const QDateTime today(QDate::currentDate(), QTime(0, 0), Qt::UTC);
    // Set before the signals are connected, so filling in the start values publishes nothing.
    m_ui->edtFrom->setDateTime(today);
    m_ui->edtTo->setDateTime(today);
    connect(m_ui->edtFrom, &QDateEdit::dateChanged, this, &DateTimePropertySearchWidget::publish);
    connect(m_ui->edtTo, &QDateEdit::dateChanged, this, &DateTimePropertySearchWidget::publish);
    selectDisplayByMode();
}

DateTimePropertySearchWidget::~DateTimePropertySearchWidget()
{
    delete m_ui;
}

void DateTimePropertySearchWidget::retranslateUi()
{
    // Renews the form's own texts, so the labels that depend on the mode are set again afterwards.
    m_ui->retranslateUi(this);
    selectDisplayByMode();
}

QVariant DateTimePropertySearchWidget::getQuery() const
{
    QDateTime from(m_ui->edtFrom->date(), QTime(0, 0), Qt::UTC);
    QDateTime to(m_ui->edtTo->date(), QTime(0, 0), Qt::UTC);
    DateTimeSearchLog(from, to);
    if (m_ui->btnYear->isChecked()) {
        // Any day of 2024 gives 2024-01-01 00:00:00.000 to 2024-12-31 23:59:59.999.
        from = QDateTime(QDate(from.date().year(), 1, 1), QTime(0, 0), Qt::UTC);
        to = from.addYears(1).addMSecs(-1);
    } else if (m_ui->btnMonth->isChecked()) {
        // Stepping to the next month and back one millisecond copes with every month length:
        // February 2024 ends on the 29th at 23:59:59.999.
        from = QDateTime(QDate(from.date().year(), from.date().month(), 1), QTime(0, 0), Qt::UTC);
        to = from.addMonths(1).addMSecs(-1);
    } else if (m_ui->btnRange->isChecked()) {
        // Takes in the whole last day, so the same day in both fields covers that day from
        // midnight to 23:59:59.999.
        to = to.addDays(1).addMSecs(-1);
    }
    DateTimeSearchLog(from, to);
    return QVariant::fromValue(from <= to ? DateTimeSearchRange(from, to)
                                          : DateTimeSearchRange(to, from));
}

void DateTimePropertySearchWidget::on_btnYear_clicked()
{
    selectMode(Year);
}

void DateTimePropertySearchWidget::on_btnMonth_clicked()
{
    selectMode(Month);
}

void DateTimePropertySearchWidget::on_btnRange_clicked()
{
    selectMode(Range);
}

void DateTimePropertySearchWidget::selectMode(const Mode &mode)
{
    // sender() is the clicked button because the click slots call this function directly; called
    // outside a slot it would be null.
    CheckOnlySearchModeButton(this, qobject_cast<QToolButton *>(sender()));
    m_mode = mode;
    selectDisplayByMode();
    // Comes last, so a query read in response already sees the new mode and buttons.
    publish();
}

void DateTimePropertySearchWidget::selectDisplayByMode()
{
    const bool range = m_mode == Range;
    // Year and month derive their end from the first field, so only a range needs the second.
    m_ui->lblTo->setVisible(range);
    m_ui->edtTo->setVisible(range);
    switch (m_mode) {
    case Year:
        m_ui->lblFrom->setText(tr("Select Year:"));
        // Only the shown part changes; the edit still holds a full date, from which getQuery()
        // takes what the mode needs.
        m_ui->edtFrom->setDisplayFormat(QStringLiteral("yyyy"));
        break;
    case Month:
        m_ui->lblFrom->setText(tr("Select Month:"));
        m_ui->edtFrom->setDisplayFormat(QStringLiteral("MM.yyyy"));
        break;
    case Range:
        m_ui->lblFrom->setText(tr("Select Start:"));
        m_ui->edtFrom->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        m_ui->lblTo->setText(tr("Select End:"));
        m_ui->edtTo->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        break;
    }
    m_ui->btnYear->setChecked(m_mode == Year);
    m_ui->btnMonth->setChecked(m_mode == Month);
    m_ui->btnRange->setChecked(range);
}

} // namespace CommonDRELM::Widgets::QueryWidgets
