#include "CommonDRELM/Widgets/EntryDisplayWidgets/BasicDataEntryDisplayWidget.h"

#include "ui_BasicDataEntryDisplayWidget.h"

#include <Shared/Widgets/ElidedLabel.h>

#include <QFontMetrics>
#include <QMutexLocker>

namespace CommonDRELM::Widgets::EntryDisplayWidgets {

namespace {

const char *const BasicCardRowProperty = "property";
const char *const BasicCardGeneratorProperty = "stringgenerator";

int BasicCardStringGeneratorType()
{
    return qMetaTypeId<StringGenerator>();
}

// The full text as tool tip while the label elides it.
void BasicCardShowFullTextWhenElided(Shared::Widgets::ElidedLabel *label)
{
    QObject::connect(
        label, &Shared::Widgets::ElidedLabel::elisionChanged, label,
        [label](bool elided) { label->setToolTip(elided ? label->text() : QString()); });
}

QString BasicCardText(const StringGenerator &generator)
{
    return generator ? generator() : QString();
}

} // namespace

BasicDataEntryDisplayWidget::BasicDataEntryDisplayWidget(const StringGenerator &header,
                                                         const StringGenerator &description,
                                                         const std::function<QIcon()> &icon,
                                                         const QVector<Row> &rows, QWidget *parent,
                                                         const bool &refreshNow)
    : DataEntryDisplayWidget(parent)
    , m_ui(new Ui::BasicDataEntryDisplayWidget)
    , m_header(header)
    , m_description(description)
    , m_icon(icon)
    , m_pendingRows(rows)
{
    m_ui->setupUi(this);
    connect(this, &BasicDataEntryDisplayWidget::triggerRefresh, this,
            &BasicDataEntryDisplayWidget::refresh);
    if (refreshNow)
        Q_EMIT triggerRefresh();
    BasicCardShowFullTextWhenElided(m_ui->frameHeader);
    BasicCardShowFullTextWhenElided(m_ui->frameDescription);
}

BasicDataEntryDisplayWidget::~BasicDataEntryDisplayWidget()
{
    delete m_ui;
}

void BasicDataEntryDisplayWidget::addRow(const StringGenerator &caption,
                                         const StringGenerator &value)
{
    QMutexLocker locker(&m_rowsMutex);
    m_pendingRows.append(Row(caption, value));
}

void BasicDataEntryDisplayWidget::removeAllRows()
{
    {
        QMutexLocker locker(&m_rowsMutex);
        m_pendingRows.clear();
    }
    clear();
    for (QFrame *frame : findChildren<QFrame *>()) {
        if (!frame->property(BasicCardRowProperty).toBool())
            continue;
        frame->close();
        frame->setParent(nullptr);
        frame->deleteLater();
    }
}

void BasicDataEntryDisplayWidget::clear() const
{
    m_ui->frameHeader->setText(QString());
    m_ui->frameDescription->setText(QString());
    m_ui->lblIcon->clear();
}

void BasicDataEntryDisplayWidget::refresh()
{
    clear();
    if (m_header)
        m_ui->frameHeader->setText(m_header());
    if (m_description)
        m_ui->frameDescription->setText(m_description());
    if (m_icon) {
        const int size = m_ui->lblIcon->property("iconSize").toInt();
        m_ui->lblIcon->setPixmap(m_icon().pixmap(size, size, QIcon::Normal, QIcon::Off));
    }

    QVector<Row> rows;
    {
        QMutexLocker locker(&m_rowsMutex);
        rows.swap(m_pendingRows);
    }

    for (QFrame *frame : findChildren<QFrame *>()) {
        if (!frame->property(BasicCardRowProperty).toBool())
            continue;
        QVariant stored = frame->property(BasicCardGeneratorProperty);
        const StringGenerator generator = stored.convert(BasicCardStringGeneratorType())
                                              ? stored.value<StringGenerator>()
                                              : StringGenerator();
        if (auto *label = qobject_cast<QLabel *>(frame))
            label->setText(BasicCardText(generator));
        else if (auto *elided = qobject_cast<Shared::Widgets::ElidedLabel *>(frame))
            elided->setText(BasicCardText(generator));
    }

    const int rowHeight = qMax(16, QFontMetrics(font()).height());
    for (const Row &row : qAsConst(rows)) {
        auto *caption = new QLabel(BasicCardText(row.first), this);
        auto *value = new Shared::Widgets::ElidedLabel(BasicCardText(row.second), this);
        m_ui->verticalLayoutNames->insertWidget(m_ui->verticalLayoutNames->count() - 1, caption, 1);
        m_ui->verticalLayoutValues->insertWidget(m_ui->verticalLayoutValues->count() - 1, value, 1);
        caption->setFont(font());
        caption->setProperty(BasicCardRowProperty, true);
        caption->setProperty(BasicCardGeneratorProperty, QVariant::fromValue(row.first));
        caption->setFixedHeight(rowHeight);
        caption->setMinimumWidth(caption->fontMetrics().horizontalAdvance(caption->text()));
        value->setFont(font());
        value->setProperty(BasicCardRowProperty, true);
        value->setProperty(BasicCardGeneratorProperty, QVariant::fromValue(row.second));
        value->setFixedHeight(rowHeight);
        BasicCardShowFullTextWhenElided(value);
    }

    const QMargins margins = contentsMargins();
    setMinimumHeight(m_ui->gridLayout->spacing() * m_ui->gridLayout->count() +
                     rows.size() * (rowHeight + 2 + m_ui->verticalLayoutValues->spacing()) +
                     m_ui->lblIcon->minimumHeight() + margins.top() + margins.bottom());
}

void BasicDataEntryDisplayWidget::deselectWidget()
{
    if (!m_selected)
        return;
    m_selected = false;
    applyStylesheet();
}

void BasicDataEntryDisplayWidget::selectWidget()
{
    if (m_selected)
        return;
    m_selected = true;
    applyStylesheet();
    Q_EMIT widgetSelected();
}

void BasicDataEntryDisplayWidget::retranslateUi()
{
    m_ui->retranslateUi(this);
    Q_EMIT triggerRefresh();
}

void BasicDataEntryDisplayWidget::setStylesheets(const QString &normal, const QString &hover,
                                                 const QString &selected)
{
    DataEntryDisplayWidget::setStylesheets(normal, hover, selected);
    setStyleSheet(m_selected ? selected : normal);
}

void BasicDataEntryDisplayWidget::mousePressEvent(QMouseEvent *event)
{
    selectWidget();
    DataEntryDisplayWidget::mousePressEvent(event);
}

void BasicDataEntryDisplayWidget::enterEvent(QEvent *event)
{
    m_hovered = true;
    setStyleSheet(m_selected ? getSelectedStylesheet() : getHoverStylesheet());
    DataEntryDisplayWidget::enterEvent(event);
}

void BasicDataEntryDisplayWidget::leaveEvent(QEvent *event)
{
    m_hovered = false;
    setStyleSheet(m_selected ? getSelectedStylesheet() : getNormalStylesheet());
    DataEntryDisplayWidget::leaveEvent(event);
}

void BasicDataEntryDisplayWidget::applyStylesheet()
{
    if (m_selected)
        setStyleSheet(getSelectedStylesheet());
    else
        setStyleSheet(m_hovered ? getHoverStylesheet() : getNormalStylesheet());
}

} // namespace CommonDRELM::Widgets::EntryDisplayWidgets
