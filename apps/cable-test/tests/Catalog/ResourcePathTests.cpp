// Every resource file that the shipped code, forms, style sheets, layouts, templates and diagram
// specifications name exists in the shipped resources: the .qrc files of the source tree and the
// ones the build generates, test resources left out.
#include <CommonDRELM/Entries/Test/TestV1.h>

#include <Testing/Helpers.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace PellwickTests {
namespace {

// Named in code but not shipped, on purpose: the test sets' inductance table is the maker's data;
// without it the inductances that the test sets report are used.
const QSet<QString> cUnshippedResources{
    QStringLiteral(":/DeviceUpdates/Files/DacDeviceCalibrations.csv"),
};

bool ResourceWalkSkips(const QString &relativePath)
{
    const QStringList parts = relativePath.split(QLatin1Char('/'));
    return parts.contains(QStringLiteral("tests")) || parts.contains(QStringLiteral("fuzz")) ||
           parts.contains(QStringLiteral(".git")) ||
           parts.first().startsWith(QLatin1String("build"));
}

QString ResourceWalkNormal(QString path)
{
    path.replace(QRegularExpression(QStringLiteral("/{2,}")), QStringLiteral("/"));
    return path;
}

// The files below root with one of the suffixes, as paths relative to root.
QStringList ResourceWalkFiles(const QString &root, const QStringList &nameFilters)
{
    QStringList files;
    const QDir base(root);
    QDirIterator it(root, nameFilters, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = base.relativeFilePath(it.next());
        if (!ResourceWalkSkips(relative))
            files << relative;
    }
    return files;
}

// ":<prefix>/<alias or file>" of every file of the resource collection.
void ResourceWalkCollect(const QString &qrcFile, QSet<QString> &resources)
{
    QFile file(qrcFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qrcFile.toStdString();
    QXmlStreamReader xml(&file);
    QString prefix;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("qresource")) {
            prefix = xml.attributes().value(QStringLiteral("prefix")).toString();
        } else if (xml.name() == QLatin1String("file")) {
            const QString alias = xml.attributes().value(QStringLiteral("alias")).toString();
            const QString name = xml.readElementText().trimmed();
            resources.insert(ResourceWalkNormal(
                QStringLiteral(":/%1/%2").arg(prefix, alias.isEmpty() ? name : alias)));
        }
    }
    EXPECT_FALSE(xml.hasError()) << qrcFile.toStdString();
}

TEST(ShippedResources, EveryResourceFileNamedIsShipped)
{
    const QString sources = QStringLiteral(PELLWICK_TEST_SOURCE_DIR);
    QSet<QString> resources;
    for (const QString &root : {sources, Testing::BuildPath(QString())})
        for (const QString &qrc : ResourceWalkFiles(root, {QStringLiteral("*.qrc")}))
            ResourceWalkCollect(QDir(root).filePath(qrc), resources);
    ASSERT_TRUE(resources.contains(QStringLiteral(":/Pellwick/Resources/setup.png")));

    // A resource path ends at the first character that no shipped name has; a name without a
    // suffix is a folder (search paths, names completed at run time) and is not looked at.
    const QRegularExpression named(QStringLiteral("(?<![A-Za-z0-9_]):/[A-Za-z0-9_./-]+"));
    const QStringList files =
        ResourceWalkFiles(sources, {"*.cpp", "*.h", "*.ui", "*.qss", "*.layout", "*.json",
                                    "*.template", "*.diagram", "*.sequence-file", "*.ncr"});
    ASSERT_FALSE(files.isEmpty());
    QMap<QString, QStringList> missing;
    int checked = 0;
    for (const QString &relative : files) {
        QFile file(QDir(sources).filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        auto match = named.globalMatch(text);
        while (match.hasNext()) {
            QString path = ResourceWalkNormal(match.next().captured());
            while (path.endsWith(QLatin1Char('.')))
                path.chop(1);
            if (!QFileInfo(path).fileName().contains(QLatin1Char('.')))
                continue;
            ++checked;
            if (!resources.contains(path) && !cUnshippedResources.contains(path))
                missing[path] << relative;
            // The images of the libraries this test links are registered: each one is drawn.
            const bool image =
                path.endsWith(QLatin1String(".png")) || path.endsWith(QLatin1String(".ico"));
            if (image && QFile::exists(path) && QImage(path).isNull())
                ADD_FAILURE() << path.toStdString() << " is no image";
        }
    }
    EXPECT_GT(checked, 100);
    for (auto it = missing.cbegin(); it != missing.cend(); ++it)
        ADD_FAILURE() << it.key().toStdString() << " is named in "
                      << it.value().join(QStringLiteral(", ")).toStdString()
                      << " and shipped in no resource file";
}

// The test entry takes the icons of its used devices and measure mode from this module.
TEST(ShippedResources, TestEntryIconsDrawWhereTheModuleIsLoaded)
{
    const CommonDRELM::Entries::Test::TestV1 test;
    for (const char *name : {"UsedDevices", "MeasureMode"})
        EXPECT_FALSE(test.getProperty(QLatin1String(name)).getIcon().pixmap(16).isNull()) << name;
}

} // namespace
} // namespace PellwickTests
