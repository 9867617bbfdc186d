/*
 * Shows a percentage as a progress bar whose filled part is coloured through a style sheet. A new
 * value and new thresholds both end in updateColor, which reads the value back from the bar, so
 * the colour belongs to what the bar shows and not to the number passed in.
 */
#include "Saturation.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QVBoxLayout>

namespace Widgets {

Saturation::Saturation(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const ColorThresholds &thresholds, const Qt::Orientation &orientation,
                       QWidget *parent)
    : Shared::Localization::TranslatableWidget(parent, [this] { retranslateUi(); })
    , Utilities::GuiContextVisitor(context)
    , m_thresholds(thresholds.isEmpty() ? DefaultColorThresholds() : thresholds)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Saturation"));
    resize(21, 238);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_pbSaturation = new QProgressBar(this);
    m_pbSaturation->setObjectName(QStringLiteral("pbSaturation"));
    m_pbSaturation->setValue(0);
    m_pbSaturation->setTextVisible(false);
    m_pbSaturation->setOrientation(Qt::Vertical);
    m_pbSaturation->setTextDirection(QProgressBar::BottomToTop);
    layout->addWidget(m_pbSaturation);
    retranslateUi();

    m_pbSaturation->setOrientation(orientation);
    m_pbSaturation->setValue(0);
    // Taken once: a base taken again later would hold the first colour rule.
    m_baseStyleSheet = m_pbSaturation->styleSheet();
    updateColor();
}

Saturation::~Saturation() = default;

Saturation::ColorThresholds Saturation::DefaultColorThresholds()
{
    const QColor red(235, 84, 58);
    return {{20.0, red}, {90.0, QColor(129, 192, 0)}, {100.0, red}};
}

void Saturation::setColorThresholds(const ColorThresholds &thresholds)
{
    // An empty map is ignored and the thresholds in use stay.
    if (!thresholds.isEmpty() && thresholds != m_thresholds)
        m_thresholds = thresholds;
    updateColor();
}

void Saturation::setValue(const double &saturation)
{
    m_pbSaturation->setValue(static_cast<int>(saturation));
    updateColor();
}

QColor Saturation::getCurrentColor() const
{
    return m_currentColor;
}

void Saturation::updateColor()
{
    const double value = qMin(m_pbSaturation->value(), 100);
    // upperBound finds the first key strictly above the value, so a threshold belongs to the range
    // that follows it. With the default map 19 takes the colour at 20 (red), 20 the one at 90
    // (green) and 90 the one at 100 (red). At 100 no key is left and the entry at 100.0 is used; a
    // custom map needs that entry or a higher key to give a valid colour there.
    const auto above = m_thresholds.upperBound(value);
    m_currentColor = above != m_thresholds.cend() ? above.value() : m_thresholds.value(100.0);
    const QString rule =
        m_pbSaturation->orientation() == Qt::Vertical
            ? QStringLiteral("QProgressBar::chunk:vertical { background-color: %1; }")
            : QStringLiteral("QProgressBar::chunk { background-color: %1; }");
    // Built from the base each time, so the new rule replaces the previous one instead of piling
    // up behind it.
    m_pbSaturation->setStyleSheet(m_baseStyleSheet +
                                  rule.arg(m_currentColor.name(QColor::HexArgb)));
}

void Saturation::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("Saturation", "Form"));
}

} // namespace Widgets
