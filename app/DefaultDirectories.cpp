#include "DefaultDirectories.h"

#include <QCoreApplication>
#include <QDir>

// Plug-ins and modules: the folder of the suite's libraries, where the program finds them too
// (its run path), with the domain library, a layout plug-in; the folders beside the program;
// then where the build tree and the installation keep the plug-ins and modules
// ("<prefix>/bin/Ostrel", "<prefix>/lib", "<prefix>/lib/plugins", "<prefix>/lib/steptypes").
// The working directory is no module folder: a library planted there is never loaded.
QStringList DefaultConfigDirectories{QStringLiteral("../lib"), QStringLiteral("plugins"),
                                     QStringLiteral("apps"), QStringLiteral("../lib/plugins"),
                                     QStringLiteral("../lib/steptypes")};

QStringList DefaultLayoutDirectories{QStringLiteral("plugins"),   QStringLiteral("apps"),
                                     QStringLiteral("layouts"),   QStringLiteral(":/layouts"),
                                     QStringLiteral(":/Layouts"), QStringLiteral(":/layout"),
                                     QStringLiteral(":/Layout")};

QStringList DefaultTranslationDirectories{
    QStringLiteral("translation"),    QStringLiteral("translations"),
    QStringLiteral("Translations"),   QStringLiteral("Translation"),
    QStringLiteral(":/Translations"), QStringLiteral(":/Translation"),
    QStringLiteral(":/translations"), QStringLiteral(":/translation")};

QStringList DefaultUnitConversionDirectories{
    QStringLiteral("conversion"),    QStringLiteral("conversions"),
    QStringLiteral("Conversion"),    QStringLiteral("Conversions"),
    QStringLiteral(":/Conversions"), QStringLiteral(":/Conversion"),
    QStringLiteral(":/conversions"), QStringLiteral(":/conversion")};

QStringList DefaultDiagramSpecificationDirectories{
    QStringLiteral("diagram"),    QStringLiteral("diagrams"),   QStringLiteral("Diagram"),
    QStringLiteral("Diagrams"),   QStringLiteral(":/Diagrams"), QStringLiteral(":/Diagram"),
    QStringLiteral(":/diagrams"), QStringLiteral(":/diagram")};

QStringList DefaultResourceFilesDirectories{QStringLiteral("resource"), QStringLiteral("resources"),
                                            QStringLiteral("Resource"),
                                            QStringLiteral("Resources")};

QStringList ResolveDirectoriesAgainst(const QStringList &directories, const QString &folder)
{
    const QDir base(folder);
    QStringList resolved;
    for (const QString &directory : directories) {
        if (directory.startsWith(QLatin1Char(':')) || QDir::isAbsolutePath(directory))
            resolved.append(directory);
        else
            resolved.append(QDir::cleanPath(base.absoluteFilePath(directory)));
    }
    return resolved;
}

void ResolveDefaultConfigDirectories()
{
    DefaultConfigDirectories =
        ResolveDirectoriesAgainst(DefaultConfigDirectories, QCoreApplication::applicationDirPath());
}
