/*
 * Turns two number edits and a choice of mode into a pair of doubles. A mode button leads to
 * selectMode(), which adapts the fields and publishes; a changed number publishes directly.
 * edtGreater holds the lower bound and edtLess the upper one. A field hidden by the mode keeps its
 * number, but getQuery() puts infinity in its place. The button icons are composed once, during
 * construction.
 */
#include "CommonDRELM/Widgets/QueryWidgets/FormattedPropertySearchWidget.h"

#include "ui_FormattedPropertySearchWidget.h"

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Widgets/QueryWidgets/SearchModeButtons.h>

#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <QPainter>
#include <QPair>

#include <limits>

namespace CommonDRELM::Widgets::QueryWidgets {

namespace {

using NumberSearchRange = QPair<double, double>;

// Called twice per query, with the bounds as typed and then as the mode leaves them.
void NumberSearchLog(const double &lower, const double &upper)
{
    MODULE_LOG().debug() << "FormattedPropertySearchWidget::getQuery() from=" << lower
                         << " to=" << upper;
}

// The property's icon (or its letter key) with the pictogram painted over it.
QIcon NumberSearchComposedIcon(const DataEntryProperty &property, const QString &pictogramPath)
{
    // The pictogram's size also sets the size of the composed icon.
    const QPixmap pictogram(pictogramPath);
    QPixmap below = property.getIcon().pixmap(pictogram.size(), QIcon::Normal, QIcon::Off);
    // A property without an icon falls back to the first letter of its name: "Voltage" looks for
    // key_v.png. That pixmap may be missing too, hence the second null test below.
    if (below.isNull())
        below = QPixmap(
            QStringLiteral(":/Common/Icons/key_%1.png").arg(property.getName().left(1).toLower()));
    QPixmap composed(pictogram.size());
    // A new pixmap has undefined content, which would show through wherever nothing is painted.
    composed.fill(Qt::transparent);
    QPainter painter(&composed);
    if (!below.isNull())
        painter.drawPixmap(0, 0, below);
    // Painted last so that it lies on top of the property's icon.
    painter.drawPixmap(0, 0, pictogram);
    // The painter must let go of the pixmap before the icon takes it over.
    painter.end();
    return QIcon(composed);
}

} // namespace

FormattedPropertySearchWidget::FormattedPropertySearchWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &guiContext, const QString &classification,
    const QString &entryName, const QStringList &propertyPath, const QString &converterName,
    QWidget *parent)
    : DataEntryPropertyQueryWidget(guiContext, classification, entryName, propertyPath, parent)
    , m_ui(new Ui::FormattedPropertySearchWidget)
{
    m_ui->setupUi(this);
    composeButtonIcons(propertyPath);
    for (auto *edit : {m_ui->edtGreater, m_ui->edtLess}) {
        // The converter comes first, so the starting zero is shown in its format; the signal is
        // connected last, so that zero publishes nothing.
        edit->setConverter(guiContext, converterName);
        edit->setValue(0.0);
        connect(edit, &Utilities::Widgets::FormattedLineEdit::valueChanged, this,
                &FormattedPropertySearchWidget::publish);
    }
    selectDisplayByMode();
}

FormattedPropertySearchWidget::~FormattedPropertySearchWidget()
{
    delete m_ui;
}

void FormattedPropertySearchWidget::retranslateUi()
{
    m_ui->retranslateUi(this);
    // Brings visibility and checked buttons back in line with m_mode after the form's texts are
    // renewed.
    selectDisplayByMode();
}

QVariant FormattedPropertySearchWidget::getQuery() const
{
    double lower = m_ui->edtGreater->getValue();
    double upper = m_ui->edtLess->getValue();
    NumberSearchLog(lower, upper);
    // The open end is set before the bounds are ordered. With 5 in the lower field and a hidden 2
    // in the upper one, Greater gives 5 to infinity; the leftover 2 would otherwise turn it into 2
    // to 5.
    if (m_ui->btnGreater->isChecked())
        upper = std::numeric_limits<double>::infinity();
    else if (m_ui->btnLess->isChecked())
        lower = -std::numeric_limits<double>::infinity();
    NumberSearchLog(lower, upper);
    // A range typed backwards is turned round: 10 to 3 becomes 3 to 10.
    return QVariant::fromValue(lower <= upper ? NumberSearchRange(lower, upper)
                                              : NumberSearchRange(upper, lower));
}

void FormattedPropertySearchWidget::on_btnGreater_clicked()
{
    selectMode(Greater);
}

void FormattedPropertySearchWidget::on_btnLess_clicked()
{
    selectMode(Less);
}

void FormattedPropertySearchWidget::on_btnRange_clicked()
{
    selectMode(Range);
}

void FormattedPropertySearchWidget::composeButtonIcons(const QStringList &propertyPath)
{
    // The property is looked up in the first data element only. Each step may yield null and
    // passes it on, so one test at the end is enough.
    const EntryPtr entry = getEntry();
    const auto elements = entry ? entry->getQueryInterface() : nullptr;
    const auto first = elements ? elements->getDataElementByIndex(0) : nullptr;
    const auto firstQuery = first ? first->getQueryInterface() : nullptr;
    const std::shared_ptr<QVariant> parsed = firstQuery ? firstQuery->getParsedData() : nullptr;
    // A variant that holds another type gives a null pointer here.
    const DataEntryConstPtr data = parsed ? parsed->value<DataEntryConstPtr>() : nullptr;
    DataEntryProperty property;
    // Without the property the buttons keep the icons they already have.
    if (!data || !data->findNestedProperty(propertyPath, property))
        return;
    m_ui->btnLess->setIcon(
        NumberSearchComposedIcon(property, QStringLiteral(":/CommonDRELM/less_than.png")));
    m_ui->btnGreater->setIcon(
        NumberSearchComposedIcon(property, QStringLiteral(":/CommonDRELM/greater_than.png")));
    m_ui->btnRange->setIcon(
        NumberSearchComposedIcon(property, QStringLiteral(":/CommonDRELM/between.png")));
}

void FormattedPropertySearchWidget::selectMode(const Mode &mode)
{
    // Relies on being called straight from a click slot, where sender() is the clicked button.
    CheckOnlySearchModeButton(this, qobject_cast<QToolButton *>(sender()));
    m_mode = mode;
    selectDisplayByMode();
    // Published after the buttons are set, since getQuery() decides by them.
    publish();
}

void FormattedPropertySearchWidget::selectDisplayByMode()
{
    // Less hides the lower field and Greater the upper one; Range shows both.
    const bool lower = m_mode != Less;
    const bool upper = m_mode != Greater;
    m_ui->lblFrom->setVisible(lower);
    m_ui->edtGreater->setVisible(lower);
    m_ui->lblTo->setVisible(upper);
    m_ui->edtLess->setVisible(upper);
    m_ui->btnGreater->setChecked(m_mode == Greater);
    m_ui->btnLess->setChecked(m_mode == Less);
    m_ui->btnRange->setChecked(m_mode == Range);
}

} // namespace CommonDRELM::Widgets::QueryWidgets
