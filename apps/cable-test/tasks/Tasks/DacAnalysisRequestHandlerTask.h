#pragma once

#include <Analysis/DacTestDataInformation.h>
#include <Analysis/DacTestInformation.h>

#include <Utilities/GuiContextVisitor.h>

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace Analysis {
class DacAnalysisContext;
namespace Calculators {
class DacAbstractBaseCalculator;
}
} // namespace Analysis
namespace Utilities {
class NotificationWrapper;
}

namespace Tasks {

// Opens the analyses that the analysis application requests through "dac/analysis/request":
// per new reference it loads the test into an analysis context, publishes the context, creates
// the analysis' settings, adds the analysis screen and starts the calculators. A reference that
// is open already gets its screen again. Analyses stay open until the handler is cleared.
class DacAnalysisRequestHandlerTask : public QObject, public Utilities::GuiContextVisitor
{
    Q_OBJECT
    Q_INTERFACES(Utilities::GuiContextVisitor)

public:
    class Request
    {
    public:
        QString reference;
        Analysis::DacTestInformation testInformation;
        Analysis::DacTestDataInformation testDataInformation;
    };

    // One open analysis: its context, published under the reference, and its calculators.
    class DacAnalysisContextContainer : public Utilities::GuiContextVisitor
    {
    public:
        DacAnalysisContextContainer(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                    const QString &reference,
                                    const QString &applicationIdentification);
        // Calculators first, then the screen, the published context and the context itself.
        ~DacAnalysisContextContainer() override;

        QString reference;
        QString applicationIdentification;
        std::shared_ptr<Analysis::DacAnalysisContext> analysisContext;
        std::vector<std::unique_ptr<Analysis::Calculators::DacAbstractBaseCalculator>> calculators;
    };

    DacAnalysisRequestHandlerTask(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                  const QString &applicationIdentification, QObject *parent);
    ~DacAnalysisRequestHandlerTask() override;

    // Closes every open analysis, oldest first.
    void clearAnalysisContexts();

    // The default of an analysis parameter, replaced by the overwrite stored for the group
    // ("parameter" or a device serial) and converted to the default's type where it can be.
    static QVariant
    GetAnalysisOverwriteValue(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                              const QString &group, const QString &name,
                              const QVariant &defaultValue);

public Q_SLOTS:
    void onAnalysisRequestReceived(const Tasks::DacAnalysisRequestHandlerTask::Request &request);
    // A notice of a write of the request attribute. One write can be noticed twice (as the
    // attribute's creation and as its update): a notice that carries the very value of the
    // write handled last is ignored; a new write of an equal request is handled.
    void onAnalysisRequestNotice(const QVariant &value);

private:
    std::unique_ptr<DacAnalysisContextContainer> buildContainer(const Request &request,
                                                                const int &order,
                                                                const QString &fullSuffix,
                                                                const QString &abbreviatedSuffix);
    void createAnalysisAttributes(DacAnalysisContextContainer &container);
    void publishLayout(const DacAnalysisContextContainer &container, const int &order,
                       const QString &fullSuffix, const QString &abbreviatedSuffix);
    void writeCurrentEntry(const QString &reference);

    QString applicationIdentification;
    std::vector<std::unique_ptr<DacAnalysisContextContainer>> containers;
    std::shared_ptr<Utilities::NotificationWrapper> requestWrapper;
    // Held so that its data stays allocated and no later write can share its address.
    QVariant lastRequestNotice;
};

} // namespace Tasks

Q_DECLARE_METATYPE(Tasks::DacAnalysisRequestHandlerTask::Request)
