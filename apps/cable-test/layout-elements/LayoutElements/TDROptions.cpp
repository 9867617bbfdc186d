/*
 * Ties the widgets of a settings panel to configuration attributes, so that edits are stored and
 * changes made elsewhere show up in the panel. The constructor does the wiring: check boxes go
 * through mappers, visibility and colour through notification wrappers, and number fields through
 * bindEdits(). Colour travels both ways in this code, so each side compares before it sets and a
 * change does not circle back. Each notification wrapper is activated only after its handler is
 * attached, and the handlers reach their widgets through QPointer.
 */
#include "TDROptions.h"

#include "ui_TDROptions.h"

#include <DacUtils/DeletedLater.h>
#include <Widgets/DeviceElementFrame.h>
#include <Widgets/Tdr/TdrFigures.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/AttributeWrapper.h>
#include <Utilities/CheckBoxToAttributeMapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>
#include <Utilities/ScopedSignalBlocker.h>
#include <Utilities/Widgets/NumericLineEdit.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QtColorWidgets/color_selector.hpp>

#include <QAbstractSpinBox>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>

namespace LayoutElements {

namespace {

// Constructed during static initialisation, so the panel is registered under this name without an
// explicit call.
const Shared::Layout::LayoutElementSelfRegistration<TDROptions>
    TDROptionsRegistration({QStringLiteral("TDROptions")});

// Alpha comes first: 34 is the alpha byte (52 of 255, about 20 % opaque) and 60a9dc holds red,
// green and blue. ColorText() returns the same lower-case form.
const char *const cTdrOptionsDefaultColor = "#3460a9dc";

} // namespace

TDROptions::TDROptions(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                       const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , ui(std::make_unique<::Ui::TDROptions>())
{
    // Kept in a variable because the subscription and the first read further down must use the
    // same attribute.
    const QString showPath = Widgets::Tdr::TdrAttributePath(*this, "tdr_show_options");
    m_showOptions =
        DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(showPath, true, false);
    m_advancedOptions = DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(
        Widgets::Tdr::TdrAttributePath(*this, "tdr_enable_advanced_options"), true, false);

    // Must run before any widget is touched. It also connects slots by name, which is how
    // on_pbResetToDefaults_clicked() gets its signal.
    ui->setupUi(this);

    ui->cbManualReflectionLevel->setChecked(false);
    // The operator does not see this box; it mirrors the attribute, and its state gives the
    // advanced widgets their first visibility.
    ui->cbAdvancedOptions->hide();
    ui->widgetAdvancedOptions->setVisible(ui->cbAdvancedOptions->isChecked());

    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    const QString groupPath =
        Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules, "tdr");
    using Mapper = Utilities::CheckBoxToAttributeMapper;
    // The first two mappers carry the operator's choice to the attribute; the third works the
    // other way and lets the attribute set the hidden box.
    new Mapper(ui->cbManualReflectionLevel, appConfig, ui->cbManualReflectionLevel, groupPath,
               QStringLiteral("tdr_manual_reflection_selection"), false, Mapper::WidgetToAttribute);
    new Mapper(ui->cbSignalInversion, appConfig, ui->cbSignalInversion, groupPath,
               QStringLiteral("tdr_invert_signal_selection"), false, Mapper::WidgetToAttribute);
    new Mapper(ui->cbAdvancedOptions, appConfig, ui->cbAdvancedOptions, groupPath,
               QStringLiteral("tdr_enable_advanced_options"), false, Mapper::AttributeToWidget);

    // A QPointer becomes null when its widget is destroyed, so a notification that arrives late is
    // ignored instead of reaching a dead widget.
    const QPointer<QWidget> advanced(ui->widgetAdvancedOptions);
    m_advancedOptions->connectUpdateHandler<bool>([advanced](const bool &on) {
        if (advanced)
            advanced->setVisible(on);
    });
    m_advancedOptions->setActive(true);

    // Sets the visibility that holds until the first notification; the handler below follows later
    // changes.
    ui->fContainer->setVisible(Widgets::Frame::ReadValue(showPath).toBool());
    const QPointer<QFrame> container(ui->fContainer);
    m_showOptions->connectUpdateHandler<bool>([container](const bool &show) {
        if (container)
            container->setVisible(show);
    });
    m_showOptions->setActive(true);

    bindColor();
    bindEdits();
    // Comes after bindEdits(), which binds the field to its attribute. Each new panel therefore
    // sets 50, the same value as the reset button.
    ui->wDetectionRange->setValue<int>(50);
    connect(ui->wTriggerLevel, &Utilities::Widgets::NumericLineEdit::textChanged, this,
            &TDROptions::onTriggerLevelTextChanged);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TDROptions::~TDROptions() = default;

QString TDROptions::ColorText(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

// Loads the stored colour first and connects colorChanged last, so loading does not write the
// colour back. m_color must be set before that connection, because the lambda copies the pointer.
void TDROptions::bindColor()
{
    const QString path = Widgets::Tdr::TdrAttributePath(*this, "tdr_detection_range_color");
    m_color =
        std::make_shared<Utilities::AttributeWrapper>(path, Bramlet::Notification::AnyUpdatePoint);
    m_colorNotification =
        DacUtils::MakeDeletedLater<Utilities::NotificationWrapper>(path, true, false);
    // A missing or unreadable value gives an invalid QColor, and the selector then keeps the
    // colour it has.
    const QColor stored(m_color->isValid() ? m_color->getValue<QString>() : QString());
    if (stored.isValid())
        ui->detectionRangeColor->setColor(stored);
    const QPointer<color_widgets::ColorSelector> selector(ui->detectionRangeColor);
    m_colorNotification->connectUpdateHandler<QString>([selector](const QString &text) {
        const QColor color(text);
        // Equal colours are skipped, which also ends the echo of a change that this panel wrote
        // itself.
        if (!selector || !color.isValid() || color == selector->color())
            return;
        // Without the blocker, setColor() would emit colorChanged and the received value would be
        // written again.
        const Utilities::ScopedSignalBlocker blocker(selector.data());
        selector->setColor(color);
    });
    m_colorNotification->setActive(true);

    for (QPushButton *button : ui->detectionRangeColor->findChildren<QPushButton *>()) {
        button->setProperty("subStyle", QStringLiteral("defaultButton"));
        button->setFlat(true);
    }
    for (QAbstractSpinBox *box : ui->detectionRangeColor->findChildren<QAbstractSpinBox *>())
        box->setProperty("expanded", true);
    // The dialog keeps its standard buttons only. A button taken out of its box loses its parent
    // and would outlive the panel, so it is deleted (the box forgets it as it goes).
    for (QDialogButtonBox *box : ui->detectionRangeColor->findChildren<QDialogButtonBox *>()) {
        // buttons() returns a list of its own, so deleting a button does not disturb the loop.
        for (QAbstractButton *button : box->buttons()) {
            if (box->standardButton(button) == QDialogButtonBox::NoButton)
                delete button;
        }
    }

    connect(ui->detectionRangeColor, &color_widgets::ColorSelector::colorChanged, this,
            [wrapper = m_color](const QColor &color) {
                const QString text = ColorText(color);
                if (wrapper->getValue<QString>() != text)
                    wrapper->setValue<QString>(text);
            });
}

void TDROptions::bindEdits()
{
    // Adds "tdr" to the module path, so these fields share the branch used by the check boxes. The
    // trigger level below uses the plain request and response contexts instead.
    const auto tdrContext = std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
        getDeviceContext(), QMap<Shared::GuiContexts::Type, QStringList>{
                                {Shared::GuiContexts::Modules, {QStringLiteral("tdr")}}});
    const auto decimal = [](const int &value) { return QString::number(value); };
    ui->wAverageDepth->initialize<int>(tdrContext, tdrContext, Shared::GuiContexts::Modules,
                                       QStringLiteral("tdr_average_depth"), 1, 1, 1, 100, decimal);
    ui->wTriggerLevel->initialize<int>(getRequestContext(), getResponseContext(),
                                       Shared::GuiContexts::Modules,
                                       QStringLiteral("trigger_level"), 1, 1, 1, 100, decimal);
    ui->wReflectionLevel->initialize<double>(
        tdrContext, tdrContext, Shared::GuiContexts::Modules,
        QStringLiteral("tdr_reflection_level"), 0.1, 0.1, 0.1, 100.0,
        [](const double &value) { return QString::number(value, 'f', 1); });
    ui->wDetectionRange->initialize<int>(tdrContext, tdrContext, Shared::GuiContexts::Modules,
                                         QStringLiteral("tdr_detection_range"), 1, 1, 10, 90,
                                         decimal);
}

void TDROptions::onTriggerLevelTextChanged()
{
    // The reflection level may be at most half the trigger level: a trigger level of 10 limits it
    // to 5.0.
    ui->wReflectionLevel->setMaximum<double>(ui->wTriggerLevel->getValue<double>() / 2.0);
}

void TDROptions::on_pbResetToDefaults_clicked()
{
    // The trigger level is set before the reflection level because its text change moves the upper
    // limit of the latter; with 10 the limit is 5.0 and 1.0 fits.
    ui->wAverageDepth->setValue<int>(10);
    ui->wTriggerLevel->setValue<int>(10);
    ui->wReflectionLevel->setValue<double>(1.0);
    ui->wDetectionRange->setValue<int>(50);
    // Signals are not blocked here, so a changed colour reaches the attribute through the
    // colorChanged connection.
    ui->detectionRangeColor->setColor(QColor(QLatin1String(cTdrOptionsDefaultColor)));
    ui->cbAdvancedOptions->setChecked(false);
    // setChecked() does not emit clicked(), so the signal is sent by hand for listeners that react
    // to clicks.
    Q_EMIT ui->cbAdvancedOptions->clicked(false);
}

void TDROptions::retranslateUi()
{
    ui->retranslateUi(this);
}

} // namespace LayoutElements
