/*
 * Checks how a step context maps a scope and a name to a repository path, and how it reads and
 * writes data there. The tests build contexts through one helper with fixed relative paths and
 * compare the context's answers with the repository itself. The case without a repository runs in
 * a child process: its body is registered under a name, the last test starts it by that name, and
 * the exit code carries the outcome.
 */
#include "AmbriskTestSupport.h"

#include <Ambrisk/StepTypes/utils/StepContext.h>

#include <Utilities/CoreLibrary.h>

#include "Testing/ChildProcess.h"

#include <QProcess>

using Ambrisk::StepTypes::Interfaces::StepContextInterface;
using Ambrisk::StepTypes::utils::StepContext;

namespace {

// The five fixed texts are the paths of the scopes, in the order global, sequence, step type, step
// and local; each is placed below the given base.
std::shared_ptr<StepContext> StepContextTestsMake(const AmbriskTesting::RepositoryPtr &repository,
                                                  const QString &base)
{
    return std::make_shared<StepContext>(
        repository, QStringLiteral("global"), QStringLiteral("sequence.seq1"),
        QStringLiteral("sequence.seq1.types.wait"), QStringLiteral("sequence.seq1.steps.first"),
        QStringLiteral("sequence.seq1.history.7"), base);
}

// Once the framework core is released, the process has no configuration repository.
const Testing::ChildMainRegistration
    stepContextWithoutRepository("StepContextWithoutRepository", [](const QStringList &) {
        // Unloading affects the whole process, so doing this in the test process itself would take
        // the core away from the other tests.
        Utilities::UnloadCoreLibrary();
        const auto context = StepContextTestsMake(nullptr, QStringLiteral("base"));
        QVariant value;
        // The three checks are folded into one exit code: 0 when the path is empty and both write
        // and read report failure, otherwise 1.
        const bool empty = context->getPath(StepContextInterface::GlobalScope, "x").isEmpty() &&
                           !context->setData(StepContextInterface::StepScope, "x", 1) &&
                           !context->getData(StepContextInterface::StepScope, "x", value);
        return empty ? 0 : 1;
    });

} // namespace

class StepContextData : public AmbriskTesting::RepositoryTest
{};

TEST_F(StepContextData, EachScopeWritesAndReadsItsOwnPathBelowTheBase)
{
    const QString base = join({QStringLiteral("tests"), AmbriskTesting::UniqueName("execution")});
    const auto context = StepContextTestsMake(repository(), base);
    const struct
    {
        StepContextInterface::Scope scope;
        QString relative;
        int value;
    } rows[] = {
        {StepContextInterface::GlobalScope, "global.counter", 10},
        {StepContextInterface::SequenceScope, "sequence.seq1.counter", 11},
        {StepContextInterface::StepTypeScope, "sequence.seq1.types.wait.counter", 12},
        {StepContextInterface::StepScope, "sequence.seq1.steps.first.counter", 13},
        {StepContextInterface::LocalScope, "sequence.seq1.history.7.counter", 14},
    };
    // All scopes are written before any is read. As the values differ (10 to 14), two scopes
    // sharing a path would show as an overwritten value.
    for (const auto &row : rows) {
        EXPECT_EQ(context->getPath(row.scope, QStringLiteral("counter")),
                  base + "." + row.relative);
        EXPECT_TRUE(context->setData(row.scope, QStringLiteral("counter"), row.value))
            << row.relative.toStdString();
    }
    for (const auto &row : rows) {
        // Read once directly from the repository and once through the context, so a path that is
        // wrong in the same way for writing and reading is still noticed.
        EXPECT_EQ(valueAt(base + "." + row.relative).toInt(), row.value)
            << row.relative.toStdString();
        QVariant value;
        EXPECT_TRUE(context->getData(row.scope, QStringLiteral("counter"), value))
            << row.relative.toStdString();
        EXPECT_EQ(value.toInt(), row.value) << row.relative.toStdString();
    }
}

TEST_F(StepContextData, MissingDatumIsNotRead)
{
    const auto context = StepContextTestsMake(
        repository(), join({QStringLiteral("tests"), AmbriskTesting::UniqueName("execution")}));
    // Filled beforehand to show that a failed read leaves the caller's variable as it was.
    QVariant value(QStringLiteral("untouched"));
    EXPECT_FALSE(
        context->getData(StepContextInterface::StepScope, QStringLiteral("missing"), value));
    EXPECT_EQ(value.toString(), QStringLiteral("untouched"));
}

TEST_F(StepContextData, RefusedWriteReportsFalse)
{
    const QString base = join({QStringLiteral("tests"), AmbriskTesting::UniqueName("execution")});
    const auto context = StepContextTestsMake(repository(), base);
    const QString path =
        context->getPath(StepContextInterface::GlobalScope, QStringLiteral("fixed"));
    // Created with read access only, which makes the later write fail; the stored 1 must survive
    // it.
    ASSERT_TRUE(createAttribute(path, 1, Bramlet::AppConfig::ReadAccess));

    EXPECT_FALSE(context->setData(StepContextInterface::GlobalScope, QStringLiteral("fixed"), 2));
    EXPECT_EQ(valueAt(path).toInt(), 1);
}

TEST(StepContext, WithoutConfigurationRepositoryPathsAreEmptyAndDataFails)
{
    QProcess child;
    Testing::StartChild(child, "StepContextWithoutRepository", {});
    ASSERT_TRUE(child.waitForFinished(30000));
    // Checked apart from the exit code, so that a crash of the child is told from a failed check
    // inside it.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}
