#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>

namespace Shared::Diagrams {

// Text look of a diagram or an axis.
struct DiagramFont
{
    QFont font;
    QColor color;
};

// Frame look of a diagram.
struct DiagramBackground
{
    QFrame::Shape shape = QFrame::NoFrame;
    QColor color;
};

} // namespace Shared::Diagrams
