/*
 * Shows the scaling types an axis allows in a combo box and keeps the choice and one configuration
 * attribute in step. A pick by the user goes through the combo box's slot into the attribute; a
 * change of the attribute comes back through the notification handler, which only moves the
 * selection. Code that changes the combo box itself blocks its signals first, so that it does not
 * write to the attribute.
 */
#include "AxisScalingTypeSelection.h"
#include "ui_AxisScalingTypeSelection.h"

#include <Shared/Diagrams/DiagramEnumerations.h>
#include <Shared/Logging/Log.h>

#include <Utilities/AttributeWrapper.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/ScopedSignalBlocker.h>

namespace Utilities::Diagrams {

AxisScalingTypeSelection::AxisScalingTypeSelection(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const std::shared_ptr<const Shared::Diagrams::Specification::AxisSpecification> &axis,
    const Shared::GuiContexts::Type &contextType, const QString &attributeName, QWidget *parent)
    : QWidget(parent)
    , Utilities::GuiContextVisitor(context)
    , ui(new Ui::AxisScalingTypeSelection)
    , axisSpecification(axis)
{
    // The attribute wrapper and the notification share this path, so the value written is also the
    // value watched.
    const QString path = getAttributePath(contextType, attributeName);
    attribute = std::make_shared<Utilities::AttributeWrapper>(
        getAppConfig(), path, Bramlet::Notification::AnyUpdatePoint);
    notification =
        std::make_shared<Utilities::NotificationWrapper>(getAppConfig(), path, true, false);
    ui->setupUi(this);
    // Connected after setupUi(), because the handler uses the combo box, and before setActive(),
    // so that the handler is in place when notifications start.
    notification->connectUpdateHandler(std::function<void(const QString &)>(
        [this](const QString &scalingType) { refreshComboBox(scalingType); }));
    notification->setActive(true);
    initializeGui();
}

AxisScalingTypeSelection::~AxisScalingTypeSelection()
{
    // No handler may reach the form while it goes.
    notification.reset();
    delete ui;
}

void AxisScalingTypeSelection::initializeGui()
{
    // Without an axis the caption stays as the form has it and no items are added here.
    if (!axisSpecification)
        return;
    ui->lblCaption->setText(
        tr("Select the axis scaling type for %1 axis:")
            .arg(axisSpecification->getTitleTranslation(QStringLiteral("default"))));

    const Utilities::ScopedSignalBlocker blocker(ui->cbAxisScalingType);
    ui->cbAxisScalingType->clear();
    const QString current = attribute->getValue<QVariant>().toString();
    const auto displayNames = Shared::Diagrams::GetAxisScalingDisplayNames();
    // Index 0 stands when the attribute names none of the allowed types: the first item is then
    // shown, but the attribute keeps its value. With three types and the third one current,
    // count() is 3 after its addItem(), so selected becomes 2.
    int selected = 0;
    for (const auto type : axisSpecification->getAllowedAxisScalingTypes()) {
        const QString name = Shared::Diagrams::ConvertAxisScalingToString(type);
        // The item shows the display name, or the plain name if there is none, and carries the
        // plain name as its data, which is what gets stored and searched for.
        ui->cbAxisScalingType->addItem(displayNames.value(type, name), name);
        if (name == current)
            selected = ui->cbAxisScalingType->count() - 1;
    }
    ui->cbAxisScalingType->setCurrentIndex(selected);
}

void AxisScalingTypeSelection::on_cbAxisScalingType_currentIndexChanged(int index)
{
    // An index of -1 means no selection; its empty data would otherwise overwrite the attribute.
    if (index < 0)
        return;
    attribute->setValue(ui->cbAxisScalingType->currentData().toString());
}

void AxisScalingTypeSelection::refreshComboBox(const QString &scalingType)
{
    MODULE_LOG().debug() << "AxisScalingTypeSelection::refreshComboBox() scalingType="
                         << scalingType;
    const Utilities::ScopedSignalBlocker blocker(ui->cbAxisScalingType);
    // findData() gives -1 for a name that is not in the list, which leaves the combo box without a
    // selection.
    ui->cbAxisScalingType->setCurrentIndex(ui->cbAxisScalingType->findData(scalingType));
}

} // namespace Utilities::Diagrams
