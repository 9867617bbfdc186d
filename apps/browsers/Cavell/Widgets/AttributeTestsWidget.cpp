/*
 * Drives the repository with a user-chosen number of "demo.<n>" attributes and shows the time
 * taken and the notifications counted. Create makes the attributes and registers examiners on
 * them; Update then writes the same paths, which makes those examiners raise one process-wide
 * counter. Both runs begin with startRun(), which resets that counter. Since notifications are
 * handled on other threads, the number shown at the end of a run can still grow, and the read
 * button shows its later value.
 */
#include "Widgets/AttributeTestsWidget.h"
#include "ui_AttributeTestsWidget.h"

#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationHandleInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

namespace Widgets {

namespace {

// Shared by every page of the process; the handlers run on the notification pool.
QAtomicInt &AttributeTestsCounter()
{
    static QAtomicInt counter;
    return counter;
}

void AttributeTestsCount(const QString &, const Bramlet::Notification::UpdatePoint &,
                         const Bramlet::Notification::UpdateResult &, const QVariant &,
                         const QVariant &)
{
    // An atomic increment, so handlers running at the same time lose no count.
    AttributeTestsCounter().ref();
}

} // namespace

AttributeTestsWidget::AttributeTestsWidget(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::AttributeTestsWidget>())
{
    m_ui->setupUi(this);
}

// Defined here, where the Ui class is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
AttributeTestsWidget::~AttributeTestsWidget() = default;

bool AttributeTestsWidget::startRun(int &count)
{
    // Reset before the text is parsed, so an invalid number clears the counter too.
    AttributeTestsCounter().storeRelease(0);
    bool ok = false;
    // Zero and negative numbers pass as valid; the loops then do nothing.
    count = m_ui->edtNumber->text().toInt(&ok, 10);
    if (!ok)
        m_ui->lblStatus->setText(tr("Invalid count entered"));
    return ok;
}

void AttributeTestsWidget::on_btnCreate_clicked()
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    int count = 0;
    if (!startRun(count) || !repository)
        return;
    // Dropping the handles of the previous run first keeps its examiners from counting alongside
    // the new ones.
    m_examiners.clear();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("demo.%1").arg(i);
        repository->getAttributesManipulationInterface()->createAttribute(
            path, QStringLiteral("%1").arg(i), Bramlet::Notification::AnyCreatePoint,
            Bramlet::AppConfig::ReadWriteAccess);
        const auto notifications = repository->getNotificationInterface();
        // Registered after the attribute exists and for PostUpdate only, so the counter is meant
        // for later updates, not for the creation.
        m_examiners << notifications->registerUpdateExaminer(path, AttributeTestsCount,
                                                             Bramlet::Notification::PostUpdate);
        // Adds a second examiner per attribute, on a pattern such as "demo.1*": a count of 10 then
        // registers 20.
        if (m_ui->chkWildcard->isChecked())
            m_examiners << notifications->registerUpdateExaminer(
                path + QLatin1Char('*'), AttributeTestsCount, Bramlet::Notification::PostUpdate);
    }
    m_ui->lblStatus->setText(tr("Created %1 attributes in %2 ms (counter =  %3)")
                                 .arg(count)
                                 .arg(timer.elapsed())
                                 .arg(AttributeTestsCounter().loadAcquire()));
}

void AttributeTestsWidget::on_btnUpdate_clicked()
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    int count = 0;
    if (!startRun(count) || !repository)
        return;
    QElapsedTimer timer;
    timer.start();
    // Writes the integer i where Create stored its text form. Use a count no larger than that of
    // the last Create to stay within the attributes it made.
    for (int i = 0; i < count; ++i)
        repository->getAttributesManipulationInterface()->writeAttributeValue(
            QStringLiteral("demo.%1").arg(i), i, Bramlet::Notification::AnyUpdatePoint);
    m_ui->lblStatus->setText(tr("Update %1 attributes in %2 ms (counter =  %3)")
                                 .arg(count)
                                 .arg(timer.elapsed())
                                 .arg(AttributeTestsCounter().loadAcquire()));
}

void AttributeTestsWidget::on_btnReadCounter_clicked()
{
    m_ui->lblCounter->setText(tr("Counter: %1").arg(AttributeTestsCounter().loadAcquire()));
}

} // namespace Widgets
