/*
 * Checks how a context container turns a context, a relative path and further names into paths,
 * and how it cuts an absolute path back to a relative one. The fixture makes a container for a
 * fixed context, and sub-containers made from it add to the relative path step by step. The tests
 * only compute paths and create no attributes. The last one runs without a repository and so needs
 * no fixture.
 */
#include "AmbriskTestSupport.h"

#include "Testing/LogCapture.h"

using Ambrisk::MeasurementLogicContext;
using Ambrisk::utils::MeasurementLogicContextContainer;

class MeasurementLogicContextContainerPaths : public AmbriskTesting::RepositoryTest
{
protected:
    MeasurementLogicContextContainer mainContainer() const
    {
        // The name is fixed, not unique, because the expected paths below are written out in full.
        const MeasurementLogicContext context(
            repository(), join({QStringLiteral("measurement_logic"), QStringLiteral("contexts")}),
            QStringLiteral("main"));
        // With an empty relative path the container stands at the context's own node.
        return MeasurementLogicContextContainer(context, QString());
    }
};

TEST_F(MeasurementLogicContextContainerPaths, PathsFollowTheContextAndTheRelativePath)
{
    const auto root = mainContainer();
    // Two levels show that relative paths add up: the second container stands at
    // "execution_contexts.contexts", so "abc" becomes "execution_contexts.contexts.abc".
    const auto repositories = root.createSubContainer(QStringLiteral("execution_contexts"));
    const auto contexts = repositories.createSubContainer(QStringLiteral("contexts"));

    const struct
    {
        const char *operation;
        QString actual;
        QString expected;
    } rows[] = {
        {"context path without relative path", root.getContextPath(),
         "measurement_logic.contexts.main"},
        {"context path of a sub-container", repositories.getContextPath(),
         "measurement_logic.contexts.main.execution_contexts"},
        {"relative path of a sub-container's name", contexts.getRelativePath(QStringLiteral("abc")),
         "execution_contexts.contexts.abc"},
        {"relative path of elements",
         root.getRelativePath({QStringLiteral("a"), QStringLiteral("b")}), "a.b"},
        {"absolute path of a name", contexts.getAbsolutePath(QStringLiteral("abc")),
         "measurement_logic.contexts.main.execution_contexts.contexts.abc"},
        {"absolute path of elements",
         repositories.getAbsolutePath({QStringLiteral("x"), QStringLiteral("y")}),
         "measurement_logic.contexts.main.execution_contexts.x.y"},
        {"path in context ignores the relative path",
         contexts.getPathInContext(QStringLiteral("sequence_containers")),
         "measurement_logic.contexts.main.sequence_containers"},
        {"path in context of elements",
         contexts.getPathInContext({QStringLiteral("step_types"), QStringLiteral("names")}),
         "measurement_logic.contexts.main.step_types.names"},
    };
    // The rows share one assertion, so the operation text is what tells a failing row from the
    // others.
    for (const auto &row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.operation;
    // Copies share the repository.
    EXPECT_EQ(contexts.getRepository(), repository());
}

TEST_F(MeasurementLogicContextContainerPaths, RelativePathInContextOnlyBelowOwnPath)
{
    const auto repositories =
        mainContainer().createSubContainer(QStringLiteral("execution_contexts"));
    // The container's own path and a foreign path both give an empty result, so only the warning
    // tells them apart. A parent of the own path is foreign too, and so is "Main" for "main",
    // since case counts.
    const struct
    {
        QString path;
        QString expected;
        bool warned;
    } rows[] = {
        {"measurement_logic.contexts.main.execution_contexts", "", false},
        {"measurement_logic.contexts.main.execution_contexts.contexts.abc", "contexts.abc", false},
        {"measurement_logic.contexts.main", "", true},
        {"measurement_logic.contexts.Main.execution_contexts.abc", "", true},
        {"measurement_logic.contexts.other.execution_contexts.abc", "", true},
    };
    for (const auto &row : rows) {
        // Each row gets a capture of its own, so that a warning from an earlier row does not count
        // for it.
        Testing::LogCapture capture;
        EXPECT_EQ(repositories.getRelativePathInContext(row.path), row.expected)
            << row.path.toStdString();
        // Comparing with the flag also checks that paths below the container's own give no
        // warning.
        EXPECT_EQ(capture.contains(QStringLiteral("path=") + row.path +
                                   " is not a subpath of path="
                                   "measurement_logic.contexts.main.execution_contexts"),
                  row.warned)
            << row.path.toStdString();
    }
}

TEST(MeasurementLogicContextContainer, WithoutRepositoryEveryPathIsEmpty)
{
    // Base, name and relative path are all filled, so the empty results below come from the null
    // repository alone.
    const MeasurementLogicContextContainer container(
        MeasurementLogicContext(nullptr, QStringLiteral("base"), QStringLiteral("name")),
        QStringLiteral("relative"));
    EXPECT_TRUE(container.getContextPath().isEmpty());
    EXPECT_TRUE(container.getAbsolutePath(QStringLiteral("a")).isEmpty());
    EXPECT_TRUE(container.getPathInContext(QStringLiteral("a")).isEmpty());
    EXPECT_TRUE(container.getRelativePathInContext(QStringLiteral("base.name")).isEmpty());
    EXPECT_TRUE(
        container.createSubContainer(QStringLiteral("a")).getRelativePath(QStringList()).isEmpty());
}
