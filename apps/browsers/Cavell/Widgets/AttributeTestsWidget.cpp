#include "Widgets/AttributeTestsWidget.h"

#include <Utilities/ApplicationModules/FormBuilding.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationHandleInterface.h>
#include <Bramlet/Notification/Interfaces/NotificationInterface.h>

#include <QAtomicInt>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Widgets {

namespace Forms = Utilities::ApplicationModules;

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
    AttributeTestsCounter().ref();
}

} // namespace

AttributeTestsWidget::AttributeTestsWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Widgets__AttributeTestsWidget"));
    setWindowTitle(tr("Form"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    m_lblStatus = new QLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    layout->addWidget(m_lblStatus);
    auto *number = new QHBoxLayout();
    auto *lblNumber = new QLabel(tr("Number of attributes"), this);
    lblNumber->setObjectName(QStringLiteral("lblNumber"));
    m_edtNumber = new QLineEdit(QStringLiteral("1000"), this);
    m_edtNumber->setObjectName(QStringLiteral("edtNumber"));
    number->addWidget(lblNumber);
    number->addWidget(m_edtNumber);
    layout->addLayout(number);
    auto *create = new QHBoxLayout();
    m_chkWildcard = new QCheckBox(tr("Register wildcard updates"), this);
    m_chkWildcard->setObjectName(QStringLiteral("chkWildcard"));
    create->addWidget(m_chkWildcard, 1);
    create->addWidget(
        Forms::CreateNamedButton(this, QStringLiteral("btnCreate"), tr("Create Attributes")), 1);
    layout->addLayout(create);
    layout->addWidget(Forms::CreateNamedButton(this, QStringLiteral("btnUpdate"), tr("Update")));
    auto *counter = new QHBoxLayout();
    m_lblCounter = new QLabel(this);
    m_lblCounter->setObjectName(QStringLiteral("lblCounter"));
    counter->addWidget(m_lblCounter, 1);
    counter->addWidget(
        Forms::CreateNamedButton(this, QStringLiteral("btnReadCounter"), tr("Read Counter")), 1);
    layout->addLayout(counter);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    QMetaObject::connectSlotsByName(this);
}

AttributeTestsWidget::~AttributeTestsWidget() = default;

bool AttributeTestsWidget::startRun(int &count)
{
    AttributeTestsCounter().storeRelease(0);
    bool ok = false;
    count = m_edtNumber->text().toInt(&ok, 10);
    if (!ok)
        m_lblStatus->setText(tr("Invalid count entered"));
    return ok;
}

void AttributeTestsWidget::on_btnCreate_clicked()
{
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    int count = 0;
    if (!startRun(count) || !repository)
        return;
    m_examiners.clear();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("demo.%1").arg(i);
        repository->getAttributesManipulationInterface()->createAttribute(
            path, QStringLiteral("%1").arg(i), Bramlet::Notification::AnyCreatePoint,
            Bramlet::AppConfig::ReadWriteAccess);
        const auto notifications = repository->getNotificationInterface();
        m_examiners << notifications->registerUpdateExaminer(path, AttributeTestsCount,
                                                             Bramlet::Notification::PostUpdate);
        if (m_chkWildcard->isChecked())
            m_examiners << notifications->registerUpdateExaminer(
                path + QLatin1Char('*'), AttributeTestsCount, Bramlet::Notification::PostUpdate);
    }
    m_lblStatus->setText(tr("Created %1 attributes in %2 ms (counter =  %3)")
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
    for (int i = 0; i < count; ++i)
        repository->getAttributesManipulationInterface()->writeAttributeValue(
            QStringLiteral("demo.%1").arg(i), i, Bramlet::Notification::AnyUpdatePoint);
    m_lblStatus->setText(tr("Update %1 attributes in %2 ms (counter =  %3)")
                             .arg(count)
                             .arg(timer.elapsed())
                             .arg(AttributeTestsCounter().loadAcquire()));
}

void AttributeTestsWidget::on_btnReadCounter_clicked()
{
    m_lblCounter->setText(tr("Counter: %1").arg(AttributeTestsCounter().loadAcquire()));
}

} // namespace Widgets
