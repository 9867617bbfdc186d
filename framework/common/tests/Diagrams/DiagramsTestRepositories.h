#pragma once

// Repositories as a diagram module publishes them, for the monitor tests and the test library
// that publishes from another library.
#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/Diagrams/Interfaces/SeriesDataProviderRepositoryInterface.h>
#include <Shared/Diagrams/Interfaces/ToolProviderRepositoryInterface.h>

#include <QHash>

namespace DiagramsTests {

// Names compare in lower case and keep their first creator; the creator gets the name as asked.
template<typename Repository> class TestCreatorRepository : public Repository
{
public:
    using typename Repository::Creator;
    using typename Repository::ProductPtr;

    bool registerCreator(const QStringList &names, const Creator &creator) override
    {
        bool allNew = true;
        for (const QString &name : names) {
            if (m_creators.contains(name.toLower()))
                allNew = false;
            else
                m_creators.insert(name.toLower(), creator);
        }
        return allNew;
    }
    bool unregisterCreator(const QString &name) override
    {
        return m_creators.remove(name.toLower()) > 0;
    }
    bool isRegistered(const QString &name) const override
    {
        return m_creators.contains(name.toLower());
    }
    QStringList getRegisteredNames() const override { return m_creators.keys(); }
    ProductPtr createByName(const QString &name) override
    {
        const Creator creator = m_creators.value(name.toLower());
        return creator ? creator(name) : nullptr;
    }

private:
    QHash<QString, Creator> m_creators;
};

using TestDataProviderRepository =
    TestCreatorRepository<Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterface>;
using TestToolProviderRepository =
    TestCreatorRepository<Shared::Diagrams::Interfaces::ToolProviderRepositoryInterface>;

// Knows one specification id and creates no diagrams.
class TestDiagramRepository : public Shared::Diagrams::Interfaces::DiagramRepositoryInterface
{
public:
    Shared::Diagrams::Interfaces::DiagramInterfacePtr
    createDiagram(QWidget *, const QString &, const QString &,
                  const QMap<QString, QString> &) override
    {
        return nullptr;
    }
    bool isSpecificationAvailable(const QString &specificationId) override
    {
        return specificationId == QLatin1String("known");
    }
    QStringList getSpecificationIds() override { return {QStringLiteral("known")}; }
    Shared::Diagrams::Interfaces::DiagramSpecificationLoaderInterfacePtr
    getSpecificationLoader() override
    {
        return nullptr;
    }
};

} // namespace DiagramsTests
