#include "Widgets/DataElementControlWidget.h"
#include "ui_DataElementControlWidget.h"

#include <Bramlet/AppData/AppDataTypes.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryCategoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/Core/CoreMetaTypes.h>

#include <QDateTime>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QtConcurrent/QtConcurrentRun>

namespace Widgets {

namespace {

const QString &DataElementUnknownCategory()
{
    static const QString text = QStringLiteral("Unkown data entry category");
    return text;
}

quint64 DataElementNow()
{
    return quint64(QDateTime::currentMSecsSinceEpoch());
}

} // namespace

DataElementControlWidget::DataElementControlWidget(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::DataElementControlWidget>())
{
    m_ui->setupUi(this);
    connect(&m_appends, &QFutureWatcher<QStringList>::finished, this, [this] {
        m_ui->btnAppendElement->setEnabled(true);
        m_ui->btnCreateNumberOfElements->setEnabled(true);
        Q_EMIT elementsAppended(m_appends.result());
    });
    m_masksByName = {{QStringLiteral("Active only"), 1},
                     {QStringLiteral("Inactive only"), 2},
                     {QStringLiteral("All"), 3}};
    for (auto mask = m_masksByName.cbegin(); mask != m_masksByName.cend(); ++mask)
        m_namesByMask.insert(mask.value(), mask.key());
    m_ui->cbActivationMask->addItems(m_masksByName.keys());
    if (m_ui->cbActivationMask->count() > 0)
        m_ui->cbActivationMask->setCurrentText(m_namesByMask.value(3));
    resetElementsTable();
    m_ui->tableElementsView->setModel(m_model);
    m_ui->tableElementsView->horizontalHeader()->setSectionResizeMode(
        QHeaderView::ResizeToContents);
    m_ui->tableElementsView->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_ui->cbCreatePoint->addItem(tr("Any Point"),
                                 QVariant::fromValue(Bramlet::Notification::AnyCreatePoint));
    m_ui->cbCreatePoint->addItem(tr("Pre Create"),
                                 QVariant::fromValue(Bramlet::Notification::PreCreate));
    m_ui->cbCreatePoint->addItem(tr("Post Create"),
                                 QVariant::fromValue(Bramlet::Notification::PostCreate));
    m_ui->cbCreatePoint->setCurrentIndex(0);
}

DataElementControlWidget::~DataElementControlWidget()
{
    // The task runs this module's code: it ends before the module may go.
    m_appends.waitForFinished();
}

void DataElementControlWidget::appendElements(const std::function<QStringList()> &appends)
{
    if (m_appends.isRunning())
        return;
    m_ui->btnAppendElement->setEnabled(false);
    m_ui->btnCreateNumberOfElements->setEnabled(false);
    m_appends.setFuture(QtConcurrent::run(appends));
}

void DataElementControlWidget::setDataEntry(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry)
{
    m_entry = entry;
}

void DataElementControlWidget::resetElementsTable()
{
    if (!m_model)
        m_model = new QStandardItemModel(1, 4, this);
    m_model->clear();
    m_model->setHorizontalHeaderLabels(
        {tr("Time stamp"), tr("Identification"), tr("Activated"), tr("Data")});
}

void DataElementControlWidget::appendElementRow(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> &element,
    bool clearFirst)
{
    if (!element || !m_entry)
        return;
    if (clearFirst)
        resetElementsTable();
    const auto query = element->getQueryInterface();
    QVariant value;
    const bool read =
        m_entry->getManipulationInterface()->readDataElementValueByUuid(element->getUuid(), value);
    QString data;
    switch (m_entry->getCategory()->getCategoryType()) {
    case Bramlet::AppData::Text:
        data =
            read && value.canConvert<QString>() ? value.toString() : DataElementUnknownCategory();
        break;
    case Bramlet::AppData::Binary:
        data = QString::fromLocal8Bit(read ? value.toByteArray() : QByteArray());
        break;
    case Bramlet::AppData::Unit:
        data = QString::number(read ? value.toDouble() : 0.0, 'g', -1);
        break;
    default:
        data = DataElementUnknownCategory();
        break;
    }
    m_model->appendRow(
        {new QStandardItem(QString::number(query->getTimestamp())),
         new QStandardItem(element->getUuid()),
         new QStandardItem(query->isActive() ? QStringLiteral("yes") : QStringLiteral("no")),
         new QStandardItem(data)});
}

int DataElementControlWidget::activationMask() const
{
    return m_masksByName.value(m_ui->cbActivationMask->currentText(), 3);
}

qint64 DataElementControlWidget::timestampInput() const
{
    const QString text = m_ui->edtTimestamp->text();
    return text.isEmpty() ? qint64(DataElementNow()) : text.toLongLong();
}

void DataElementControlWidget::on_btnElementsByMask_clicked()
{
    resetElementsTable();
    if (!m_entry)
        return;
    bool first = true;
    for (const auto &element : m_entry->getQueryInterface()->getDataElements(
             Bramlet::AppData::ActivationMask(activationMask()),
             Bramlet::AppData::Interfaces::DataEntryQueryInterface::PostProcessor(
                 Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter()))) {
        appendElementRow(element, first);
        first = false;
    }
}

void DataElementControlWidget::on_btnElementsByIndex_clicked()
{
    resetElementsTable();
    if (!m_entry)
        return;
    bool ok = false;
    const quint64 index = m_ui->edtSearchInput->text().toULongLong(&ok, 10);
    if (ok)
        appendElementRow(m_entry->getQueryInterface()->getDataElementByIndex(index), true);
}

void DataElementControlWidget::on_btnElementsByUuid_clicked()
{
    if (!m_entry)
        return;
    appendElementRow(
        m_entry->getQueryInterface()->getDataElementByUuid(m_ui->edtSearchInput->text()), true);
}

void DataElementControlWidget::on_btnElementsByTimeSpan_clicked()
{
    resetElementsTable();
    if (!m_entry)
        return;
    bool startOk = false;
    bool endOk = false;
    const quint64 start = m_ui->edtStartTime->text().toULongLong(&startOk, 10);
    const quint64 end = m_ui->edtEndTime->text().toULongLong(&endOk, 10);
    if (!startOk || !endOk)
        return;
    bool first = true;
    for (const auto &element : m_entry->getQueryInterface()->getDataElementsBySpan(
             start, end, Bramlet::AppData::ActivationMask(activationMask()),
             Bramlet::AppData::Interfaces::DataEntryQueryInterface::PostProcessor(
                 Bramlet::AppData::Interfaces::DataEntryQueryInterface::TimeStampSorter()))) {
        appendElementRow(element, first);
        first = false;
    }
}

void DataElementControlWidget::on_btnNumberOfElements_clicked()
{
    resetElementsTable();
    if (!m_entry)
        return;
    m_ui->lblNumberElements->setText(tr("%1 elements")
                                         .arg(m_entry->getQueryInterface()->getNumberOfDataElements(
                                             Bramlet::AppData::ActivationMask(activationMask()))));
}

void DataElementControlWidget::on_btnTimeSpan_clicked()
{
    resetElementsTable();
    if (!m_entry)
        return;
    quint64 first = 0;
    quint64 last = 0;
    if (!m_entry->getQueryInterface()->getTimeStampRange(first, last))
        return;
    m_ui->edtStartTime->setText(QString::number(first));
    m_ui->edtEndTime->setText(QString::number(last));
}

void DataElementControlWidget::on_tableElementsView_clicked(QModelIndex index)
{
    if (!index.isValid())
        return;
    const auto cell = [this, &index](int column) {
        return m_model->index(index.row(), column).data().toString();
    };
    m_ui->edtIdentification->setText(cell(1));
    m_ui->edtTimestamp->setText(cell(0));
    m_ui->cbActivation->setChecked(cell(2) == QLatin1String("yes"));
    m_ui->edtData->setText(cell(3));
}

void DataElementControlWidget::on_btnAppendElement_clicked()
{
    resetElementsTable();
    if (!m_entry)
        return;
    const qint64 timestamp = timestampInput();
    const QString text = m_ui->edtData->text();
    QVariant value;
    switch (m_entry->getCategory()->getCategoryType()) {
    case Bramlet::AppData::Text:
        value = text;
        break;
    case Bramlet::AppData::Binary:
        value = text.toLocal8Bit();
        break;
    case Bramlet::AppData::Unit: {
        bool ok = false;
        const double number = QLocale::c().toDouble(text, &ok);
        if (!ok)
            return;
        value = number;
        break;
    }
    default:
        return;
    }
    const auto manipulation = m_entry->getManipulationInterface();
    appendElements([manipulation, timestamp, value] {
        return QStringList{manipulation->appendDataElement(quint64(timestamp),
                                                           Bramlet::AppData::parsed, value,
                                                           Bramlet::Notification::PostCreate)};
    });
}

void DataElementControlWidget::on_btnCreateNumberOfElements_clicked()
{
    resetElementsTable();
    if (!m_entry)
        return;
    const QVariant data = m_ui->cbCreatePoint->currentData();
    const auto point = data.canConvert<Bramlet::Notification::CreatePoint>()
                           ? data.value<Bramlet::Notification::CreatePoint>()
                           : Bramlet::Notification::CreatePoint(0);
    const int count = m_ui->edtCreateNumberOfElements->text().toInt();
    const auto manipulation = m_entry->getManipulationInterface();
    appendElements([manipulation, point, count] {
        QStringList identifications;
        for (int i = 0; i < count; ++i) {
            identifications << manipulation->appendDataElement(
                DataElementNow(), Bramlet::AppData::parsed, QStringLiteral("Number %1").arg(i),
                point);
        }
        return identifications;
    });
}

void DataElementControlWidget::on_btnChangeData_clicked()
{
    if (!m_entry)
        return;
    const auto manipulation = m_entry->getManipulationInterface();
    const QVariant value(m_ui->edtData->text());
    if (m_ui->rbIdBased->isChecked()) {
        if (m_ui->edtIdentification->text().isEmpty())
            return;
        manipulation->writeDataElementValueByUuid(m_ui->edtIdentification->text(),
                                                  Bramlet::AppData::parsed, value);
    } else {
        bool ok = false;
        const quint64 index = m_ui->edtSearchInput->text().toULongLong(&ok, 10);
        if (ok)
            manipulation->writeDataElementValueByIndex(index, Bramlet::AppData::parsed, value);
    }
    on_btnElementsByMask_clicked();
}

void DataElementControlWidget::on_btnChangeActivation_clicked()
{
    if (!m_entry)
        return;
    const bool active = m_ui->cbActivation->isChecked();
    const auto manipulation = m_entry->getManipulationInterface();
    const auto query = m_entry->getQueryInterface();
    if (m_ui->rbIdBased->isChecked()) {
        const QString uuid = m_ui->edtIdentification->text();
        if (uuid.isEmpty())
            return;
        manipulation->changeDataElementActivationByUuid(uuid, active);
        appendElementRow(query->getDataElementByUuid(uuid), true);
        return;
    }
    bool ok = false;
    const quint64 index = m_ui->edtSearchInput->text().toULongLong(&ok, 10);
    if (!ok)
        return;
    manipulation->changeDataElementActivationByIndex(index, active);
    appendElementRow(query->getDataElementByIndex(index), true);
}

std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>
DataElementControlWidget::addressedElement() const
{
    const auto query = m_entry->getQueryInterface();
    if (m_ui->rbIdBased->isChecked()) {
        const QString uuid = m_ui->edtIdentification->text();
        return uuid.isEmpty() ? nullptr : query->getDataElementByUuid(uuid);
    }
    bool ok = false;
    const quint64 index = m_ui->edtSearchInput->text().toULongLong(&ok, 10);
    return ok ? query->getDataElementByIndex(index) : nullptr;
}

void DataElementControlWidget::on_btnChangeTimestamp_clicked()
{
    if (!m_entry)
        return;
    const auto element = addressedElement();
    if (!element)
        return;
    element->getManipulationInterface()->setTimestamp(quint64(timestampInput()),
                                                      Bramlet::Notification::AnyUpdatePoint);
    appendElementRow(element, true);
}

} // namespace Widgets
