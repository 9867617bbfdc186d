#pragma once

#include <QStringList>

// The directories searched by default: relative names, taken against the program's own folder
// once ResolveDefaultDirectories has run, and (":/...") folders of the compiled-in resources.
// The start-up appends the existing directories given on the command line to each list.
extern QStringList DefaultConfigDirectories;
extern QStringList DefaultLayoutDirectories;
extern QStringList DefaultTranslationDirectories;
extern QStringList DefaultUnitConversionDirectories;
extern QStringList DefaultDiagramSpecificationDirectories;
extern QStringList DefaultResourceFilesDirectories;

// Makes every relative entry of the six lists absolute against the program's folder, so that
// the working directory never decides what is loaded. Needs the application object.
void ResolveDefaultDirectories();
// The entries, relative ones made absolute against the folder; resource folders stay.
QStringList ResolveDirectoriesAgainst(const QStringList &directories, const QString &folder);
