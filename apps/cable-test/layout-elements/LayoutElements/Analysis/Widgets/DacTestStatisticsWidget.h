#pragma once

#include <Analysis/DacAnalysisContextVisitor.h>

#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>

#include <Shared/Localization/TranslatableWidget.h>

#include <QString>

class QVBoxLayout;

namespace LayoutElements::Analysis::Widgets {

// The "Test Summary" card of an analysed test: minimum, maximum and average of each statistic of
// the test's measure mode, for the selected cable core, refreshed with every new summary.
class DacTestStatisticsWidget : public Shared::Localization::TranslatableWidget,
                                public ::Analysis::DacAnalysisContextVisitor
{
    Q_OBJECT

public:
    DacTestStatisticsWidget(
        const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &reader,
        const QString &analysisName, QWidget *parent = nullptr);
    ~DacTestStatisticsWidget() override;

Q_SIGNALS:
    void triggerGuiRefresh();

public Q_SLOTS:
    void onTestSummaryUpdated(QString summaryUuid);

private:
    void initializeStatistics();
    static CommonDRELM::Entries::Test::DacTestSummaryV1ConstPtr
    SummaryOfElement(const ::Analysis::DacAnalysisContext::ElementPtr &element);

    QVBoxLayout *m_verticalLayoutContent = nullptr;
    QString m_currentCoreName;
    CommonDRELM::Entries::Test::DacTestSummaryV1ConstPtr m_summary;
};

} // namespace LayoutElements::Analysis::Widgets
