/*
 * Sets up a flat, checkable tool button that carries its application's sort order and
 * identification as dynamic properties.
 */
#include "ApplicationIconButton.h"

namespace Widgets {

ApplicationIconButton::ApplicationIconButton(const QString &objectName, int order,
                                             const QString &identification, const QIcon &icon,
                                             const QString &toolTip, QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(objectName);
    setIconSize(QSize(32, 32));
    setIcon(icon);
    setToolTip(toolTip);
    setAutoRaise(true);
    setCheckable(true);
    setProperty("subStyle", QStringLiteral("flat32IconStyle"));
    // NavigationWidget reads these two properties back to place further containers, so the names
    // must match there.
    setProperty("application_order", order);
    setProperty("application_id", identification);
    // The style sheet's rules on the properties apply at once.
    ensurePolished();
}

} // namespace Widgets
