/*
 * Edits the rulers, the border and the brush of a square range band through one target selector.
 * Selecting a target makes onTargetChanged load its values from the band into the controls; the
 * change handlers write each edit straight back to the band for the target selected at that time.
 * Programmatic changes of the controls fire the same handlers, so the order of filling, connecting
 * and selecting matters. The band may be null or disappear, and the handlers that access it test
 * it first.
 */
#include "Widgets/SquareRangeBandEditWidget.h"

#include "ToolsProvider/utils/RangeBand/SquareRangeBand.h"

#include "ui_SquareRangeBandEditWidget.h"

#include <Shared/Diagrams/Specification/SquareRangeBandSpecification.h>
#include <Shared/Logging/Log.h>

#include <Utilities/Conversion/NamedConverter.h>

#include <QCoreApplication>

namespace Widgets {
namespace {

using SquareBandRole = Shared::Diagrams::RangeBandRulerRole;

using SquareBandTarget = SquareRangeBandEditWidget::TargetRole;

// Read in both directions: value() gives the target of a role, key() the role of a target. Each
// target must therefore occur only once, or the way back would be ambiguous.
const QMap<int, SquareBandTarget> &SquareBandTargetOfRuler()
{
    static const QMap<int, SquareBandTarget> targets{
        {Shared::Diagrams::FirstHorizontalRuler,
         SquareRangeBandEditWidget::FirstHorizontalRulerTarget},
        {Shared::Diagrams::SecondHorizontalRuler,
         SquareRangeBandEditWidget::SecondHorizontalRulerTarget},
        {Shared::Diagrams::FirstVerticalRuler, SquareRangeBandEditWidget::FirstVerticalRulerTarget},
        {Shared::Diagrams::SecondVerticalRuler,
         SquareRangeBandEditWidget::SecondVerticalRulerTarget}};
    return targets;
}

// Produced when needed, so that the texts follow the current language.
QString SquareBandTargetText(int target)
{
    switch (target) {
    case SquareRangeBandEditWidget::FirstHorizontalRulerTarget:
        return QObject::tr("First Horizontal Ruler");
    case SquareRangeBandEditWidget::SecondHorizontalRulerTarget:
        return QObject::tr("Second Horizontal Ruler");
    case SquareRangeBandEditWidget::FirstVerticalRulerTarget:
        return QObject::tr("First Vertical Ruler");
    case SquareRangeBandEditWidget::SecondVerticalRulerTarget:
        return QObject::tr("Second Vertical Ruler");
    case SquareRangeBandEditWidget::BorderTarget:
        return QObject::tr("Range Band Border");
    case SquareRangeBandEditWidget::BrushTarget:
        return QObject::tr("Range Band Brush");
    default:
        // This text is translated in the context of the widget class, while the named targets
        // above use the QObject context.
        return QCoreApplication::translate("Widgets::SquareRangeBandEditWidget", "Unknown role");
    }
}

// The order here is the order of the entries in the mode combo box.
const QList<Shared::Diagrams::RangeBandRulerMode> &SquareBandRulerModes()
{
    static const QList<Shared::Diagrams::RangeBandRulerMode> modes{Shared::Diagrams::RulerModeOff,
                                                                   Shared::Diagrams::RulerModeOn,
                                                                   Shared::Diagrams::RulerModeAuto};
    return modes;
}

QString SquareBandRulerModeText(int mode)
{
    switch (mode) {
    case Shared::Diagrams::RulerModeOff:
        return QObject::tr("off");
    case Shared::Diagrams::RulerModeOn:
        return QObject::tr("on");
    case Shared::Diagrams::RulerModeAuto:
        return QObject::tr("auto");
    default:
        return QString();
    }
}

} // namespace

SquareRangeBandEditWidget::SquareRangeBandEditWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const std::shared_ptr<const Shared::Diagrams::Specification::SquareRangeBandSpecification>
        &specification,
    const QPointer<ToolsProvider::utils::RangeBand::SquareRangeBand> &band, QWidget *parent)
    : TranslatableWidget(parent, [this] { retranslateUi(); })
    , GuiContextVisitor(context)
    , m_ui(std::make_unique<Ui::SquareRangeBandEditWidget>())
    , m_specification(specification)
    , m_band(band)
{
    m_ui->setupUi(this);
    connect(m_ui->spinBoxWidthBorder, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &SquareRangeBandEditWidget::onBorderWidthChanged);
    connect(m_ui->spinBoxWidthRuler, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &SquareRangeBandEditWidget::onRulerWidthChanged);
    // Set without notifying the band, because setChecked does not emit clicked.
    m_ui->checkBoxEnableBorder->setChecked(m_band && m_band->isBorderVisible());
    connect(m_ui->checkBoxEnableBorder, &QCheckBox::clicked, this,
            &SquareRangeBandEditWidget::onBorderEnableStateChanged);
    // Filled before its signal is connected: the first item moves the combo box from index -1 to
    // 0, which would otherwise run onRulerModeChanged and write the mode "off" to the band.
    for (const Shared::Diagrams::RangeBandRulerMode mode : SquareBandRulerModes())
        m_ui->comboBoxRulerMode->addItem(SquareBandRulerModeText(mode), QVariant::fromValue(mode));
    connect(m_ui->comboBoxRulerMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SquareRangeBandEditWidget::onRulerModeChanged);
    m_ui->lineEditRulerPos->setConverter(
        getContext(), QStringLiteral("ExtentedNumericFloatingPointValueConversion"));
    // The option belongs to the converter, so the converter has to be set first; it is skipped if
    // the line edit returns none.
    if (const auto converter = m_ui->lineEditRulerPos->getConverter())
        converter->setOption(QStringLiteral("allowNegativeValue"), true);
    connect(m_ui->lineEditRulerPos, &Utilities::Widgets::FormattedLineEdit::valueChanged, this,
            &SquareRangeBandEditWidget::onRulerPositionChanged);

    // Brush and border are offered for every band, rulers only for the roles the band reports and
    // the map knows. A band with just the first vertical ruler gives three entries: brush, border
    // and that ruler.
    for (const SquareBandTarget target : {BrushTarget, BorderTarget})
        m_ui->comboBoxTargetSelector->addItem(SquareBandTargetText(target),
                                              QVariant::fromValue(target));
    if (m_band) {
        for (const SquareBandRole role : m_band->getRulerRoles()) {
            if (SquareBandTargetOfRuler().contains(role)) {
                const SquareBandTarget target = SquareBandTargetOfRuler().value(role);
                m_ui->comboBoxTargetSelector->addItem(SquareBandTargetText(target),
                                                      QVariant::fromValue(target));
            }
        }
    }

    // The line edit and the wheel mirror each other, and comparing the colours first stops the
    // exchange. A colour entered in the line edit goes to the wheel, whose signal then finds the
    // line edit equal and ends there.
    connect(m_ui->lineEditColor, &color_widgets::ColorLineEdit::colorChanged, this,
            [this](const QColor &color) {
                if (color != m_ui->widgetColor->color())
                    m_ui->widgetColor->setColor(color);
            });
    connect(m_ui->widgetColor, &color_widgets::ColorWheel::colorChanged, this,
            [this](const QColor &color) {
                if (color != m_ui->lineEditColor->color())
                    m_ui->lineEditColor->setColor(color);
            });
    // Only the wheel is connected to the band; a colour from the line edit arrives through the
    // wheel's signal.
    connect(m_ui->widgetColor, &color_widgets::ColorWheel::colorChanged, this,
            &SquareRangeBandEditWidget::onColorChanged);
    connect(m_ui->comboBoxTargetSelector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SquareRangeBandEditWidget::onTargetChanged);
    // The selector was filled before its signal was connected, so the first target is loaded by an
    // explicit call.
    onTargetChanged(m_ui->comboBoxTargetSelector->currentIndex());
    // Comes after both combo boxes are filled, as it rewrites the texts of their entries.
    retranslateUi();
}

SquareRangeBandEditWidget::~SquareRangeBandEditWidget() = default;

// Gives -1 when nothing is selected or the entry's data is no number.
int SquareRangeBandEditWidget::currentTarget() const
{
    bool ok = false;
    const int target = m_ui->comboBoxTargetSelector->currentData().toInt(&ok);
    return ok ? target : -1;
}

int SquareRangeBandEditWidget::currentRulerRole() const
{
    // Searches the map for the role of the selected target; the border, the brush and an empty
    // selection are not in it and give 0.
    return SquareBandTargetOfRuler().key(static_cast<SquareBandTarget>(currentTarget()), 0);
}

void SquareRangeBandEditWidget::onTargetChanged(int idx)
{
    bool ok = false;
    const int target = m_ui->comboBoxTargetSelector->itemData(idx).toInt(&ok);
    // The comparisons here and below depend on the order of TargetRole: rulers come first, up to
    // SecondVerticalRulerTarget, and BrushTarget is the highest value. Without a band or a valid
    // target there is nothing to colour, so the colour controls are hidden.
    if (!ok || target < FirstHorizontalRulerTarget || target > BrushTarget || !m_band) {
        m_ui->wColorSelection->hide();
        return;
    }
    QColor color;
    if (target <= SecondVerticalRulerTarget) {
        const auto role = static_cast<SquareBandRole>(
            SquareBandTargetOfRuler().key(static_cast<SquareBandTarget>(target)));
        m_ui->stackedWidget->show();
        m_ui->stackedWidget->setCurrentWidget(m_ui->pageRuler);
        // The pen is copied before the controls are set. Their change signals write to the band
        // for the ruler selected now, which is the one these values come from.
        const QPen pen = m_band->getRulerPen(role);
        color = pen.color();
        m_ui->comboBoxRulerMode->setCurrentIndex(
            m_ui->comboBoxRulerMode->findData(QVariant::fromValue(m_band->getRulerMode(role))));
        m_ui->lineEditRulerPos->setValue(m_band->getRulerPosition(role));
        m_ui->spinBoxWidthRuler->setValue(pen.width());
    } else if (target == BorderTarget) {
        color = m_band->getBorderPen().color();
        m_ui->stackedWidget->show();
        m_ui->stackedWidget->setCurrentWidget(m_ui->pageBorder);
        m_ui->checkBoxEnableBorder->setChecked(m_band->isBorderVisible());
        m_ui->spinBoxWidthBorder->setValue(m_band->getBorderPen().width());
    } else {
        // The brush has no settings besides its colour, so the pages for rulers and border are
        // hidden.
        m_ui->stackedWidget->hide();
        color = m_band->getRangeBrush().color();
    }
    if (m_ui->wColorSelection->isHidden())
        m_ui->wColorSelection->show();
    // The target is already current in the selector at this point, so if the wheel reports the
    // change, onColorChanged writes the colour to the target it was read from.
    m_ui->widgetColor->setColor(color);
}

void SquareRangeBandEditWidget::onColorChanged(QColor color)
{
    const int target = currentTarget();
    if (!m_band || target < 0)
        return;
    if (target <= SecondVerticalRulerTarget) {
        const auto role = static_cast<SquareBandRole>(currentRulerRole());
        // Changes a copy of the present pen, so its other properties survive: a red pen of width 3
        // turned blue keeps width 3.
        QPen pen = m_band->getRulerPen(role);
        pen.setColor(color);
        m_band->setRulerPen(role, pen);
    } else if (target == BorderTarget) {
        QPen pen = m_band->getBorderPen();
        pen.setColor(color);
        m_band->setBorderPen(pen);
    } else if (target == BrushTarget) {
        QBrush brush = m_band->getRangeBrush();
        brush.setColor(color);
        m_band->setRangeBrush(brush);
    }
}

void SquareRangeBandEditWidget::onRulerModeChanged(int idx)
{
    if (m_band)
        m_band->setRulerMode(static_cast<SquareBandRole>(currentRulerRole()),
                             static_cast<Shared::Diagrams::RangeBandRulerMode>(
                                 m_ui->comboBoxRulerMode->itemData(idx).toInt()));
}

void SquareRangeBandEditWidget::onRulerPositionChanged(double pos)
{
    // Text that is no valid number leaves the ruler where it is.
    if (m_band && m_ui->lineEditRulerPos->hasValidInput())
        m_band->setRulerPosition(static_cast<SquareBandRole>(currentRulerRole()), pos);
}

void SquareRangeBandEditWidget::onRulerWidthChanged(int value)
{
    if (!m_band)
        return;
    // Mirrors onColorChanged: the pen is read, given the new width and set again, which preserves
    // its colour and style.
    const auto role = static_cast<SquareBandRole>(currentRulerRole());
    QPen pen = m_band->getRulerPen(role);
    pen.setWidth(value);
    m_band->setRulerPen(role, pen);
}

void SquareRangeBandEditWidget::onBorderEnableStateChanged(bool value)
{
    if (m_band)
        m_band->setBorderVisible(value);
}

void SquareRangeBandEditWidget::onBorderWidthChanged(int value)
{
    if (!m_band)
        return;
    // The border has a single pen, so no role is needed to find it.
    QPen pen = m_band->getBorderPen();
    pen.setWidth(value);
    m_band->setBorderPen(pen);
}

void SquareRangeBandEditWidget::retranslateUi()
{
    m_ui->retranslateUi(this);
    if (!m_specification) {
        MODULE_LOG().warning() << "SquareRangeBandEditWidget::retranslateUi() is called without a "
                                  "valid "
                               << "square range band specification";
        return;
    }
    // Replaces the texts in place using each entry's data. Clearing and refilling the lists would
    // change the current index and run the handlers that write to the band.
    for (int index = 0; index < m_ui->comboBoxRulerMode->count(); ++index)
        m_ui->comboBoxRulerMode->setItemText(
            index, SquareBandRulerModeText(m_ui->comboBoxRulerMode->itemData(index).toInt()));
    for (int index = 0; index < m_ui->comboBoxTargetSelector->count(); ++index) {
        const QString text =
            SquareBandTargetText(m_ui->comboBoxTargetSelector->itemData(index).toInt());
        if (!text.isEmpty())
            m_ui->comboBoxTargetSelector->setItemText(index, text);
    }
}

} // namespace Widgets
