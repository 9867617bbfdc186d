/*
 * Sets up a flat 24-pixel tool button whose style name and checkability come from the caller, and
 * which keeps its order and entry identification as dynamic properties.
 */
#include "EntryIconButton.h"

namespace Widgets {

EntryIconButton::EntryIconButton(const QString &objectName, int order,
                                 const QString &entryIdentification, const QIcon &icon,
                                 const QString &toolTip, QWidget *parent, const QString &subStyle,
                                 bool checkable)
    : QToolButton(parent)
{
    setObjectName(objectName);
    setIconSize(QSize(24, 24));
    setIcon(icon);
    setToolTip(toolTip);
    setAutoRaise(true);
    setCheckable(checkable);
    setProperty("subStyle", subStyle);
    // CollapsedApplicationEntriesContainer sorts its mirrors by these two properties and finds the
    // checked one by entry_id.
    setProperty("order", order);
    setProperty("entry_id", entryIdentification);
    // The style sheet's rules on the properties apply at once.
    ensurePolished();
}

} // namespace Widgets
