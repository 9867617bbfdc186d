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
// background, in memory: the file is never written to. An index build that fails leaves no
// index. Lives in the GUI thread.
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
    // Starts the index build and returns; indexBuildingRange gives the number of shots to index
    // once the pool has found them. Without a loaded file it only finishes.
    void buildIndex();

    std::shared_ptr<DacTestFile> getTestFile() const { return testFile; }
    LoadStatus getStatus() const { return status; }
    bool isTimeDataMissing() const { return timeDataMissing; }
    int getLoadingProgressMaximum() const { return fileWatcher->progressMaximum(); }
    int getLoadingProgressMinimum() const { return fileWatcher->progressMinimum(); }

Q_SIGNALS:
    void fileLoadingProgress(int progress);
    void fileLoadingFinished();
    void indexBuildingRange(int maximum);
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
    // The (test uuid, shot uuid) pairs of the running index build.
    std::shared_ptr<QVector<QPair<QString, QString>>> builtIndex;
};

} // namespace Analysis
