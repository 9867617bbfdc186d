// Renders the program's hand-drawn SVG images to the PNG and ICO files that its resources carry.
// Each argument is "source.svg,target,width,height" with optional "from,to" colour pairs that
// are replaced in the SVG text first (the hover variants of an icon differ only in colour).

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

bool IconRendererRender(const QString &argument, QTextStream &errors)
{
    const QStringList fields = argument.split(QLatin1Char(','));
    if (fields.size() < 4 || fields.size() % 2 != 0) {
        errors << "IconRenderer: malformed argument " << argument << '\n';
        return false;
    }
    QFile source(fields.at(0));
    if (!source.open(QIODevice::ReadOnly)) {
        errors << "IconRenderer: cannot read " << fields.at(0) << '\n';
        return false;
    }
    QByteArray svg = source.readAll();
    for (int i = 4; i + 1 < fields.size(); i += 2)
        svg.replace(fields.at(i).toLatin1(), fields.at(i + 1).toLatin1());

    QSvgRenderer renderer(svg);
    const int width = fields.at(2).toInt();
    const int height = fields.at(3).toInt();
    if (!renderer.isValid() || width <= 0 || height <= 0) {
        errors << "IconRenderer: cannot render " << fields.at(0) << '\n';
        return false;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();

    const QString &target = fields.at(1);
    const QByteArray format = target.endsWith(QLatin1String(".ico")) ? "ICO" : "PNG";
    if (!image.convertToFormat(QImage::Format_ARGB32).save(target, format.constData())) {
        errors << "IconRenderer: cannot write " << target << '\n';
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // No display is needed: the images are painted in memory.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream errors(stderr);
    const QStringList arguments = application.arguments().mid(1);
    for (const QString &argument : arguments) {
        if (!IconRendererRender(argument, errors))
            return 1;
    }
    return 0;
}
