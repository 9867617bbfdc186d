#pragma once

#include <QStringList>

// The directories searched by default: relative names, taken against the working directory (the
// library list's against the program's folder once ResolveDefaultConfigDirectories has run), and
// (":/...") folders of the compiled-in resources. The start-up appends the existing directories
// given on the command line to each list.
extern QStringList DefaultConfigDirectories;
extern QStringList DefaultLayoutDirectories;
extern QStringList DefaultTranslationDirectories;
extern QStringList DefaultUnitConversionDirectories;
extern QStringList DefaultDiagramSpecificationDirectories;
extern QStringList DefaultResourceFilesDirectories;

// Makes every relative entry of the library list absolute against the program's folder, so that
// the working directory never decides which libraries are loaded. Needs the application object.
void ResolveDefaultConfigDirectories();
// The entries, relative ones made absolute against the folder; resource folders stay.
QStringList ResolveDirectoriesAgainst(const QStringList &directories, const QString &folder);
