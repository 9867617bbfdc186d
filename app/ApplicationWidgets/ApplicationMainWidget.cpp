#include "ApplicationMainWidget.h"

#include "ApplicationWidgets/ApplicationAboutWidget.h"
#include "ApplicationWidgets/ApplicationHomeWidget.h"
#include "ApplicationWidgets/ApplicationSettingsWidget.h"

#include <Utilities/NotificationWrapper.h>

#include <QCoreApplication>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ApplicationWidgets {

struct ApplicationMainWidget::Form
{
    QVBoxLayout *verticalLayout = nullptr;
    QStackedWidget *swGuiMainApplication = nullptr;
    ApplicationHomeWidget *pageApplicationHome = nullptr;
    ApplicationSettingsWidget *pageApplicationSettings = nullptr;
    ApplicationAboutWidget *pageApplicationAbout = nullptr;

    void setupUi(QWidget *widget)
    {
        if (widget->objectName().isEmpty())
            widget->setObjectName(QStringLiteral("ApplicationMainWidget"));
        widget->resize(400, 300);
        verticalLayout = new QVBoxLayout(widget);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        swGuiMainApplication = new QStackedWidget(widget);
        swGuiMainApplication->setObjectName(QStringLiteral("swGuiMainApplication"));
        pageApplicationHome = new ApplicationHomeWidget(nullptr);
        pageApplicationHome->setObjectName(QStringLiteral("pageApplicationHome"));
        swGuiMainApplication->addWidget(pageApplicationHome);
        pageApplicationSettings = new ApplicationSettingsWidget(nullptr);
        pageApplicationSettings->setObjectName(QStringLiteral("pageApplicationSettings"));
        swGuiMainApplication->addWidget(pageApplicationSettings);
        pageApplicationAbout = new ApplicationAboutWidget(nullptr);
        pageApplicationAbout->setObjectName(QStringLiteral("pageApplicationAbout"));
        swGuiMainApplication->addWidget(pageApplicationAbout);
        verticalLayout->addWidget(swGuiMainApplication);

        retranslateUi(widget);
        swGuiMainApplication->setCurrentIndex(0);
        QMetaObject::connectSlotsByName(widget);
    }

    static void retranslateUi(QWidget *widget)
    {
        widget->setWindowTitle(QCoreApplication::translate("ApplicationMainWidget", "Form"));
    }
};

ApplicationMainWidget::ApplicationMainWidget(QWidget *parent)
    : TranslatableWidget(parent, [this] { Form::retranslateUi(this); })
    , FrameworkGuiContextUser()
    , m_form(new Form)
{
    m_selectionWatcher = std::make_shared<Utilities::NotificationWrapper>(
        getAttributePath(Shared::GuiContexts::Modules, QStringLiteral("main"),
                         QStringLiteral("current_selection")),
        true, true);
    m_form->setupUi(this);
    m_pages.insert(QStringLiteral("application_home"), m_form->pageApplicationHome);
    m_pages.insert(QStringLiteral("application_about"), m_form->pageApplicationAbout);
    m_pages.insert(QStringLiteral("application_settings"), m_form->pageApplicationSettings);
    m_selectionWatcher->connectUpdateHandler<QString>(
        [this](const QString &selection) { showSelection(selection); });
}

ApplicationMainWidget::~ApplicationMainWidget()
{
    delete m_form;
    m_form = nullptr;
}

void ApplicationMainWidget::showSelection(const QString &selection)
{
    // Unknown values and pages deleted by others give -1, which keeps the shown page.
    const QPointer<QWidget> page = m_pages.value(selection);
    m_form->swGuiMainApplication->setCurrentIndex(
        m_form->swGuiMainApplication->indexOf(page.data()));
}

} // namespace ApplicationWidgets
