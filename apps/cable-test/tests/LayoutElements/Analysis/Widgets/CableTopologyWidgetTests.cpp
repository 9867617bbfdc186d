// The cores of an opened test's cable, one row each, following the selected core, and the joints
// saved in a row written back into the stored cable.
#include "AnalysisWidgetTestSupport.h"

#include <LayoutElements/Analysis/Widgets/CableCoreWidget.h>
#include <LayoutElements/Analysis/Widgets/CableTopologyWidget.h>

#include <Testing/LogCapture.h>

#include <QFormLayout>
#include <QLabel>
#include <QSignalSpy>

namespace AnalysisWidgetTests {
namespace {

using LayoutElements::Analysis::Widgets::CableCoreWidget;
using LayoutElements::Analysis::Widgets::CableTopologyWidget;

class CableTopologyWidgetTest : public AnalysisWidgetTest
{
protected:
    std::unique_ptr<CableTopologyWidget> shownTopology()
    {
        auto widget = std::make_unique<CableTopologyWidget>(context, name, nullptr);
        widget->resize(771, 200);
        widget->show();
        return widget;
    }
    // The row labels, top to bottom.
    static QStringList rows(const QWidget &widget)
    {
        const auto *layout = widget.findChild<QFormLayout *>(QStringLiteral("layoutCores"));
        QStringList names;
        for (int row = 0; layout && row < layout->rowCount(); ++row) {
            QLayoutItem *item = layout->itemAt(row, QFormLayout::LabelRole);
            const auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
            names << (label ? label->text() : QStringLiteral("<no label>"));
        }
        return names;
    }
    static CableCoreWidget *coreWidget(const QWidget &widget, const int row)
    {
        const auto *layout = widget.findChild<QFormLayout *>(QStringLiteral("layoutCores"));
        QLayoutItem *item = layout->itemAt(row, QFormLayout::FieldRole);
        return item ? qobject_cast<CableCoreWidget *>(item->widget()) : nullptr;
    }
    void select(const QString &core) { setInstanceValue({"cable_core_name"}, core); }
    CableV1 storedCable() const
    {
        return AnalysisTests::ValueOf<CableV1>(analysis->getTestContent().getCableElement());
    }
};

TEST_F(CableTopologyWidgetTest, OneRowPerCoreOfTheCableOrOnlyTheSelectedOne)
{
    open(QStringLiteral("dac_mode"),
         CableWithCores(1000.0, {Core("L1", {200.0}), Core("L2", {}), Core("L3", {400.0, 700.0})}));
    const auto widget = shownTopology();
    EXPECT_EQ(rows(*widget), (QStringList{"L1", "L2", "L3"}));
    widgetScreenshot(*widget, QStringLiteral("CableTopology"));
    const struct
    {
        const char *selected;
        QStringList rows;
    } selections[] = {
        {"L2", {"L2"}},
        {"L7", {}},
        {"", {"L1", "L2", "L3"}},
        {"L3", {"L3"}},
    };
    for (const auto &selection : selections) {
        SCOPED_TRACE(selection.selected);
        select(QString::fromLatin1(selection.selected));
        EXPECT_TRUE(
            Testing::WaitUntil([&] { return rows(*widget) == selection.rows; }, cWaitMilliseconds))
            << rows(*widget).join(',').toStdString();
    }
}

TEST_F(CableTopologyWidgetTest, SavedJointsWriteTheWholeCableOnceIntoTheFirstCoreOfThatName)
{
    open(QStringLiteral("dac_mode"), CableWithCores(1000.0, {Core("L1", {200.0}), Core("L2", {}),
                                                             Core("L2", {50.0}), Core("L3", {})}));
    const auto widget = shownTopology();
    ASSERT_EQ(rows(*widget), (QStringList{"L1", "L2", "L2", "L3"}));
    QSignalSpy updates(analysis.get(), &Analysis::DacAnalysisContext::cableUpdated);
    const quint64 before = quint64(QDateTime::currentMSecsSinceEpoch());

    // The second "L2" row saves; the stored first "L2" takes its joints.
    Q_EMIT coreWidget(*widget, 2)->cableCoreChanged(Core("L2", {300.0, 600.0}));
    ASSERT_TRUE(updates.wait(cWaitMilliseconds));
    const CableV1 cable = storedCable();
    const auto cores = cable.get(QStringLiteral("Cores")).value<QList<CableCoreV1>>();
    ASSERT_EQ(cores.size(), 4);
    EXPECT_EQ(JointOffsets(cores[0]), QList<double>{200.0});
    EXPECT_EQ(JointOffsets(cores[1]), (QList<double>{300.0, 600.0}));
    EXPECT_EQ(JointOffsets(cores[2]), QList<double>{50.0});
    EXPECT_EQ(JointOffsets(cores[3]), QList<double>{});
    EXPECT_EQ(cable.get(QStringLiteral("Length")).toDouble(), 1000.0);
    EXPECT_EQ(cable.get(QStringLiteral("Name")).toString(), QStringLiteral("feeder 7"));
    EXPECT_GE(analysis->getTestContent().getCableElement()->getQueryInterface()->getTimestamp(),
              before);
    QCoreApplication::processEvents();
    EXPECT_EQ(updates.count(), 1);
    EXPECT_EQ(rows(*widget), (QStringList{"L1", "L2", "L2", "L3"})) << "the rows stay";

    // A core the cable does not have changes nothing.
    Q_EMIT coreWidget(*widget, 0)->cableCoreChanged(Core("L9", {10.0}));
    EXPECT_FALSE(updates.wait(200));
}

TEST_F(CableTopologyWidgetTest, TestWithoutCableHasNoRowsAndSavesNothing)
{
    open(QStringLiteral("dac_mode"), std::nullopt);
    const auto widget = shownTopology();
    EXPECT_TRUE(rows(*widget).isEmpty());
    Testing::LogCapture log;
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::DEBUG);
    widget->onCableCoreChanged(Core("L1", {10.0}));
    Shared::Logging::LogHandler::SetLogLevel(Shared::Logging::LOG);
    EXPECT_TRUE(log.contains(QStringLiteral("CableTopologyWidget::onCableCoreChanged() current "
                                            "test contains no cable, aborting update")));
}

TEST_F(CableTopologyWidgetTest, WithoutAnalysisContextShowsAndWritesNothing)
{
    open(QStringLiteral("dac_mode"), CableWithCores(1000.0, {Core("L1", {200.0})}));
    name = Testing::UniqueName(QStringLiteral("unknown"));
    const auto widget = shownTopology();
    EXPECT_TRUE(rows(*widget).isEmpty());
    QSignalSpy updates(analysis.get(), &Analysis::DacAnalysisContext::cableUpdated);
    widget->onCableCoreChanged(Core("L1", {10.0}));
    select(QStringLiteral("L1"));
    EXPECT_FALSE(updates.wait(200));
    EXPECT_TRUE(rows(*widget).isEmpty());
}

} // namespace
} // namespace AnalysisWidgetTests
