// A module that publishes its own data-provider repository in the configuration, with one curve
// provider of its own, as the diagram module does.
#include "Diagrams/DiagramsTestRepositories.h"

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/Diagrams/SeriesDataProvider/utils/SeriesCurveDataProvider.h>
#include <Utilities/GuiContextVisitor.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace DiagramsTestPublisher {
namespace {

// Three points on the line y = 2x.
class LibraryCurveProvider
    : public Utilities::Diagrams::SeriesDataProvider::utils::SeriesCurveDataProvider
{
public:
    explicit LibraryCurveProvider(const QString &source) : SeriesCurveDataProvider(source, false) {}

    bool initializeProvider(const QMap<QString, QVariant> &options) override
    {
        setOptions(options);
        return true;
    }
    bool isValid() const override { return true; }
    quint64 getLastDataTimeStamp() const override { return 1; }
    int getDataSamples(QVector<double> &samples, const Shared::Diagrams::QwtRegion &) const override
    {
        samples = {0, 1, 2};
        return samples.size();
    }
    QPointF readSamplePoint(const int &index, const QVector<double> &samples) override
    {
        return QPointF(samples.at(index), 2 * samples.at(index));
    }
};

} // namespace
} // namespace DiagramsTestPublisher

// Publishes below the GUI context whose type-0 path is the prefix; true when the attribute was
// created.
extern "C" Q_DECL_EXPORT bool publishDataProviderRepository(const char *prefix)
{
    const auto context = std::make_shared<Shared::GuiContexts::PrefixedGuiContexts>(
        QStringList{QString::fromUtf8(prefix)});
    Utilities::GuiContextVisitor visitor(context);
    const auto appConfig = visitor.getAppConfig();
    if (!appConfig)
        return false;
    const auto repository = std::make_shared<DiagramsTests::TestDataProviderRepository>();
    repository->registerCreator({QStringLiteral("LibraryCurve")}, [](const QString &name) {
        return std::make_shared<DiagramsTestPublisher::LibraryCurveProvider>(name);
    });
    const Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterfacePtr published =
        repository;
    return appConfig->getAttributesManipulationInterface()->createAttribute(
        visitor.getAttributePath(Shared::GuiContexts::Type(0), QStringLiteral("diagrams"),
                                 QStringLiteral("data_provider_repository")),
        QVariant::fromValue(published), Bramlet::Notification::AnyCreatePoint,
        Bramlet::AppConfig::ReadWriteAccess);
}
