#include "DefaultDirectories.h"

QStringList DefaultConfigDirectories{QStringLiteral("."), QStringLiteral("plugins"),
                                     QStringLiteral("apps")};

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
