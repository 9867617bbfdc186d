#pragma once

// What the element cases share: a modules and a navigation context of their own, the device
// protocol module loaded on them, DAC test sets on 127.0.0.1 (the fake) connected through its
// connection manager and bound to the module's device objects, the keep-alive sequence that
// publishes their status, and elements made, shown and photographed as the layout makes them.
#include "../Measurement/StepTypes/StepTypeTestSupport.h"

#include <Devices/Device.h>

#include <Shared/Layout/Orientation.h>

#include <FakeTestSet/FakeTestSet.h>

#include <QDir>
#include <QJsonObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <ostream>

// Texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *stream)
{
    *stream << '"' << text.toStdString() << '"';
}

namespace PellwickElementTests {

using PellwickDeviceTests::AppConfig;
using Context = Shared::GuiContexts::ReaderInterface::ConstPtr;

Context ElementContext();
QString ModulesPath(const QStringList &elements);
QString NavigationPath(const QStringList &elements);
// Reads, and writes that create a missing attribute, as the step-type cases make them.
using PellwickStepTypeTests::Read;
using PellwickStepTypeTests::Write;

// One fake test set connected and announced, with the module's device object bound to the
// connection and published at the device path. Disconnects on destruction.
class ConnectedDevice
{
public:
    ~ConnectedDevice();

    // Null (with a failure) when the set could not be connected or its hardware description and
    // modes did not arrive; the configuration runs before the set is started, so what it sets is
    // what the set reports on connection. Measure-mode ids count from 0 (dac_mode).
    static std::unique_ptr<ConnectedDevice>
    Connect(const std::function<void(Testing::FakeTestSet &)> &configure = {});

    QString path(const QStringList &elements = {}) const;
    // Runs the keep-alive sequence, polling every 20 ms, until keepAlive(false); true once it
    // published the first status.
    bool keepAlive(bool running);
    // Waits until the set received this many more get_status requests.
    bool waitForStatusPolls(int count);

    std::unique_ptr<Testing::FakeTestSet> testSet;
    QString serial;
    QString connectionId;
    Devices::DevicePtr device;

private:
    struct KeepAlive;
    std::unique_ptr<KeepAlive> m_keepAlive;
};

// Construction data of a layout element named as the identifier, for the device.
Shared::Layout::Orientation ElementOrientation(const QString &identifier, const QString &serial);

// The element as the layout makes it: shown, its interface built once.
template<typename Element>
std::unique_ptr<Element> ShownElement(const QString &identifier, const QString &serial,
                                      const QSize &size = QSize(480, 120))
{
    auto element =
        std::make_unique<Element>(ElementContext(), ElementOrientation(identifier, serial));
    element->resize(element->sizeHint().expandedTo(size));
    element->show();
    EXPECT_TRUE(Testing::WaitUntil([&] { return element->isUiInitialized(); }));
    return element;
}

template<typename Widget> Widget *Child(const QWidget &parent, const QString &name)
{
    Widget *found = parent.findChild<Widget *>(name);
    EXPECT_TRUE(found) << name.toStdString();
    return found;
}

// Clicks "Save" of the modification container that holds the editor; false without one.
bool ClickSaveOfEditor(QWidget *editor);

// Saves the widget as test-output/PellwickElementTests/<name>.png.
void Screenshot(QWidget &widget, const QString &name);

} // namespace PellwickElementTests
