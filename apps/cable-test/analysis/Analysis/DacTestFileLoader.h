#pragma once

#include "Analysis/DacTestFile.h"

#include <Utilities/FrameworkVisitor.h>

#include <QFileInfo>
#include <QFutureWatcher>
#include <QObject>

#include <memory>

namespace Analysis {

// Opens one measurement file for the test selection: loads it through its test file in the
// background, tells whether it can be offered, and builds its missing test-to-shot index in the
// background into the file, or in memory for a file that may not be written (left open by its
// writer, damaged, write-protected). An index build that fails leaves no index. Lives in the GUI
// thread.
class DacTestFileLoader : public QObject, public Utilities::FrameworkVisitor
{
    Q_OBJECT

public:
    enum LoadStatus { Ready = 0, IndexMissing = 1, Failed = 2, IndexFailed = 3, NoTests = 4 };

    explicit DacTestFileLoader(QObject *parent = nullptr);
    ~DacTestFileLoader() override;

    void setFile(const QFileInfo &file);
    // False when nothing was started: the index failed, a load runs or no reload is due.
    bool startLoading();
    // Starts the index build; the number of shots to index (the maximum of the index progress),
    // 0 when nothing was started.
    int buildIndex();

    std::shared_ptr<DacTestFile> getTestFile() const { return testFile; }
    LoadStatus getStatus() const { return status; }
    bool isTimeDataMissing() const { return timeDataMissing; }
    int getLoadingProgressMaximum() const { return fileWatcher->progressMaximum(); }
    int getLoadingProgressMinimum() const { return fileWatcher->progressMinimum(); }

Q_SIGNALS:
    void fileLoadingProgress(int progress);
    void fileLoadingFinished();
    void indexBuildingProgress(int progress);
    void indexBuildingFinished();

public Q_SLOTS:
    void onFileLoadingFinished();
    void onIndexBuildingFinished();

private:
    bool reloadNeeded = false;
    QFileInfo fileInfo;
    std::shared_ptr<DacTestFile> testFile;
    LoadStatus status = Failed;
    bool timeDataMissing = true;
    std::shared_ptr<QFutureWatcher<void>> fileWatcher;
    // True when indexing failed.
    std::shared_ptr<QFutureWatcher<bool>> indexWatcher;
    // The (test uuid, shot uuid) pairs of the running index build kept in memory; null while the
    // build writes into the file.
    std::shared_ptr<QVector<QPair<QString, QString>>> builtIndex;
};

} // namespace Analysis
