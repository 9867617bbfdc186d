/*
 * Assembles a calibration page for either TDR or PD measurements from smaller elements and reports
 * how the calibration is going. The element name selects the mode, and the constructor fills only
 * the page that belongs to it. Attribute changes arrive through one binding wrapper and are sorted
 * by key in onBindingChanged, while the diagrams report saturation and calibration status by
 * signal. These reports are stored in members, and onSequenceStatusChanged derives the warning and
 * the save button from them. Starting or stopping an acquisition goes out through the same
 * wrapper.
 */
#include "Calibration.h"

#include "ui_Calibration.h"

#include "CalibrationInputSelection.h"

#include <LayoutElements/AttenuationSelection.h>
#include <Widgets/DeviceElementFrame.h>
#include <Widgets/PdCalibration/PdCalibrationDiagram.h>
#include <Widgets/Tdr/CableModificationButtons.h>
#include <Widgets/Tdr/TdrDiagram.h>

#include <Analysis/Calculators/DacLiveCableStructureCalculator.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Utilities/BindingWrapper.h>
#include <Utilities/Conversion/TimeValueConverter.h>

#include <QDateTime>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace LayoutElements {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<Calibration> CalibrationRegistration(
    {QStringLiteral("DacPdCalibration"), QStringLiteral("DacTdrCalibration")});

} // namespace

Calibration::Calibration(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                         const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , CommonDRELM::Devices::DacDeviceContextVisitor(context, orientation,
                                                    Widgets::Frame::SerialNumberOption())
    , m_ui(std::make_unique<Ui::Calibration>())
    , m_bindings(new Utilities::BindingWrapper(),
                 [](Utilities::BindingWrapper *bindings) { bindings->deleteLater(); })
    , m_tdrMode(orientation.elementName == QLatin1String("DacTdrCalibration"))
    , m_pdMode(orientation.elementName == QLatin1String("DacPdCalibration"))
{
    m_ui->setupUi(this);
    retranslateUi();
    // These settings follow retranslateUi because that ends in onSequenceStatusChanged, which sets
    // the same button and error area. The unknown page stays in front when the element name
    // matches neither mode.
    m_ui->btnSavePdCalibration->setEnabled(false);
    m_ui->wError->hide();
    m_ui->swCalibrationType->setCurrentWidget(m_ui->pageUnknownCalibration);

    // A copy of this element's orientation keeps the attenuation on the same device, while the
    // changed name selects its calibration variant. It is placed in both modes.
    Shared::Layout::Orientation attenuation = getOrientation();
    attenuation.elementName = QStringLiteral("CalibrationAttenuationSelection");
    m_ui->verticalLayoutGainSelection->addWidget(
        new AttenuationSelection(getContext(), attenuation));

    if (m_tdrMode) {
        setupTdrCalibrationPage();
        m_ui->swCalibrationType->setCurrentWidget(m_ui->pageTdrCalibration);
    } else if (m_pdMode) {
        setupPdCalibrationPage();
        m_ui->swCalibrationType->setCurrentWidget(m_ui->pagePdCalibration);
    }

    // The TDR page has added its own binding before this connection exists, so its starting state
    // comes from the direct read in setupTdrCalibrationPage.
    connect(m_bindings.get(), &Utilities::BindingWrapper::updateSuccessful, this,
            &Calibration::onBindingChanged);
    addBinding(QStringLiteral("start_acquisition"),
               Widgets::Frame::getRequestContextPath(*this, Shared::GuiContexts::Modules,
                                                     "start_acquisition"));
    addBinding(QStringLiteral("calibration_sequence_status"),
               Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules,
                                                    "calibration_sequence_status"));
}

Calibration::~Calibration() = default;

QWidget *Calibration::createPlacedElement(const QString &identifier) const
{
    // The placed element gets the same surroundings but empty options, since the options of this
    // element are not meant for it. The caller must check the result for null and put it into a
    // layout, which gives it a parent.
    Shared::Layout::Orientation placed = getOrientation();
    placed.specificationElement.setOptions(QJsonObject());
    placed.elementName = identifier;
    return Shared::Layout::GetModuleLayoutElementsFactory().createProduct(identifier, getContext(),
                                                                          placed);
}

void Calibration::setupTdrCalibrationPage()
{
    // The TDR parts are placed by identifier, as a layout file places them.
    if (QWidget *control = createPlacedElement(QStringLiteral("TDRControl")))
        m_ui->verticalLayoutTdrControls->addWidget(control);
    if (QWidget *options = createPlacedElement(QStringLiteral("TDROptions")))
        m_ui->verticalLayoutTdrOptions->addWidget(options);
    auto *diagram = new Widgets::TdrDiagram(getContext(), getDeviceIdentification());
    connect(diagram, &Widgets::TdrDiagram::saturationChanged, this,
            &Calibration::onSaturationChanged);
    m_ui->verticalLayoutTdrDiagram->addWidget(diagram);
    connect(m_ui->btnAcquisition, &QPushButton::clicked, this, &Calibration::onAcquisitionClicked);

    const QString showOptions =
        Widgets::Frame::getDeviceContextPath(*this, Shared::GuiContexts::Modules, "tdr", "%1")
            .arg(QStringLiteral("tdr_show_options"));
    addBinding(QStringLiteral("tdr_show_options"), showOptions);
    // The starting states are read once here. setChecked does not emit clicked, so neither button
    // writes its state back as if the operator had pressed it.
    m_ui->tbOptionsCollapse->setChecked(Widgets::Frame::ReadValue(showOptions).toBool());
    m_ui->btnAcquisition->setChecked(readResponseStartAcquisition());

    auto *buttons = new Widgets::CableModificationButtons(getContext(), getDeviceIdentification());
    connect(buttons, &Widgets::CableModificationButtons::tdrCalibrationSaved, this,
            &Calibration::onTdrCalibrationSaved);
    m_ui->horizontalLayoutCableModifications->addWidget(buttons);
    // Created without a parent, so m_calculator alone keeps it alive. Its deleter uses
    // deleteLater, which leaves the deletion to the event loop instead of destroying the object at
    // once.
    m_calculator = std::shared_ptr<::Analysis::Calculators::DacLiveCableStructureCalculator>(
        new ::Analysis::Calculators::DacLiveCableStructureCalculator(
            getContext(), getDeviceIdentification(), nullptr),
        [](QObject *calculator) { calculator->deleteLater(); });
}

void Calibration::setupPdCalibrationPage()
{
    // As with the attenuation, the input selection takes over this element's orientation under its
    // own name.
    Shared::Layout::Orientation input = getOrientation();
    input.elementName = QStringLiteral("CalibrationInputSelection");
    m_ui->verticalLayoutCalibrationInput->addWidget(
        new CalibrationInputSelection(getContext(), input));

    auto *diagram = new Widgets::PdCalibrationDiagram(getContext(), getDeviceIdentification());
    connect(diagram, &Widgets::PdCalibrationDiagram::saturationChanged, this,
            &Calibration::onSaturationChanged);
    // Only the PD diagram is connected for the calibration status; in TDR mode m_calibrationStatus
    // is not updated by a diagram.
    connect(diagram, &Widgets::PdCalibrationDiagram::calibrationStatusChanged, this,
            &Calibration::onCalibrationStatusChanged);
    m_ui->verticalLayoutPdDiagram->addWidget(diagram);
    connect(m_ui->btnPdAcquisition, &QPushButton::clicked, this,
            &Calibration::onAcquisitionClicked);
    m_ui->btnPdAcquisition->setChecked(readResponseStartAcquisition());
}

bool Calibration::addBinding(const QString &key, const QString &path)
{
    // The key is what onBindingChanged later receives as its first argument, so each key added
    // here needs a branch there.
    return m_bindings->addNewBinding(key, path, QVariant(), true, true, false);
}

bool Calibration::readResponseStartAcquisition() const
{
    // Reads the response side, which tells what the device reports, whereas the binding and the
    // buttons work on the request side.
    return Widgets::Frame::ReadValue(Widgets::Frame::getResponseContextPath(
                                         *this, Shared::GuiContexts::Modules, "start_acquisition"))
        .toBool();
}

void Calibration::setSaveNote(QLabel *label, const QDateTime &timestamp)
{
    label->setText(tr("Calibration Saved: %1")
                       .arg(Utilities::Conversion::TimeValueConverter::
                                ConvertDateTimeToStringWithTextDateFormat(
                                    timestamp, QStringLiteral("HH:mm:ss"))));
}

void Calibration::onTdrCalibrationSaved(QDateTime timestamp)
{
    setSaveNote(m_ui->lblTdrSaveNote, timestamp);
}

void Calibration::on_tbOptionsCollapse_clicked(bool checked)
{
    // Stored in the attribute instead of a member, so the change also comes back through
    // onBindingChanged.
    m_bindings->setValue<bool>(QStringLiteral("tdr_show_options"), checked);
}

void Calibration::onBindingChanged(QVariant boundValue, QString, QVariant newValue)
{
    const QString key = boundValue.toString();
    if (key == QLatin1String("tdr_show_options")) {
        m_ui->tbOptionsCollapse->setChecked(newValue.toBool());
    } else if (key == QLatin1String("start_acquisition")) {
        // Both buttons follow the attribute whichever page is visible. setChecked does not trigger
        // onAcquisitionClicked, so a notice causes no new write.
        m_ui->btnAcquisition->setChecked(newValue.toBool());
        m_ui->btnPdAcquisition->setChecked(newValue.toBool());
    } else if (key == QLatin1String("calibration_sequence_status")) {
        // The new value itself is not evaluated; the notice only causes the display to be worked
        // out again from the stored status and saturation.
        onSequenceStatusChanged();
    }
}

void Calibration::onAcquisitionClicked(bool checked)
{
    m_bindings->setValue<bool>(QStringLiteral("start_acquisition"), checked);
    // A new acquisition blocks saving until the next evaluation in onSequenceStatusChanged. The
    // notes about earlier saves are cleared on stopping as well as on starting.
    if (checked)
        m_ui->btnSavePdCalibration->setEnabled(false);
    m_ui->lblPdSaveNote->clear();
    m_ui->lblTdrSaveNote->clear();
}

void Calibration::onSequenceStatusChanged()
{
    // The status alone decides whether there is a warning; the saturation only chooses its text.
    // Any status other than NotCalibrated hides the error area and enables the save button, even
    // with a saturation outside the limits.
    const bool warning = m_calibrationStatus == CommonDRELM::NotCalibrated;
    if (warning) {
        QString message = tr("Could not find stable calibration signal!");
        // The limits themselves are still acceptable: a saturation equal to either one keeps the
        // general message about the missing stable signal.
        if (m_saturation < MinimumSaturation)
            message = tr("Saturation must be greater than %1 %. Please select higher gain!")
                          .arg(QString::number(MinimumSaturation));
        else if (m_saturation > MaximumSaturation)
            message = tr("Saturation must be smaller than %1 %. Please select lower gain!")
                          .arg(QString::number(MaximumSaturation));
        m_ui->lblCalibrationIcon->setPixmap(
            QIcon(QStringLiteral(":/Pellwick/Resources/warning_big.png")).pixmap(24, 24));
        m_ui->lblCalibrationStatus->setText(message);
        m_ui->pbCalibrationProgress->hide();
    }
    m_ui->btnSavePdCalibration->setEnabled(!warning);
    m_ui->wError->setVisible(warning);
}

void Calibration::onSaturationChanged(double saturation)
{
    // Stored before the evaluation, which reads the member. The same order holds for the
    // calibration status below.
    m_saturation = saturation;
    onSequenceStatusChanged();
}

void Calibration::onCalibrationStatusChanged(CommonDRELM::CalibrationStatus calibrationStatus)
{
    m_calibrationStatus = int(calibrationStatus);
    onSequenceStatusChanged();
}

void Calibration::retranslateUi()
{
    m_ui->retranslateUi(this);
    // The warning text is put together at run time and not covered by the form's translation, so
    // it is produced again in the new language.
    onSequenceStatusChanged();
}

} // namespace LayoutElements
