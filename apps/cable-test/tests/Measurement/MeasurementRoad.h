#pragma once

// The measurement road of one DAC test set as the main program runs it: the real modules loaded
// by the main program's application loader, the fake test set connected through the connection
// manager, the catalogue selection, the measurement file opened through the device's storage
// request, a test begun and shots taken in the single-side DAC mode. Every step waits (bounded)
// for what the modules answer and says why it failed. Lives in the GUI thread of a process of its
// own: the modules are installed once per process.
#include "FrameworkGuiApplicationLoader.h"

#include <FakeTestSet/FakeTestSet.h>

#include <Testing/Modules.h>

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}
namespace CommonDRELM::Devices {
class DeviceRequestResponseProvider;
}

namespace MeasurementRoadSupport {

using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;

// The uuid of each catalogue element that the test was configured with.
struct CatalogSelection
{
    QString cable;
    QString location;
    QString customer;
    QString tester;
    QString procedure;
};

class MeasurementRoad
{
public:
    MeasurementRoad();
    ~MeasurementRoad();

    // Why the last step failed.
    QString failure() const { return m_failure; }

    // Loads the framework libraries, the step-type plug-ins and the modules (once per process).
    bool install();
    // Connects the fake test set; true once its device object is announced and its parameters
    // and mode are known.
    bool connect(Testing::FakeTestSet &testSet);
    // The same for the test set at the URL, served by another process.
    bool connect(const QString &url);
    // Has the module let the device go; true once its device object is gone.
    bool releaseDevice();
    // Reconnects the device's connection, as the connection list's Reconnect does.
    bool reconnect();
    // A catalogue file with one element of each kind and a procedure of the voltage steps (kV),
    // selected for the test.
    bool selectCatalog(const QVector<double> &procedureSteps);
    // Asks the device to create the measurement file; true once it is prepared for testing.
    bool openMeasurementFile(const QString &fileName);
    // Switches the device to the single-side DAC mode.
    bool switchToSingleSide();
    // What the "Begin Test" button writes; true once the test element exists.
    bool beginTest();
    // Starts the acquisition; true once the shot of this start is stored.
    bool takeShot();
    // The next step of the procedure.
    bool nextProcedureStep();
    // Switches the test off; true once it is finished.
    bool finishTest();
    // Asks the device to remove the measurement file's storage; true once it is gone.
    bool closeMeasurementFile();

    QString serial() const { return m_serial; }
    // The context the modules were installed on; null before install.
    Shared::GuiContexts::ReaderInterface::ConstPtr context() const;
    QString devicePath(const QStringList &elements = {}) const;
    QString modulesPath(const QStringList &elements) const;
    QVariant read(const QString &path) const;
    bool write(const QString &path, const QVariant &value);
    QString filePath() const { return m_filePath; }
    CatalogSelection selection() const { return m_selection; }
    QString runningTest() const;
    std::shared_ptr<CommonDRELM::Devices::DeviceRequestResponseProvider> provider() const;
    // The entry of the open measurement storage for the name ("test", "shot", "raw_data", ...).
    EntryPtr measurementEntry(const QString &name) const;
    int shotCount() const;

private:
    bool fail(const QString &why);
    bool waitFor(const std::function<bool()> &condition, const QString &what, int timeoutMs);
    bool writeStorageRequest(int status, const QString &url);

    QString m_failure;
    QString m_serial;
    QString m_filePath;
    CatalogSelection m_selection;
    QTemporaryDir m_folder;
};

// The road of the process; its installation stays until ReleaseRoad, which releases the modules
// while the framework core still runs.
MeasurementRoad &Road();
void ReleaseRoad();
// The end of a main of its own, as the program ends: the road released, then the measurement
// logic and the framework core stopped while the application object runs, so that no deletion or
// handler call of theirs is left running on their pools when main returns.
void EndRoadProcess();
// Releases installed applications as the main program does at its end: each module forgets its
// instance, and the installation below "gui" is deleted, so that the process can install them
// again.
void ReleaseApplications(const FrameworkGuiApplicationLoader &loader,
                         FrameworkGuiApplicationLoader::ApplicationRecords &installed);
// Releases a module that a case loaded on the road's context under its name: the module forgets
// its instance, so that a later case loads it anew, on this road or on a new one.
void ReleaseRoadModule(Testing::ModulePtr &module, const QString &name);

} // namespace MeasurementRoadSupport
