#include <DacUtils/SeriesDataProviderRegistration.h>

#include <CommonDRELM/SeriesDataProvider/ActionOverviewAppDataProvider.h>
#include <CommonDRELM/SeriesDataProvider/AnnotationOverviewAppDataProvider.h>
#include <CommonDRELM/SeriesDataProvider/DrelmAppDataImageProvider.h>
#include <CommonDRELM/SeriesDataProvider/DrelmAppDataProvider.h>
#include <CommonDRELM/SeriesDataProvider/DrelmCosineRectangleProvider.h>
#include <CommonDRELM/SeriesDataProvider/DrelmSampleInformationProvider.h>
#include <CommonDRELM/SeriesDataProvider/QtUtAppDataProvider.h>
#include <CommonDRELM/SeriesDataProvider/QtUtOverviewAppDataProvider.h>

#include <QHash>

#include <gtest/gtest.h>

namespace {

// Names in lower case, first creator kept.
class ProviderRegistrationTestRepository
    : public Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterface
{
public:
    bool registerCreator(const QStringList &names, const Creator &creator) override
    {
        bool allNew = true;
        for (const QString &name : names) {
            allNew = allNew && !m_creators.contains(name.toLower());
            if (!m_creators.contains(name.toLower()))
                m_creators.insert(name.toLower(), creator);
        }
        ++registrations;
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

    int registrations = 0;

private:
    QHash<QString, Creator> m_creators;
};

TEST(SeriesDataProviderRegistration, RegistersThePdProvidersOnceEach)
{
    const auto repository = std::make_shared<ProviderRegistrationTestRepository>();
    DacUtils::RegisterSeriesDataProviders(repository, DacUtils::GetModuleSeriesDataProviders());
    DacUtils::RegisterSeriesDataProviders(repository, DacUtils::GetModuleSeriesDataProviders());
    EXPECT_EQ(repository->registrations, DacUtils::GetModuleSeriesDataProviders().size())
        << "one call per row; a second registration adds nothing";

    using namespace CommonDRELM::SeriesDataProvider;
    EXPECT_TRUE(std::dynamic_pointer_cast<DrelmAppDataProvider>(
        repository->createByName(QStringLiteral("DrelmAppData"))));
    EXPECT_TRUE(std::dynamic_pointer_cast<DrelmAppDataImageProvider>(
        repository->createByName(QStringLiteral("drelmappdataimage"))));
    // The curves of the PD application's diagrams.
    EXPECT_TRUE(std::dynamic_pointer_cast<DrelmCosineRectangleProvider>(
        repository->createByName(QStringLiteral("pdcosinerectangle"))));
    EXPECT_TRUE(std::dynamic_pointer_cast<DrelmSampleInformationProvider>(
        repository->createByName(QStringLiteral("pdsampleinformation"))));
    EXPECT_TRUE(std::dynamic_pointer_cast<QtUtAppDataProvider>(
        repository->createByName(QStringLiteral("pdqtutdata"))));
    EXPECT_TRUE(std::dynamic_pointer_cast<QtUtOverviewAppDataProvider>(
        repository->createByName(QStringLiteral("pdqtutoverview"))));
    EXPECT_TRUE(std::dynamic_pointer_cast<ActionOverviewAppDataProvider>(
        repository->createByName(QStringLiteral("pdactionoverview"))));
    EXPECT_TRUE(std::dynamic_pointer_cast<AnnotationOverviewAppDataProvider>(
        repository->createByName(QStringLiteral("pdannotationoverview"))));
    DacUtils::RegisterSeriesDataProviders(nullptr, DacUtils::GetModuleSeriesDataProviders());
}

} // namespace
