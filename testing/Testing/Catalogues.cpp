/*
 * Catalogue lookups load a local QTranslator that is not installed, so the application's texts
 * stay unchanged, while the marking translator joins the application's own list, where Qt asks the
 * last installed first.
 */
#include "Catalogues.h"

#include <QCoreApplication>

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
    // A translator whose load failed is empty too, so the load result has to count as well.
    return translator.load(CataloguePath(name, locale)) && translator.isEmpty();
}

ContextMarkingTranslator::ContextMarkingTranslator(const QString &context) : m_context(context)
{
    // Needs a QCoreApplication to exist already.
    QCoreApplication::installTranslator(this);
}

ContextMarkingTranslator::~ContextMarkingTranslator()
{
    QCoreApplication::removeTranslator(this);
}

bool ContextMarkingTranslator::isEmpty() const
{
    // No catalogue is loaded here, so the base class would report empty and Qt would send no
    // LanguageChange event on installing.
    return false;
}

QString ContextMarkingTranslator::translate(const char *context, const char *sourceText,
                                            const char *, int) const
{
    // The null string makes Qt go on to the next translator.
    return m_context == QLatin1String(context)
               ? QStringLiteral("[%1]").arg(QString::fromUtf8(sourceText))
               : QString();
}

} // namespace Testing
