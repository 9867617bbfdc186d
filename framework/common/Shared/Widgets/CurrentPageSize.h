#pragma once

#include <Shared/Export.h>

class QStackedWidget;

namespace Shared::Widgets {

// Makes the stack ask for the size of its current page only. A stacked widget otherwise asks
// for the largest minimum of all pages it ever held, so every page visited once keeps pushing
// its container (and the window) wider. Pages keep their own size policy while current.
QUENBY_EXPORT void SizeStackToCurrentPage(QStackedWidget *stack);

} // namespace Shared::Widgets
