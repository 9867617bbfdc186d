/*
 * Shows the summary statistics of one analysis in a card whose rows work out their text when
 * asked. The constructor fixes the set of rows from the measure mode, picks up a summary that is
 * already there and builds the card. Afterwards two things can change, the summary and the
 * selected core name. Each has its own notification, which stores the new value first and then
 * emits triggerGuiRefresh, the signal that drives the card's refresh.
 */
#include "DacTestStatisticsWidget.h"

#include <LayoutElements/Analysis/AnalysisLayoutConstants.h>

#include <CommonDRELM/ParsedElementValue.h>
#include <CommonDRELM/Widgets/EntryDisplayWidgets/BasicDataEntryDisplayWidget.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryQueryInterface.h>

#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>

namespace LayoutElements::Analysis::Widgets {

namespace {

const char StatisticsWidgetContext[] = "Analysis::Widgets::DacTestStatisticsWidget";
const char StatisticsSummaryMonitor[] = "test_summary";

} // namespace

DacTestStatisticsWidget::DacTestStatisticsWidget(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &reader,
    const QString &analysisName, QWidget *parent)
    : Shared::Localization::TranslatableWidget(
          parent,
          [this] { setWindowTitle(QCoreApplication::translate(StatisticsWidgetContext, "Form")); })
    , ::Analysis::DacAnalysisContextVisitor(reader, analysisName)
    , m_currentCoreName(getCurrentCableCoreName())
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Analysis__Widgets__DacTestStatisticsWidget"));
    resize(400, 229);
    m_verticalLayoutContent = new QVBoxLayout(this);
    m_verticalLayoutContent->setObjectName(QStringLiteral("verticalLayoutContent"));
    m_verticalLayoutContent->setContentsMargins(0, 0, 0, 0);
    setWindowTitle(QCoreApplication::translate(StatisticsWidgetContext, "Form"));
    // Runs last because it adds the card to the layout created above.
    initializeStatistics();
}

DacTestStatisticsWidget::~DacTestStatisticsWidget() = default;

CommonDRELM::Entries::Test::DacTestSummaryV1ConstPtr
DacTestStatisticsWidget::SummaryOfElement(const ::Analysis::DacAnalysisContext::ElementPtr &element)
{
    return CommonDRELM::ParsedElementValue<CommonDRELM::Entries::Test::DacTestSummaryV1>(element);
}

void DacTestStatisticsWidget::initializeStatistics()
{
    connect(getNotifier(), &::Analysis::DacAnalysisContextNotifier::currentCableCoreNameChanged,
            this, [this](const QString &coreName) {
                // A repeated notice of the same core changes no value, so it causes no refresh.
                if (coreName == m_currentCoreName)
                    return;
                m_currentCoreName = coreName;
                Q_EMIT triggerGuiRefresh();
            });

    // Without an analysis context the card has no rows and no summary.
    const auto analysis = getAnalysisContext();
    QVector<CommonDRELM::Entries::Test::ResultValueKey> quantities;
    if (analysis) {
        connect(analysis.get(), &::Analysis::DacAnalysisContext::testSummaryUpdated, this,
                &DacTestStatisticsWidget::onTestSummaryUpdated);
        quantities = LayoutElements::Analysis::StatisticsQuantitiesByMeasureMode().value(
            int(analysis->getTestInformation().getMeasureMode()));
    }

    // The row functions go into the card, and the guarded pointer lets them answer "n/a" instead
    // of reading from a widget that is gone. They look up m_summary and m_currentCoreName through
    // it on each call, so a new summary or core needs no new rows.
    const QPointer<DacTestStatisticsWidget> self(this);
    QVector<CommonDRELM::Widgets::EntryDisplayWidgets::BasicDataEntryDisplayWidget::Row> rows;
    for (const auto &quantity : qAsConst(quantities)) {
        // The quantity is captured by value, since both the loop variable and the list end with
        // this method.
        rows.append({[quantity] { return quantity.caption(); },
                     [self, quantity] {
                         if (!self || !self->m_summary)
                             return QCoreApplication::translate(StatisticsWidgetContext, "n/a");
                         return self->m_summary->statisticText(self->getContext(), quantity,
                                                               self->m_currentCoreName);
                     }});
    }

    if (analysis) {
        if (const auto entry =
                analysis->getMonitoredEntry(QLatin1String(StatisticsSummaryMonitor))) {
            // A summary that exists already is taken over before the card is built; otherwise the
            // rows give "n/a" until testSummaryUpdated brings one. Of several active elements the
            // last one counts.
            const auto elements = entry->getQueryInterface()->getDataElements(
                Bramlet::AppData::ActiveElements,
                Bramlet::AppData::Interfaces::DataEntryQueryInterface::PassThroughFilter());
            if (!elements.isEmpty())
                m_summary = SummaryOfElement(elements.last());
        }
    }

    auto *card = new CommonDRELM::Widgets::EntryDisplayWidgets::BasicDataEntryDisplayWidget(
        [] { return QCoreApplication::translate("QObject", "Test Summary"); }, {},
        [] { return QIcon(QStringLiteral(":/Pellwick/Resources/statistics.png")); }, rows, this,
        true);
    m_verticalLayoutContent->addWidget(card);
    // The core name handler and onTestSummaryUpdated reach the card only through this signal, so
    // they need no pointer to it.
    connect(this, &DacTestStatisticsWidget::triggerGuiRefresh, card,
            &CommonDRELM::Widgets::EntryDisplayWidgets::BasicDataEntryDisplayWidget::refresh);
}

void DacTestStatisticsWidget::onTestSummaryUpdated(QString summaryUuid)
{
    const auto analysis = getAnalysisContext();
    // The uuid selects the element within the monitored summary entry. Without an analysis context
    // the previous summary is dropped too, so the rows fall back to "n/a" instead of keeping old
    // figures.
    m_summary = analysis ? SummaryOfElement(analysis->getMonitoredElement(
                               QLatin1String(StatisticsSummaryMonitor), summaryUuid))
                         : nullptr;
    Q_EMIT triggerGuiRefresh();
}

} // namespace LayoutElements::Analysis::Widgets
