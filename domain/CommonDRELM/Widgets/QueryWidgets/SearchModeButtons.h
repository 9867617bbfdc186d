#pragma once

class QToolButton;
class QWidget;

namespace CommonDRELM::Widgets::QueryWidgets {

// The mode buttons of a search act as one exclusive group: only the clicked one stays checked.
void CheckOnlySearchModeButton(QWidget *search, QToolButton *clicked);

} // namespace CommonDRELM::Widgets::QueryWidgets
