#include "ApplicationControlWidget.h"

#include "ui_ApplicationControlWidget.h"

#include "ApplicationPaths.h"

#include <Utilities/AbstractButtonsToAttributeValueMapper.h>
#include <Utilities/CoreLibrary.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>

// Resources of a static library are registered explicitly; at global scope, as the macro needs.
static void ApplicationControlWidgetInitResources()
{
    Q_INIT_RESOURCE(Control);
}

namespace ApplicationWidgets {

ApplicationControlWidget::ApplicationControlWidget(QWidget *parent)
    : TranslatableWidget(parent,
                         [this] {
                             if (m_ui)
                                 m_ui->retranslateUi(this);
                         })
    , FrameworkGuiContextUser()
    , m_ui(new Ui::ApplicationControlWidget())
{
    ApplicationControlWidgetInitResources();
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    m_pageMapper = std::make_shared<Utilities::AbstractButtonsToAttributeValueMapper>(
        this, repository, MainSelectionPath(*this));
    m_ui->setupUi(this);

    bool canClose = true;
    bool commandLineFullScreen = false;
    if (repository) {
        const auto query = repository->getAttributesQueryInterface();
        const auto canCloseAttribute = query->getAttribute(MainCanClosePath(*this));
        if (canCloseAttribute)
            canClose = canCloseAttribute->getValue<bool>(true);
        commandLineFullScreen = query->getAttribute(getAttributePath(
                                    Shared::GuiContexts::Type(0), QStringLiteral("command_line"),
                                    QStringLiteral("f"))) != nullptr;
    }
    m_ui->btnClose->setVisible(canClose);
    m_ui->btnToggleFullScreen->setVisible(commandLineFullScreen);

    m_pageMapper->addButtonToValueMapping(m_ui->btnHome, QStringLiteral("application_home"));
    m_pageMapper->addButtonToValueMapping(m_ui->btnSettings,
                                          QStringLiteral("application_settings"));
    m_pageMapper->addButtonToValueMapping(m_ui->btnAbout, QStringLiteral("application_about"));
    m_pageMapper->addButtonToValueMapping(m_ui->btnClose, QStringLiteral("close"));

    for (QPushButton *button : findChildren<QPushButton *>())
        connect(button, &QPushButton::clicked, this,
                &ApplicationControlWidget::onPushButtonClicked);

    Q_EMIT m_ui->btnHome->clicked(false);
}

ApplicationControlWidget::~ApplicationControlWidget()
{
    delete m_ui;
    m_ui = nullptr;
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
