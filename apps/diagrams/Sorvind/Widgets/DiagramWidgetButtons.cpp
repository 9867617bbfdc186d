// The settings and collapse buttons of the diagram widget, the settings popup and collapsing.
#include "Widgets/DiagramWidget.h"

#include "ui_DiagramWidget.h"

#include "Widgets/DiagramSettingsWidget.h"
#include "utils/SorvindKeys.h"

#include <Shared/Widgets/FloatingInputWidget.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QIcon>
#include <QToolButton>

namespace Widgets {
namespace {

// Made once per name (widgets live in the GUI thread only): adding the files reads each image.
QIcon DiagramWidgetButtonIcon(const QString &name)
{
    static QHash<QString, QIcon> icons;
    const auto found = icons.constFind(name);
    if (found != icons.cend())
        return found.value();
    // Each name needs two images, one for rest and one for the Active mode that a hovered button
    // uses. Both are added for Off and On alike, so a checked button shows the same picture as an
    // unchecked one.
    const QString normal = QStringLiteral(":/Sorvind/Resources/%1_normal.png").arg(name);
    const QString hovered = QStringLiteral(":/Sorvind/Resources/%1_hoover.png").arg(name);
    QIcon icon;
    icon.addFile(normal, QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(normal, QSize(), QIcon::Normal, QIcon::On);
    icon.addFile(hovered, QSize(), QIcon::Active, QIcon::Off);
    icon.addFile(hovered, QSize(), QIcon::Active, QIcon::On);
    icons.insert(name, icon);
    return icon;
}

// The top-left point of a button of size `button` in `corner` of `area`.
QPoint DiagramWidgetCornerPoint(int corner, const QSize &area, const QSize &button)
{
    // The right and bottom edges keep a gap of 2 pixels, while the top and left corners sit flush
    // at 0. For an area of 400 x 300 and a button of 16 x 16, corner 4 gives (382, 282) and corner
    // 3 gives (0, 282).
    const int right = area.width() - button.width() - 2;
    const int bottom = area.height() - button.height() - 2;
    switch (corner) {
    case 2:
        return {right, 0};
    case 3:
        return {0, bottom};
    case 4:
        return {right, bottom};
    default:
        return {0, 0};
    }
}

// "off", "top-left", "top-right", "bottom-left", "bottom-right" in any letter case; else 0.
int DiagramWidgetCornerNumber(const QVariant &option)
{
    // The position in this list is the corner number that the switches and comparisons in this
    // file rely on, so the order must not change. "bottom-left" is at index 3, for example, which
    // DiagramWidgetCornerPoint places at the left and bottom.
    static const QStringList corners{QStringLiteral("off"), QStringLiteral("top-left"),
                                     QStringLiteral("top-right"), QStringLiteral("bottom-left"),
                                     QStringLiteral("bottom-right")};
    const int index = corners.indexOf(option.toString().toLower());
    return index < 0 ? 0 : index;
}

} // namespace

void DiagramWidget::setUpButtons()
{
    // The form makes the settings button; its icon is shared by all diagrams.
    m_ui->btnToolSettings->setIcon(DiagramWidgetButtonIcon(QStringLiteral("gear")));
    // Raised above its siblings, since the button lies over the plot and would otherwise be
    // covered by it.
    m_ui->btnToolSettings->raise();

    m_collapseButton = new QToolButton(this);
    m_collapseButton->setIcon(DiagramWidgetButtonIcon(QStringLiteral("collapse")));
    m_collapseButton->setIconSize(QSize(16, 16));
    m_collapseButton->setChecked(false);
    m_collapseButton->setAutoRaise(true);
    m_collapseButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_collapseButton->raise();
    m_collapseButton->setText(QString());
    m_collapseButton->setObjectName(QStringLiteral("btnCollapse"));
    m_collapseButton->setProperty("subStyle", QStringLiteral("noStyle"));
    m_collapseButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    connect(m_collapseButton, &QToolButton::clicked, this, &DiagramWidget::toggleCollapse);
    // Comes last because the text update dereferences the collapse button and reads the style set
    // just above.
    retranslateButtons();
}

void DiagramWidget::retranslateButtons()
{
    updateCollapseButtonText();
}

void DiagramWidget::setButtonPositions(const QMap<QString, QVariant> &options)
{
    // An option that is absent from the map turns into 0, which hides the button, so the defaults
    // of the members do not survive this call. Nothing moves until updateButtonPositions runs.
    m_optionsButtonPosition =
        DiagramWidgetCornerNumber(options.value(QStringLiteral("options_button_position")));
    m_collapseButtonPosition =
        DiagramWidgetCornerNumber(options.value(QStringLiteral("collapse_button_position")));
}

void DiagramWidget::on_btnToolSettings_clicked()
{
    using Shared::Widgets::FloatingInputWidget;
    FloatingInputWidget::Placement placement = FloatingInputWidget::PlaceCentered;
    FloatingInputWidget::Alignment alignment = FloatingInputWidget::AlignToCenter;
    // A button in a top corner gets its panel below it and one in a bottom corner above it. Corner
    // 3, for example, leads to PlaceAbove with AlignToLeft.
    switch (m_optionsButtonPosition) {
    case 1:
    case 2:
        placement = FloatingInputWidget::PlaceBelow;
        break;
    case 3:
    case 4:
        placement = FloatingInputWidget::PlaceAbove;
        break;
    default:
        break;
    }
    if (m_optionsButtonPosition == 1 || m_optionsButtonPosition == 3)
        alignment = FloatingInputWidget::AlignToLeft;
    else if (m_optionsButtonPosition == 2 || m_optionsButtonPosition == 4)
        alignment = FloatingInputWidget::AlignToRight;

    // A new panel is filled from the current provider list at each click, so tools added or
    // removed since the last click are taken into account.
    auto *panel = new DiagramSettingsWidget(getContext(), m_titleTranslations, nullptr);
    for (const auto &provider : qAsConst(m_toolProviders))
        panel->addToolProvider(provider);
    panel->resize(panel->minimumSizeHint());
    new FloatingInputWidget(m_ui->btnToolSettings, panel, placement,
                            FloatingInputWidget::RelativeToWidget, alignment, 9, Qt::Tool,
                            Qt::WindowModal, QMargins());
}

void DiagramWidget::toggleCollapse()
{
    // Holds the state before the click: true means that this click unfolds the diagram, so it
    // doubles as the new visibility of the plot.
    const bool collapsed = m_collapsed;
    m_ui->plotDiagramWidget->setVisible(collapsed);
    m_collapseButton->setToolButtonStyle(collapsed ? Qt::ToolButtonIconOnly
                                                   : Qt::ToolButtonTextBesideIcon);
    // Must follow the style change, because the text is chosen from the style.
    updateCollapseButtonText();
    if (layout())
        layout()->invalidate();
    adjustSize();
    m_collapseButton->raise();
    // Flipped before the buttons are placed, since updateButtonPositions picks the area and the
    // shift by the new state.
    m_collapsed = !collapsed;
    updateButtonPositions();
}

void DiagramWidget::updateCollapseButtonText()
{
    // The style is asked rather than m_collapsed, because toggleCollapse calls this before it
    // flips that member.
    if (m_collapseButton->toolButtonStyle() == Qt::ToolButtonIconOnly) {
        m_collapseButton->setText(QString());
        return;
    }
    m_collapseButton->setText(
        tr("Show %1").arg(m_titleTranslations.value(utils::Keys::CurrentLanguage())));
}

void DiagramWidget::updateButtonPositions()
{
    {
        const Utilities::ScopedSignalBlocker blocker(m_ui->btnToolSettings);
        if (m_optionsButtonPosition == 0) {
            m_ui->btnToolSettings->hide();
        } else {
            m_ui->btnToolSettings->move(DiagramWidgetCornerPoint(
                m_optionsButtonPosition, m_ui->plotDiagramWidget->geometry().size(),
                m_ui->btnToolSettings->size()));
            if (!m_ui->btnToolSettings->isVisible())
                m_ui->btnToolSettings->show();
        }
    }

    const Utilities::ScopedSignalBlocker blocker(m_collapseButton);
    if (m_collapseButtonPosition == 0) {
        m_collapseButton->hide();
        return;
    }
    // When both buttons share a corner, the collapse button moves inwards by the width of the
    // settings button. With both in corner 2 of a plot 400 wide, a collapse button of 16 and a
    // settings button of 24, x is 382 - 24 = 358; in corner 1 it is 0 + 24 = 24.
    const int shift = m_collapseButtonPosition == m_optionsButtonPosition && !m_collapsed
                          ? m_ui->btnToolSettings->width()
                          : 0;
    const int sign = m_collapseButtonPosition == 1 || m_collapseButtonPosition == 3 ? 1 : -1;
    const QSize icon = m_collapseButton->iconSize();
    QSize size = icon;
    if (m_collapseButton->toolButtonStyle() == Qt::ToolButtonTextBesideIcon) {
        const int textWidth =
            QFontMetrics(m_collapseButton->font()).horizontalAdvance(m_collapseButton->text());
        // Leaves room for the icon twice plus the text: a 16 x 16 icon and a text 60 wide give 94
        // x 18.
        size = QSize(2 * icon.width() + textWidth + 2, icon.height() + 2);
    }
    // The size is set before the corner is worked out, as the right and bottom corners subtract
    // it.
    m_collapseButton->setGeometry(QRect(m_collapseButton->pos(), size));
    // A collapsed diagram hides its plot, so the widget's own size then counts.
    const QRect area = m_collapsed ? geometry() : m_ui->plotDiagramWidget->geometry();
    const QPoint corner =
        DiagramWidgetCornerPoint(m_collapseButtonPosition, area.size(), m_collapseButton->size());
    m_collapseButton->move(corner.x() + sign * shift, corner.y());
    if (!m_collapseButton->isVisible())
        m_collapseButton->show();
}

void DiagramWidget::updateMinimumSize()
{
    // Qt layouts ignore the minimum size hint once an explicit minimum is set, so the minimum has
    // to be renewed when folding changes the hint.
    if (minimumSizeHint() != minimumSize())
        setMinimumSize(minimumSizeHint());
}

QSize DiagramWidget::sizeHint() const
{
    // The collapse button is touched only in the collapsed state, so the hint also works before
    // setUpButtons has made it.
    return m_collapsed ? m_collapseButton->sizeHint() : m_ui->plotDiagramWidget->sizeHint();
}

QSize DiagramWidget::minimumSizeHint() const
{
    return m_collapsed ? m_collapseButton->minimumSizeHint()
                       : m_ui->plotDiagramWidget->minimumSizeHint();
}

} // namespace Widgets
