#pragma once

#include <Ambrisk/ExecutionContexts/Interfaces/ExecutionContextInterface.h>
#include <Ambrisk/MeasurementLogic/MeasurementLogicInterface.h>

#include "Testing/Attributes.h"

#include <QList>
#include <QWidget>

#include <gtest/gtest.h>

namespace FennickTesting {

using Testing::UniqueName;

// The plug-in's library file.
QString FennickFile();

// The measurement logic as a host reaches it, loaded by Quenby with the framework core: its
// context of the given name, kept while the result lives.
Ambrisk::MeasurementLogic::MeasurementLogicInterfacePtr MeasurementLogic(const QString &name);

// Hands Fennick's folder to the measurement logic's step-type scan, once per process; true when
// Fennick's step types are known to the measurement logic.
bool LoadFennick();

// A container with one sequence "main" of the given steps (JSON text of the "steps" object)
// starting at the given step, with further sequences (JSON text of name: sequence).
QString Container(const QString &startingStep, const QString &steps,
                  const QString &variables = QStringLiteral("{}"),
                  const QString &furtherSequences = QString());

// A host that shows progress: the execution's parent widget names, in its property
// "SequenceTableViewInnerPtr", an inner widget that records every setProgressBar call.
class ProgressRecorder : public QWidget
{
    Q_OBJECT

public:
    struct Report
    {
        int percent;
        QString step;
        QString sequence;
    };

    QList<Report> reports() const { return m_reports; }
    QList<int> percents() const;

    Q_INVOKABLE void setProgressBar(int percent, QString step, QString sequence)
    {
        m_reports.append({percent, step, sequence});
    }

private:
    QList<Report> m_reports;
};

class ProgressHost : public QWidget
{
public:
    ProgressHost();

    ProgressRecorder &recorder() { return *m_recorder; }

private:
    ProgressRecorder *m_recorder;
};

// Runs sequences through the measurement logic, with Fennick loaded from its folder, on a
// measurement-logic context of its own; the test's thread starts every execution and turns the
// event loop while it waits (it receives the executions' reports and opens their dialogs).
class FennickRun : public ::testing::Test
{
protected:
    struct Run
    {
        Ambrisk::ExecutionContexts::Interfaces::ExecutionContextInterfacePtr context;
        QString execution;
        QString path;
    };

    void SetUp() override;

    Ambrisk::StepTypes::Interfaces::StepTypeRepositoryInterface::Ptr stepTypes() const
    {
        return m_logic->getStepTypeRepository();
    }

    // Starts the container's sequence "main"; an empty execution when it did not start.
    Run start(const QString &container, QWidget *parentWidget = nullptr) const;
    // True once the sub-execution ("0" the main one) has finished.
    bool finished(const Run &run, const QString &subExecution = QStringLiteral("0"),
                  int timeoutMs = 20000) const;
    // The result of the last step the sub-execution ran.
    QString result(const Run &run, const QString &subExecution = QStringLiteral("0")) const;
    // The value of the execution's data below data.<elements>.
    QVariant data(const Run &run, const QStringList &elements) const;
    // Runs the sequence to its end; its result, or "<not finished>".
    QString runToEnd(const QString &container, QWidget *parentWidget = nullptr) const;

    QVariant valueAt(const QString &path) const;
    // Writes the value and waits until it is stored.
    bool write(const QString &path, const QVariant &value) const;
    QString join(const QStringList &elements) const;

private:
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    Ambrisk::MeasurementLogic::MeasurementLogicInterfacePtr m_logic;
};

// Collects the failed checks of a child process; its exit code says whether all held.
class ChildChecks
{
public:
    void expect(bool condition, const QString &what);
    int exitCode() const { return m_failed ? 1 : 0; }

private:
    bool m_failed = false;
};

// Runs the named child of this executable and expects it to pass every check.
void ExpectChildPasses(const QString &child);

} // namespace FennickTesting
