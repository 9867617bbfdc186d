#pragma once

#include "ToolsProvider/ToolProvider.h"

#include <QMap>
#include <QPointer>

#include <functional>
#include <memory>

namespace Utilities {
class BindingNotificationWrapper;
}

namespace ToolsProvider {

// What the range band and square range band providers share: the valid flag, the binding
// wrapper of their position attributes, one edit widget factory per band, and the removal of a
// band's attributes and plot items.
class BandToolProvider : public ToolProvider
{
    Q_OBJECT

public:
    explicit BandToolProvider(const QString &identification);
    ~BandToolProvider() override;

    QIcon getIcon() override;
    bool isValid() override;
    bool hasEditWidgets() override;
    // One widget per band, in ascending order of the tool ids.
    QList<QPair<QString, QPointer<QWidget>>> createEditWidgets(QWidget *parent) override;

protected:
    using EditWidgetFactory = std::function<QPointer<QWidget>(QWidget *)>;

    // A successful update of an attribute bound in bindings().
    virtual void onAttributeChanged(const QVariant &boundValue, const QString &path,
                                    const QVariant &newValue) = 0;

    Utilities::BindingNotificationWrapper &bindings() const;
    void setEditWidgetFactory(const QString &id, const EditWidgetFactory &factory);
    void setValid(bool valid);
    // Deletes the attribute folder ("appconfig_base_path") of every removed tool of the
    // container and forgets the removed tools' edit widgets.
    template<typename Specification>
    void forgetTools(const ContainerConstPtr &container, const QStringList &ids)
    {
        for (const auto &tool : container ? container->getToolSpecifications()
                                          : decltype(container->getToolSpecifications())()) {
            const auto specification = std::dynamic_pointer_cast<const Specification>(tool);
            if (specification && ids.contains(specification->getInstanceIdentification()) &&
                specification->isOptionAvailable(basePathOption()))
                deleteFolder(specification->getOptionById(basePathOption()).toString());
        }
        for (const QString &id : ids)
            m_editWidgetFactories.remove(id);
    }
    // Takes a removed band from its parent and the plot and deletes it later.
    template<typename Band> static void removeBand(const QPointer<Band> &band)
    {
        if (!band)
            return;
        band->setParent(nullptr);
        band->detachFromPlot();
        band->deleteLater();
    }

private:
    static QString basePathOption();
    static void deleteFolder(const QString &path);

    bool m_valid = false;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
    QMap<QString, EditWidgetFactory> m_editWidgetFactories;
};

} // namespace ToolsProvider
