/*
 * Checks how the Yarrowen module turns layout files in configured folders into applications,
 * through its load and unload calls. The test writes JSON files into two temporary folders, names
 * the folders in the settings of one context and then lists, loads, unloads and reloads by
 * identification. The steps build on each other: later checks compare with the count and the
 * pointers that earlier ones obtained.
 */
#include "ToolsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace ToolsTests {
namespace {

const ToolModule &Yarrowen()
{
    return Module(QStringLiteral("Yarrowen"));
}

// A layout file with an application per identification and order.
bool WriteLayout(const QString &path, const QList<QPair<QString, int>> &applications)
{
    QJsonObject file;
    for (const auto &[identification, order] : applications)
        file.insert(identification, QJsonObject{{"order", order}, {"entries", QJsonObject()}});
    // The file is closed when out goes out of scope, so a reader finds the complete data once the
    // function has returned.
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(QJsonDocument(file).toJson()) > 0;
}

TEST(Yarrowen, TurnsEachVisibleLayoutFileApplicationIntoOneApplicationFirstDefinitionWins)
{
    ASSERT_TRUE(Testing::AppConfig());
    ASSERT_TRUE(Yarrowen().isLoaded());
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    const QString x = Testing::UniqueName(QStringLiteral("X"));
    const QString a = Testing::UniqueName(QStringLiteral("A"));
    const QString hidden = Testing::UniqueName(QStringLiteral("H"));
    const QString folder = Testing::UniqueName(QStringLiteral("F"));
    const QString other = Testing::UniqueName(QStringLiteral("O"));
    // The upper-case suffix must be recognized as well. Order 5 for x is the value that has to win
    // over the 9 in the second folder.
    ASSERT_TRUE(WriteLayout(first.filePath("a.LAYOUT"), {{x, 5}, {a, 6}}));
    ASSERT_TRUE(WriteLayout(first.filePath(".hidden.layout"), {{hidden, 1}}));
    // A folder whose name looks like a layout file: neither it nor the file inside may give an
    // application.
    ASSERT_TRUE(QDir(first.path()).mkdir("b.layout"));
    ASSERT_TRUE(WriteLayout(first.filePath("b.layout/inner.layout"), {{folder, 1}}));
    ASSERT_TRUE(WriteLayout(first.filePath("a.json"), {{other, 1}}));
    ASSERT_TRUE(WriteLayout(second.filePath("c.layout"), {{x, 9}}));

    const auto context = NewContext();
    // The first folder twice: its applications still count once.
    ASSERT_TRUE(Testing::CreateAttribute(
        Testing::AppConfig(),
        ContextPath(context, Shared::GuiContexts::Settings, {"layout-directories"}),
        QStringLiteral("%1;%1;;%2").arg(first.path(), second.path())));

    QStringList identifications{QStringLiteral("before")};
    const int count = Yarrowen().loadIdentifier(context, &identifications);
    EXPECT_EQ(identifications.first(), "before");
    // The list had one entry beforehand, so the returned count covers just the appended ones.
    EXPECT_EQ(count, identifications.size() - 1);
    EXPECT_EQ(identifications.count(x), 1);
    EXPECT_EQ(identifications.count(a), 1);
    for (const QString &missing : {hidden, folder, other})
        EXPECT_FALSE(identifications.contains(missing)) << qPrintable(missing);

    // An unchanged configuration: the same count and identifications again.
    QStringList again;
    EXPECT_EQ(Yarrowen().loadIdentifier(context, &again), count);
    // Compared as sets, so the order of the identifications is not part of the check.
    EXPECT_EQ(QSet<QString>(again.cbegin(), again.cend()),
              QSet<QString>(identifications.cbegin() + 1, identifications.cend()));

    // One layout client per context and identification, from the first definition.
    ApplicationPtr application;
    ASSERT_EQ(Yarrowen().loadApplication(context, x, &application), 1);
    ASSERT_TRUE(application);
    EXPECT_EQ(application->getApplicationIdentification(), x);
    EXPECT_EQ(application->getApplicationOrder(), 5);
    ApplicationPtr same;
    ASSERT_EQ(Yarrowen().loadApplication(context, x, &same), 1);
    EXPECT_EQ(same, application);
    ApplicationPtr elsewhere;
    ASSERT_EQ(Yarrowen().loadApplication(NewContext(), x, &elsewhere), 1);
    EXPECT_NE(elsewhere, application);

    EXPECT_EQ(Yarrowen().unloadApplication(context, x), 1);
    // The first call removed the client, so a second one finds nothing to unload.
    EXPECT_EQ(Yarrowen().unloadApplication(context, x), 0);
    ApplicationPtr fresh;
    ASSERT_EQ(Yarrowen().loadApplication(context, x, &fresh), 1);
    EXPECT_NE(fresh, application);

    // An identification without layout application empties the out pointer.
    EXPECT_EQ(Yarrowen().loadApplication(context, QStringLiteral("no such layout"), &fresh), 0);
    // fresh still pointed to the reloaded client before the call, so an empty pointer shows that
    // the failed load cleared it.
    EXPECT_FALSE(fresh);
    EXPECT_EQ(Yarrowen().unloadApplication(context, QStringLiteral("no such layout")), 0);
}

} // namespace
} // namespace ToolsTests
