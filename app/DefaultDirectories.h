#pragma once

#include <QStringList>

// The directories searched by default, relative to the working directory or (":/...") in the
// compiled-in resources. The start-up appends the existing directories given on the command
// line to each list.
extern QStringList DefaultConfigDirectories;
extern QStringList DefaultLayoutDirectories;
extern QStringList DefaultTranslationDirectories;
extern QStringList DefaultUnitConversionDirectories;
extern QStringList DefaultDiagramSpecificationDirectories;
extern QStringList DefaultResourceFilesDirectories;
