#pragma once

#include <CommonDRELM/Devices/DacDeviceContextVisitor.h>
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}
namespace Utilities {
class NotificationWrapper;
}

namespace Measurement {

// Begins and finishes the tests of one device: a test is an element of the "test" entry of the
// device's open measurement storage. Follows <device>/start_stop_test, <device>/test_comment and
// <device>/catalog/test/entry; writes the running test to <device>/catalog/test/current and the
// outcome to <device>/measurement_sequence_status ("running", "incomplete", "idle"). Lives in the
// GUI thread, where its watchers deliver.
class ResultDataHandler : public QObject, public CommonDRELM::Devices::DacDeviceContextVisitor
{
    Q_OBJECT

public:
    ResultDataHandler(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                      const QString &deviceIdentification);
    ~ResultDataHandler() override;

    // The identification of the catalogue device named by <device>/device_uuid; empty when none.
    QString getUsedDeviceIdentification();
    // Finishes the running test, if one runs: a test does not outlive its device (released, or
    // replaced by another test set on its connection).
    void finishRunningTest();

private:
    bool beginTest(QString &runningTest);
    bool finishTest(QString &runningTest);
    void onTestCommentChanged(const QString &comment);
    void onTestEntryChanged(const QString &testEntryUuid);
    // A test begun while a mode switch was pending runs in the mode switched to: it is stored
    // with the mode it runs in.
    void onDeviceModeChanged(const QString &mode);

    QString devicePath(const QStringList &elements);
    // <device>/catalog/test/<leaf>: the test entry of the open file and the running test.
    QString testPath(const QString &leaf) const;
    QString readText(const QString &path);
    void writeValue(const QString &path, const QVariant &value);

    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_testEntry;
    // The uuid the held entry was taken for.
    QString m_testEntryUuid;
    std::shared_ptr<Utilities::NotificationWrapper> m_startStopWatcher;
    std::shared_ptr<Utilities::NotificationWrapper> m_commentWatcher;
    std::shared_ptr<Utilities::NotificationWrapper> m_testEntryWatcher;
    std::shared_ptr<Utilities::NotificationWrapper> m_deviceModeWatcher;
    QString m_runningTest;
};

// A new test of the device, complete when the device's request/response provider, the used
// device, the copied catalogue selections and the device's mode are there; otherwise not valid.
CommonDRELM::Entries::Test::TestV1
CreateTest(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
           const QString &deviceIdentification, const QString &usedDeviceIdentification);

using TestChange = std::function<bool(const CommonDRELM::Entries::Test::TestV1Ptr &)>;
// Applies the change to the test held by the element and writes it back; false, logged, when
// there is no entry, element or test, the change fails or the write is refused.
bool UpdateTest(const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &testEntry,
                const QString &elementUuid, const TestChange &change);

} // namespace Measurement
