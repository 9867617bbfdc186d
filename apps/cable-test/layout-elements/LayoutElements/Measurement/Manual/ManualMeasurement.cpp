/*
 * Fills the form of a manual measurement page, follows the device through its attributes and turns
 * the operator's actions into attribute writes. BindDevice ties a page's handlers to the
 * attributes; on a change the page reads the procedure answer with ReadProgress, and HasNextStep,
 * HasPreviousStep and CanMeasure derive from it what the operator may do. Commands leave through
 * Write and WriteNavigation on request or device paths, and answers come back on response paths.
 * Form, current test, cached attribute and timers belong to the caller and are passed in; StepSkip
 * and PageBox keep a little state of their own. SetUpForm has to run before the functions that
 * touch the form.
 */
#include "ManualMeasurement.h"

#include "ui_ManualMeasurement.h"

#include <LayoutElements/AttenuationSelection.h>
#include <LayoutElements/Measurement/LiveViews/LiveViews.h>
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
#include <Shared/Logging/Log.h>
#include <Shared/Widgets/FloatingInputWidget.h>
#include <Shared/Widgets/Fonts.h>

#include <Utilities/AttributeWrapper.h>
#include <Utilities/BindingNotificationWrapper.h>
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
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace TestNames = CommonDRELM::Entries::Test::TestPropertyNames;

namespace LayoutElements::Measurement::Manual {

namespace {

// The two styles differ in the text colour alone, black while running and grey otherwise; equal
// borders and padding keep the label from jumping when the clock stops.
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

// Besides the captions this clears the labels that show values, so a page retranslated while in
// use has to fill its voltages and durations again.
void RetranslateForm(Form &form, const char *context)
{
    const auto text = [context](const char *source) { return Text(context, source); };
    form.labelProcedureStepCaption->setText(text("Current step target voltage:"));
    form.lblRepeatShotVoltage->clear();
    form.btnInsertShot->setToolTip(text("Insert additional voltage step"));
    form.btnInsertShot->setText(QString());
    form.btnInsertShot->setProperty("subStyle", text("noStyle"));
    form.btnTesting->setText(text("Begin Test"));
    form.btnTesting->setProperty("subStyle", text("flat24IconStyle"));
    form.btnInsertTestComment->setToolTip(text("Insert comment for the test"));
    form.btnInsertTestComment->setText(QString());
    form.btnInsertTestComment->setProperty("subStyle", text("noStyle"));
    form.btnMeasure->setText(text("Measure"));
    form.btnMeasure->setProperty("subStyle", text("flat24IconStyle"));
    form.lblWarningCaption->clear();
    form.labelCaptionTestDuration->setText(text("Test duration:"));
    form.lblDurationTest->clear();
    form.labelCaptionHighVoltageDuration->setText(text("Measurement duration:"));
    form.lblDurationHighVoltage->clear();
    form.btnPrevious->setText(text("Select previous step"));
    form.btnPrevious->setProperty("subStyle", text("flat24IconStyle"));
    form.lblPreviousShotVoltage->clear();
    form.btnNext->setText(text("Select next step"));
    form.btnNext->setProperty("subStyle", text("flat24IconStyle"));
    form.lblNextShotVoltage->clear();
}

void SetUpForm(Form &form, QWidget *element, const QString &objectName, const char *context)
{
    // Done before setupUi, because the generated code names an element after the form when it has
    // no name yet. A name given earlier by the creator is kept.
    if (element->objectName().isEmpty())
        element->setObjectName(objectName);
    form.setupUi(element);
    RetranslateForm(form, context);
    // Has to follow RetranslateForm, which clears this label.
    form.lblDurationHighVoltage->setText(QStringLiteral("--"));
}

QString Text(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

// Takes the name of the status bit, not a text to translate; a name other than these three gives a
// null string.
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

// Makes one indicator per bit, each in its own place in the form, and returns them by bit name for
// IsBitSet and FollowLink. The captions come from the caller's function, so pages can word them
// differently.
StatusBitMap CreateStatusBits(const Shared::GuiContexts::ReaderInterface::ConstPtr &response,
                              Form &form, const std::function<QString(const QString &)> &caption)
{
    StatusBitMap bits;
    const QList<QPair<QString, QHBoxLayout *>> places{
        {QStringLiteral("charging"), form.horizontalLayoutCharging},
        {QStringLiteral("hv_on"), form.horizontalLayoutHvOn},
        {QStringLiteral("hv_ready"), form.horizontalLayoutHvReady}};
    for (const auto &place : places) {
        // High voltage being on is marked with the red icon; the other two bits share the ordinary
        // one.
        const bool hvOn = place.first == QLatin1String("hv_on");
        auto *bit = new Widgets::StatusBit(response, place.first,
                                           hvOn ? Widgets::Frame::ActivatedRedIcon()
                                                : Widgets::Frame::ActivatedIcon(),
                                           Widgets::Frame::DeactivatedIcon(), caption, nullptr);
        bit->setObjectName(QStringLiteral("statusBit_") + place.first);
        bits.insert(place.first, bit);
        // The bit was created without a parent; adding it to a layout installed in the form makes
        // it a child of the form's widget, which then deletes it.
        place.second->addWidget(bit);
    }
    return bits;
}

// A name that was not created yields a null entry and counts as not set.
bool IsBitSet(const StatusBitMap &bits, const QString &name)
{
    const auto bit = bits.value(name);
    return bit && bit->isSet();
}

// The orientation is a copy, so putting the element's id into it leaves the caller's orientation
// as it was. The result can be null, which EmbedCableCoreSelection checks before using it.
QWidget *CreateModuleElement(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             Shared::Layout::Orientation orientation, const QString &id)
{
    orientation.elementName = id;
    return Shared::Layout::GetModuleLayoutElementsFactory()
        .createProduct(id, context, orientation)
        .data();
}

// The slot is called by name, so this code needs no knowledge of the selection's class. A renamed
// slot or another parameter type still compiles and fails only at run time. The direct connection
// makes the change effective before the function returns.
void EnableCableCoreSelection(QWidget *selection, bool enable)
{
    if (selection)
        QMetaObject::invokeMethod(selection, "onCableCoreNameSelectionEnabled",
                                  Qt::DirectConnection, Q_ARG(bool, enable));
}

// Returns null when no selection could be made; EnableCableCoreSelection accepts that, so the
// result can be passed on unchecked.
QWidget *EmbedCableCoreSelection(Form &form,
                                 const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const Shared::Layout::Orientation &orientation)
{
    QWidget *selection =
        CreateModuleElement(context, orientation, QStringLiteral("CableCoreNameSelection"));
    if (selection)
        form.horizontalLayoutCableCoreNameSelection->addWidget(selection);
    return selection;
}

// Unlike the cable core selection this element is constructed directly, so there is no null case
// to handle.
void EmbedAttenuationSelection(Form &form,
                               const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               Shared::Layout::Orientation orientation)
{
    orientation.elementName = QStringLiteral("AttenuationSelection");
    form.horizontalLayoutAttenuationSelection->addWidget(
        new LayoutElements::AttenuationSelection(context, orientation));
}

// Null is an ordinary result here: for an empty identifier, while there is no data repository and
// while the storage has no entry for tests. Callers have to expect it.
DataElementPtr FindTestElement(const QString &identifier)
{
    const auto appData = Utilities::GetAppDataRepositoryInterface();
    if (identifier.isEmpty() || !appData)
        return nullptr;
    const auto entry = appData->getDataEntryInterface()->getDataEntryByName(
        CommonDRELM::Entries::Test::TestV1::Category(), CommonDRELM::StorageEntryName);
    return entry ? entry->getQueryInterface()->getDataElementByUuid(identifier) : nullptr;
}

// The names form a path from the outer property to the nested one, for example the metadata and
// then its comment. A missing element and a missing property both give an invalid variant, which
// ShowTestDuration shows as an empty label and toString() turns into an empty text.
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

// A missing element gives a null string, which compares equal to an empty identifier.
QString ElementUuid(const DataElementPtr &element)
{
    return element ? element->getUuid() : QString();
}

// Measures against the system clock, since the start is a stored point in time: a start at
// 10:00:00 UTC seen at 10:02:05 UTC is passed on as 125000 ms. msecsTo compares points in time, so
// a start stored in local time gives the same result.
void ShowTestDuration(QLabel *label, const QVariant &start, const char *context)
{
    if (!start.isValid()) {
        label->clear();
        return;
    }
    const qint64 elapsed = start.toDateTime().msecsTo(QDateTime::currentDateTimeUtc());
    label->setText(Utilities::Conversion::TimeValueConverter::ConvertDuration(
        elapsed, false, Text(context, "%1 m %2 s"), Text(context, "%1 h %2 m %3 s"),
        Text(context, "%1 s")));
}

// A clock that is not valid leaves the label's text alone and only turns it grey, so the duration
// of the last measurement stays readable until the clock is started again.
void ShowClock(QLabel *label, const QElapsedTimer &clock, const char *context)
{
    if (clock.isValid())
        label->setText(Utilities::Conversion::TimeValueConverter::ConvertDuration(
            clock.elapsed(), true, Text(context, "%1 m %2 s"), Text(context, "%1 h %2 m %3 s"),
            Text(context, "%1 s %2 ms")));
    label->setStyleSheet(ManualStyleSheet(clock.isValid()));
}

// Mirrors the device's state on the button. Signals are blocked because setChecked would otherwise
// emit toggled, as if the operator had pressed it.
void ShowAcquisition(QPushButton *button, bool acquiring)
{
    const Utilities::ScopedSignalBlocker blocker(button);
    button->setIcon(QIcon(acquiring ? QStringLiteral(":/Pellwick/Resources/activated_orange.png")
                                    : QStringLiteral(":/Pellwick/Resources/activated.png")));
    button->setChecked(acquiring);
}

// A running test offers to finish, while an idle or incomplete one offers to begin. Any other
// status leaves the button blank and unchecked, so it promises neither action.
void ApplyTestingButton(QPushButton *button, const QString &status, const char *context)
{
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
        button->setText(QString());
        button->setIcon(QIcon());
        button->setChecked(false);
    }
}

// The caller decides about the next and previous step, usually with HasNextStep and
// HasPreviousStep, since the progress information alone does not say whether a measurement is
// going on. Inserting a step depends just on the procedure running.
void ApplyProgress(Form &form, const CommonDRELM::DAC::utils::DacProgressInformation &info,
                   bool canNext, bool canPrevious, const QString &hintPattern, const char *context)
{
    const QString na = Text(context, "n/a");
    const auto orNa = [&na](const QString &text) { return text.isEmpty() ? na : text; };
    form.lblNextShotVoltage->setText(orNa(info.getNextVoltage()));
    form.btnNext->setEnabled(canNext);
    form.lblPreviousShotVoltage->setText(orNa(info.getPreviousVoltage()));
    form.btnPrevious->setEnabled(canPrevious);
    form.lblRepeatShotVoltage->setText(orNa(info.getCurrentVoltage()));
    form.btnInsertShot->setEnabled(info.isRunning());
    // Without a hint the object is empty, its message reads as an empty string and the warning is
    // hidden.
    const QJsonObject hint = info.hasHint() ? info.getHintObject() : QJsonObject();
    const bool overload = hint.value(QStringLiteral("message")).toString() ==
                          QLatin1String("maximum_voltage_overload");
    if (overload) {
        // The maximum has to be a JSON string including its unit; a JSON number would read as
        // empty. With "20 kV" and the pattern "Limited to %1" the warning says "Limited to 20 kV".
        const QString maximum = hint.value(QStringLiteral("maximum_voltage")).toString();
        // replace() is used on a copy of the pattern; unlike arg() it accepts a pattern without a
        // placeholder and leaves it unchanged.
        const QString text = QString(hintPattern).replace(QStringLiteral("%1"), maximum);
        form.lblWarningCaption->setText(text);
        form.lblWarningCaption->setToolTip(text);
    }
    form.wVoltageHint->setVisible(overload);
}

// Hands back the raw answer in text beside the parsed form, because StepSkip recognises a progress
// state by that text. Without a valid answer the text is empty and the information carries nothing
// but the running flag.
CommonDRELM::DAC::utils::DacProgressInformation
ReadProgress(const std::shared_ptr<Utilities::AttributeWrapper> &answer, bool running,
             QString &text)
{
    CommonDRELM::DAC::utils::DacProgressInformation info;
    info.setRunning(running);
    text = answer && answer->isValid() ? answer->getValue<QString>() : QString();
    if (!text.isEmpty())
        info.parseProgressInformation(text);
    return info;
}

// Shots count from 1, and 0 means that none is selected yet: 0 of 5 and 4 of 5 have a next step, 5
// of 5 and 0 of 0 have none. While measuring there is none either, so the step cannot change under
// a measurement.
bool HasNextStep(const CommonDRELM::DAC::utils::DacProgressInformation &info, bool measuring)
{
    return info.getCurrentShot() < info.getNumberOfShots() && info.getNumberOfShots() > 0 &&
           !measuring;
}

// Shot 2 is the first with a step before it: 2 of 5 can go back, 1 of 5 cannot.
bool HasPreviousStep(const CommonDRELM::DAC::utils::DacProgressInformation &info, bool measuring)
{
    return info.getCurrentShot() >= 2 && info.getNumberOfShots() > 0 && !measuring;
}

bool IsMinimumVoltage(const Utilities::Conversion::NamedConverter &converter, const QString &text)
{
    if (text.isEmpty())
        return false;
    const double value = converter.parseString(text, 0.0, nullptr);
    const double minimum = converter.getSpecification().getUnitSpecification().getMinimumRange();
    // Compares relative to the size of the numbers, as a parsed text rarely matches exactly. With
    // a minimum of 5, a value off by 1e-12 gives 1 <= 5 and matches, while 5.001 gives about 1e9
    // and does not. When either number is 0, the other has to be exactly 0 too.
    return std::abs(minimum - value) * 1e12 <= std::min(std::abs(minimum), std::abs(value));
}

// True when nothing is pending, or when the procedure's answer has changed since the last request.
bool StepSkip::due(const QString &progressText) const
{
    return !m_pending || m_progress != progressText;
}

void StepSkip::requested(const QString &progressText)
{
    m_pending = true;
    m_progress = progressText;
}

// Forgets the pending request, so the next call of due() is true whatever the progress text is.
void StepSkip::clear()
{
    m_pending = false;
    m_progress.clear();
}

// Moves the procedure off a step at the minimum voltage, forwards if possible and backwards
// otherwise. With answer A at the minimum one request is sent, and further calls with A do
// nothing; if answer B is at the minimum too, one more follows. When neither direction is open
// nothing is recorded, so a later call with the same text can still act.
void StepSkip::apply(bool minimum, const QString &progressText, bool canNext, bool canPrevious,
                     const std::function<void()> &next, const std::function<void()> &previous)
{
    // Away from the minimum the request is forgotten, so coming back to it is acted on even if the
    // progress text is the same as before.
    if (!minimum) {
        clear();
        return;
    }
    if (!due(progressText))
        return;
    // Once per progress state: the next request waits for the procedure to answer.
    if (canNext) {
        // Recorded before the callback runs: should the callback lead back into apply() with the
        // same text, the step is then not requested twice.
        requested(progressText);
        next();
    } else if (canPrevious) {
        requested(progressText);
        previous();
    }
}

// Opens the popup and returns at once, while it is still on screen. The input is aimed at the same
// request attribute that WriteNavigation writes, so an inserted step reaches the procedure by the
// same way as the other commands.
void OpenInsertShot(const Utilities::Conversion::NamedConverter &converter,
                    const Shared::GuiContexts::ReaderInterface::ConstPtr &request,
                    QToolButton *anchor, const QString &currentVoltage)
{
    auto *input = new Widgets::InsertShot(converter, nullptr);
    input->setTarget(request, QStringLiteral("procedure_navigation"), currentVoltage);
    auto *floating = new Shared::Widgets::FloatingInputWidget(
        anchor, input, Shared::Widgets::FloatingInputWidget::PlaceLeft,
        Shared::Widgets::FloatingInputWidget::RelativeToWidget,
        Shared::Widgets::FloatingInputWidget::AlignToCenter, 9,
        Qt::Popup | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint, Qt::WindowModal,
        QMargins());
    floating->show();
}

// An editor that is already gone writes nothing, rather than overwriting the comment with an empty
// one. Formatting is dropped, as the attribute takes plain text.
void SaveTestComment(const QPointer<QTextEdit> &editor,
                     const CommonDRELM::Devices::DacDeviceContextVisitor &visitor)
{
    if (editor)
        Write(DevicePath(visitor, {QStringLiteral("test_comment")}), editor->toPlainText());
}

// The text comes from the stored test, while saving goes through the caller's function, for
// example SaveTestComment. The editor is passed by reference so that the caller can read it when
// the save button is clicked.
void EditTestComment(QPointer<QTextEdit> &editor, const DataElementPtr &currentTest,
                     QToolButton *anchor, QObject *element, const std::function<void()> &save)
{
    const QString comment =
        ReadTestProperty(currentTest,
                         {TestNames::MetaData.name(), TestNames::MetaInformation::Comment.name()})
            .toString();
    // An editor left from an earlier opening is used again, but its text is reloaded, which
    // discards typing that was not saved.
    if (editor) {
        editor->setText(comment);
    } else {
        editor = new QTextEdit(comment, nullptr);
        editor->setWordWrapMode(QTextOption::WordWrap);
    }
    auto *container = new CommonDRELM::Widgets::ModificationContainerWidget(nullptr);
    container->addWidgetToContainer(editor);
    // With the element as the context object the connection ends when the element is destroyed, so
    // the save function is not called for a page that is gone.
    QObject::connect(container,
                     &CommonDRELM::Widgets::ModificationContainerWidget::saveButtonClicked, element,
                     save);
    auto *floating = new Shared::Widgets::FloatingInputWidget(
        anchor, container, Shared::Widgets::FloatingInputWidget::PlaceAbove,
        Shared::Widgets::FloatingInputWidget::RelativeToWidget,
        Shared::Widgets::FloatingInputWidget::AlignToRight, 9,
        Qt::Popup | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint, Qt::WindowModal,
        QMargins());
    floating->show();
}

// Returns true only when the start or stop was written. False means that the start was declined,
// that the test set is not reached or that the page was destroyed meanwhile, so a caller must not
// touch the page after false without checking that it still exists.
bool WriteStartStopTest(QWidget &page, const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                        QPushButton *button, bool checked, const char *translationContext)
{
    if (checked) {
        // The procedure is reset before the question is asked, so the reset goes out even if the
        // operator then cancels.
        WriteNavigation(visitor, QStringLiteral("reset"), 8);
        // The message box runs an event loop of its own, in which the page can be destroyed, and
        // the button and visitor with it. Nothing of the page is used before this pointer has been
        // checked.
        const QPointer<QWidget> alive(&page);
        const bool confirmed =
            ConfirmCalibratorDisconnected(page, visitor.getContext(), translationContext);
        if (!alive)
            return false;
        // The click has already checked the button, so a declined start has to put it back;
        // signals are blocked so that this raises no toggled signal.
        if (!confirmed) {
            const Utilities::ScopedSignalBlocker blocker(button);
            button->setChecked(false);
            return false;
        }
        // The link may have gone while the question was open: no test without the test set.
        if (ReachOf(visitor) != LinkReach::Reached) {
            MODULE_LOG().warning() << "WriteStartStopTest() the test set is not reached, no test "
                                      "is begun";
            const Utilities::ScopedSignalBlocker blocker(button);
            button->setChecked(false);
            return false;
        }
    }
    // Finishing a test comes straight here, without a question or a look at the link.
    Write(DevicePath(visitor, {QStringLiteral("start_stop_test")}), checked);
    // The note of a held test that was ended belongs to the time before this start, so a new test
    // clears it.
    if (checked)
        LiveViews::WriteLiveAttribute(EndedHeldTestPath(visitor), QString());
    return true;
}

// The icon is a plain number cast without a check, so it has to be a QMessageBox::Icon value. The
// box is a child of the page and is deleted with it, which is why PageBox watches it.
QMessageBox *MakeBox(QWidget &page, const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     int icon, const QString &title, const QString &text)
{
    auto *box = new QMessageBox(&page);
    box->setStyleSheet(CommonDRELM::GetGlobalStyleSheet(context));
    box->setIcon(QMessageBox::Icon(icon));
    box->setWindowTitle(title);
    box->setText(text);
    return box;
}

// The role has to be a QMessageBox::ButtonRole value. The box owns the button, so the returned
// pointer is good just as long as the box.
QPushButton *AddBoxButton(QMessageBox &box, const QString &text, int role)
{
    QPushButton *button = box.addButton(text, QMessageBox::ButtonRole(role));
    CommonDRELM::ApplyMessageBoxButtonStyle(button);
    return button;
}

PageBox::PageBox(QWidget &page, const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                 int icon, const QString &title, const QString &text)
    : m_box(MakeBox(page, context, icon, title, text))
{}

// Takes over a box made elsewhere: the destructor deletes it, so the caller must not.
PageBox::PageBox(QMessageBox *box) : m_box(box)
{}

// If the page was destroyed first it has deleted the box already; the pointer is null then and the
// delete does nothing.
PageBox::~PageBox()
{
    delete m_box.data();
}

QMessageBox *PageBox::operator->() const
{
    return m_box.data();
}

// Needs a box that still exists; after exec() that holds only if exec() returned true.
QMessageBox &PageBox::operator*() const
{
    return *m_box;
}

QMessageBox *PageBox::get() const
{
    return m_box.data();
}

// Tells whether the box outlived its event loop, not which button was pressed. This object is read
// after the loop, so it should live on the caller's stack and not inside the page, which may be
// destroyed meanwhile.
bool PageBox::exec()
{
    m_box->exec();
    return !m_box.isNull();
}

bool ConfirmCalibratorDisconnected(QWidget &page,
                                   const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const char *translationContext)
{
    PageBox box(
        page, context, QMessageBox::Warning, Text(translationContext, "Warning"),
        Text(translationContext,
             "Please make sure that the calibrator is disconnected before starting the test!"));
    QPushButton *ok = AddBoxButton(*box, Text(translationContext, "OK"), QMessageBox::AcceptRole);
    QPushButton *cancel =
        AddBoxButton(*box, Text(translationContext, "Cancel"), QMessageBox::RejectRole);
    box->setDefaultButton(ok);
    // The clicked button is asked for only if the box still exists. Cancel is the single button
    // with the reject role, so Escape counts as cancel, while Enter presses the default OK.
    return box.exec() && box->clickedButton() != cancel;
}

// True means no more than that the page still exists after the warning; on false the caller has to
// return without touching it.
bool WarnHighVoltageOff(QWidget &page,
                        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                        const char *translationContext)
{
    PageBox box(page, context, QMessageBox::Warning, Text(translationContext, "Warning"),
                Text(translationContext, "Please make sure that the HV is switched on!"));
    box->setDefaultButton(
        AddBoxButton(*box, Text(translationContext, "OK"), QMessageBox::AcceptRole));
    return box.exec();
}

// One device has three contexts: its own attributes here, requests in RequestPath and answers in
// ResponsePath. A navigation command, for example, is written to the request
// "procedure_navigation" and answered in the response of the same name.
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

namespace {

// Resolves in two steps: the device's "connection" attribute holds the path of the connection, and
// the name is looked up below it. The result fits the connection at the time of the call, so a
// stored path goes stale when the device gets another one.
QString ManualConnectionAttribute(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                                  const QString &name)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    return appConfig
               ? appConfig->getPathFromPathElements(
                     {Widgets::Frame::ReadText(DevicePath(visitor, {QStringLiteral("connection")})),
                      name})
               : QString();
}

} // namespace

QString ConnectionStatusPath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor)
{
    return ManualConnectionAttribute(visitor, QStringLiteral("status"));
}

QString LinkStatePath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor)
{
    return ManualConnectionAttribute(visitor, QStringLiteral("link_state"));
}

QString LinkSerialPath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor)
{
    return ManualConnectionAttribute(visitor, QStringLiteral("link_serial"));
}

QString EndedHeldTestPath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor)
{
    return ManualConnectionAttribute(visitor, QStringLiteral("ended_held_test"));
}

// The note lies at the connection and holds the device's identification, so it tells whose test
// was ended. It is written with WriteLiveAttribute because the attribute may not exist yet.
void NoteEndedHeldTest(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor)
{
    LiveViews::WriteLiveAttribute(EndedHeldTestPath(visitor), visitor.getDeviceIdentification());
}

// Away without an established connection or while a stated link state is not "identified"; Another
// when the link names a different serial. For a device "A", an identified link with serial "B"
// gives Another, and with serial "A" or none Reached. An empty link state passes as identified,
// and the serial is not compared then.
LinkReach ReachOf(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor)
{
    CommonDRELM::ConnectionStatus status = CommonDRELM::Failed;
    if (!CommonDRELM::ParseConnectionStatus(Widgets::Frame::ReadText(ConnectionStatusPath(visitor)),
                                            status))
        status = CommonDRELM::Failed;
    // An unreadable status was set to failed above, so it ends as Away and not as a connection.
    const QString state = Widgets::Frame::ReadText(LinkStatePath(visitor));
    if (status != CommonDRELM::Established ||
        (!state.isEmpty() && state != QLatin1String("identified")))
        return LinkReach::Away;
    const QString serial = Widgets::Frame::ReadText(LinkSerialPath(visitor));
    return state.isEmpty() || serial.isEmpty() || serial == visitor.getDeviceIdentification()
               ? LinkReach::Reached
               : LinkReach::Another;
}

// Refreshing runs only while the element's own test set is reached; with another one on the link
// the bits count as unknown too, so its values are not taken for this device's. Calling it again
// while reached restarts the timer's interval.
LinkReach FollowLink(QTimer *refresh, const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                     const StatusBitMap &bits)
{
    const LinkReach reach = ReachOf(visitor);
    if (reach == LinkReach::Reached)
        refresh->start();
    else
        refresh->stop();
    for (const auto &bit : bits) {
        if (bit)
            bit->setKnown(reach == LinkReach::Reached);
    }
    return reach;
}

// The paths are resolved once, through the connection the device has now, so a change of
// connection needs new bindings. The returned wrapper holds the procedure's answer and is what
// ReadProgress expects.
std::shared_ptr<Utilities::AttributeWrapper>
BindDevice(Utilities::BindingNotificationWrapper &bindings,
           const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
           const DeviceHandlers &handlers)
{
    const QString connectionStatus = ConnectionStatusPath(visitor);
    // Called once directly, so the page starts from the present status without waiting for a
    // notification.
    handlers.connectionStatus(Widgets::Frame::ReadText(connectionStatus));
    // One handler serves three attributes, so its text may be the status, the link state or the
    // serial. A handler should judge the link by ReachOf or FollowLink and not by the text it
    // gets.
    for (const QString &path : {connectionStatus, LinkStatePath(visitor), LinkSerialPath(visitor)})
        bindings.addBinding<QString>(handlers.connectionStatus, path);
    const QString answerPath = ResponsePath(visitor, {QStringLiteral("procedure_navigation")});
    auto answer = std::make_shared<Utilities::AttributeWrapper>(
        answerPath, Bramlet::Notification::UpdatePoint(15));
    bindings.addBinding<QString>(handlers.procedureAnswer, answerPath);
    bindings.addBinding<QString>(
        handlers.sequenceStatus,
        DevicePath(visitor, {QStringLiteral("measurement_sequence_status")}));
    bindings.addBinding<bool>(handlers.acquisition,
                              ResponsePath(visitor, {QStringLiteral("start_acquisition")}));
    bindings.addBinding<QString>(handlers.cableCoreName,
                                 DevicePath(visitor, {QStringLiteral("cable_core_name")}));
    return answer;
}

void WriteNavigation(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                     const QString &command, int updatePoint)
{
    Write(RequestPath(visitor, QStringLiteral("procedure_navigation")), NavigationCommand(command),
          updatePoint);
}

// Returns false and leaves the label alone while the attribute does not exist, and looks for it
// again at the next call. Once found it is kept for later calls, so the caller has to reset the
// cache when the page changes to another device.
bool ShowDeviceVoltage(Form &form, const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                       std::shared_ptr<Bramlet::AppConfig::Interfaces::AttributeInterface> &cache,
                       const Utilities::Conversion::NamedConverter &converter, bool highVoltageOn)
{
    if (!cache) {
        if (const auto appConfig = Utilities::GetAppConfigRepositoryInterface())
            cache = appConfig->getAttributesQueryInterface()->getAttribute(ResponsePath(
                visitor, {QStringLiteral("device_status"), QStringLiteral("voltage")}));
        if (!cache)
            return false;
    }
    form.lblCurrentVoltage->setText(converter.convertValue(cache->getValue<double>(0.0)));
    // With the high voltage off the value is still updated, but the label is shown disabled.
    form.lblCurrentVoltage->setEnabled(highVoltageOn);
    return true;
}

// A step has to be selected: 0 of 5 cannot be measured although HasNextStep is true for it, while
// 1 of 5 up to 5 of 5 can, given that high voltage is on and no acquisition is running.
bool CanMeasure(const CommonDRELM::DAC::utils::DacProgressInformation &info, bool highVoltageOn,
                bool acquiring)
{
    return info.getCurrentShot() >= 1 && info.getNumberOfShots() >= 1 &&
           info.getCurrentShot() <= info.getNumberOfShots() && highVoltageOn && !acquiring;
}

QString ApplySequenceStatus(Form &form,
                            const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                            DataElementPtr &currentTest, const char *context,
                            const std::function<DataElementPtr(const QString &)> &find)
{
    QString status = Widgets::Frame::ReadText(
        DevicePath(visitor, {QStringLiteral("measurement_sequence_status")}));
    // A status not written yet counts as idle; otherwise ApplyTestingButton would leave the button
    // blank.
    if (status.isEmpty())
        status = QStringLiteral("idle");
    ApplyTestingButton(form.btnTesting, status, context);
    form.btnInsertTestComment->setEnabled(status == QLatin1String("running"));
    const QString current = Widgets::Frame::ReadText(DevicePath(
        visitor, {QStringLiteral("catalog"), QStringLiteral("test"), QStringLiteral("current")}));
    // The search is skipped while the held test is still the current one. With no test held it is
    // repeated at each call, so a test that can be found only later is still picked up.
    if (!currentTest || ElementUuid(currentTest) != current) {
        currentTest = find(current);
        // The measurement duration shown belonged to the previous test.
        if (form.wDurationHighVoltage->isVisible())
            form.lblDurationHighVoltage->setText(QStringLiteral("--"));
    }
    return status;
}

// Does not create a missing attribute, unlike WriteLiveAttribute, and does nothing without a
// repository; the result of the write is not returned.
void Write(const QString &path, const QVariant &value, int updatePoint)
{
    if (const auto appConfig = Utilities::GetAppConfigRepositoryInterface())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::UpdatePoint(updatePoint));
}

// The command "reset" becomes {"navigate":"reset"}; building it as JSON also escapes quotes within
// a command.
QString NavigationCommand(const QString &command)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("navigate"), command}})
                                 .toJson(QJsonDocument::Compact));
}

void FitLabelFonts(const QList<QLabel *> &labels)
{
    for (QLabel *label : labels) {
        // A hidden label may not have its final size yet, so it is passed over; call this again
        // once it is shown.
        if (label->isVisible())
            Shared::Widgets::SetMaximumFontForLabel(label);
    }
}

} // namespace LayoutElements::Measurement::Manual
