#pragma once

#include <QString>
#include <QTranslator>

namespace Testing {

// What the compiled-in catalogue ":/Translations/<name>_<locale>.qm" gives for the source text
// in the translation context: empty when it holds no translation of it, "<no catalogue>" when
// there is no such catalogue.
QString CatalogueTranslation(const QString &name, const QString &locale, const char *context,
                             const char *source);

// Whether the compiled-in catalogue exists, loads and holds no messages.
bool CatalogueHoldsNoMessages(const QString &name, const QString &locale);

// Installed for its lifetime: answers every text of one translation context with the text in
// brackets ("Form" gives "[Form]") and leaves the texts of other contexts to the next catalogue,
// so that a test sees which context a form asks.
class ContextMarkingTranslator : public QTranslator
{
public:
    explicit ContextMarkingTranslator(const QString &context);
    ~ContextMarkingTranslator() override;

    bool isEmpty() const override;
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override;

private:
    QString m_context;
};

} // namespace Testing
