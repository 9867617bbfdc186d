// Every resource path that the main program's sources name (C++, forms and style sheets of the
// program and of Quenby, which it links) must resolve to a resource: an image that loads and
// shows something, or a non-empty file. The paths are read from the sources at test time, so
// a new path needs no table entry.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// Path -> "file:line" of its first mention.
using ResourcePathTestsMentions = QMap<QString, QString>;

ResourcePathTestsMentions ResourcePathTestsScan()
{
    // ":/a/b.png", "://a.vft" or ":a/b.png", quoted in C++, between tags in forms or in url()
    // in style sheets; a path that starts with a placeholder ("<name>") is a comment's example.
    static const QRegularExpression pathExpression(QStringLiteral(
        R"re(["'>(](:/{0,2}[A-Za-z_][^"'<>()\s]*\.(?:png|ico|svg|jpg|gif|vft|qss|json|txt))["'<)])re"));
    const QStringList roots = {QStringLiteral("app"), QStringLiteral("framework/shared"),
                               QStringLiteral("framework/common")};
    const QStringList filters = {QStringLiteral("*.cpp"), QStringLiteral("*.h"),
                                 QStringLiteral("*.ui"), QStringLiteral("*.qss")};
    const QDir source(QStringLiteral(OSTREL_SOURCE_DIR));
    ResourcePathTestsMentions mentions;
    for (const QString &root : roots) {
        QDirIterator files(source.filePath(root), filters, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString relative = source.relativeFilePath(file);
            // Tests name resources of their own fixtures.
            if (relative.contains(QLatin1String("/tests/")))
                continue;
            QFile text(file);
            if (!text.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            int line = 0;
            QTextStream stream(&text);
            while (!stream.atEnd()) {
                const QString content = stream.readLine();
                ++line;
                auto matches = pathExpression.globalMatch(content);
                while (matches.hasNext()) {
                    const QString path = matches.next().captured(1);
                    if (!mentions.contains(path))
                        mentions.insert(path, QStringLiteral("%1:%2").arg(relative).arg(line));
                }
            }
        }
    }
    return mentions;
}

bool ResourcePathTestsIsImage(const QString &path)
{
    static const QRegularExpression imageExpression(QStringLiteral(R"(\.(png|ico|svg|jpg|gif)$)"));
    return imageExpression.match(path).hasMatch();
}

// Empty when the image is real and visible, else what is wrong with it.
QString ResourcePathTestsImageFault(const QString &path)
{
    const QImage image(path);
    if (image.isNull())
        return QStringLiteral("does not load as an image");
    if (image.width() < 8 || image.height() < 8)
        return QStringLiteral("is smaller than 8 x 8 pixels");
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(argb.pixel(x, y)) > 0)
                return QString();
        }
    }
    return QStringLiteral("is fully transparent");
}

// A path with a placeholder ("flag_%1.png") must match at least one resource in its folder.
QString ResourcePathTestsPatternFault(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QStringLiteral(":/") : path.left(slash + 1);
    QStringList literals = path.mid(slash + 1).split(QRegularExpression(QStringLiteral(R"(%\d)")));
    for (QString &literal : literals)
        literal = QRegularExpression::escape(literal);
    const QRegularExpression expression(QLatin1Char('^') + literals.join(QLatin1String(".+")) +
                                        QLatin1Char('$'));
    const QStringList entries = QDir(folder).entryList(QDir::Files);
    for (const QString &entry : entries) {
        if (!expression.match(entry).hasMatch())
            continue;
        const QString file = folder + entry;
        return ResourcePathTestsIsImage(file) ? ResourcePathTestsImageFault(file) : QString();
    }
    return QStringLiteral("matches no resource");
}

QString ResourcePathTestsFault(const QString &path)
{
    if (path.contains(QLatin1Char('%')))
        return ResourcePathTestsPatternFault(path);
    if (ResourcePathTestsIsImage(path))
        return ResourcePathTestsImageFault(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("does not exist");
    return file.size() > 0 ? QString() : QStringLiteral("is empty");
}

} // namespace

TEST(ResourcePaths, EveryPathTheSourcesNameIsARealResource)
{
    const ResourcePathTestsMentions mentions = ResourcePathTestsScan();
    // The scan itself works: it finds paths of each spelling and kind.
    for (const char *known :
         {"://FrameworkGui.vft", ":/FrameworkGui.vft", ":FrameworkGui/Icons/arrow_in.png",
          ":/FrameworkGui/Icons/icon.ico", ":/FrameworkGui/CountryFlags/flag_%1.png",
          ":/FrameworkGui/Icons/check_box_marked.png", ":/FrameworkGui/Icons/expand_normal.png"})
        EXPECT_TRUE(mentions.contains(QLatin1String(known))) << known << " not found by the scan";

    for (auto mention = mentions.cbegin(); mention != mentions.cend(); ++mention) {
        const QString fault = ResourcePathTestsFault(mention.key());
        EXPECT_TRUE(fault.isEmpty())
            << mention.key().toStdString() << " (named in " << mention.value().toStdString() << ") "
            << fault.toStdString();
    }
}

TEST(ResourcePaths, EveryImageOfTheProgramIsVisible)
{
    // Also those no source names yet, such as the splash image that the start-up loads.
    int images = 0;
    for (const QString &folder : {QStringLiteral(":/FrameworkGui/Icons"),
                                  QStringLiteral(":/FrameworkGui/CountryFlags")}) {
        QDirIterator files(folder, QDir::Files);
        while (files.hasNext()) {
            const QString path = files.next();
            ++images;
            const QString fault = ResourcePathTestsImageFault(path);
            EXPECT_TRUE(fault.isEmpty()) << path.toStdString() << " " << fault.toStdString();
        }
    }
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/FrameworkGui/Icons/splash.png")));
    EXPECT_GE(images, 80);
}
