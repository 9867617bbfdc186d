/*
 * Renders a widget into a PNG below the build folder; the folder is made before the save, because
 * QPixmap::save makes none and would just return false.
 */
#include "Testing/Screenshot.h"

#include "Testing/Helpers.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace Testing {

QString ScreenshotFile(const QString &binary, const QString &name)
{
    const QString folder = BuildPath(QStringLiteral("test-output/") + binary);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name + QStringLiteral(".png");
}

bool SaveScreenshot(QWidget &widget, const QString &binary, const QString &name)
{
    return widget.grab().save(ScreenshotFile(binary, name));
}

} // namespace Testing
