/*
 * Lets the operator enter a calibration charge or pick a predefined one from a menu, and writes
 * the accepted text to the request context. Typed and picked texts take one path: the line edit's
 * textChanged stores them in m_enteredText, and when the edit commits, its custom setter calls
 * writeTarget. A charge outside the limits is refused there, and showWithoutWriting puts the
 * request's charge back. The m_showingWithoutWriting flag keeps that restoring step from being
 * written as a new entry.
 */
#include "CalibrationInputSelection.h"

#include <Widgets/DeviceElementFrame.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/Widgets/NumericLineEdit.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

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
{
    QHBoxLayout *layout =
        Widgets::Frame::OneLineLayout(this, "CalibrationInputSelection", QSize(184, 30));
    m_lblInputCaption = Widgets::Frame::BoldLabel(this, "lblInputCaption", 10);
    m_wCalibrationInput = new Utilities::Widgets::NumericLineEdit(this);
    m_wCalibrationInput->setObjectName(QStringLiteral("wCalibrationInput"));
    m_tbPredefinedCalibrationInput = new QToolButton(this);
    m_tbPredefinedCalibrationInput->setObjectName(QStringLiteral("tbPredefinedCalibrationInput"));
    m_tbPredefinedCalibrationInput->setIcon(
        QIcon(QStringLiteral(":/Pellwick/Resources/calibration.png")));
    m_tbPredefinedCalibrationInput->setIconSize(QSize(24, 24));
    m_tbPredefinedCalibrationInput->setAutoRaise(true);
    m_tbPredefinedCalibrationInput->setPopupMode(QToolButton::MenuButtonPopup);
    layout->addWidget(m_lblInputCaption);
    layout->addWidget(m_wCalibrationInput);
    layout->addWidget(m_tbPredefinedCalibrationInput);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Index 3 is the spacer, so the caption, edit and button stay together on the left.
    layout->setStretch(3, 1);
    retranslateUi();

    m_wCalibrationInput->initialize<double>(
        getRequestContext(), getResponseContext(), Shared::GuiContexts::Modules,
        QStringLiteral("calibration_target"), QStringLiteral("DrelmQiecConversion"), false, false,
        0.0, 0.0);
    // The request holds the edit's text with its unit, never a bare number.
    m_wCalibrationInput->setCustomSetter(
        [this](const QString &text, const QVariant &) { writeTarget(text); });
    // What the operator entered; the edit's own canonical texts do not pass this signal.
    connect(m_wCalibrationInput->getLineEdit(), &QLineEdit::textChanged, this,
            [this](const QString &text) { m_enteredText = text; });

    auto *menu = new QMenu(this);
    // Fetched after initialize, which names the conversion. The menu texts come from the same
    // converter that later parses them in writeTarget.
    const auto converter = m_wCalibrationInput->getConverter();
    for (const double charge : PredefinedCharges()) {
        auto *action = new QAction(converter.convertValue(charge), this);
        // A charge of 50.0 gives the object name "cal50".
        action->setObjectName(QStringLiteral("cal%1").arg(charge));
        action->setProperty(cChargeProperty, charge);
        menu->addAction(action);
    }
    connect(menu, &QMenu::triggered, this, &CalibrationInputSelection::onChargeTriggered);
    m_tbPredefinedCalibrationInput->setMenu(menu);
}

CalibrationInputSelection::~CalibrationInputSelection() = default;

const QVector<double> &CalibrationInputSelection::PredefinedCharges()
{
    // A function-local static, so the returned reference stays valid for the rest of the program.
    static const QVector<double> charges{50.0, 100.0, 500.0, 2000.0, 10000.0, 20000.0};
    return charges;
}

void CalibrationInputSelection::writeTarget(const QString &text)
{
    // Set while showWithoutWriting puts a value into the edit. Without this return, showing the
    // old charge could commit it again.
    if (m_showingWithoutWriting)
        return;
    const QString targetPath = Widgets::Frame::getRequestContextPath(
        *this, Shared::GuiContexts::Modules, "calibration_target");
    // The edit brings an entered charge outside the converter's limits (zero, negative) to the
    // nearest limit and hands that on: such a charge is not taken, and the edit shows the
    // request's charge again (without committing it anew).
    const auto converter = m_wCalibrationInput->getConverter();
    const auto unit = converter.getSpecification().getUnitSpecification();
    double entered = 0;
    // The check uses m_enteredText because the text handed in has already been brought within the
    // limits. The limits are inclusive, so a charge equal to the minimum or maximum is accepted.
    // Unreadable text is refused before the range is looked at.
    if (!converter.parseStringAndConvertValueToInputPrefix(m_enteredText, entered, nullptr, nullptr,
                                                           nullptr) ||
        entered < unit.getMinimumRange() || entered > unit.getMaximumRange()) {
        const double current =
            converter.parseString(Widgets::Frame::ReadText(targetPath), 0.0, nullptr);
        // Deferred to the event loop so that the edit finishes the current commit before its
        // content is replaced. With this object as the context, the call is dropped if the widget
        // is destroyed first.
        QTimer::singleShot(0, this, [this, current] { showWithoutWriting(current); });
        return;
    }
    Widgets::Frame::WriteValue(targetPath, QVariant(text));
}

// Works in two steps: setValue runs under the flag so that writeTarget ignores it, then the text
// is set with the line edit's signals blocked, so it is not recorded in m_enteredText as an entry.
void CalibrationInputSelection::showWithoutWriting(const double &charge)
{
    // The edit takes the charge as its current value, so that a later entry compares with it.
    m_showingWithoutWriting = true;
    m_wCalibrationInput->setValue<double>(charge);
    m_showingWithoutWriting = false;
    const QSignalBlocker blocker(m_wCalibrationInput->getLineEdit());
    m_wCalibrationInput->getLineEdit()->setText(
        m_wCalibrationInput->getConverter().convertValue(charge));
}

void CalibrationInputSelection::onChargeTriggered(QAction *action)
{
    // Taken as typed input: committed after the edit's pause.
    m_wCalibrationInput->getLineEdit()->setText(action->text());
}

void CalibrationInputSelection::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("CalibrationInputSelection", "Form"));
    m_lblInputCaption->setText(
        QCoreApplication::translate("CalibrationInputSelection", "Calibration Input:"));
    m_tbPredefinedCalibrationInput->setText(QString());
    m_tbPredefinedCalibrationInput->setProperty(
        "subStyle", QCoreApplication::translate("CalibrationInputSelection", "flat24IconStyle"));
}

} // namespace LayoutElements
