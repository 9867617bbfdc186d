#include "ApplicationControlWidget.h"

#include <Utilities/AbstractButtonsToAttributeValueMapper.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QMainWindow>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

// Resources of a static library are registered explicitly; at global scope, as the macro needs.
static void ApplicationControlWidgetInitResources()
{
    Q_INIT_RESOURCE(Control);
}

namespace ApplicationWidgets {

struct ApplicationControlWidget::Form
{
    QVBoxLayout *verticalLayout = nullptr;
    QPushButton *btnHome = nullptr;
    QPushButton *btnSettings = nullptr;
    QPushButton *btnAbout = nullptr;
    QPushButton *btnToggleFullScreen = nullptr;
    QPushButton *btnClose = nullptr;

    static QPushButton *addButton(QWidget *widget, QVBoxLayout *layout, const char *name,
                                  const char *iconPath, bool checkable, int order)
    {
        auto *button = new QPushButton(widget);
        button->setObjectName(QLatin1String(name));
        button->setMinimumSize(QSize(72, 28));
        QIcon icon;
        icon.addFile(QLatin1String(iconPath), QSize(), QIcon::Normal, QIcon::Off);
        button->setIcon(icon);
        button->setIconSize(QSize(24, 24));
        button->setCheckable(checkable);
        button->setFlat(true);
        button->setProperty("order", QVariant(order));
        layout->addWidget(button);
        return button;
    }

    void setupUi(QWidget *widget)
    {
        if (widget->objectName().isEmpty())
            widget->setObjectName(QStringLiteral("ApplicationControlWidget"));
        widget->resize(149, 295);

        verticalLayout = new QVBoxLayout(widget);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        btnHome = addButton(widget, verticalLayout, "btnHome", ":/FrameworkGui/Icons/welcome.png",
                            true, 0);
        btnHome->setProperty("settingsButton", QVariant(true));
        btnSettings = addButton(widget, verticalLayout, "btnSettings",
                                ":/FrameworkGui/Icons/settings.png", true, 1);
        btnSettings->setProperty("settingsButton", QVariant(true));
        verticalLayout->addItem(
            new QSpacerItem(20, 178, QSizePolicy::Minimum, QSizePolicy::Expanding));
        btnAbout = addButton(widget, verticalLayout, "btnAbout", ":/FrameworkGui/Icons/about.png",
                             true, 0);
        btnAbout->setProperty("settingsButton", QVariant(true));
        btnToggleFullScreen =
            addButton(widget, verticalLayout, "btnToggleFullScreen",
                      ":/FrameworkGui/Icons/view_fullscreen_view.png", false, 255);
        btnClose = addButton(widget, verticalLayout, "btnClose", ":/FrameworkGui/Icons/close.png",
                             false, 255);
        verticalLayout->setStretch(2, 1);

        retranslateUi(widget);
        QMetaObject::connectSlotsByName(widget);
    }

    void retranslateUi(QWidget *widget)
    {
        const auto tr = [](const char *text) {
            return QCoreApplication::translate("ApplicationControlWidget", text);
        };
        widget->setWindowTitle(QString());
        btnHome->setText(tr("Welcome"));
        btnHome->setProperty("entry_id", QVariant(tr("btnHome")));
        btnSettings->setText(tr("Open Settings"));
        btnSettings->setProperty("entry_id", QVariant(tr("btnSettings")));
        // The collapsed bar mirrors About under Home's and Toggle Full Screen under Close's entry.
        btnAbout->setText(tr("About"));
        btnAbout->setProperty("entry_id", QVariant(tr("btnHome")));
        btnToggleFullScreen->setText(tr("Toggle Full Screen"));
        btnToggleFullScreen->setProperty("entry_id", QVariant(tr("btnClose")));
        btnClose->setText(tr("Close"));
        btnClose->setProperty("entry_id", QVariant(tr("btnClose")));
    }
};

ApplicationControlWidget::ApplicationControlWidget(QWidget *parent)
    : TranslatableWidget(parent,
                         [this] {
                             if (m_form)
                                 m_form->retranslateUi(this);
                         })
    , FrameworkGuiContextUser()
    , m_form(new Form)
{
    ApplicationControlWidgetInitResources();
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    m_pageMapper = std::make_shared<Utilities::AbstractButtonsToAttributeValueMapper>(
        this, repository,
        getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("main"),
                         QStringLiteral("current_selection")));
    m_form->setupUi(this);

    bool canClose = true;
    bool commandLineFullScreen = false;
    if (repository) {
        const auto query = repository->getAttributesQueryInterface();
        const auto canCloseAttribute = query->getAttribute(getAttributePath(
            Shared::GuiContexts::Modules, QStringLiteral("main"), QStringLiteral("can_close")));
        if (canCloseAttribute)
            canClose = canCloseAttribute->getValue<bool>(true);
        commandLineFullScreen = query->getAttribute(getAttributePath(
                                    Shared::GuiContexts::Type(0), QStringLiteral("command_line"),
                                    QStringLiteral("f"))) != nullptr;
    }
    m_form->btnClose->setVisible(canClose);
    m_form->btnToggleFullScreen->setVisible(commandLineFullScreen);

    m_pageMapper->addButtonToValueMapping(m_form->btnHome, QStringLiteral("application_home"));
    m_pageMapper->addButtonToValueMapping(m_form->btnSettings,
                                          QStringLiteral("application_settings"));
    m_pageMapper->addButtonToValueMapping(m_form->btnAbout, QStringLiteral("application_about"));
    m_pageMapper->addButtonToValueMapping(m_form->btnClose, QStringLiteral("close"));

    for (QPushButton *button : findChildren<QPushButton *>())
        connect(button, &QPushButton::clicked, this,
                &ApplicationControlWidget::onPushButtonClicked);

    Q_EMIT m_form->btnHome->clicked(false);
}

ApplicationControlWidget::~ApplicationControlWidget()
{
    delete m_form;
    m_form = nullptr;
}

void ApplicationControlWidget::onPushButtonClicked()
{
    const QObject *clicked = sender();
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setChecked(button == clicked);
}

void ApplicationControlWidget::on_btnToggleFullScreen_clicked()
{
    if (auto *window = qobject_cast<QMainWindow *>(QApplication::activeWindow()))
        window->setWindowState(window->windowState() ^ Qt::WindowFullScreen);
}

} // namespace ApplicationWidgets
