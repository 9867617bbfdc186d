#pragma once

#include <Shared/Diagrams/Interfaces/ToolProviderInterface.h>
#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <QMap>
#include <QPointer>

#include <functional>
#include <memory>

class QComboBox;
class QPushButton;
class QStackedWidget;

namespace Ui {
class DiagramSettingsWidget;
class DiagramToolProviderWidgetContainer;
class ToolProxyWidget;
} // namespace Ui

namespace Widgets {

// The settings panel of a diagram: an overview page that recolours the background or a series,
// and one page per tool provider with edit widgets, chosen by a column of buttons that act as a
// group. Every change goes through the configuration.
class DiagramSettingsWidget : public Shared::Localization::TranslatableWidget,
                              public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    DiagramSettingsWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                          const QMap<QString, QString> &names, QWidget *parent);
    ~DiagramSettingsWidget() override;

    // A provider without edit widgets gets no page.
    bool
    addToolProvider(const Shared::Diagrams::Interfaces::ToolProviderInterfaceConstPtr &provider);

    // The current size: layouts never shrink the panel.
    QSize minimumSizeHint() const override;

    // While true on the panel, its floating window ignores requests to close.
    static void setForceShow(QObject *object, bool forceShow);

private Q_SLOTS:
    void onProviderButtonClicked();
    void onColorChanged(QColor color);
    void on_cbColorTarget_currentIndexChanged(int index);

private:
    void retranslate();
    QColor readColor(const QString &path);

    QMap<QString, QString> m_names;
    const std::unique_ptr<Ui::DiagramSettingsWidget> m_ui;
};

// One provider's page: a proxy per tool with its edit widget.
class DiagramToolProviderWidgetContainer : public Shared::Localization::TranslatableWidget
{
    Q_OBJECT

public:
    explicit DiagramToolProviderWidgetContainer(QWidget *parent);
    ~DiagramToolProviderWidgetContainer() override;

    bool
    setToolProvider(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                    const Shared::Diagrams::Interfaces::ToolProviderInterfaceConstPtr &provider);

private:
    void retranslate();

    std::unique_ptr<::Ui::DiagramToolProviderWidgetContainer> m_ui;
    Shared::Diagrams::Interfaces::ToolProviderInterfaceConstPtr m_provider;
};

// One tool on a provider page: "Enable <title>" bound to the tool's "enabled" attribute, and the
// tool's edit widget, shown while the tool is enabled.
class ToolProxyWidget : public Shared::Localization::TranslatableWidget
{
    Q_OBJECT

public:
    ToolProxyWidget(const QString &path, const std::function<QString()> &title,
                    const QPointer<QWidget> &widget, QWidget *parent);
    ~ToolProxyWidget() override;

private:
    void retranslate();

    std::unique_ptr<::Ui::ToolProxyWidget> m_ui;
    QPointer<QWidget> m_widget;
    std::function<QString()> m_title;
};

} // namespace Widgets
