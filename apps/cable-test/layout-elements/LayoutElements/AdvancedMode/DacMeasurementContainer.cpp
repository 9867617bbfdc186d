/*
 * Builds a stack of three pages, a notice, the simple mode and the advanced mode, and switches
 * between the two modes by a boolean attribute. The constructor creates the pages with empty mode
 * layouts and shows the notice. initializeUi then fills the mode pages, subscribes to the
 * attribute and applies its present value. As showMode picks one of the two mode pages, the notice
 * is seen only until initializeUi has run.
 */
#include "DacMeasurementContainer.h"

#include "DacAdvancedMeasurementMode.h"

#include <LayoutElements/DeviceElementFrame.h>
#include <LayoutElements/Measurement/DacSimpleMeasurementMode.h>

#include <DacUtils/DeletedLater.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/NotificationWrapper.h>

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace LayoutElements::Measurement {

namespace {

// The constructor of this object does the registration, so nothing here refers to it by name;
// removing it would drop the element from the registered ones.
const Shared::Layout::LayoutElementSelfRegistration<DacMeasurementContainer>
    ContainerRegistration({QStringLiteral("DacMeasurementContainer")});

// Returns the page and, through the reference, its layout. The stack takes ownership of the page,
// and the order of the calls sets the index: notice 0, simple 1, advanced 2.
QWidget *ContainerPage(QStackedWidget *stack, const char *name, const char *layoutName,
                       QVBoxLayout *&layout)
{
    auto *page = new QWidget();
    page->setObjectName(QLatin1String(name));
    layout = new QVBoxLayout(page);
    layout->setObjectName(QLatin1String(layoutName));
    stack->addWidget(page);
    return page;
}

} // namespace

DacMeasurementContainer::DacMeasurementContainer(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Frame::SerialNumberOption())
    , ui(std::make_unique<Form>())
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LayoutElements__Measurement__DacMeasurementContainer"));
    resize(183, 152);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayoutContainer"));
    ui->swMeasurementModes = new QStackedWidget(this);
    ui->swMeasurementModes->setObjectName(QStringLiteral("swMeasurementModes"));
    grid->addWidget(ui->swMeasurementModes, 0, 0);
    QVBoxLayout *noMode = nullptr;
    ui->pageNoMeasurementMode = ContainerPage(ui->swMeasurementModes, "pageNoMeasurementMode",
                                              "verticalLayoutNoMode", noMode);
    ui->lblNoMeasurementModeSelected = new QLabel(ui->pageNoMeasurementMode);
    ui->lblNoMeasurementModeSelected->setObjectName(QStringLiteral("lblNoMeasurementModeSelected"));
    noMode->addWidget(ui->lblNoMeasurementModeSelected);
    ui->pageSimpleMeasurementMode =
        ContainerPage(ui->swMeasurementModes, "pageSimpleMeasurementMode",
                      "verticalLayoutSimpleMode", ui->verticalLayoutSimpleMode);
    ui->pageAdvancedMeasurementMode =
        ContainerPage(ui->swMeasurementModes, "pageAdvancedMeasurementMode",
                      "verticalLayoutAdvancedMode", ui->verticalLayoutAdvancedMode);
    // A virtual call in a constructor reaches this class's version, which needs the label made
    // above.
    retranslateUi();
    ui->swMeasurementModes->setCurrentIndex(0);
}

DacMeasurementContainer::~DacMeasurementContainer() = default;

void DacMeasurementContainer::initializeUi()
{
    // A copy for each mode, so that setting elementName does not alter the container's own
    // orientation or that of the other mode.
    Shared::Layout::Orientation simple = getOrientation();
    simple.elementName = QStringLiteral("DacSimpleMeasurementMode");
    auto *simpleMode = new DacSimpleMeasurementMode(getContext(), simple);
    Shared::Layout::Orientation advanced = getOrientation();
    advanced.elementName = QStringLiteral("DacAdvancedMeasurementMode");
    auto *advancedMode = new DacAdvancedMeasurementMode(getContext(), advanced);
    ui->verticalLayoutSimpleMode->addWidget(simpleMode);
    ui->verticalLayoutAdvancedMode->addWidget(advancedMode);

    const QString path = getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("dac"),
                                          QStringLiteral("measurement"),
                                          QStringLiteral("current_measurment_simple_mode"));
    // The wrapper is deleted later and can outlive the container; the guarded pointer turns a late
    // notification into a no-op.
    const QPointer<DacMeasurementContainer> self(this);
    modeWrapper = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(path, true, false);
    modeWrapper->connectUpdateHandler<bool>(
        std::function<void(const bool &)>([self](const bool &simpleModeSelected) {
            if (self)
                self->showMode(simpleModeSelected);
        }));
    // Activated before the value is read: a change between the two steps is then still notified,
    // whereas in the reverse order it would be missed.
    modeWrapper->setActive(true);
    // An invalid value converts to false and so selects the advanced page.
    showMode(Frame::ReadValue(path).toBool());
}

void DacMeasurementContainer::showMode(bool simpleMode)
{
    ui->swMeasurementModes->setCurrentWidget(simpleMode ? ui->pageSimpleMeasurementMode
                                                        : ui->pageAdvancedMeasurementMode);
}

void DacMeasurementContainer::retranslateUi()
{
    // Lets a call that comes before the label exists pass without effect.
    if (!ui || !ui->lblNoMeasurementModeSelected)
        return;
    ui->lblNoMeasurementModeSelected->setText(QCoreApplication::translate(
        "LayoutElements::Measurement::DacMeasurementContainer",
        "No measurement mode selected! Go to the measurement configuration and select a mode!"));
}

} // namespace LayoutElements::Measurement
