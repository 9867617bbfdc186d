#include "Catalogues.h"

#include <QTranslator>

namespace Testing {

namespace {

QString CataloguePath(const QString &name, const QString &locale)
{
    return QStringLiteral(":/Translations/%1_%2.qm").arg(name, locale);
}

} // namespace

QString CatalogueTranslation(const QString &name, const QString &locale, const char *context,
                             const char *source)
{
    QTranslator translator;
    if (!translator.load(CataloguePath(name, locale)))
        return QStringLiteral("<no catalogue>");
    return translator.translate(context, source);
}

bool CatalogueHoldsNoMessages(const QString &name, const QString &locale)
{
    QTranslator translator;
    return translator.load(CataloguePath(name, locale)) && translator.isEmpty();
}

} // namespace Testing
