#pragma once

#include <QString>

class QWidget;

namespace Testing {

// Saves the widget's picture as test-output/<binary>/<name>.png below the build folder, so that
// a person can look at what a case showed; false when it could not be written.
bool SaveScreenshot(QWidget &widget, const QString &binary, const QString &name);

} // namespace Testing
