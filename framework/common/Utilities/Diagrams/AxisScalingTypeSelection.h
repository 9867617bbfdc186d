#pragma once

#include <Shared/Diagrams/Specification/AxisSpecification.h>
#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>

#include <Utilities/GuiContextVisitor.h>

#include <QWidget>

#include <memory>

namespace Ui {
class AxisScalingTypeSelection;
}

namespace Utilities {
class AttributeWrapper;
class NotificationWrapper;
} // namespace Utilities

namespace Utilities::Diagrams {

// A caption and a combo box with the scaling types an axis allows. Picking one writes its name to
// the attribute; a change of the attribute made elsewhere selects its item without writing back.
class QUENBY_EXPORT AxisScalingTypeSelection : public QWidget, public Utilities::GuiContextVisitor
{
    Q_OBJECT
    Q_INTERFACES(Utilities::GuiContextVisitor)

public:
    AxisScalingTypeSelection(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
        const std::shared_ptr<const Shared::Diagrams::Specification::AxisSpecification> &axis,
        const Shared::GuiContexts::Type &contextType, const QString &attributeName,
        QWidget *parent = nullptr);
    ~AxisScalingTypeSelection() override;

private Q_SLOTS:
    void on_cbAxisScalingType_currentIndexChanged(int index);

private:
    void initializeGui();
    void refreshComboBox(const QString &scalingType);

    Ui::AxisScalingTypeSelection *ui;
    std::shared_ptr<Utilities::AttributeWrapper> attribute;
    std::shared_ptr<Utilities::NotificationWrapper> notification;
    std::shared_ptr<const Shared::Diagrams::Specification::AxisSpecification> axisSpecification;
};

} // namespace Utilities::Diagrams
