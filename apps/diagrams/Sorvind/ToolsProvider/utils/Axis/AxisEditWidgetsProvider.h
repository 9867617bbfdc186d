#pragma once

#include <Shared/Diagrams/Specification/AxisSpecification.h>

#include <Utilities/GuiContextVisitor.h>

#include <QObject>

namespace ToolsProvider::utils {

// Opens the scaling editor of an axis in a pop-up on the plot side of the axis whenever a mouse
// button is released on its scale widget; the release is consumed.
class AxisEditWidgetsProvider : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    // The scale widget is parent and watched object.
    AxisEditWidgetsProvider(QObject *scaleWidget,
                            const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                            const Shared::Diagrams::Specification::AxisSpecificationConstPtr &axis);
    ~AxisEditWidgetsProvider() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Shared::Diagrams::Specification::AxisSpecificationConstPtr m_axis;
    int m_axisIdentification;
};

} // namespace ToolsProvider::utils
