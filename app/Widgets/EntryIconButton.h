#pragma once

#include <QIcon>
#include <QString>
#include <QToolButton>

namespace Widgets {

// The 24-pixel button that mirrors an entry button of an application's control widget in the
// collapsed application bar.
class EntryIconButton : public QToolButton
{
    Q_OBJECT

public:
    EntryIconButton(const QString &objectName, int order, const QString &entryIdentification,
                    const QIcon &icon, const QString &toolTip, QWidget *parent,
                    const QString &subStyle, bool checkable);
};

} // namespace Widgets
