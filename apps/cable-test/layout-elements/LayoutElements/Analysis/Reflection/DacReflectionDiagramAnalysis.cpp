// The reflection view's analysis run: the request over the selected shots, the windows of the
// responses, their clustering and their lists; the shots' indices and selection.
#include "DacReflectionDiagram.h"

#include "DacReflectionDiagram_p.h"

#include "ReflectionAnalysisRequest.h"

#include <Analysis/utils/DBSCAN.h>
#include <Analysis/utils/EntryComparison.h>

#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>

#include <Shared/GuiContexts/GuiContexts.h>
#include <Shared/Logging/Log.h>

#include <Utilities/BindingWrapper.h>

#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace LayoutElements::Analysis {

void DacReflectionDiagram::on_btnPerformAnalysis_clicked()
{
    if (!ui)
        return;
    const EntryPtr requestEntry = CreateReflectionRequestEntry(testUuid());
    if (!requestEntry)
        return;
    // The series' activation is decided before the display is reset: the reset rewrites the
    // series with it, and a later write of its own could land before that rewrite.
    const QString currentCore = getCurrentCableCoreName();
    for (const QString &core : ReflectionCoreNames)
        for (auto *series : {&locationMappingSeries, &noiseMappingSeries}) {
            const auto slot = series->find(core);
            if (slot != series->end())
                slot->active = core == currentCore || currentCore.isEmpty();
        }
    resetReflectionDisplay();
    // Each request reads the shots' raw data anew.
    for (ShotInfo &info : shotInfos)
        info.rawDataValues.reset();

    const QVector<Shared::DoubleInterval> phaseRanges =
        ReflectionPhaseRanges(getAnalysisGuiContextVisitor().getAttributePath(
            Shared::GuiContexts::Modules, QStringLiteral("phase_bands")));

    const auto analysis = getAnalysisContext();
    const ::Analysis::DacTestDataInformation data = analysis->getTestDataInformation();
    QStringList shots;
    for (auto info = shotInfos.cbegin(); info != shotInfos.cend(); ++info) {
        const CommonDRELM::Entries::Test::ShotV1 shot = data.getShot(info.key());
        if (::Analysis::utils::HaveEqualProperties(shot, CommonDRELM::Entries::Test::ShotV1()))
            continue;
        const QString core = shot.coreName();
        if (info->selected && (core == currentCore || currentCore.isEmpty() || core.isEmpty()))
            shots << info.key();
    }

    for (const QString &core : ReflectionCoreNames) {
        const bool visible = core == currentCore || currentCore.isEmpty();
        if (visible)
            windows.cores.insert(core);
        ensureSeriesElement(locationMappingSeries, core);
        ensureSeriesElement(noiseMappingSeries, core);
        for (auto *series : {&locationMappingSeries, &noiseMappingSeries}) {
            const auto slot = series->find(core);
            if (slot == series->end() || !slot->element)
                continue;
            // Written at the update point that keeps one thread's writes in order: a rewrite of
            // the series queued earlier must not land after it.
            if (slot->element->getManipulationInterface()->setActive(
                    slot->active, Bramlet::Notification::PostUpdate))
                slot->writtenActive = slot->active;
        }
    }

    setProperty("received-responses", QStringList());
    setProperty("required-responses", QStringList());

    AppendReflectionRequest(
        requestEntry, shots, phaseRanges, ui->slPeakTolerance->value(),
        bindings->getValue<qulonglong>(QStringLiteral("tdr_reflection_dead_time_marker_value"), 0));
    if (shots.isEmpty())
        refreshMappingAndHistogram();
}

void DacReflectionDiagram::onCurrentCableCoreNameChanged(QString)
{
    if (ui)
        Q_EMIT ui->btnPerformAnalysis->clicked(false);
}

void DacReflectionDiagram::onAnalysisResponseReceived(QString shotUuid,
                                                      QString analysisResponseUuid)
{
    if (!ui)
        return;
    MODULE_LOG().debug() << "DacReflectionDiagram::onAnalysisResponseReceived() shotUuid="
                         << shotUuid << " analysisResponseUuid=" << analysisResponseUuid;
    QStringList received = property("received-responses").toStringList();
    // A response notified again already gave its windows.
    if (received.contains(analysisResponseUuid))
        return;
    received << analysisResponseUuid;
    setProperty("received-responses", received);
    displayAnalysisResponseForShot(shotUuid);
    onAnalysisFinished(property("required-responses").toStringList());
}

void DacReflectionDiagram::displayAnalysisResponseForShot(const QString &shotUuid)
{
    const auto response = getAnalysisContext()->getAnalysisResponseForShot(shotUuid);
    if (!response) {
        MODULE_LOG().debug() << "DacReflectionDiagram::displayAnalysisResponseForShot() shot uuid="
                             << shotUuid << " has no analysis response";
        return;
    }
    // One read of the shot's raw data for all its windows: its samples go again after it.
    shotRawDataValues(shotUuid, getAnalysisContext()->getTestDataInformation().getShot(shotUuid));
    const auto candidates = response->reflectionCandidates();
    for (const ReflectionCandidate &candidate : candidates) {
        ReflectionDataContainer container(shotUuid, candidate);
        addToMappingAndRefreshItemText(container);
    }
}

void DacReflectionDiagram::onAnalysisFinished(QStringList analysisResponseUuids)
{
    if (!ui)
        return;
    setProperty("required-responses", analysisResponseUuids);
    const QStringList received = property("received-responses").toStringList();
    const QSet<QString> requiredSet(analysisResponseUuids.begin(), analysisResponseUuids.end());
    const QSet<QString> receivedSet(received.begin(), received.end());
    if (requiredSet == receivedSet) {
        MODULE_LOG().debug() << "DacReflectionDiagram::onAnalysisFinished()";
        double length = 0.0;
        double velocity = 0.0;
        getCableLengthAndVelocity(length, velocity);
        const int buckets =
            bindings->getValue<int>(QStringLiteral("reflection_histogram_buckets"), 25);
        const QVector<const ReflectionDataContainer *> ordered = windowsInPointOrder(QString());
        QVector<::Analysis::utils::DbscanPoint> points;
        points.reserve(ordered.size());
        for (const ReflectionDataContainer *window : ordered)
            points.append({quint64(quintptr(window->item)), window->location, window->amplitude,
                           0.0, ::Analysis::utils::DBSCAN::cUnclassified});
        ::Analysis::utils::DBSCAN clustering(points, 10, length / double(buckets));
        clustering.run();
        // DBSCAN keeps the points in their order: the point at i is the window at i.
        const QVector<::Analysis::utils::DbscanPoint> &clustered = clustering.points();
        for (int i = 0; i < clustered.size(); ++i) {
            auto *window = const_cast<ReflectionDataContainer *>(ordered[i]);
            if (!window->item)
                continue;
            window->clusterId = clustered[i].clusterId;
            const bool active = clustered[i].clusterId > 0;
            // The item holds the activation the window keeps beside it.
            if (active != window->active) {
                window->active = active;
                window->item->setData(ReflectionActiveRole, active);
            }
        }
        distributeWindowItems();
        // The clustering changed no location or amplitude: the order serves the mapping too.
        refreshMappingAndHistogram(ordered);
    } else if (!analysisResponseUuids.isEmpty()) {
        MODULE_LOG().debug() << "DacReflectionDiagram::onAnalysisFinished() ignore request for "
                                "finished, missing responses="
                             << std::abs(requiredSet.size() - receivedSet.size());
    }
}

void DacReflectionDiagram::distributeWindowItems()
{
    // Taken from the end and refilled without repaints: the items stay the windows' own.
    QListWidget *const activeList = ui->listReflectionWindows;
    QListWidget *const inactiveList = ui->listDeactivatedReflectionWindows;
    for (QListWidget *list : {activeList, inactiveList}) {
        list->setUpdatesEnabled(false);
        while (list->count() > 0)
            list->takeItem(list->count() - 1);
    }
    const Comparator order = createReflectionComparator(QString());
    QVector<QListWidgetItem *> activeItems;
    QVector<QListWidgetItem *> inactiveItems;
    for (QVector<const ReflectionDataContainer *> &ofCore : windows.byCore()) {
        std::sort(ofCore.begin(), ofCore.end(),
                  [&order](const ReflectionDataContainer *a, const ReflectionDataContainer *b) {
                      return order(*a, *b);
                  });
        for (const ReflectionDataContainer *window : qAsConst(ofCore))
            if (window->item)
                (window->active ? activeItems : inactiveItems) << window->item;
    }
    // The emptied lists are filled in one go: the model's per-row signals stay silent and the
    // views start afresh with a reset (the lists hold no selection and no current item now).
    for (const auto &[list, items] :
         {std::pair{activeList, &activeItems}, std::pair{inactiveList, &inactiveItems}}) {
        if (!items->isEmpty()) {
            {
                const QSignalBlocker quiet(list->model());
                for (QListWidgetItem *item : qAsConst(*items))
                    list->addItem(item);
            }
            list->reset();
        }
        list->setUpdatesEnabled(true);
    }
}

void DacReflectionDiagram::buildShotInfos()
{
    if (!ui)
        return;
    shotInfos.clear();
    const ::Analysis::DacTestDataInformation data = getAnalysisContext()->getTestDataInformation();
    const QStringList uuids = data.getShotUuids();
    for (int index = 0; index < uuids.size(); ++index) {
        const ElementPtr element = data.getShotElement(uuids[index]);
        shotInfos.insert(uuids[index],
                         {qint64(index), element && element->getQueryInterface()->isActive()});
    }
}

void DacReflectionDiagram::onShotUpdated(QString shotUuid)
{
    const auto info = shotInfos.find(shotUuid);
    if (!ui || info == shotInfos.end())
        return;
    const ElementPtr element =
        getAnalysisContext()->getTestDataInformation().getShotElement(shotUuid);
    info->selected = element && element->getQueryInterface()->isActive();
}

} // namespace LayoutElements::Analysis
