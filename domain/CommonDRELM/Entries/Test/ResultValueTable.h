#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Shared::GuiContexts {
class ReaderInterface;
}

namespace CommonDRELM::Entries::Test {

// How one value is shown: the named converter that formats it, its caption (translated at the
// call) and the factor applied to the stored value first.
struct ResultValueInfo
{
    QString converterName;
    std::function<QString()> caption;
    double displayFactor = 1.0;
};

// A fixed table of shown values, keyed by name in QString order.
// Built on first use and read-only afterwards. Formatting loads a converter's unit
// specification once per GUI context and converter name (the cache holds the context weakly)
// and asks for the application's "current_language" at every call.
class ResultValueTable
{
public:
    using ReaderPtr = std::shared_ptr<const Shared::GuiContexts::ReaderInterface>;

    explicit ResultValueTable(const QMap<QString, ResultValueInfo> &rows);

    // The shown values of a DAC result.
    static const ResultValueTable &DacResultValues();
    // The base names of the statistics of a test summary.
    static const ResultValueTable &DacStatistics();

    QStringList names() const;
    bool contains(const QString &name) const;
    // The caption in the language of the call; the translated "n/a" for a name not in the table.
    QString caption(const QString &name) const;
    // 1.0 for a name not in the table.
    double displayFactor(const QString &name) const;
    QString converterName(const QString &name) const;
    // The value times the row's factor as the row's converter writes it in the application's
    // "current_language"; the translated "n/a" for a name not in the table. A converter's unit
    // specification is loaded once per context and converter name and kept while the context
    // lives.
    QString format(const ReaderPtr &context, const QString &name, const double &value) const;

private:
    QMap<QString, ResultValueInfo> m_rows;
};

} // namespace CommonDRELM::Entries::Test
