#pragma once

#include <Shared/Diagrams/Interfaces/ToolContainerSpecificationInterface.h>
#include <Shared/Export.h>
#include <Shared/GuiContexts/ReaderInterface.h>

#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace Shared::Diagrams::Interfaces {

// One kind of diagram tool bound to one diagram (grid, legend, marker, picker, ...), created by
// key from the tool-provider repository.
//
// Some callers name these slots differently; they mean the same slots:
//   4  getName: getTitle (a translated tr() text; no language is passed)
//   6  queryTool: isAxisChangeAllowed
//   7  initializeToolProvider: initialize
//   9  hasEditWidgets: hasToolEditWidgets; 10 createEditWidgets: createToolEditWidgets
//   11 prepareReplot: refresh
//   14-16 the provider's uuid table: getPropertyNames the uuids (getUuids), getPropertyValue the
//      tool id of a uuid (getToolIdByUuid), getPropertyName the first uuid of a tool id
//      (getUuidByToolId)
class QUENBY_EXPORT ToolProviderInterface
{
public:
    ToolProviderInterface();
    ToolProviderInterface(const ToolProviderInterface &other);
    ToolProviderInterface &operator=(const ToolProviderInterface &other);

    // The key the provider was created under.
    virtual QString getIdentification() const = 0;
    virtual QStringList getToolInstanceIds() = 0;
    virtual QIcon getIcon() = 0;
    virtual bool isValid() = 0;
    virtual QString getName() = 0;
    virtual QString getTitleByLanguage(const QString &id, const QString &language) = 0;
    // A request about the axis (a QwtPlot::Axis in the value); true from kinds that do not care.
    virtual bool queryTool(const int &request, const QVariant &value) = 0;
    virtual bool initializeToolProvider(
        const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
        QObject *diagram) = 0;
    virtual bool uninitializeToolProvider() = 0;
    virtual bool hasEditWidgets() = 0;
    // One settings widget per tool, keyed by the tool's instance identification.
    virtual QList<QPair<QString, QPointer<QWidget>>> createEditWidgets(QWidget *parent) = 0;
    // Called right before the diagram replots.
    virtual void prepareReplot() = 0;
    virtual ToolContainerSpecificationInterfaceConstPtr getToolContainer() const = 0;
    virtual ToolContainerSpecificationInterfaceConstPtr getToolContainer() = 0;
    virtual QStringList getPropertyNames() = 0;
    virtual QString getPropertyValue(const QString &name) = 0;
    virtual QString getPropertyName(const QString &value) = 0;
    // Returns the instance identifications newly merged (and given plot items).
    virtual QStringList
    mergeToolContainer(const ToolContainerSpecificationInterfaceConstPtr &container) = 0;
    virtual QStringList
    subtractToolContainer(const ToolContainerSpecificationInterfaceConstPtr &container) = 0;

protected:
    virtual ~ToolProviderInterface() = 0;
};

using ToolProviderInterfacePtr = std::shared_ptr<ToolProviderInterface>;
using ToolProviderInterfaceConstPtr = std::shared_ptr<const ToolProviderInterface>;

} // namespace Shared::Diagrams::Interfaces

Q_DECLARE_METATYPE(Shared::Diagrams::Interfaces::ToolProviderInterfaceConstPtr)
