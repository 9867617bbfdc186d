#pragma once

#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Test/DacResultV1.h>
#include <CommonDRELM/Entries/Test/DacStatisticsContainerV1.h>
#include <CommonDRELM/Entries/Test/DacTestProcedureEntryV1.h>
#include <CommonDRELM/Entries/Test/DacTestSummaryV1.h>
#include <CommonDRELM/Entries/Test/ShotV1.h>

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QList>
#include <QMap>
#include <QObject>
#include <QRecursiveMutex>
#include <QStringList>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
class DataEntryInterface;
} // namespace Bramlet::AppData::Interfaces

namespace Analysis::Calculators {

// Keeps the test summary of one test: every analysed shot is recorded, its procedure step and its
// samples are added to the statistics of every quantity, and the summary is written into one
// element of the test-summary entry. A shot recorded again at its index has everything rebuilt
// from all records. The variants say where the test, its cable and the entry come from.
class DacBaseStatisticsCalculator : public QObject
{
    Q_OBJECT

public:
    struct ShotStatisticsRecord
    {
        QString coreName;
        quint64 timeStamp = 0;
        QMap<QString, double> values;
    };

    // What the first `records` records give: the procedure steps (in the order sortShots
    // leaves them) and the statistics by name.
    struct SummaryLists
    {
        int records = 0;
        QList<CommonDRELM::Entries::Test::DacTestProcedureEntryV1> procedure;
        QMap<QString, CommonDRELM::Entries::Test::DacStatisticsContainerV1> statistics;
    };

    struct TestSummaryState
    {
        std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface> element;
        CommonDRELM::Entries::Test::DacTestSummaryV1 summary;
        QList<std::shared_ptr<ShotStatisticsRecord>> records;
        // Two sets of lists take turns: the summary element shares the one written last, so
        // adding to it would copy every step; the other one, which the element let go when it
        // took the last summary, catches up on the records and is written next.
        SummaryLists lists[2];
        int written = 0;
    };

    DacBaseStatisticsCalculator(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                                QObject *parent);
    ~DacBaseStatisticsCalculator() override;

    // Records the shot with its result (at the index when it names a record, else appended)
    // and writes the summary; the first shot after construction or recalculate() starts a new
    // summary element.
    bool calculateStatistics(const CommonDRELM::Entries::Test::ShotV1 &shot,
                             const CommonDRELM::Entries::Test::DacResultV1Ptr &result,
                             const quint64 &timeStamp, const int *index);
    TestSummaryState createTestSummaryInstance(const quint64 &timeStamp);
    int getNumberOfSamples() const;

    // Forgets the summary state; the next shot starts a new summary element.
    virtual void recalculate();
    virtual void sortShots(QList<CommonDRELM::Entries::Test::DacTestProcedureEntryV1> &procedure);
    // Where the step of a new shot goes in the steps as sortShots orders them: at the end.
    virtual int
    stepPosition(const QList<CommonDRELM::Entries::Test::DacTestProcedureEntryV1> &procedure,
                 const CommonDRELM::Entries::Test::DacTestProcedureEntryV1 &step) const;
    virtual bool needsUpdate() = 0;
    virtual QString getTestUuid() = 0;
    virtual std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
    getTestSummaryEntry() = 0;
    virtual CommonDRELM::Entries::Cable::CableV1 getCable() = 0;

protected:
    // The summary of a new test: its uuid and, when there is a cable, its U0 and topology.
    CommonDRELM::Entries::Test::DacTestSummaryV1 newTestSummary(const QString &testUuid);

    // Guards the summary state against a variant that resets it from another thread.
    mutable QRecursiveMutex m_stateMutex;

private:
    ShotStatisticsRecord collectShotValues(const CommonDRELM::Entries::Test::ShotV1 &shot,
                                           const CommonDRELM::Entries::Test::DacResultV1 &result,
                                           const quint64 &timeStamp) const;
    bool updateTestSummary(const CommonDRELM::Entries::Test::ShotV1 &shot,
                           const CommonDRELM::Entries::Test::DacResultV1 &result,
                           const quint64 &timeStamp, const int *index);
    // The record's procedure step (appended, or at its stepPosition) and samples, into the lists.
    void addRecord(SummaryLists &lists, const ShotStatisticsRecord &record, bool placed) const;
    // The statistics a quantity's sample goes to: none, the cable's, or the cable's and its core's.
    QStringList getStatisticsNames(const CommonDRELM::Entries::Test::ResultValueKey &quantity,
                                   const QString &coreName) const;

    TestSummaryState m_state;
    const Shared::GuiContexts::ReaderInterface::ConstPtr m_reader;
};

} // namespace Analysis::Calculators
