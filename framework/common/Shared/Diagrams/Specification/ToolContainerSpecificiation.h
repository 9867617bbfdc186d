#pragma once

#include <Shared/Diagrams/Interfaces/ToolContainerSpecificationInterface.h>
#include <Shared/Export.h>

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Shared::Diagrams::Specification {

// The tools of one kind, keyed by instance identification, each with its titles by language and
// an optional producer of titles. (The class name is spelt so in every exported symbol.)
class QUENBY_EXPORT ToolContainerSpecificiation
    : public Shared::Diagrams::Interfaces::ToolContainerSpecificationInterface
{
public:
    using Translator = std::function<QString(const QString &, const QString &)>;
    using ToolList = QList<Shared::Diagrams::Interfaces::ToolSpecificationInterfaceConstPtr>;
    using TranslationDefinitions = QMap<QString, QMap<QString, QString>>;

    // Of several tools with one instance identification the last stays; null tools are skipped.
    ToolContainerSpecificiation(ToolList tools, const TranslationDefinitions &translations);
    ToolContainerSpecificiation(ToolList tools, const TranslationDefinitions &translations,
                                const Translator &translator);
    ToolContainerSpecificiation(ToolList tools, const Translator &translator);
    ToolContainerSpecificiation(const ToolContainerSpecificiation &other);
    ToolContainerSpecificiation &operator=(const ToolContainerSpecificiation &other);

    // Adds the tools whose instance identification is new; an existing entry is never replaced.
    QStringList mergeToolContainer(
        const Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr &other)
        override;
    QStringList subtractToolContainer(
        const Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr &other)
        override;
    // The translator's text, else the stored text of the language or "default", else the id.
    QString getTitleByLanguage(const QString &id, const QString &language) const override;
    ToolList getToolSpecifications() const override;
    Shared::Diagrams::Interfaces::ToolSpecificationInterfaceConstPtr
    getToolSpecificationById(const QString &id) const override;
    Translator getTranslatorById(const QString &id) const override;
    QMap<QString, QString> getTranslationDefinitionsById(const QString &id) const override;
    QStringList getToolIds() const override;
    ~ToolContainerSpecificiation() override;

private:
    struct ToolContainerEntry
    {
        Shared::Diagrams::Interfaces::ToolSpecificationInterfaceConstPtr tool;
        QMap<QString, QString> translations;
        Translator translator;
    };

    QMap<QString, ToolContainerEntry> m_entries;
};

} // namespace Shared::Diagrams::Specification
