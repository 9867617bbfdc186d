#pragma once

#include "utils/DiagramComponentAttributesMapper.h"

#include <Shared/Diagrams/Interfaces/ToolProviderInterface.h>

#include <QPointer>

#include <qwt_plot.h>

#include <algorithm>

namespace ToolsProvider {

// The base of every tool provider: one kind of tool bound to one diagram's context and plot,
// holding its own merged copy of the tool containers it took over.
class ToolProvider : public ::utils::DiagramComponentAttributesMapper,
                     public Shared::Diagrams::Interfaces::ToolProviderInterface
{
public:
    using ContainerConstPtr =
        Shared::Diagrams::Interfaces::ToolContainerSpecificationInterfaceConstPtr;

    explicit ToolProvider(const QString &identification);
    ~ToolProvider() override;

    QString getIdentification() const override;
    QStringList getToolInstanceIds() override;
    QIcon getIcon() override;
    // The identification is not empty; providers add that they hold a tool.
    bool isValid() override;
    QString getTitleByLanguage(const QString &id, const QString &language) override;
    bool queryTool(const int &request, const QVariant &value) override;
    // The diagram is its plot (or a diagram whose plot is taken); false without identification,
    // context or plot.
    bool initializeToolProvider(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                QObject *diagram) override;
    bool uninitializeToolProvider() override;
    void prepareReplot() override;
    ContainerConstPtr getToolContainer() const override;
    ContainerConstPtr getToolContainer() override;
    QStringList getPropertyNames() override;
    QString getPropertyValue(const QString &name) override;
    QString getPropertyName(const QString &value) override;

    QPointer<QwtPlot> getPlot() const;

protected:
    // Holds a copy of the container (its translations, or the first callable translator);
    // returns its tool ids. A null container changes nothing.
    QStringList initializeToolContainer(const ContainerConstPtr &container);
    // The merge convention of every provider: the first container is copied, later ones merged.
    QStringList takeOverToolContainer(const ContainerConstPtr &container);
    // The merge of a provider that holds a single tool: a container without a live plot or
    // without exactly one tool is refused with the first warning, a second tool with the
    // other; false then. Otherwise takes the container over and puts the ids taken in taken.
    bool takeOverSingleTool(const ContainerConstPtr &container, const char *invalidWarning,
                            const char *secondToolWarning, QStringList &taken);
    // The ids the held container gives up; empty when either container is null.
    QStringList giveUpToolContainer(const ContainerConstPtr &container);
    // The container's tools of one kind, in container order.
    template<typename Specification>
    static QList<std::shared_ptr<const Specification>>
    getTypedToolSpecifications(const ContainerConstPtr &container)
    {
        QList<std::shared_ptr<const Specification>> specifications;
        for (const auto &tool : container->getToolSpecifications()) {
            if (auto specification = std::dynamic_pointer_cast<const Specification>(tool))
                specifications << std::move(specification);
        }
        return specifications;
    }
    // The container's tools of one kind whose ids are among those taken over, in container order.
    template<typename Specification>
    static QList<std::shared_ptr<const Specification>>
    takenSpecifications(const ContainerConstPtr &container, const QStringList &taken)
    {
        QList<std::shared_ptr<const Specification>> specifications =
            getTypedToolSpecifications<Specification>(container);
        specifications.erase(std::remove_if(specifications.begin(), specifications.end(),
                                            [&taken](const auto &specification) {
                                                return !taken.contains(
                                                    specification->getInstanceIdentification());
                                            }),
                             specifications.end());
        return specifications;
    }

private:
    QString m_identification;
    std::shared_ptr<Shared::Diagrams::Interfaces::ToolContainerSpecificationInterface> m_container;
    QPointer<QwtPlot> m_plot;
};

} // namespace ToolsProvider
