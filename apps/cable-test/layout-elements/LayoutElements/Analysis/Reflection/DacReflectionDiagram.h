#pragma once

#include "ReflectionWindows.h"

#include "LayoutElements/Analysis/DacLocationMappingDiagram.h"

#include <Analysis/DacAnalysisContextVisitor.h>

#include <CommonDRELM/Entries/Results/Space2D/DacAnalysisResponseV1.h>
#include <CommonDRELM/Entries/Results/Space2D/DacTdrDampingCurveInformationV1.h>
#include <CommonDRELM/Entries/Results/Space2D/SampleInformationV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <Shared/Diagrams/Interfaces/DiagramInterface.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
class DataEntryInterface;
} // namespace Bramlet::AppData::Interfaces

namespace Utilities {
class BindingWrapper;
class DataEntryMonitor;
class NotificationWrapper;
} // namespace Utilities

namespace LayoutElements::Analysis {

namespace Ui {
class DacReflectionDiagram;
}

// The reflection view of an analysed test: the reflection windows that the reflection search
// finds in its shots, their clustering along the cable, the location mapping and histogram
// below, and the controls to run the search and sort the windows into signal and noise.
// Without an analysis context the view stays empty.
class DacReflectionDiagram : public Shared::Layout::LayoutElementWidget,
                             public ::Analysis::DacAnalysisContextVisitor
{
    Q_OBJECT

public:
    using ReflectionCandidate =
        CommonDRELM::Entries::Results::Space2D::DacAnalysisResponseV1::ReflectionCandidate;
    using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;
    using ElementPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>;

    // The window list's types, as the view's own.
    using ReflectionDataContainer = LayoutElements::Analysis::ReflectionDataContainer;
    using ReflectionWindows = LayoutElements::Analysis::ReflectionWindows;
    using MappingPoint = LayoutElements::Analysis::MappingPoint;

    struct SeriesSlot
    {
        EntryPtr entry;
        ElementPtr element;
        // The activation last written; the stored one can still lag behind it.
        bool active = true;
        // What the last successful write stored: the same again is not written.
        bool written = false;
        bool writtenActive = true;
        QVector<double> writtenValues;
    };

    // What the view reads of a shot's raw data: its sample rate and the factor from its PD
    // samples to charge.
    struct ShotRawDataValues
    {
        double sampleRate = 0.0;
        double pdScale = 1.0;
    };

    struct ShotInfo
    {
        qint64 index = 0;
        bool selected = false;
        // Read once per reflection request, for all windows of the shot and every move of their
        // markers; empty until then.
        std::optional<ShotRawDataValues> rawDataValues;
    };

    using Comparator = ReflectionWindows::Comparator;
    using Filter = ReflectionWindows::Filter;

    DacReflectionDiagram(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                         const Shared::Layout::Orientation &orientation);
    ~DacReflectionDiagram() override;

    // The reflection diagram shown; empty until created.
    Shared::Diagrams::Interfaces::DiagramInterfacePtr getDiagram() const
    {
        return reflectionWindowDiagram;
    }
    // The embedded location-mapping element; null when it does not exist (any more).
    DacLocationMappingDiagram *getLocationMappingDiagram() const { return locationMappingDiagram; }

    // Display operations.
    void resetReflectionDisplay();
    void ensureSeriesElement(QMap<QString, SeriesSlot> &map, const QString &coreName);
    void getCableLengthAndVelocity(double &length, double &velocity) const;
    // With the uuid of a shot in shotInfos, its sample rate is read once per request.
    QPair<double, quint64>
    calculateReflectionLocation(const ReflectionCandidate &candidate,
                                const CommonDRELM::Entries::Test::ShotV1 &shot,
                                const QString &shotUuid = QString());
    void addToMappingAndRefreshItemText(ReflectionDataContainer &container);
    QList<MappingPoint> collectMappingPoints(const QList<ReflectionDataContainer> &containers,
                                             const QString &coreName, const Comparator &comparator,
                                             const Filter &filter) const;
    Comparator createReflectionComparator(const QString &sortType) const;
    static bool isActiveWindow(const ReflectionDataContainer &container);
    static bool isInactiveWindow(const ReflectionDataContainer &container);
    static QVector<double> buildScaledSampleSeries(
        const CommonDRELM::Entries::Results::Space2D::SampleInformationV1 &samples, quint64 first,
        quint64 xOffset, quint64 end, double scale);
    static QVector<double> buildDampingCurveSeries(
        const CommonDRELM::Entries::Results::Space2D::DacTdrDampingCurveInformationV1 &curve,
        quint64 count, double firstX, double factor);

    // Analysis run.
    void displayAnalysisResponseForShot(const QString &shotUuid);
    void distributeWindowItems();
    void refreshMappingAndHistogram();
    void refreshSelectedMapping();

    // Windows and shots.
    void buildShotInfos();
    void refreshItemTexts(QListWidget *list);

    const ReflectionWindows &getWindows() const { return windows; }
    const QHash<QString, ShotInfo> &getShotInfos() const { return shotInfos; }
    bool isFftViewEnabled() const { return fftViewEnabled; }

public Q_SLOTS:
    void onAnalysisFinished(QStringList analysisResponseUuids);

protected Q_SLOTS:
    void initializeUi() override;

public Q_SLOTS:
    void onShotUpdated(QString shotUuid);
    void onAnalysisResponseReceived(QString shotUuid, QString analysisResponseUuid);
    void onBindingsChanged(QVariant boundValue, QString fullPath, QVariant newValue);
    void onCurrentCableCoreNameChanged(QString currentCableCoreName);
    void on_listReflectionWindows_itemSelectionChanged();
    void on_btnRemoveReflectionWindow_clicked();
    void on_btnRestoreReflectionWindow_clicked();
    void on_btnPerformAnalysis_clicked();
    void on_btnResetDefaults_clicked();
    void on_cbSynchronizeToDoubleSide_clicked(bool checked);
    void onDoubleSideLocationMappingLengthUpdate(QString uuid);
    void on_btnSelectLocationMapping_clicked(bool checked);
    void on_btnSelectReflectionHistogram_clicked(bool checked);
    void on_btnSelectReflectionFft_clicked(bool checked);
    void on_btnResetReflectionDeadTimeToDefault_clicked(bool checked);
    void on_cbShowNoiseEvents_stateChanged(int);
    void on_cbCustomReflectionDeadTime_clicked(bool checked);

protected:
    void retranslateUi() override;

private:
    // The stages of the construction: watchers and monitors, the entries of the series, the
    // converters, the controls, the connections to the analysis, the display options.
    void createWatchers();
    void createSeriesEntries();
    void createConverters(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    void setUpControls();
    void connectSources(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    void mapDisplayOptions();
    // The stages of showing the selected window: the bounds of its damping curve, its calibration
    // curve (none unless asked for) and its markers and shot.
    void buildDampingBounds(const ReflectionCandidate &candidate, quint64 count, double firstX,
                            double factor, QVector<double> &upper, QVector<double> &lower) const;
    QVector<double> calibrationSeries(const ReflectionCandidate &candidate, quint64 count,
                                      double firstX) const;
    void publishSelectedWindow(const ReflectionDataContainer &window, double firstX, double factor);
    void onDiagramRepositoryCreated(
        const Utilities::Diagrams::DiagramRepositoryMonitor::CreateStatus &status);
    void showPeakToleranceText();
    void updateSimpleModeVisibility(bool simple);
    void updateDoubleSideVisibility(bool doubleSide);
    bool readBool(const QString &path, bool defaultValue) const;
    EntryPtr vectorEntry(const QString &classification) const;
    QString analysisPath(const QString &name) const;
    QString deadTimeBandPath() const;
    QString testUuid() const;
    QString itemText(const ReflectionDataContainer &container) const;
    // The values of the shot's raw data: kept in its ShotInfo once read, read (and let go of
    // again) for a shot that shotInfos does not hold.
    ShotRawDataValues shotRawDataValues(const QString &shotUuid,
                                        const CommonDRELM::Entries::Test::ShotV1 &shot);
    void appendVector(const EntryPtr &entry, const QVector<double> &values) const;
    void selectPage(bool checked, QWidget *page, QPushButton *own);
    // Remove and restore: the selected items of the list become noise or signal events.
    void setSelectedWindowsActive(QListWidget *list, const char *logText, bool active);
    QVector<const ReflectionDataContainer *> windowsInPointOrder(const QString &coreName) const;
    QVector<MappingPoint> pointOrderedMappingPoints(const QString &coreName) const;
    // refreshMappingAndHistogram with the windows already in "point" order.
    void refreshMappingAndHistogram(const QVector<const ReflectionDataContainer *> &pointOrdered);

    Ui::DacReflectionDiagram *ui = nullptr;
    QString simpleModePath;
    QString doubleSidePath;
    QString calibrationOptionParentPath;
    QString dampingOptionParentPath;
    std::shared_ptr<Utilities::NotificationWrapper> simpleModeWatcher;
    std::shared_ptr<Utilities::NotificationWrapper> doubleSideWatcher;
    std::shared_ptr<Utilities::Diagrams::DiagramRepositoryMonitor> diagramMonitor;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr reflectionWindowDiagram;
    QPointer<DacLocationMappingDiagram> locationMappingDiagram;
    std::shared_ptr<Utilities::BindingWrapper> bindings;
    QMap<QString, SeriesSlot> locationMappingSeries;
    QMap<QString, SeriesSlot> noiseMappingSeries;
    EntryPtr selectedLocationMappingEntry;
    EntryPtr reflectionWindowsEntry;
    EntryPtr dampingEntry;
    EntryPtr upperDampingEntry;
    EntryPtr lowerDampingEntry;
    EntryPtr calibrationCurveEntry;
    EntryPtr histogramEntry;
    EntryPtr reflectionFftEntry;
    EntryPtr tdrFftEntry;
    std::unique_ptr<Utilities::Conversion::NamedConverter> distanceConverter;
    std::unique_ptr<Utilities::Conversion::NamedConverter> voltageConverter;
    QHash<QString, ShotInfo> shotInfos;
    std::atomic<int> updateDepth{0};
    std::shared_ptr<Utilities::DataEntryMonitor> entryMonitor;
    ElementPtr doubleSideSourceEntry;
    bool fftViewEnabled = false;
    ReflectionWindows windows;
};

} // namespace LayoutElements::Analysis
