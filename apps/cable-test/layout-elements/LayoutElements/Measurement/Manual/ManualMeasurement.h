#pragma once

// What the manual measurement screens (advanced mode, measurement control) share: their form, the
// status bits, the progress panel, the duration labels, the current test, the pop-ups and boxes.
#include <CommonDRELM/DAC/DacProgressInformation.h>

#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/Layout/Orientation.h>

#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QElapsedTimer;
class QTimer;
class QLabel;
class QMessageBox;
class QPushButton;
class QTextEdit;
class QToolButton;
class QWidget;

namespace Bramlet::AppConfig::Interfaces {
class AttributeInterface;
}
namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
}
namespace CommonDRELM::Devices {
class DacDeviceContextVisitor;
}
namespace Utilities {
class AttributeWrapper;
class BindingNotificationWrapper;
namespace Conversion {
class NamedConverter;
}
} // namespace Utilities
namespace Widgets {
class StatusBit;
}

namespace LayoutElements::Measurement::Manual {

using DataElementPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>;
using StatusBitMap = QMap<QString, QPointer<Widgets::StatusBit>>;

namespace Ui {
class ManualMeasurement;
}
// The widgets of a manual measurement screen, the Designer form "ManualMeasurement".
using Form = Ui::ManualMeasurement;

// The texts of the form, translated in the context; the value labels are emptied.
void RetranslateForm(Form &form, const char *context);
// Sets the form up on the element, which gets the object name unless it has one: the texts in
// the context, the measurement duration "--".
void SetUpForm(Form &form, QWidget *element, const QString &objectName, const char *context);
QString Text(const char *context, const char *text);
QString StatusBitCaption(const char *context, const QString &name);
// "charging", "hv_on", "hv_ready" below the response context, placed into the form's layouts.
StatusBitMap CreateStatusBits(const Shared::GuiContexts::ReaderInterface::ConstPtr &response,
                              Form &form, const std::function<QString(const QString &)> &caption);
bool IsBitSet(const StatusBitMap &bits, const QString &name);

// Another element of the module made by its layout id from a copy of the orientation with that
// element name; null when the id is not registered.
QWidget *CreateModuleElement(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             Shared::Layout::Orientation orientation, const QString &id);
// Tells an embedded cable-core selection whether it may be changed.
void EnableCableCoreSelection(QWidget *selection, bool enable);
// The module's cable-core selection in its row of the form; null when it is not registered.
QWidget *EmbedCableCoreSelection(Form &form,
                                 const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                 const Shared::Layout::Orientation &orientation);
// The attenuation selection in its row of the form.
void EmbedAttenuationSelection(Form &form,
                               const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               Shared::Layout::Orientation orientation);

// The test of the identifier in the "drelm" test entry; null when empty or missing.
DataElementPtr FindTestElement(const QString &identifier);
// The nested property of the element's test; invalid without test or property.
QVariant ReadTestProperty(const DataElementPtr &element, const QStringList &names);
QString ElementUuid(const DataElementPtr &element);

// "Test duration:" from the start to now; empty for an invalid start.
void ShowTestDuration(QLabel *label, const QVariant &start, const char *context);
// The clock's elapsed time while it is valid (the text kept otherwise), black while it runs and
// grey otherwise.
void ShowClock(QLabel *label, const QElapsedTimer &clock, const char *context);

// The measure button as the acquisition response says: orange and checked while one runs,
// signals blocked.
void ShowAcquisition(QPushButton *button, bool acquiring);
// Caption, icon and checked state of the test button for the sequence status, signals blocked.
void ApplyTestingButton(QPushButton *button, const QString &status, const char *context);
// Step voltages, step buttons, insert button and the corrected-voltage hint (text with %1).
void ApplyProgress(Form &form, const CommonDRELM::DAC::utils::DacProgressInformation &info,
                   bool canNext, bool canPrevious, const QString &hintPattern, const char *context);
// The progress of the procedure's last answer (empty without one: the text), running as given.
CommonDRELM::DAC::utils::DacProgressInformation
ReadProgress(const std::shared_ptr<Utilities::AttributeWrapper> &answer, bool running,
             QString &text);
// A step to move to before or after the current one while no measurement runs.
bool HasNextStep(const CommonDRELM::DAC::utils::DacProgressInformation &info, bool measuring);
bool HasPreviousStep(const CommonDRELM::DAC::utils::DacProgressInformation &info, bool measuring);
// The voltage text parses to the minimum of the converter's unit (relative tolerance 1e-12).
bool IsMinimumVoltage(const Utilities::Conversion::NamedConverter &converter, const QString &text);

// Requests the skip over a minimum-voltage step once per progress state: a request is due only
// when the progress text differs from the one a skip was last requested for.
class StepSkip
{
public:
    bool due(const QString &progressText) const;
    void requested(const QString &progressText);
    void clear();
    // At a minimum-voltage step: the skip to the next step, else to the previous one, when due;
    // elsewhere the state is cleared.
    void apply(bool minimum, const QString &progressText, bool canNext, bool canPrevious,
               const std::function<void()> &next, const std::function<void()> &previous);

private:
    bool m_pending = false;
    QString m_progress;
};

// The insert-shot input at the anchor, writing to the request attribute "procedure_navigation".
void OpenInsertShot(const Utilities::Conversion::NamedConverter &converter,
                    const Shared::GuiContexts::ReaderInterface::ConstPtr &request,
                    QToolButton *anchor, const QString &currentVoltage);
// The comment editor (reused while it lives) with the current test's comment, in a save
// container above the anchor; its save calls save while the element lives.
void EditTestComment(QPointer<QTextEdit> &editor, const DataElementPtr &currentTest,
                     QToolButton *anchor, QObject *element, const std::function<void()> &save);
// Writes the editor's plain text, while it lives, to the device attribute "test_comment".
void SaveTestComment(const QPointer<QTextEdit> &editor,
                     const CommonDRELM::Devices::DacDeviceContextVisitor &visitor);

// Begin Test resets the navigation and asks whether the calibrator is disconnected; when the
// operator declines, or the test set is not reached once the operator has answered, the button is
// unchecked and false returned. Otherwise the test's start or stop is written. The page is the
// visitor's widget; false also when it went while the question waited, and then nothing of it
// may be touched.
bool WriteStartStopTest(QWidget &page, const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                        QPushButton *button, bool checked, const char *translationContext);

// A box of the page in the suite's style: the page's child, so that it goes with the page.
QMessageBox *MakeBox(QWidget &page, const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     int icon, const QString &title, const QString &text);
QPushButton *AddBoxButton(QMessageBox &box, const QString &text, int role);

// A modal box of a page, made by MakeBox: the page destroyed while the box waits (the window
// closed meanwhile) takes the box along, which ends its loop; otherwise the box is deleted with
// the holder.
class PageBox
{
public:
    PageBox(QWidget &page, const Shared::GuiContexts::ReaderInterface::ConstPtr &context, int icon,
            const QString &title, const QString &text);
    explicit PageBox(QMessageBox *box);
    ~PageBox();
    PageBox(const PageBox &) = delete;
    PageBox &operator=(const PageBox &) = delete;

    QMessageBox *operator->() const;
    QMessageBox &operator*() const;
    QMessageBox *get() const;
    // Runs the box's loop; false when the page, and the box with it, went meanwhile: the caller
    // then returns at once and touches nothing of the page.
    bool exec();

private:
    QPointer<QMessageBox> m_box;
};

// The calibrator warning; true for "OK", false for "Cancel" or when the page went meanwhile.
bool ConfirmCalibratorDisconnected(QWidget &page,
                                   const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const char *translationContext);
// False when the page went while the warning waited.
bool WarnHighVoltageOff(QWidget &page,
                        const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                        const char *translationContext);

// Paths of the device's attributes (modules context), its request and response attributes and
// its connection's status.
QString DevicePath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                   const QStringList &elements);
QString RequestPath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                    const QString &name);
QString ResponsePath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                     const QStringList &elements);
QString ConnectionStatusPath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor);
// The link's state and the serial number of the test set it identified, below the connection.
QString LinkStatePath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor);
QString LinkSerialPath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor);
// The serial number of the test set whose held test ended because the connection carries another
// one now, below the connection: the page of the test set there says so. Empty once a test
// begins on the connection.
QString EndedHeldTestPath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor);
void NoteEndedHeldTest(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor);
// How the visitor's test set is reached now: through its connection established and, where the
// link publishes its state, identified as that test set; or not at all; or the connection carries
// another test set (opened again to another one), which nothing of this device's test may reach.
enum class LinkReach { Reached, Away, Another };
LinkReach ReachOf(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor);
// Runs the refresh timer exactly while the test set is reached, and shows the status bits
// unknown while it is not; how it is reached.
LinkReach FollowLink(QTimer *refresh, const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                     const StatusBitMap &bits);
// The element's handlers of what it follows on its device.
struct DeviceHandlers
{
    std::function<void(const QString &)> connectionStatus;
    std::function<void(const QString &)> procedureAnswer;
    std::function<void(const QString &)> sequenceStatus;
    std::function<void(const bool &)> acquisition;
    std::function<void(const QString &)> cableCoreName;
};
// Binds the handlers to the connection status, the link's state and its test set (the connection
// handler takes each, and is called at once as well), the procedure's answers,
// the sequence status, the acquisition response and the cable-core name; the answer attribute.
std::shared_ptr<Utilities::AttributeWrapper>
BindDevice(Utilities::BindingNotificationWrapper &bindings,
           const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
           const DeviceHandlers &handlers);
// The compact navigation command into the request attribute "procedure_navigation".
void WriteNavigation(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                     const QString &command, int updatePoint = 15);

// Shows the device voltage (the attribute looked up once and kept), enabled with high voltage on;
// false while the attribute does not exist.
bool ShowDeviceVoltage(Form &form, const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                       std::shared_ptr<Bramlet::AppConfig::Interfaces::AttributeInterface> &cache,
                       const Utilities::Conversion::NamedConverter &converter, bool highVoltageOn);
// A measurement may start at a valid step with high voltage on and no acquisition running.
bool CanMeasure(const CommonDRELM::DAC::utils::DacProgressInformation &info, bool highVoltageOn,
                bool acquiring);
// Reads the sequence status ("idle" when empty), applies the test and comment buttons, follows
// the current test, found by find (the measurement duration "--" after a change while shown);
// the status.
QString ApplySequenceStatus(Form &form,
                            const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                            DataElementPtr &currentTest, const char *context,
                            const std::function<DataElementPtr(const QString &)> &find);

// Handlers for attribute notifications that call the element's slot while it lives.
template<typename Element>
std::function<void(const QString &)> TextHandler(Element *element, void (Element::*slot)(QString))
{
    const QPointer<Element> guard(element);
    return [guard, slot](const QString &value) {
        if (guard)
            (guard.data()->*slot)(value);
    };
}
template<typename Element>
std::function<void(const QString &)> ChangeHandler(Element *element, void (Element::*slot)())
{
    const QPointer<Element> guard(element);
    return [guard, slot](const QString &) {
        if (guard)
            (guard.data()->*slot)();
    };
}

// Writes through the repository with the update point; the result is not read.
void Write(const QString &path, const QVariant &value, int updatePoint = 15);
QString NavigationCommand(const QString &command);

void FitLabelFonts(const QList<QLabel *> &labels);

} // namespace LayoutElements::Measurement::Manual
