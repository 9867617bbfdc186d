#pragma once

// An opened test whose shots are elements of the measurement file's shot entry, so that their
// activation flags are real, with the selection attributes the analysis page creates.
#include "../AnalysisLayoutTestSupport.h"

#include <Analysis/Calculators/DacShotCalculator.h>
#include <DacUtils/SeriesDataProviderRegistration.h>

#include <Shared/Diagrams/Interfaces/SeriesDataProviderRepositoryInterface.h>

#include <Bramlet/AppData/Interfaces/DataElementManipulationInterface.h>

#include <Testing/Screenshot.h>

#include <QApplication>

namespace AnalysisShotTests {

using AnalysisLayoutTests::AppConfig;
using AnalysisLayoutTests::cWaitMilliseconds;
using AnalysisLayoutTests::EntryPtr;
using AnalysisLayoutTests::ShotV1;
using ElementPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>;

// The target voltage in kV, the unit shots store it in.
inline ShotV1 ShotOfCore(const QString &core, const double targetVoltage)
{
    ShotV1 shot;
    shot.set(QStringLiteral("CoreName"), core);
    shot.set(QStringLiteral("TargetVoltage"), targetVoltage);
    return shot;
}

class ShotViewTest : public AnalysisLayoutTests::AnalysisLayoutTest
{
protected:
    void SetUp() override
    {
        AnalysisLayoutTest::SetUp();
        qApp->setProperty("current_language", QLocale::c());
    }
    void TearDown() override
    {
        if (calculator)
            calculator->stopAndWait();
        calculator.reset();
        AnalysisLayoutTest::TearDown();
    }

    // Stores the test and its shots in the measurement file and opens it; the shots' uuids in
    // the test's order.
    QStringList openStored(const QString &mode, const QList<ShotV1> &shots)
    {
        CommonDRELM::Entries::Test::TestV1 test;
        test.set(QStringLiteral("MeasureMode"), mode);
        information = AnalysisTests::StoreTest(storage, test);
        EXPECT_FALSE(information.isIncomplete());
        Analysis::DacTestDataInformation data;
        QStringList uuids;
        for (const ShotV1 &shot : shots) {
            uuids << Analysis::utils::appendEntryElement(storage, shot);
            data.addShot({1000 + uuids.size(), uuids.last(), shotEntry()->getUuid(), shot});
        }
        analysis = std::make_shared<Analysis::DacAnalysisContext>(context, nullptr);
        EXPECT_TRUE(analysis->loadTest(information, data));
        EXPECT_TRUE(Testing::CreateAttribute(
            AppConfig(), instancePath({"ctx"}),
            QVariant::fromValue(Analysis::DacAnalysisContextConstWeakPtr(analysis))));
        setInstanceValue({"selected_dac_shot_uuid"}, QString());
        setInstanceValue({"cable_core_name"}, QString());
        return uuids;
    }

    EntryPtr shotEntry() const
    {
        return Analysis::utils::getOrCreateStorageEntry<ShotV1>(AnalysisTests::AppData(), storage,
                                                                0, Bramlet::AppData::LoadNoData);
    }
    ElementPtr shotElement(const QString &shotUuid) const
    {
        return analysis->getTestDataInformation().getShotElement(shotUuid);
    }
    bool isActive(const QString &shotUuid) const
    {
        const ElementPtr element = shotElement(shotUuid);
        return element && element->getQueryInterface()->isActive();
    }
    void setActive(const QString &shotUuid, const bool active)
    {
        const ElementPtr element = shotElement(shotUuid);
        ASSERT_TRUE(element);
        element->getManipulationInterface()->setActive(active,
                                                       Bramlet::Notification::AnyUpdatePoint);
        // The write returns at its first update point, before the flag may have changed.
        ASSERT_TRUE(
            Testing::WaitUntil([&] { return isActive(shotUuid) == active; }, cWaitMilliseconds));
    }
    QString selectedShot() const
    {
        return PellwickTests::Read(instancePath({"selected_dac_shot_uuid"})).toString();
    }

    // Analyses the shot with the engine's shot calculator; its result arrives later.
    void analyse(const QString &shotUuid)
    {
        if (!calculator)
            calculator = std::make_unique<Analysis::Calculators::DacShotCalculator>(context, name);
        calculator->enqueueShot(shotUuid, analysis->getTestDataInformation().getShot(shotUuid));
    }

    // Writes a picture of the widget to the test's output folder.
    static void shotScreenshot(QWidget &widget, const QString &fileName)
    {
        EXPECT_TRUE(
            Testing::SaveScreenshot(widget, QStringLiteral("PellwickAnalysisShotTests"), fileName));
    }

    std::unique_ptr<Analysis::Calculators::DacShotCalculator> calculator;
};

} // namespace AnalysisShotTests
