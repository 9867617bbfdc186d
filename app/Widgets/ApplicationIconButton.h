#pragma once

#include <QIcon>
#include <QString>
#include <QToolButton>

namespace Widgets {

// The 32-pixel button of an application in the collapsed application bar; its own class lets a
// click's sender be told apart from an entry button.
class ApplicationIconButton : public QToolButton
{
    Q_OBJECT

public:
    ApplicationIconButton(const QString &objectName, int order, const QString &identification,
                          const QIcon &icon, const QString &toolTip, QWidget *parent);
};

} // namespace Widgets
