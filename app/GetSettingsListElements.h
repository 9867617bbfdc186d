#pragma once

#include <QString>
#include <QStringList>

namespace Utilities {
class GuiContextVisitor;
}

// The elements of the settings list "<settings context>.<name>" ("gui.settings.<name>" for the
// main program); empty when the list cannot be read.
QStringList GetSettingsListElements(Utilities::GuiContextVisitor &visitor, const QString &name);
