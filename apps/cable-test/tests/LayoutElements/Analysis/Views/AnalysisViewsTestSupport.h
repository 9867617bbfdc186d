#pragma once

// The analysis views on opened tests of real SQLite measurement files, with the diagram module
// loaded for the test's context, the module's curve providers registered in it, and the
// placeholders of every diagram creation recorded on the way to the module's repository.
#include "../AnalysisLayoutTestSupport.h"

#include <DacUtils/SeriesDataProviderRegistration.h>

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/Diagrams/Interfaces/SeriesDataProviderRepositoryInterface.h>

#include <Testing/Screenshot.h>

#include <QMutex>

#include <qwt_plot_curve.h>
#include <qwt_text.h>

namespace AnalysisViewsTests {

using namespace AnalysisLayoutTests;

// One creation asked of the repository.
struct DiagramCreation
{
    QString specificationId;
    QString instanceId;
    QMap<QString, QString> placeholders;
};

// Passes everything to the module's repository and keeps the creations asked of it.
class RecordingDiagramRepository : public Shared::Diagrams::Interfaces::DiagramRepositoryInterface
{
public:
    explicit RecordingDiagramRepository(
        Shared::Diagrams::Interfaces::DiagramRepositoryInterfaceConstPtr module)
        : module(std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
              std::move(module)))
    {}
    ~RecordingDiagramRepository() override = default;

    Shared::Diagrams::Interfaces::DiagramInterfacePtr
    createDiagram(QWidget *parent, const QString &specificationId, const QString &instanceId,
                  const QMap<QString, QString> &variables) override
    {
        {
            const QMutexLocker locker(&mutex);
            creations.append({specificationId, instanceId, variables});
        }
        return module->createDiagram(parent, specificationId, instanceId, variables);
    }
    bool isSpecificationAvailable(const QString &specificationId) override
    {
        return module->isSpecificationAvailable(specificationId);
    }
    QStringList getSpecificationIds() override { return module->getSpecificationIds(); }
    Shared::Diagrams::Interfaces::DiagramSpecificationLoaderInterfacePtr
    getSpecificationLoader() override
    {
        return module->getSpecificationLoader();
    }

    QList<DiagramCreation> creationsOf(const QString &specificationId) const
    {
        const QMutexLocker locker(&mutex);
        QList<DiagramCreation> found;
        for (const DiagramCreation &creation : creations)
            if (creation.specificationId == specificationId)
                found << creation;
        return found;
    }

private:
    std::shared_ptr<Shared::Diagrams::Interfaces::DiagramRepositoryInterface> module;
    mutable QMutex mutex;
    QList<DiagramCreation> creations;
};

class AnalysisViewsTest : public AnalysisLayoutTest
{
protected:
    // The module with its specifications below the folder (by default the module's own), its
    // curve providers and the recording repository in place of the module's.
    void loadViewsModule(const QString &specifications = QStringLiteral(":/Diagrams"))
    {
        ASSERT_NO_FATAL_FAILURE(loadDiagramModuleWithProviders(specifications));
        const QString repositoryPath =
            path(Shared::GuiContexts::Type(0), {"diagrams", "diagram_repository"});
        const auto module =
            PellwickTests::Read(repositoryPath)
                .value<Shared::Diagrams::Interfaces::DiagramRepositoryInterfaceConstPtr>();
        ASSERT_TRUE(module);
        recorder = std::make_shared<RecordingDiagramRepository>(module);
        ASSERT_TRUE(Testing::WriteAttribute(
            AppConfig(), repositoryPath,
            QVariant::fromValue(
                Shared::Diagrams::Interfaces::DiagramRepositoryInterfaceConstPtr(recorder))));
    }

    // The last creation of the specification; waits for one.
    DiagramCreation lastCreation(const QString &specificationId) const
    {
        EXPECT_TRUE(Testing::WaitUntil(
            [&] { return !recorder->creationsOf(specificationId).isEmpty(); }, cWaitMilliseconds))
            << specificationId.toStdString();
        const auto found = recorder->creationsOf(specificationId);
        return found.isEmpty() ? DiagramCreation() : found.last();
    }

    // The analysis attribute of the instance; invalid when missing.
    QVariant instanceValue(const QStringList &elements) const
    {
        return PellwickTests::Exists(instancePath(elements))
                   ? PellwickTests::Read(instancePath(elements))
                   : QVariant();
    }

    // The diagram instance's attribute; invalid while there is none.
    QVariant diagramValue(const QString &specification, const QStringList &elements) const
    {
        const QString found = diagramInstancePath(specification, elements);
        return found.isEmpty() || !PellwickTests::Exists(found) ? QVariant()
                                                                : PellwickTests::Read(found);
    }

    // The number of points of the series of the title in the element's first plot; -1 while
    // there is none.
    static int pointsOf(const QWidget &element, const QString &title)
    {
        const auto *plot = element.findChild<QwtPlot *>();
        if (!plot)
            return -1;
        for (QwtPlotItem *item : plot->itemList())
            if (auto *curve = dynamic_cast<QwtPlotCurve *>(item);
                curve && curve->title().text() == title)
                return int(curve->dataSize());
        return -1;
    }

    // Writes a picture of the widget to the test's output folder.
    static void viewScreenshot(QWidget &widget, const QString &fileName)
    {
        EXPECT_TRUE(
            Testing::SaveScreenshot(widget, QStringLiteral("PellwickAnalysisViewTests"), fileName));
    }

    std::shared_ptr<RecordingDiagramRepository> recorder;
};

} // namespace AnalysisViewsTests
