#pragma once

#include <QString>

class QWidget;

namespace Testing {

// The file test-output/<binary>/<name>.png below the build folder, for a picture a person can
// look at after a case; its folder is made.
QString ScreenshotFile(const QString &binary, const QString &name);

// Saves the widget's picture as ScreenshotFile(binary, name); false when it could not be written.
bool SaveScreenshot(QWidget &widget, const QString &binary, const QString &name);

} // namespace Testing
