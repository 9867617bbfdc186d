#pragma once

#include "ToolsProvider/ToolProvider.h"

#include <Shared/Diagrams/Specification/RulerSpecification.h>

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPointer>

#include <memory>

namespace Utilities {
class BindingNotificationWrapper;
}

namespace ToolsProvider {

namespace utils::Ruler {
class Ruler;
}

// The provider of the tool key "ruler": one ruler per line of a ruler tool (two for a cross),
// whose position, visibility, lock and tracker text follow configuration attributes both ways.
class RulerProvider : public ToolProvider
{
    Q_OBJECT

public:
    using RulerSpecificationConstPtr =
        std::shared_ptr<const Shared::Diagrams::Specification::RulerSpecification>;

    // The identifier of one bound attribute of a ruler.
    struct RulerPropertyChange
    {
        QPointer<utils::Ruler::Ruler> ruler;
        QString optionKey;
    };

    explicit RulerProvider(const QString &identification);
    ~RulerProvider() override;

    QIcon getIcon() override;
    bool isValid() override;
    QString getName() override;
    bool hasEditWidgets() override;
    QList<QPair<QString, QPointer<QWidget>>> createEditWidgets(QWidget *parent) override;
    QStringList mergeToolContainer(const ContainerConstPtr &container) override;
    QStringList subtractToolContainer(const ContainerConstPtr &container) override;
    // Switches every line of the tool off or on alike; a line switched on shows unless its
    // visibility option or attribute hides it.
    void onEnableStateChange(const QString &toolId, bool value) override;

private Q_SLOTS:
    void onAttributeChanged(const QVariant &boundValue, const QString &path,
                            const QVariant &newValue);
    void onRulerPositionChanged(ToolsProvider::utils::Ruler::Ruler *ruler, double position,
                                const QString &path);

private:
    struct RulerEntry
    {
        RulerSpecificationConstPtr specification;
        QPointer<utils::Ruler::Ruler> ruler;
        // The visibility the options and the visibility attribute give the line.
        bool shown = true;
        // The tool's enabled state.
        bool enabled = true;
    };

    RulerEntry *entryOf(const utils::Ruler::Ruler *ruler);

    void createHorizontalRuler(const RulerSpecificationConstPtr &specification, QwtPlot *plot);
    void createVerticalRuler(const RulerSpecificationConstPtr &specification, QwtPlot *plot);
    void configureRuler(utils::Ruler::Ruler *ruler,
                        const Shared::Diagrams::Specification::RulerSpecification &specification,
                        const QString &positionKey);
    bool applyRulerPosition(utils::Ruler::Ruler *ruler, double value);

    QMap<QwtPlot::Axis, QList<RulerEntry>> m_rulers;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
};

} // namespace ToolsProvider

Q_DECLARE_METATYPE(ToolsProvider::RulerProvider::RulerPropertyChange)
