/*
 * Shows the settings panel of a diagram: a colour editor for the background and the series, and a
 * button with a page for each tool provider that was accepted. The combo box entry holds the
 * attribute path of its colour, so reading and writing go through the current entry. A provider's
 * page is a container with one proxy per edit widget, and the proxy's check box shows or hides
 * that widget. Texts are fetched again in the retranslate() methods, which is why buttons, entries
 * and proxies keep a provider, a path or a function instead of a finished text only.
 */
#include "Widgets/DiagramSettingsWidget.h"

#include "ui_DiagramSettingsWidget.h"
#include "ui_DiagramToolProviderWidgetContainer.h"
#include "ui_ToolProxyWidget.h"
#include "utils/SorvindKeys.h"

#include <Utilities/CheckBoxToAttributeMapper.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/Notification/NotificationPoints.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QStackedWidget>

#include <QtColorWidgets/color_line_edit.hpp>
#include <QtColorWidgets/color_wheel.hpp>

namespace Widgets {
namespace {

using Shared::Diagrams::Interfaces::ToolProviderInterface;
using Shared::Diagrams::Interfaces::ToolProviderInterfaceConstPtr;

// The panel only reads the provider, but the interface has no const operations.
std::shared_ptr<ToolProviderInterface>
DiagramSettingsMutableProvider(const ToolProviderInterfaceConstPtr &provider)
{
    // The result shares ownership with the argument, and a null provider stays null, so callers
    // can test either one.
    return std::const_pointer_cast<ToolProviderInterface>(provider);
}

// Role of a series entry's title path. Qt::UserRole itself holds the colour path, because
// addItem() stores its data there.
const int DiagramSettingsTitleRole = Qt::UserRole + 1;

} // namespace

DiagramSettingsWidget::DiagramSettingsWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QMap<QString, QString> &names, QWidget *parent)
    : TranslatableWidget(parent, [this] { retranslate(); })
    , GuiContextVisitor(context)
    , m_names(names)
    , m_ui(std::make_unique<Ui::DiagramSettingsWidget>())
{
    // The form connects the slots by their names.
    m_ui->setupUi(this);

    const QString background =
        getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("background_color"));
    // The background must stay entry 0: retranslate() gives that index a fixed text and treats the
    // entries from 1 on as series.
    m_ui->cbColorTarget->addItem(tr("Background"), background);
    m_ui->colorWheel->setColor(readColor(background));
    m_ui->colorLineEdit->setPreviewColor(true);

    if (const auto appConfig = getAppConfig()) {
        const auto query = appConfig->getAttributesQueryInterface();
        // The wildcard stands for the series' place in the path, so this finds the identification
        // attribute of each series. The value found, not the path, then builds the title and
        // colour paths: identification "a" leads to "title" and "color" below "a".
        const auto found = query->queryAttributes(
            getAttributePath(Shared::GuiContexts::Modules, utils::Keys::Series(),
                             QStringLiteral("*"), QStringLiteral("identification")));
        // Series are collected here only; retranslate() renames the entries but adds none.
        for (const auto &attribute : found) {
            const QString id = attribute ? attribute->getValue<QString>(QString()) : QString();
            const QString title = getAttributePath(
                Shared::GuiContexts::Modules, utils::Keys::Series(), id, QStringLiteral("title"));
            QVariant text;
            query->readAttributeValue(title, text, 0);
            m_ui->cbColorTarget->addItem(text.toString(),
                                         getAttributePath(Shared::GuiContexts::Modules,
                                                          utils::Keys::Series(), id,
                                                          QStringLiteral("color")));
            m_ui->cbColorTarget->setItemData(m_ui->cbColorTarget->count() - 1, title,
                                             DiagramSettingsTitleRole);
        }
    }
    m_ui->labelName->setText(m_names.value(utils::Keys::CurrentLanguage()));

    // A click does two things through two connections: the slot updates the checked buttons, the
    // lambda switches the page.
    connect(m_ui->btnDiagramInformation, &QPushButton::clicked, this,
            &DiagramSettingsWidget::onProviderButtonClicked);
    connect(m_ui->btnDiagramInformation, &QPushButton::clicked, this, [this] {
        m_ui->stackedWidgetToolProviderPages->setCurrentWidget(m_ui->pageInformation);
    });
    // Connected after the wheel got its first colour, so that loading the background does not
    // write it back.
    connect(m_ui->colorWheel, &color_widgets::ColorWheel::colorChanged, this,
            &DiagramSettingsWidget::onColorChanged);
    // Wheel and line edit update each other. Comparing first ends the exchange: once both hold the
    // same rgba() value, neither sets the other again.
    connect(m_ui->colorWheel, &color_widgets::ColorWheel::colorChanged, this, [this](QColor color) {
        if (m_ui->colorLineEdit->color().rgba() != color.rgba())
            m_ui->colorLineEdit->setColor(color);
    });
    connect(m_ui->colorLineEdit, &color_widgets::ColorLineEdit::colorChanged, this,
            [this](const QColor &color) {
                if (m_ui->colorWheel->color().rgba() != color.rgba())
                    m_ui->colorWheel->setColor(color);
            });
}

DiagramSettingsWidget::~DiagramSettingsWidget() = default;

void DiagramSettingsWidget::retranslate()
{
    m_ui->retranslateUi(this);
    // Provider buttons are created at run time, so retranslateUi() does not know them. A button
    // without the "provider" property yields a null pointer and keeps its text.
    for (auto *button : findChildren<QPushButton *>()) {
        const auto provider = button->property("provider").value<ToolProviderInterfaceConstPtr>();
        if (provider)
            button->setText(DiagramSettingsMutableProvider(provider)->getName());
    }
    if (m_ui->cbColorTarget->count() > 0)
        m_ui->cbColorTarget->setItemText(0, tr("Background"));
    const auto appConfig = getAppConfig();
    // Reads each title again through the path kept with the entry. Without a repository the loop
    // does not run and the old names stay.
    for (int index = 1; appConfig && index < m_ui->cbColorTarget->count(); ++index) {
        QVariant text;
        appConfig->getAttributesQueryInterface()->readAttributeValue(
            m_ui->cbColorTarget->itemData(index, DiagramSettingsTitleRole).toString(), text, 0);
        m_ui->cbColorTarget->setItemText(index, text.toString());
    }
    m_ui->labelName->setText(m_names.value(utils::Keys::CurrentLanguage()));
}

// Falls back to the wheel's present colour if there is no repository, the read fails or the value
// cannot become a colour. A string converts as well: "#ff0000" gives red.
QColor DiagramSettingsWidget::readColor(const QString &path)
{
    QVariant value;
    const auto appConfig = getAppConfig();
    if (!appConfig ||
        !appConfig->getAttributesQueryInterface()->readAttributeValue(path, value, 0) ||
        !value.canConvert<QColor>())
        return m_ui->colorWheel->color();
    return value.value<QColor>();
}

// Returns false, with no page or button left behind, for a null provider, one without edit widgets
// or one the container refuses. The container is filled before the button is made, so a refusal
// only has to delete the container.
bool DiagramSettingsWidget::addToolProvider(const ToolProviderInterfaceConstPtr &provider)
{
    if (!provider || !DiagramSettingsMutableProvider(provider)->hasEditWidgets())
        return false;
    auto *container = new DiagramToolProviderWidgetContainer(this);
    if (!container->setToolProvider(getContext(), provider)) {
        delete container;
        return false;
    }
    m_ui->stackedWidgetToolProviderPages->addWidget(container);
    auto *button = new QPushButton(this);
    button->setCheckable(true);
    button->setIconSize(QSize(24, 24));
    button->setFlat(true);
    button->setIcon(DiagramSettingsMutableProvider(provider)->getIcon());
    button->setText(DiagramSettingsMutableProvider(provider)->getName());
    button->setProperty("providerButton", true);
    // The property holds a shared pointer, so the button keeps its provider alive and
    // retranslate() can ask it for its name.
    button->setProperty("provider", QVariant::fromValue(provider));
    connect(button, &QPushButton::clicked, this, &DiagramSettingsWidget::onProviderButtonClicked);
    connect(button, &QPushButton::clicked, this, [this, container] {
        m_ui->stackedWidgetToolProviderPages->setCurrentWidget(container);
    });
    m_ui->verticalLayoutToolProviderButtons->addWidget(button);
    updateGeometry();
    return true;
}

QSize DiagramSettingsWidget::minimumSizeHint() const
{
    return size();
}

void DiagramSettingsWidget::setForceShow(QObject *object, bool forceShow)
{
    if (object)
        object->setProperty("force-show", forceShow);
}

// Leaves just the clicked button checked among those marked "providerButton". The search also
// reaches push buttons inside the tool pages, and the mark keeps those untouched. Clicking a
// button that is already checked would uncheck it; setChecked(true) for the sender undoes that.
void DiagramSettingsWidget::onProviderButtonClicked()
{
    for (auto *button : findChildren<QPushButton *>()) {
        if (button->property("providerButton").isValid())
            button->setChecked(button == sender());
    }
}

void DiagramSettingsWidget::onColorChanged(QColor color)
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return;
    // The target is the colour path of the entry that is current at this moment.
    appConfig->getAttributesManipulationInterface()->writeAttributeValue(
        m_ui->cbColorTarget->currentData().toString(), QVariant(color),
        Bramlet::Notification::AnyUpdatePoint);
}

void DiagramSettingsWidget::on_cbColorTarget_currentIndexChanged(int index)
{
    // The combo box has already changed its current entry when this runs, so a write set off by
    // the new wheel colour goes to the new target and not to the one just left.
    m_ui->colorWheel->setColor(readColor(m_ui->cbColorTarget->itemData(index).toString()));
    m_ui->colorLineEdit->setPreviewColor(true);
}

DiagramToolProviderWidgetContainer::DiagramToolProviderWidgetContainer(QWidget *parent)
    : TranslatableWidget(parent, [this] { retranslate(); })
    , m_ui(std::make_unique<::Ui::DiagramToolProviderWidgetContainer>())
{
    m_ui->setupUi(this);
}

DiagramToolProviderWidgetContainer::~DiagramToolProviderWidgetContainer() = default;

bool DiagramToolProviderWidgetContainer::setToolProvider(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const ToolProviderInterfaceConstPtr &provider)
{
    // Stored before the checks, so after a refusal the container still refers to the provider.
    m_provider = provider;
    const auto mutableProvider = DiagramSettingsMutableProvider(provider);
    if (!mutableProvider || !mutableProvider->hasEditWidgets())
        return false;
    const Utilities::GuiContextVisitor visitor(context);
    for (const auto &entry : mutableProvider->createEditWidgets(this)) {
        const QString tool = entry.first;
        // The folder joins the modules path, the provider's identification and the tool name,
        // which keeps the "enabled" flags of two tools of one provider apart.
        const QString folder = visitor.getAttributePath(
            Shared::GuiContexts::Modules, QStringList{mutableProvider->getIdentification(), tool});
        // A function rather than a text, so that the proxy gets the title in the language current
        // at each call. It captures the shared provider by value because it outlives this method;
        // a tool without a title takes the provider's name.
        const auto title = [mutableProvider, tool] {
            const QString text =
                mutableProvider->getTitleByLanguage(tool, utils::Keys::CurrentLanguage());
            return text.isEmpty() ? mutableProvider->getName() : text;
        };
        m_ui->layoutContentWidgets->addWidget(
            new ToolProxyWidget(folder, title, entry.second, this));
    }
    m_ui->labelName->setText(mutableProvider->getName());
    return true;
}

// Until setToolProvider() has been called there is no provider, and the generic name is shown.
void DiagramToolProviderWidgetContainer::retranslate()
{
    m_ui->labelName->setText(m_provider ? DiagramSettingsMutableProvider(m_provider)->getName()
                                        : tr("Generic Tool"));
}

ToolProxyWidget::ToolProxyWidget(const QString &path, const std::function<QString()> &title,
                                 const QPointer<QWidget> &widget, QWidget *parent)
    : TranslatableWidget(parent, [this] { retranslate(); })
    , m_ui(std::make_unique<::Ui::ToolProxyWidget>())
    , m_widget(widget)
    , m_title(title)
{
    m_ui->setupUi(this);
    QCheckBox *enabled = m_ui->cbShowWidget;
    // clicked() passes the new checked state on to setVisible(). It is emitted for user actions
    // and not for setChecked(), so the first visibility is set separately below.
    if (m_widget)
        connect(enabled, &QCheckBox::clicked, m_widget.data(), &QWidget::setVisible);
    new Utilities::CheckBoxToAttributeMapper(
        enabled, Utilities::GetAppConfigRepositoryInterface(), enabled, path,
        QStringLiteral("enabled"), false, Utilities::CheckBoxToAttributeMapper::AttributeToWidget);
    // The box is read after the mapper exists, so a state the mapper has put into it counts. The
    // widget joins the layout first, since showing it without a parent would open it as a window
    // of its own.
    if (m_widget) {
        m_ui->verticalLayoutMain->addWidget(m_widget);
        m_widget->setVisible(enabled->isChecked());
    }
    retranslate();
}

ToolProxyWidget::~ToolProxyWidget() = default;

void ToolProxyWidget::retranslate()
{
    m_ui->retranslateUi(this);
    // Follows retranslateUi(), which would overwrite it. An empty title function gives an empty
    // name instead of throwing on the call.
    m_ui->cbShowWidget->setText(
        tr("Enable %1").arg(m_title ? m_title() : QString(), 0, QLatin1Char(' ')));
}

} // namespace Widgets
