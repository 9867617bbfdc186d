#include "CalibrationInputSelection.h"

#include "ui_CalibrationInputSelection.h"

#include <Widgets/DeviceElementFrame.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/Widgets/NumericLineEdit.h>

#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>

namespace LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<CalibrationInputSelection>
    CalibrationInputSelectionRegistration({QStringLiteral("CalibrationInputSelection")});

const char *const cChargeProperty = "c";

} // namespace

CalibrationInputSelection::CalibrationInputSelection(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<::Ui::CalibrationInputSelection>())
{
    ui->setupUi(this);

    ui->wCalibrationInput->initialize<double>(
        getRequestContext(), getResponseContext(), Shared::GuiContexts::Modules,
        QStringLiteral("calibration_target"), QStringLiteral("DrelmQiecConversion"), false, false,
        0.0, 0.0);
    // The request holds the edit's text with its unit, never a bare number.
    ui->wCalibrationInput->setCustomSetter(
        [this](const QString &text, const QVariant &) { writeTarget(text); });
    // What the operator entered; the edit's own canonical texts do not pass this signal.
    connect(ui->wCalibrationInput->getLineEdit(), &QLineEdit::textChanged, this,
            [this](const QString &text) { m_enteredText = text; });

    auto *menu = new QMenu(this);
    const auto converter = ui->wCalibrationInput->getConverter();
    for (const double charge : PredefinedCharges()) {
        auto *action = new QAction(converter.convertValue(charge), this);
        action->setObjectName(QStringLiteral("cal%1").arg(charge));
        action->setProperty(cChargeProperty, charge);
        menu->addAction(action);
    }
    connect(menu, &QMenu::triggered, this, &CalibrationInputSelection::onChargeTriggered);
    ui->tbPredefinedCalibrationInput->setMenu(menu);
}

CalibrationInputSelection::~CalibrationInputSelection() = default;

const QVector<double> &CalibrationInputSelection::PredefinedCharges()
{
    static const QVector<double> charges{50.0, 100.0, 500.0, 2000.0, 10000.0, 20000.0};
    return charges;
}

void CalibrationInputSelection::writeTarget(const QString &text)
{
    if (m_showingWithoutWriting)
        return;
    const QString targetPath = Widgets::Frame::getRequestContextPath(
        *this, Shared::GuiContexts::Modules, "calibration_target");
    // The edit brings an entered charge outside the converter's limits (zero, negative) to the
    // nearest limit and hands that on: such a charge is not taken, and the edit shows the
    // request's charge again (without committing it anew).
    const auto converter = ui->wCalibrationInput->getConverter();
    const auto unit = converter.getSpecification().getUnitSpecification();
    double entered = 0;
    if (!converter.parseStringAndConvertValueToInputPrefix(m_enteredText, entered, nullptr, nullptr,
                                                           nullptr) ||
        entered < unit.getMinimumRange() || entered > unit.getMaximumRange()) {
        const double current =
            converter.parseString(Widgets::Frame::ReadText(targetPath), 0.0, nullptr);
        QTimer::singleShot(0, this, [this, current] { showWithoutWriting(current); });
        return;
    }
    Widgets::Frame::WriteValue(targetPath, QVariant(text));
}

void CalibrationInputSelection::showWithoutWriting(const double &charge)
{
    // The edit takes the charge as its current value, so that a later entry compares with it.
    m_showingWithoutWriting = true;
    ui->wCalibrationInput->setValue<double>(charge);
    m_showingWithoutWriting = false;
    const QSignalBlocker blocker(ui->wCalibrationInput->getLineEdit());
    ui->wCalibrationInput->getLineEdit()->setText(
        ui->wCalibrationInput->getConverter().convertValue(charge));
}

void CalibrationInputSelection::onChargeTriggered(QAction *action)
{
    // Taken as typed input: committed after the edit's pause.
    ui->wCalibrationInput->getLineEdit()->setText(action->text());
}

void CalibrationInputSelection::retranslateUi()
{
    ui->retranslateUi(this);
}

} // namespace LayoutElements
