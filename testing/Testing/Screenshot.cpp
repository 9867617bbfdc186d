#include "Testing/Screenshot.h"

#include "Testing/Helpers.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace Testing {

bool SaveScreenshot(QWidget &widget, const QString &binary, const QString &name)
{
    const QString folder = BuildPath(QStringLiteral("test-output/") + binary);
    QDir().mkpath(folder);
    return widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace Testing
