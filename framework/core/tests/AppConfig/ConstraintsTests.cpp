/*
 * Checks how the sections of an INI file become named validations, and how such a validation then
 * limits writes to an attribute. The tests enter in two ways: through the loader, which gets a
 * file, a backend name and the internal settings node, and through createBackend with the type
 * "constraints". Registered names sit in a repository reached through getInstance(), so sections
 * whose registration is checked take their names from UniqueName. A registered validation changes
 * no write until addValidation ties it to an attribute path.
 */
#include "AppConfigTestSupport.h"

#include <Bramlet/AppConfig/Backends/AutomaticConstraintsBackendLoader.h>
#include <Bramlet/AppConfig/Validation/AttributeValidationRepository.h>

#include "Testing/LogCapture.h"

using Bramlet::Notification::PostCreate;
using Bramlet::Notification::PostUpdate;

class ConstraintsLoading : public AppConfigTests::BackendFixture
{
protected:
    void TearDown() override
    {
        // The internal settings outlive the repository: take the test's backend out again.
        if (m_loaded)
            m_loaded->setDeleteFlag();
        BackendFixture::TearDown();
    }

    // The internal settings node, linked into the tree as the framework core does at start-up.
    static Shared::Hierarchy::HierarchyNode::Ptr internalNode()
    {
        // The root node is held weakly by the settings, so it is locked here and handed on as a
        // shared pointer that keeps it alive for the test.
        const auto node = provider()->getInternalSettings()->getRootNode().lock();
        provider()->addNodeLink(QStringLiteral("internal"), node, true);
        return node;
    }
    static QStringList validationNames()
    {
        return Bramlet::AppConfig::Validation::AttributeValidationRepository::getInstance()
            ->getValidationNames();
    }

    // Set by the test that expects a loaded backend. It stays null in the others, and TearDown
    // then has nothing to flag.
    Shared::Hierarchy::HierarchyNode::Ptr m_loaded;
};

TEST_F(ConstraintsLoading, FileBesideTheCoreDefinesLimitsThatClipWritesOnceAttached)
{
    const QString speed = AppConfigTests::UniqueName(QStringLiteral("pump_speed"));
    const QString stepped = AppConfigTests::UniqueName(QStringLiteral("stepped"));
    const QString lower = AppConfigTests::UniqueName(QStringLiteral("lower"));
    const QString file = filePath(QStringLiteral("constraints.ini"));
    // Three sections with three outcomes: the first is registered, the second is turned down
    // because of its Step key, and the third registers nothing because its key is written "type"
    // and not "Type".
    writeFile(file, QStringLiteral("[%1]\nType=limits_int\nMinimum=0\nMaximum=100\nClipping=true\n"
                                   "[%2]\nType=limits_int\nStep=5\n[%3]\ntype=limits_int\n")
                        .arg(speed, stepped, lower)
                        .toUtf8());
    const QString name = AppConfigTests::UniqueName(QStringLiteral("constraints"));
    const auto internal = internalNode();
    // The loader is a temporary that is gone at the end of this statement, so what it starts must
    // not depend on its lifetime. The next line waits for the backend instead of expecting it at
    // once.
    Bramlet::AppConfig::Backends::AutomaticConstraintsBackendLoader(file, name, internal);
    ASSERT_TRUE(Testing::WaitUntil([&] { return backends()->hasBackend(name); }));
    m_loaded = internal->findChildByRelativePath(name);
    ASSERT_TRUE(m_loaded);
    EXPECT_EQ(backends()->getBackendDescription(name),
              QStringLiteral("Automatically registered constraints from: '%1'").arg(file));

    QStringList limits;
    for (const auto &child : m_loaded->findChildByRelativePath(speed)->getChildren(false))
        limits << child->getId();
    // Sorted so that the comparison does not depend on the order in which the node lists its
    // children.
    limits.sort();
    EXPECT_EQ(limits, (QStringList{"Clipping", "Maximum", "Minimum", "Type"}));
    EXPECT_EQ(m_loaded->getNumberOfChildren(), 1u);
    EXPECT_TRUE(validationNames().contains(speed));
    EXPECT_FALSE(validationNames().contains(stepped));
    EXPECT_FALSE(validationNames().contains(lower));

    Testing::LogCapture capture;
    ASSERT_TRUE(manipulation()->createAttribute(QStringLiteral("pump.speed"), 10, PostCreate, 3));
    // The validation is registered but not yet attached, so 150 is stored although Maximum is 100.
    ASSERT_EQ(manipulation()->writeAttributeValue(QStringLiteral("pump.speed"), 150, PostUpdate),
              Bramlet::Notification::UpdateSucceeded);
    EXPECT_EQ(valueAt(QStringLiteral("pump.speed")), QVariant(150));
    ASSERT_EQ(provider()->getAttributeValidationInterface()->addValidation(
                  QStringLiteral("pump.speed"), speed),
              1u);
    const struct
    {
        QVariant written;
        QVariant stored;
    } writes[] = {{150, 100}, {-5, 0}, {QStringLiteral("42"), 42}};
    for (const auto &write : writes) {
        EXPECT_EQ(manipulation()->writeAttributeValue(QStringLiteral("pump.speed"), write.written,
                                                      PostUpdate),
                  Bramlet::Notification::UpdateSucceeded);
        const QVariant stored = valueAt(QStringLiteral("pump.speed"));
        // The type is compared as well, since QVariant treats equal numbers of different types as
        // equal. The text "42" has to be stored as the int 42.
        EXPECT_EQ(stored.userType(), QMetaType::Int);
        EXPECT_EQ(stored, write.stored);
    }
}

TEST_F(ConstraintsLoading, NoFileNoBackendAndNoMessage)
{
    Testing::LogCapture capture;
    // No test code writes constraints.ini here, so the loader meets a path without a file.
    Bramlet::AppConfig::Backends::AutomaticConstraintsBackendLoader(
        filePath(QStringLiteral("constraints.ini")), QStringLiteral("constraints"), internalNode());
    EXPECT_TRUE(backends()->getBackendNames().isEmpty());
    EXPECT_TRUE(capture.messages().isEmpty());
}

TEST_F(ConstraintsLoading, ABackendStaysOnlyWhenASectionWasTaken)
{
    const QString taken = AppConfigTests::UniqueName(QStringLiteral("taken"));
    const QString inner = AppConfigTests::UniqueName(QStringLiteral("inner"));
    // The rows build on each other: the last one repeats the section of the row before it and is
    // refused for that reason. A dotted section such as [outer.x] registers its last part, x.
    const struct
    {
        QString content;
        bool kept;
        QString registered;
    } rows[] = {
        {QString(), false, QString()},
        {QStringLiteral("[a]\ntype=limits_int\n"), true, QString()},
        {QStringLiteral("[a]\nType=limits_int\nStep=5\n"), false, QString()},
        {QStringLiteral("[a]\nType=unknown_type\n"), false, QString()},
        {QStringLiteral("[outer.%1]\nType=limits\n").arg(inner), true, inner},
        {QStringLiteral("[%1]\nType=limits_short\nMaximum=7\n").arg(taken), true, taken},
        // A name already registered by another file.
        {QStringLiteral("[%1]\nType=limits_short\n").arg(taken), false, QString()},
    };
    const QString file = filePath(QStringLiteral("constraints.ini"));
    int index = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.content.toStdString());
        writeFile(file, row.content.toUtf8());
        // The repository is not restarted between rows, so each backend gets its own name,
        // constraints0 to constraints6, while the file is overwritten.
        const QString name = QStringLiteral("constraints%1").arg(index++);
        EXPECT_EQ(createBackend(QStringLiteral("constraints"), name, file), row.kept);
        EXPECT_EQ(backends()->hasBackend(name), row.kept);
        // An empty name means that nothing is checked, not that nothing is registered: in the last
        // row the name is still there from the row before.
        if (!row.registered.isEmpty()) {
            EXPECT_TRUE(validationNames().contains(row.registered));
            EXPECT_FALSE(backends()->saveBackend(name));
        }
    }
}
