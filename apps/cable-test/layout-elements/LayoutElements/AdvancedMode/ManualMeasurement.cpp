/*
 * Supplies the form and the helper functions for manual measurement elements. Form::setupUi builds
 * the widgets and retranslateUi gives them their texts; the Apply and Show functions then bring
 * device state into them, such as sequence status, progress, voltage and durations. State is read
 * from repository attributes whose paths come from the visitor's contexts, and user actions go
 * back through Write. The free functions keep no state: what must last between calls, such as the
 * current test, the voltage attribute or the comment editor, is held by the caller and passed by
 * reference.
 */
#include "ManualMeasurement.h"

#include <Widgets/DeviceElementFrame.h>
#include <Widgets/InsertShot.h>
#include <Widgets/StatusBit.h>

#include <Analysis/utils/EntryTypeAccess.h>

#include <CommonDRELM/CommonHelpers.h>
#include <CommonDRELM/ConnectionStatus.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Entries/Test/TestV1.h>
#include <CommonDRELM/Widgets/ModificationContainerWidget.h>

#include <Shared/Conversion/UnitConversion/Specification.h>
#include <Shared/Conversion/UnitConversion/UnitSpecification.h>
#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/Widgets/FloatingInputWidget.h>
#include <Shared/Widgets/Fonts.h>

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/Conversion/TimeValueConverter.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/ScopedSignalBlocker.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace TestNames = CommonDRELM::Entries::Test::TestPropertyNames;

namespace LayoutElements::Measurement::Manual {

namespace {

const char *const cManualBorderedStyle =
    "QLabel {\n\tborder: 1px solid #8f8f8f;\n\tborder-radius: 2px;\n\tpadding-top: "
    "2px;\n\tpadding-bottom: 2px;\n\tpadding-left: 5px;\n\tpadding-right: 5px;\n}";

// A size of 0 keeps the widget's own size; QFont accepts only point sizes above 0.
QFont ManualFont(const QWidget *widget, int pointSize, bool bold)
{
    QFont font = widget->font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

QLabel *ManualLabel(QWidget *parent, const char *name, int pointSize, bool bold,
                    const QSize &minimum)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(ManualFont(label, pointSize, bold));
    // A default QSize() is invalid and means no minimum, while QSize(200, 0) is valid and limits
    // the width alone.
    if (minimum.isValid())
        label->setMinimumSize(minimum);
    return label;
}

// A value label: centred, minimum width 200, no frame, bordered.
QLabel *ManualValueLabel(QWidget *parent, const char *name)
{
    QLabel *label = ManualLabel(parent, name, 0, false, QSize(200, 0));
    label->setFrameShape(QFrame::NoFrame);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QLatin1String(cManualBorderedStyle));
    return label;
}

QPushButton *ManualPushButton(QWidget *parent, const char *name, const char *icon, bool checkable)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setCheckable(checkable);
    button->setMinimumSize(200, 32);
    button->setIconSize(QSize(24, 24));
    // btnTesting passes no icon, as ApplyTestingButton sets one that fits the test status.
    if (icon)
        button->setIcon(QIcon(QLatin1String(icon)));
    return button;
}

QToolButton *ManualToolButton(QWidget *parent, const char *name, const char *icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    button->setIcon(QIcon(QLatin1String(icon)));
    return button;
}

// A step container: the button and its voltage label, both stretching.
QWidget *ManualStepContainer(QWidget *parent, const char *name, const char *layoutName,
                             QPushButton *&button, const char *buttonName, const char *icon,
                             QLabel *&voltage, const char *voltageName)
{
    // The button and the label are handed out through the references, which lets setupUi store
    // them directly in the Form's fields.
    auto *container = new QWidget(parent);
    container->setObjectName(QLatin1String(name));
    auto *layout = new QHBoxLayout(container);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    button = ManualPushButton(container, buttonName, icon, false);
    layout->addWidget(button, 1);
    voltage = ManualLabel(container, voltageName, 10, true, QSize(100, 32));
    voltage->setAlignment(Qt::AlignCenter);
    layout->addWidget(voltage, 1);
    return container;
}

QWidget *ManualDurationBox(QWidget *parent, const char *name, const char *layoutName,
                           QLabel *&caption, const char *captionName, QLabel *&value,
                           const char *valueName)
{
    // Caption and value share one widget, so a caller can show or hide them together.
    auto *box = new QWidget(parent);
    box->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(box);
    layout->setObjectName(QLatin1String(layoutName));
    caption = ManualLabel(box, captionName, 0, true, QSize());
    layout->addWidget(caption);
    value = ManualValueLabel(box, valueName);
    layout->addWidget(value);
    return box;
}

QHBoxLayout *ManualBox(const char *name)
{
    // Created without a parent, so it must be added to another layout, which then takes ownership.
    auto *layout = new QHBoxLayout();
    layout->setObjectName(QLatin1String(name));
    return layout;
}

// Replaces the label's whole style sheet, so it repeats the border and padding of
// cManualBorderedStyle and adds the text colour: black while running, grey otherwise.
QString ManualStyleSheet(bool running)
{
    return running ? QStringLiteral("QLabel {color: black;border: 1px solid #8f8f8f;border-radius: "
                                    "2px;padding-top: 2px;padding-bottom: 2px; padding-left: "
                                    "5px;padding-right: 5px;}")
                   : QStringLiteral("QLabel {color: #818181;border: 1px solid #8f8f8f;border-"
                                    "radius: 2px;padding-top: 2px;padding-bottom: 2px; "
                                    "padding-left: 5px;padding-right: 5px;}");
}

} // namespace

// Must run before any other function that takes the Form, since it fills the pointers they use.
// Column 0 holds the status bits, test control and step buttons; column 1 holds the target voltage
// and the details. The two selection layouts are assigned only with selectionLayouts set, so
// without it they must not be used.
void Form::setupUi(QWidget *element, const QString &defaultObjectName, bool selectionLayouts)
{
    if (element->objectName().isEmpty())
        element->setObjectName(defaultObjectName);
    element->resize(720, 194);
    gridLayoutContent = new QGridLayout(element);
    gridLayoutContent->setObjectName(QStringLiteral("gridLayoutContent"));
    gridLayoutContent->setContentsMargins(0, 0, 0, 0);

    gridLayoutStatusBits = new QGridLayout();
    gridLayoutStatusBits->setObjectName(QStringLiteral("gridLayoutStatusBits"));
    // The three status layouts stay empty here; CreateStatusBits puts one bit into each.
    horizontalLayoutHvReady = ManualBox("horizontalLayoutHvReady");
    gridLayoutStatusBits->addLayout(horizontalLayoutHvReady, 0, 1);
    horizontalLayoutHvOn = ManualBox("horizontalLayoutHvOn");
    gridLayoutStatusBits->addLayout(horizontalLayoutHvOn, 0, 2);
    horizontalLayoutCharging = ManualBox("horizontalLayoutCharging");
    gridLayoutStatusBits->addLayout(horizontalLayoutCharging, 0, 3);
    gridLayoutContent->addLayout(gridLayoutStatusBits, 0, 0);

    auto *currentVoltage = ManualBox("horizontalLayoutCurrentVoltage");
    currentVoltage->setSpacing(6);
    labelProcedureStepCaption =
        ManualLabel(element, "labelProcedureStepCaption", 12, true, QSize(200, 32));
    currentVoltage->addWidget(labelProcedureStepCaption);
    lblRepeatShotVoltage = ManualLabel(element, "lblRepeatShotVoltage", 12, true, QSize(100, 32));
    currentVoltage->addWidget(lblRepeatShotVoltage, 1);
    btnInsertShot =
        ManualToolButton(element, "btnInsertShot", ":/Pellwick/Resources/bullet_add.png");
    currentVoltage->addWidget(btnInsertShot);
    gridLayoutContent->addLayout(currentVoltage, 0, 1);

    auto *testControl = new QGridLayout();
    testControl->setObjectName(QStringLiteral("gridLayoutTestControl"));
    testControl->setContentsMargins(0, 0, 10, 0);
    // Checkable, because ApplyTestingButton shows a running test by the checked state.
    btnTesting = ManualPushButton(element, "btnTesting", nullptr, true);
    testControl->addWidget(btnTesting, 0, 0);
    btnInsertTestComment =
        ManualToolButton(element, "btnInsertTestComment", ":/Pellwick/Resources/add_comment.png");
    testControl->addWidget(btnInsertTestComment, 0, 1);
    btnMeasure =
        ManualPushButton(element, "btnMeasure", ":/Pellwick/Resources/activated.png", true);
    testControl->addWidget(btnMeasure, 1, 0);
    gridLayoutContent->addLayout(testControl, 1, 0);

    gridLayoutDetails = new QGridLayout();
    gridLayoutDetails->setObjectName(QStringLiteral("gridLayoutDetails"));
    auto *voltage = ManualBox("horizontalLayoutVoltage");
    voltage->setContentsMargins(0, 0, 0, 0);
    // Icon and text sit in one widget, so ApplyProgress hides or shows the whole hint with a
    // single call.
    wVoltageHint = new QWidget(element);
    wVoltageHint->setObjectName(QStringLiteral("wVoltageHint"));
    auto *hint = new QHBoxLayout(wVoltageHint);
    hint->setObjectName(QStringLiteral("horizontalLayoutVoltageHint"));
    lblWarningIcon = new QLabel(wVoltageHint);
    lblWarningIcon->setObjectName(QStringLiteral("lblWarningIcon"));
    lblWarningIcon->setFixedSize(24, 24);
    lblWarningIcon->setScaledContents(true);
    lblWarningIcon->setPixmap(QPixmap(QStringLiteral(":/CommonDRELM/warning_big.png")));
    hint->addWidget(lblWarningIcon);
    lblWarningCaption = ManualLabel(wVoltageHint, "lblWarningCaption", 7, false, QSize());
    lblWarningCaption->setWordWrap(true);
    hint->addWidget(lblWarningCaption, 1);
    voltage->addWidget(wVoltageHint, 1);
    lblCurrentVoltage = ManualValueLabel(element, "lblCurrentVoltage");
    voltage->addWidget(lblCurrentVoltage, 1);
    gridLayoutDetails->addLayout(voltage, 0, 0, 1, 2);
    wDurationTest = ManualDurationBox(element, "wDurationTest", "verticalLayoutDurationTestWidget",
                                      labelCaptionTestDuration, "labelCaptionTestDuration",
                                      lblDurationTest, "lblDurationTest");
    gridLayoutDetails->addWidget(wDurationTest, 1, 0);
    wDurationHighVoltage =
        ManualDurationBox(element, "wDurationHighVoltage", "verticalLayoutDurationHighVoltage",
                          labelCaptionHighVoltageDuration, "labelCaptionHighVoltageDuration",
                          lblDurationHighVoltage, "lblDurationHighVoltage");
    gridLayoutDetails->addWidget(wDurationHighVoltage, 1, 1);
    gridLayoutDetails->setRowStretch(0, 1);
    gridLayoutDetails->setRowStretch(1, 1);
    gridLayoutDetails->setRowMinimumHeight(1, 50);
    if (selectionLayouts) {
        horizontalLayoutCableCoreNameSelection =
            ManualBox("horizontalLayoutCableCoreNameSelection");
        gridLayoutDetails->addLayout(horizontalLayoutCableCoreNameSelection, 2, 0, 1, 2);
        horizontalLayoutAttenuationSelection = ManualBox("horizontalLayoutAttenuationSelection");
        gridLayoutDetails->addLayout(horizontalLayoutAttenuationSelection, 3, 0, 1, 2);
    }
    // Spans rows 1 to 5, beside the test control, the spacer and both step containers on the left.
    gridLayoutContent->addLayout(gridLayoutDetails, 1, 1, 5, 1);

    // Takes up the spare height of column 0 and so keeps the step buttons at the bottom.
    gridLayoutContent->addItem(new QSpacerItem(0, 15, QSizePolicy::Minimum, QSizePolicy::Expanding),
                               3, 0);
    wPreviousContainer =
        ManualStepContainer(element, "wPreviousContainer", "horizontalLayoutPreviousContainer",
                            btnPrevious, "btnPrevious", ":/Pellwick/Resources/previous.png",
                            lblPreviousShotVoltage, "lblPreviousShotVoltage");
    gridLayoutContent->addWidget(wPreviousContainer, 4, 0);
    wNextContainer = ManualStepContainer(element, "wNextContainer", "horizontalLayoutNextContainer",
                                         btnNext, "btnNext", ":/Pellwick/Resources/next.png",
                                         lblNextShotVoltage, "lblNextShotVoltage");
    gridLayoutContent->addWidget(wNextContainer, 5, 0);
    // Has to come last: Qt matches the element's on_name_signal slots with children that already
    // exist, by object name. The names given above are therefore part of the contract with the
    // element's slots.
    QMetaObject::connectSlotsByName(element);
}

// Also clears the value labels and puts btnTesting back to "Begin Test". After a language change
// the caller has to apply status, progress and durations again, or a running test would show the
// wrong caption.
void Form::retranslateUi(const char *context)
{
    const auto text = [context](const char *source) { return Text(context, source); };
    labelProcedureStepCaption->setText(text("Current step target voltage:"));
    lblRepeatShotVoltage->clear();
    btnInsertShot->setToolTip(text("Insert additional voltage step"));
    btnInsertShot->setText(QString());
    // The style name goes through translation like a caption, so a translation entry for "noStyle"
    // would change the property's value.
    btnInsertShot->setProperty("subStyle", text("noStyle"));
    btnTesting->setText(text("Begin Test"));
    btnTesting->setProperty("subStyle", text("flat24IconStyle"));
    btnInsertTestComment->setToolTip(text("Insert comment for the test"));
    btnInsertTestComment->setText(QString());
    btnInsertTestComment->setProperty("subStyle", text("noStyle"));
    btnMeasure->setText(text("Measure"));
    btnMeasure->setProperty("subStyle", text("flat24IconStyle"));
    lblWarningCaption->clear();
    labelCaptionTestDuration->setText(text("Test duration:"));
    lblDurationTest->clear();
    labelCaptionHighVoltageDuration->setText(text("Measurement duration:"));
    lblDurationHighVoltage->clear();
    btnPrevious->setText(text("Select previous step"));
    btnPrevious->setProperty("subStyle", text("flat24IconStyle"));
    lblPreviousShotVoltage->clear();
    btnNext->setText(text("Select next step"));
    btnNext->setProperty("subStyle", text("flat24IconStyle"));
    lblNextShotVoltage->clear();
}

// The context is the caller's translation group, so elements sharing these helpers can have their
// own wording. Qt returns the source text when it finds no translation.
QString Text(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

// A name not listed gives an empty caption. The captions describe the state for the operator, so
// "charging" reads "Wait for finish".
QString StatusBitCaption(const char *context, const QString &name)
{
    if (name == QLatin1String("hv_ready"))
        return Text(context, "Online");
    if (name == QLatin1String("hv_on"))
        return Text(context, "HV On");
    if (name == QLatin1String("charging"))
        return Text(context, "Wait for finish");
    return QString();
}

// Needs a Form after setupUi, whose layouts receive the bits. The returned map is keyed by status
// name, the key that IsBitSet expects.
StatusBitMap CreateStatusBits(const Shared::GuiContexts::ReaderInterface::ConstPtr &response,
                              Form &form, const std::function<QString(const QString &)> &caption)
{
    StatusBitMap bits;
    const QList<QPair<QString, QHBoxLayout *>> places{
        {QStringLiteral("charging"), form.horizontalLayoutCharging},
        {QStringLiteral("hv_on"), form.horizontalLayoutHvOn},
        {QStringLiteral("hv_ready"), form.horizontalLayoutHvReady}};
    for (const auto &place : places) {
        // High voltage on is the one state drawn with the red icon; the others use the ordinary
        // activated icon.
        const bool hvOn = place.first == QLatin1String("hv_on");
        auto *bit = new Widgets::StatusBit(response, place.first,
                                           hvOn ? Widgets::Frame::ActivatedRedIcon()
                                                : Widgets::Frame::ActivatedIcon(),
                                           Widgets::Frame::DeactivatedIcon(), caption, nullptr);
        bit->setObjectName(QStringLiteral("statusBit_") + place.first);
        bits.insert(place.first, bit);
        // The bit was created without a parent; adding it to a layout installed in the element
        // makes it a child of that element.
        place.second->addWidget(bit);
    }
    return bits;
}

bool IsBitSet(const StatusBitMap &bits, const QString &name)
{
    // A name missing from the map counts as not set, so a caller may ask before the bits have been
    // created.
    const auto bit = bits.value(name);
    return bit && bit->isSet();
}

QWidget *CreateModuleElement(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             Shared::Layout::Orientation orientation, const QString &id)
{
    // The orientation was passed by value, so the caller's keeps its own element name.
    orientation.elementName = id;
    return Shared::Layout::GetModuleLayoutElementsFactory()
        .createProduct(id, context, orientation)
        .data();
}

void EnableCableCoreSelection(QWidget *selection, bool enable)
{
    // The slot is called by name because only a QWidget is known here. Its name and single bool
    // argument must match exactly, as a mismatch shows at run time and not in the build. The
    // direct connection finishes the call before this function returns, and a null selection is
    // skipped.
    if (selection)
        QMetaObject::invokeMethod(selection, "onCableCoreNameSelectionEnabled",
                                  Qt::DirectConnection, Q_ARG(bool, enable));
}

// Gives null for an empty identifier, a missing repository or a missing test entry.
// ReadTestProperty and ElementUuid accept null, so the result can be passed on unchecked.
DataElementPtr FindTestElement(const QString &identifier)
{
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    if (identifier.isEmpty() || !appData)
        return nullptr;
    const auto entry = appData->getDataEntryInterface()->getDataEntryByName(
        CommonDRELM::Entries::Test::TestV1::Category(), CommonDRELM::StorageEntryName);
    return entry ? entry->getQueryInterface()->getDataElementByUuid(identifier) : nullptr;
}

// The names form a path into nested properties, such as the metadata and then "Comment" in
// EditTestComment. A missing test or property gives an invalid QVariant, which converts to an
// empty string there.
QVariant ReadTestProperty(const DataElementPtr &element, const QStringList &names)
{
    if (!element)
        return QVariant();
    // Catalogue elements may hold the test by base pointer; the test converts from every form.
    const auto test =
        ::Analysis::utils::ParseElementAs<CommonDRELM::Entries::Test::TestV1>(element);
    CommonDRELM::DataEntryProperty property;
    if (!test.findNestedProperty(names, property))
        return QVariant();
    return property.getValue();
}

QString ElementUuid(const DataElementPtr &element)
{
    return element ? element->getUuid() : QString();
}

void ShowTestDuration(QLabel *label, const QVariant &start, const char *context)
{
    // Without a start time there is no duration, and clearing removes the one shown for an earlier
    // test.
    if (!start.isValid()) {
        label->clear();
        return;
    }
    // msecsTo compares points in time, so a start kept in local time works against the UTC clock
    // as well. A start at 10:00:00 UTC seen at 10:01:15 UTC gives 75000.
    const qint64 elapsed = start.toDateTime().msecsTo(QDateTime::currentDateTimeUtc());
    label->setText(Utilities::Conversion::TimeValueConverter::ConvertDuration(
        elapsed, false, Text(context, "%1 m %2 s"), Text(context, "%1 h %2 m %3 s"),
        Text(context, "%1 s")));
}

void ShowClock(QLabel *label, const QElapsedTimer &clock, const char *context)
{
    // elapsed() has no defined result on a clock that was not started. In that case the text
    // stays, so the last measured duration remains readable, now in grey.
    if (clock.isValid())
        label->setText(Utilities::Conversion::TimeValueConverter::ConvertDuration(
            clock.elapsed(), true, Text(context, "%1 m %2 s"), Text(context, "%1 h %2 m %3 s"),
            Text(context, "%1 s %2 ms")));
    label->setStyleSheet(ManualStyleSheet(clock.isValid()));
}

void ApplyTestingButton(QPushButton *button, const QString &status, const char *context)
{
    // setChecked would otherwise emit the button's signals, and slots connected to them would take
    // a status update for a click by the operator.
    const Utilities::ScopedSignalBlocker blocker(button);
    if (status == QLatin1String("running")) {
        button->setText(Text(context, "Finish Test"));
        button->setIcon(QIcon(QStringLiteral(":/CommonDRELM/Entries/Test/end.png")));
        button->setChecked(true);
    } else if (status == QLatin1String("idle") || status == QLatin1String("incomplete")) {
        button->setText(Text(context, "Begin Test"));
        button->setIcon(QIcon(QStringLiteral(":/CommonDRELM/Entries/Test/start.png")));
        button->setChecked(false);
    } else {
        // Any other status leaves the button blank and unchecked, so it offers neither beginning
        // nor finishing a test.
        button->setText(QString());
        button->setIcon(QIcon());
        button->setChecked(false);
    }
}

// The caller decides whether stepping is allowed; this function only shows it, together with the
// voltages and the overload hint.
void ApplyProgress(Form &form, const CommonDRELM::DAC::utils::DacProgressInformation &info,
                   bool canNext, bool canPrevious, const QString &hintPattern, const char *context)
{
    const QString na = Text(context, "n/a");
    // An empty voltage, as when there is no next step, is shown as "n/a" so that the label is not
    // taken for one still waiting for data.
    const auto orNa = [&na](const QString &text) { return text.isEmpty() ? na : text; };
    form.lblNextShotVoltage->setText(orNa(info.getNextVoltage()));
    form.btnNext->setEnabled(canNext);
    form.lblPreviousShotVoltage->setText(orNa(info.getPreviousVoltage()));
    form.btnPrevious->setEnabled(canPrevious);
    form.lblRepeatShotVoltage->setText(orNa(info.getCurrentVoltage()));
    form.btnInsertShot->setEnabled(info.isRunning());
    // Without a hint the object is empty, its message reads as an empty string, and the hint
    // widget is hidden below.
    const QJsonObject hint = info.hasHint() ? info.getHintObject() : QJsonObject();
    const bool overload = hint.value(QStringLiteral("message")).toString() ==
                          QLatin1String("maximum_voltage_overload");
    if (overload) {
        const QString maximum = hint.value(QStringLiteral("maximum_voltage")).toString();
        // Works on a copy and swaps every %1 as plain text: "Limit: %1" with "30 kV" becomes
        // "Limit: 30 kV".
        const QString text = QString(hintPattern).replace(QStringLiteral("%1"), maximum);
        form.lblWarningCaption->setText(text);
        form.lblWarningCaption->setToolTip(text);
    }
    form.wVoltageHint->setVisible(overload);
}

bool IsMinimumVoltage(const Utilities::Conversion::NamedConverter &converter, const QString &text)
{
    // No text means that no voltage is known, which must not count as the minimum.
    if (text.isEmpty())
        return false;
    const double value = converter.parseString(text, 0.0, nullptr);
    const double minimum = converter.getSpecification().getUnitSpecification().getMinimumRange();
    // A relative comparison that absorbs rounding from the text conversion. With a minimum of 1000
    // and a value of 1000.0000000005 the left side is about 500, not above 1000, so they match;
    // 1000.00001 gives about 10000000 and does not. A minimum of 0 is matched by 0 alone.
    return std::abs(minimum - value) * 1e12 <= std::min(std::abs(minimum), std::abs(value));
}

// Holds back a repeated skip until the device has reacted to the last one. After
// requested("3/10"), due("3/10") is false and due("4/10") is true; with nothing pending it is true
// for any text.
bool StepSkip::due(const QString &progressText) const
{
    return !m_pending || m_progress != progressText;
}

// To be called with the progress text on which the skip was based, since due compares later texts
// with it.
void StepSkip::requested(const QString &progressText)
{
    m_pending = true;
    m_progress = progressText;
}

// Forgets the request, so the next skip is due even if the progress text has not changed.
void StepSkip::clear()
{
    m_pending = false;
    m_progress.clear();
}

void OpenInsertShot(const Utilities::Conversion::NamedConverter &converter,
                    const Shared::GuiContexts::ReaderInterface::ConstPtr &request,
                    QToolButton *anchor, const QString &currentVoltage)
{
    auto *input = new Widgets::InsertShot(converter, nullptr);
    // The input writes to the request context under the same attribute name that WriteNavigation
    // uses, and it starts from the current voltage.
    input->setTarget(request, QStringLiteral("procedure_navigation"), currentVoltage);
    auto *floating = new Shared::Widgets::FloatingInputWidget(
        anchor, input, Shared::Widgets::FloatingInputWidget::PlaceLeft,
        Shared::Widgets::FloatingInputWidget::RelativeToWidget,
        Shared::Widgets::FloatingInputWidget::AlignToCenter, 9,
        Qt::Popup | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint, Qt::WindowModal,
        QMargins());
    // show() does not wait for the input: the function returns while the popup is still open.
    floating->show();
}

void EditTestComment(QPointer<QTextEdit> &editor, const DataElementPtr &currentTest,
                     QToolButton *anchor, QObject *element,
                     const CommonDRELM::Devices::DacDeviceContextVisitor &visitor)
{
    const QString comment =
        ReadTestProperty(currentTest, {TestNames::MetaData, QStringLiteral("Comment")}).toString();
    // The QPointer becomes null when the editor has been deleted, for example along with its
    // container, and a new one is made. An editor that still exists is filled with the stored
    // comment again, which drops text that was not saved.
    if (editor) {
        editor->setText(comment);
    } else {
        editor = new QTextEdit(comment, nullptr);
        editor->setWordWrapMode(QTextOption::WordWrap);
    }
    auto *container = new CommonDRELM::Widgets::ModificationContainerWidget(nullptr);
    container->addWidgetToContainer(editor);
    // Both live in the element, which the connection's context guards.
    QPointer<QTextEdit> *guard = &editor;
    const CommonDRELM::Devices::DacDeviceContextVisitor *device = &visitor;
    QObject::connect(container,
                     &CommonDRELM::Widgets::ModificationContainerWidget::saveButtonClicked, element,
                     [guard, device] {
                         // Checked again at the click, as the editor may have gone since the
                         // connection was made. The text goes to the device's "test_comment"
                         // attribute; the test element itself is not changed here.
                         if (*guard)
                             Write(DevicePath(*device, {QStringLiteral("test_comment")}),
                                   (*guard)->toPlainText());
                     });
    auto *floating = new Shared::Widgets::FloatingInputWidget(
        anchor, container, Shared::Widgets::FloatingInputWidget::PlaceAbove,
        Shared::Widgets::FloatingInputWidget::RelativeToWidget,
        Shared::Widgets::FloatingInputWidget::AlignToRight, 9,
        Qt::Popup | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint, Qt::WindowModal,
        QMargins());
    floating->show();
}

// The box has no parent, so the caller owns it; both callers below hold it in a unique_ptr. The
// icon is cast without a check and must be a QMessageBox::Icon value.
QMessageBox *MakeBox(const Shared::GuiContexts::ReaderInterface::ConstPtr &context, int icon,
                     const QString &title, const QString &text)
{
    auto *box = new QMessageBox();
    box->setStyleSheet(CommonDRELM::GetGlobalStyleSheet(context));
    box->setIcon(QMessageBox::Icon(icon));
    box->setWindowTitle(title);
    box->setText(text);
    return box;
}

QPushButton *AddBoxButton(QMessageBox &box, const QString &text, int role)
{
    // The box owns the button; the returned pointer serves for comparing or setting the default
    // and must not be deleted.
    QPushButton *button = box.addButton(text, QMessageBox::ButtonRole(role));
    CommonDRELM::ApplyMessageBoxButtonStyle(button);
    return button;
}

// Blocks until the operator answers, and true means that the test may start.
bool ConfirmCalibratorDisconnected(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const char *translationContext)
{
    std::unique_ptr<QMessageBox> box(MakeBox(
        context, QMessageBox::Warning, Text(translationContext, "Warning"),
        Text(translationContext,
             "Please make sure that the calibrator is disconnected before starting the test!")));
    QPushButton *ok = AddBoxButton(*box, Text(translationContext, "OK"), QMessageBox::AcceptRole);
    QPushButton *cancel =
        AddBoxButton(*box, Text(translationContext, "Cancel"), QMessageBox::RejectRole);
    box->setDefaultButton(ok);
    box->exec();
    // Cancel is the only button with the reject role, so Qt also uses it for Escape and for
    // closing the window; both therefore return false.
    return box->clickedButton() != cancel;
}

// Only informs: it blocks until the box is closed and returns no answer, so stopping the action is
// up to the caller.
void WarnHighVoltageOff(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                        const char *translationContext)
{
    std::unique_ptr<QMessageBox> box(
        MakeBox(context, QMessageBox::Warning, Text(translationContext, "Warning"),
                Text(translationContext, "Please make sure that the HV is switched on!")));
    box->setDefaultButton(
        AddBoxButton(*box, Text(translationContext, "OK"), QMessageBox::AcceptRole));
    box->exec();
}

// The three path functions differ in the context they start from: device for lasting state such as
// the sequence status, request for commands, response for reported values such as the voltage.
QString DevicePath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                   const QStringList &elements)
{
    return Widgets::Frame::ContextPath(visitor.getDeviceContext(), Shared::GuiContexts::Modules,
                                       elements);
}

QString RequestPath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                    const QString &name)
{
    return Widgets::Frame::ContextPath(visitor.getRequestContext(), Shared::GuiContexts::Modules,
                                       {name});
}

QString ResponsePath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                     const QStringList &elements)
{
    return Widgets::Frame::ContextPath(visitor.getResponseContext(), Shared::GuiContexts::Modules,
                                       elements);
}

QString ConnectionStatusPath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    // Resolved in two steps: the device's "connection" attribute holds the path of its connection,
    // and "status" is appended to it. Since that text can change, the result is valid only for the
    // connection named at the time of the call.
    return appConfig
               ? appConfig->getPathFromPathElements(
                     {Widgets::Frame::ReadText(DevicePath(visitor, {QStringLiteral("connection")})),
                      QStringLiteral("status")})
               : QString();
}

void FollowConnectionStatus(QTimer *refresh, const QString &connectionStatus)
{
    CommonDRELM::ConnectionStatus status = CommonDRELM::Failed;
    // A text that cannot be parsed counts as Failed, so the refresh stops when the status is
    // unknown.
    if (!CommonDRELM::ParseConnectionStatus(connectionStatus, status))
        status = CommonDRELM::Failed;
    if (status == CommonDRELM::Established)
        refresh->start();
    else
        refresh->stop();
}

void WriteNavigation(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                     const QString &command, int updatePoint)
{
    // The command is wrapped as JSON first; the attribute receives that text and not the bare
    // command.
    Write(RequestPath(visitor, QStringLiteral("procedure_navigation")), NavigationCommand(command),
          updatePoint);
}

bool ShowDeviceVoltage(Form &form, const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                       std::shared_ptr<Bramlet::AppConfig::Interfaces::AttributeInterface> &cache,
                       const Utilities::Conversion::NamedConverter &converter, bool highVoltageOn)
{
    // The attribute is looked up once and then reused on each refresh. If it does not exist yet,
    // the function returns false, leaves the label alone and tries again on the next call.
    if (!cache) {
        if (const auto appConfig = Utilities::GetAppConfigRepositoryInterface())
            cache = appConfig->getAttributesQueryInterface()->getAttribute(ResponsePath(
                visitor, {QStringLiteral("device_status"), QStringLiteral("voltage")}));
        if (!cache)
            return false;
    }
    form.lblCurrentVoltage->setText(converter.convertValue(cache->getValue<double>(0.0)));
    // With high voltage off the value is still shown, but greyed out.
    form.lblCurrentVoltage->setEnabled(highVoltageOn);
    return true;
}

bool CanMeasure(const CommonDRELM::DAC::utils::DacProgressInformation &info, bool highVoltageOn,
                bool acquiring)
{
    // Shots count from 1. Shot 3 of 10 with high voltage on and no acquisition running gives true;
    // shot 0, or shot 11 of 10, gives false.
    return info.getCurrentShot() >= 1 && info.getNumberOfShots() >= 1 &&
           info.getCurrentShot() <= info.getNumberOfShots() && highVoltageOn && !acquiring;
}

// Brings the button, the comment button and the current test in line with the device, and returns
// the status so that the caller need not read it again.
QString ApplySequenceStatus(Form &form,
                            const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                            DataElementPtr &currentTest, const char *context)
{
    QString status = Widgets::Frame::ReadText(
        DevicePath(visitor, {QStringLiteral("measurement_sequence_status")}));
    // An attribute not yet written counts as idle; otherwise ApplyTestingButton would show a blank
    // button.
    if (status.isEmpty())
        status = QStringLiteral("idle");
    ApplyTestingButton(form.btnTesting, status, context);
    form.btnInsertTestComment->setEnabled(status == QLatin1String("running"));
    const QString current = Widgets::Frame::ReadText(DevicePath(
        visitor, {QStringLiteral("catalog"), QStringLiteral("test"), QStringLiteral("current")}));
    // The repository is searched only when the uuid has changed or no test is held, so regular
    // calls stay cheap. While no test is held the search repeats, so an element that appears later
    // is still found.
    if (!currentTest || ElementUuid(currentTest) != current) {
        currentTest = FindTestElement(current);
        // The duration belongs to the previous test, and ShowClock would keep it on display until
        // a new measurement starts.
        if (form.wDurationHighVoltage->isVisible())
            form.lblDurationHighVoltage->setText(QStringLiteral("--"));
    }
    return status;
}

void Write(const QString &path, const QVariant &value, int updatePoint)
{
    // Without a configuration repository the value is dropped and the caller is not told.
    if (const auto appConfig = Utilities::GetAppConfigRepositoryInterface())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::UpdatePoint(updatePoint));
}

QString NavigationCommand(const QString &command)
{
    // Building the text through QJsonDocument takes care of quoting. The command "next" gives
    // {"navigate":"next"} on one line.
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("navigate"), command}})
                                 .toJson(QJsonDocument::Compact));
}

void FitLabelFonts(const QList<QLabel *> &labels)
{
    for (QLabel *label : labels) {
        // Hidden labels are skipped and keep their font, so the fit has to be repeated after they
        // are shown.
        if (label->isVisible())
            Shared::Widgets::SetMaximumFontForLabel(label);
    }
}

} // namespace LayoutElements::Measurement::Manual
