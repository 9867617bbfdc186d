/*
 * Holds the simple and the advanced measurement view on two pages of a stacked widget and shows
 * the one chosen by the simple-mode setting. Both views are created once in initializeUi and stay
 * alive, so a change of the setting switches pages without losing what a view holds.
 */
#include "DacMeasurementContainer.h"

#include "DacAdvancedMeasurementMode.h"
#include "ui_DacMeasurementContainer.h"

#include <LayoutElements/Measurement/DacSimpleMeasurementMode.h>
#include <Widgets/DeviceElementFrame.h>

#include <DacUtils/DeletedLater.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/NotificationWrapper.h>

#include <QPointer>

namespace LayoutElements::Measurement {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<DacMeasurementContainer>
    ContainerRegistration({QStringLiteral("DacMeasurementContainer")});

} // namespace

DacMeasurementContainer::DacMeasurementContainer(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<Ui::DacMeasurementContainer>())
{
    ui->setupUi(this);
}

DacMeasurementContainer::~DacMeasurementContainer() = default;

void DacMeasurementContainer::initializeUi()
{
    // Each view gets its own copy of this element's orientation with just the element name
    // replaced, so both keep the rest of the container's settings.
    Shared::Layout::Orientation simple = getOrientation();
    simple.elementName = QStringLiteral("DacSimpleMeasurementMode");
    auto *simpleMode = new DacSimpleMeasurementMode(getContext(), simple);
    Shared::Layout::Orientation advanced = getOrientation();
    advanced.elementName = QStringLiteral("DacAdvancedMeasurementMode");
    auto *advancedMode = new DacAdvancedMeasurementMode(getContext(), advanced);
    // Adding a view to the layout gives it a parent widget, which then owns and deletes it; no
    // pointer has to be kept here.
    ui->verticalLayoutSimpleMode->addWidget(simpleMode);
    ui->verticalLayoutAdvancedMode->addWidget(advancedMode);

    const QString path = getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("dac"),
                                          QStringLiteral("measurement"),
                                          QStringLiteral("current_measurment_simple_mode"));
    // The wrapper keeps the handler, so the guard turns a notification after this widget's end
    // into a no-op.
    const QPointer<DacMeasurementContainer> self(this);
    modeWrapper = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(path, true, false);
    modeWrapper->connectUpdateHandler<bool>(
        std::function<void(const bool &)>([self](const bool &simpleModeSelected) {
            if (self)
                self->showMode(simpleModeSelected);
        }));
    modeWrapper->setActive(true);
    // Sets the first page from the current setting without waiting for a change. A value that
    // reads as false selects the advanced page.
    showMode(Widgets::Frame::ReadValue(path).toBool());
}

void DacMeasurementContainer::showMode(bool simpleMode)
{
    ui->swMeasurementModes->setCurrentWidget(simpleMode ? ui->pageSimpleMeasurementMode
                                                        : ui->pageAdvancedMeasurementMode);
}

void DacMeasurementContainer::retranslateUi()
{
    if (!ui || !ui->lblNoMeasurementModeSelected)
        return;
    ui->retranslateUi(this);
}

} // namespace LayoutElements::Measurement
