/*
 * Keeps tools in a map by instance identification, each entry carrying the tool, its titles and
 * its translator. The constructors end in a single loop that fills the map; merging and
 * subtracting later change it by id and report which ids were affected. Lookups go through
 * QMap::value(), so an unknown id gives an empty result and no error. QMap sorts its keys, hence
 * tools and ids come out in id order and not in the order they were passed.
 */
#include "Shared/Diagrams/Specification/ToolContainerSpecificiation.h"
#include "Shared/Diagrams/Specification/utils/Translations_p.h"

namespace Shared::Diagrams::Specification {

// Passes an empty translator, so titles come from the stored translations or fall back to the id.
ToolContainerSpecificiation::ToolContainerSpecificiation(ToolList tools,
                                                         const TranslationDefinitions &translations)
    : ToolContainerSpecificiation(std::move(tools), translations, Translator())
{}

// Every entry receives a copy of the same translator, but only its own translations. With tools
// "a" and "b" and translations for "a" alone, "b" gets an empty map and, without a translator, is
// titled "b".
ToolContainerSpecificiation::ToolContainerSpecificiation(ToolList tools,
                                                         const TranslationDefinitions &translations,
                                                         const Translator &translator)
{
    for (const auto &tool : tools) {
        if (!tool)
            continue;
        const QString id = tool->getInstanceIdentification();
        m_entries.insert(id, ToolContainerEntry{tool, translations.value(id), translator});
    }
}

ToolContainerSpecificiation::ToolContainerSpecificiation(ToolList tools,
                                                         const Translator &translator)
    : ToolContainerSpecificiation(std::move(tools), TranslationDefinitions(), translator)
{}

ToolContainerSpecificiation::ToolContainerSpecificiation(const ToolContainerSpecificiation &other) =
    default;
ToolContainerSpecificiation &
ToolContainerSpecificiation::operator=(const ToolContainerSpecificiation &other) = default;
ToolContainerSpecificiation::~ToolContainerSpecificiation() = default;

// Tools already present win over those of the other container. Merging "b" and "c" into "a" and
// "b" leaves "a", "b" and "c" and returns just "c". A null container changes nothing and returns
// an empty list.
QStringList ToolContainerSpecificiation::mergeToolContainer(
    const Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr &other)
{
    QStringList added;
    if (!other)
        return added;
    for (const auto &tool : other->getToolSpecifications()) {
        if (!tool)
            continue;
        const QString id = tool->getInstanceIdentification();
        if (m_entries.contains(id))
            continue;
        // Titles and translator are taken along with the tool, so a merged tool keeps its titles
        // without further need of the other container.
        m_entries.insert(id, ToolContainerEntry{tool, other->getTranslationDefinitionsById(id),
                                                other->getTranslatorById(id)});
        added << id;
    }
    return added;
}

// Only the ids are compared, so an entry goes even if the other container holds a different tool
// object under that id. Taking "b" and "c" from "a" and "b" leaves "a" and returns "b".
QStringList ToolContainerSpecificiation::subtractToolContainer(
    const Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr &other)
{
    QStringList removed;
    if (!other)
        return removed;
    for (const auto &tool : other->getToolSpecifications()) {
        if (!tool)
            continue;
        const QString id = tool->getInstanceIdentification();
        if (m_entries.remove(id) > 0)
            removed << id;
    }
    return removed;
}

QString ToolContainerSpecificiation::getTitleByLanguage(const QString &id,
                                                        const QString &language) const
{
    const ToolContainerEntry entry = m_entries.value(id);
    QString title;
    // Calling an empty std::function throws std::bad_function_call, hence the test. It also covers
    // an unknown id, whose default entry has no translator.
    if (entry.translator)
        title = entry.translator(id, language);
    // Empty text counts as no title at each stage, so a translator can decline an id or language
    // by returning an empty string.
    if (title.isEmpty())
        title = utils::ToolTranslationByLanguage(entry.translations, language);
    if (title.isEmpty())
        return id;
    return title;
}

// The order matches getToolIds() position by position. No null pointers appear in the list,
// because null tools are dropped before they reach the map.
ToolContainerSpecificiation::ToolList ToolContainerSpecificiation::getToolSpecifications() const
{
    ToolList tools;
    for (const auto &entry : m_entries)
        tools << entry.tool;
    return tools;
}

// Returns a null pointer for an unknown id.
Shared::Diagrams::Interfaces::ToolSpecificationInterfaceConstPtr
ToolContainerSpecificiation::getToolSpecificationById(const QString &id) const
{
    return m_entries.value(id).tool;
}

// The result may be an empty function, for an unknown id or a tool without a translator, so test
// it before calling.
ToolContainerSpecificiation::Translator
ToolContainerSpecificiation::getTranslatorById(const QString &id) const
{
    return m_entries.value(id).translator;
}

QMap<QString, QString>
ToolContainerSpecificiation::getTranslationDefinitionsById(const QString &id) const
{
    return m_entries.value(id).translations;
}

QStringList ToolContainerSpecificiation::getToolIds() const
{
    return m_entries.keys();
}

} // namespace Shared::Diagrams::Specification
