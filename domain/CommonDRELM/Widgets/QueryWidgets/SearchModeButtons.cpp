/*
 * Makes a widget's tool buttons exclusive, nested ones included: only the clicked one stays
 * checked, and none if it is null.
 */
#include "CommonDRELM/Widgets/QueryWidgets/SearchModeButtons.h"

#include <QToolButton>

namespace CommonDRELM::Widgets::QueryWidgets {

void CheckOnlySearchModeButton(QWidget *search, QToolButton *clicked)
{
    for (QToolButton *button : search->findChildren<QToolButton *>())
        button->setChecked(button == clicked);
}

} // namespace CommonDRELM::Widgets::QueryWidgets
