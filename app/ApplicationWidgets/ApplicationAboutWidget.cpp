#include "ApplicationAboutWidget.h"

#include "GetProjectInformation.h"

#include <Shared/Logging/Log.h>

#include <Utilities/ApplicationStatusEventProvider.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

// Resources of a static library are registered explicitly; at global scope, as the macro needs.
static void ApplicationAboutWidgetInitResources()
{
    Q_INIT_RESOURCE(Pages);
}

namespace ApplicationWidgets {

namespace {

QFont ApplicationAboutWidgetFont(int pointSize, bool bold)
{
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

struct ApplicationAboutWidget::Form
{
    QGridLayout *gridLayout = nullptr;
    QHBoxLayout *horizontalLayoutLogo = nullptr;
    QLabel *labelLogo = nullptr;
    QVBoxLayout *verticalLayoutProduct = nullptr;
    QLabel *labelProduct = nullptr;
    QLabel *labelVersion = nullptr;
    QLabel *labelCopyRight = nullptr;
    QVBoxLayout *verticalLayoutCompany = nullptr;
    QLabel *labelCompany = nullptr;
    QLabel *labelAddress1 = nullptr;
    QLabel *labelAddress2 = nullptr;
    QLabel *labelAddress3 = nullptr;
    QHBoxLayout *horizontalLayoutTop = nullptr;
    QVBoxLayout *verticalLayoutContact = nullptr;
    QLabel *labelPhone = nullptr;
    QLabel *labelWeb = nullptr;
    QLabel *labelEMail = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *labelLicense = nullptr;
    QLabel *labelLicenseDetails = nullptr;
    QLabel *labelExternalLicenseDownload = nullptr;

    static QLabel *makeLabel(QWidget *widget, const char *name, const QFont &font,
                             const char *styleSheet)
    {
        auto *label = new QLabel(widget);
        label->setObjectName(QLatin1String(name));
        label->setFont(font);
        if (styleSheet)
            label->setStyleSheet(QLatin1String(styleSheet));
        return label;
    }

    void setupUi(QWidget *widget)
    {
        static const char *const grey = "color: rgb(170, 170, 170);";
        if (widget->objectName().isEmpty())
            widget->setObjectName(QStringLiteral("ApplicationAboutWidget"));
        widget->resize(500, 500);
        widget->setMinimumSize(500, 500);
        QFont widgetFont;
        widgetFont.setFamily(QStringLiteral("Arial"));
        widget->setFont(widgetFont);

        gridLayout = new QGridLayout(widget);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));

        horizontalLayoutLogo = new QHBoxLayout();
        horizontalLayoutLogo->setObjectName(QStringLiteral("horizontalLayoutLogo"));
        horizontalLayoutLogo->setContentsMargins(-1, 15, -1, -1);
        labelLogo = new QLabel(widget);
        labelLogo->setObjectName(QStringLiteral("labelLogo"));
        labelLogo->setMinimumSize(350, 100);
        horizontalLayoutLogo->addWidget(labelLogo);
        gridLayout->addLayout(horizontalLayoutLogo, 0, 1, 1, 1);

        verticalLayoutProduct = new QVBoxLayout();
        verticalLayoutProduct->setObjectName(QStringLiteral("verticalLayoutProduct"));
        verticalLayoutProduct->setContentsMargins(0, 25, -1, -1);
        labelProduct = makeLabel(widget, "labelProduct", ApplicationAboutWidgetFont(14, true),
                                 "color: rgb(170, 170, 170);\ncolor: rgb(136, 136, 136);");
        labelProduct->setAlignment(Qt::AlignCenter);
        labelProduct->setMargin(0);
        labelProduct->setIndent(0);
        verticalLayoutProduct->addWidget(labelProduct);
        labelVersion =
            makeLabel(widget, "labelVersion", ApplicationAboutWidgetFont(10, false), grey);
        labelVersion->setAlignment(Qt::AlignCenter);
        verticalLayoutProduct->addWidget(labelVersion);
        labelCopyRight =
            makeLabel(widget, "labelCopyRight", ApplicationAboutWidgetFont(10, false), grey);
        labelCopyRight->setAlignment(Qt::AlignCenter);
        verticalLayoutProduct->addWidget(labelCopyRight);
        gridLayout->addLayout(verticalLayoutProduct, 1, 0, 1, 3);

        gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding),
                            2, 0, 1, 3);

        verticalLayoutCompany = new QVBoxLayout();
        verticalLayoutCompany->setObjectName(QStringLiteral("verticalLayoutCompany"));
        verticalLayoutCompany->setContentsMargins(-1, -1, -1, 25);
        for (auto [label, name] :
             {std::pair{&labelCompany, "labelCompany"}, std::pair{&labelAddress1, "labelAddress1"},
              std::pair{&labelAddress2, "labelAddress2"},
              std::pair{&labelAddress3, "labelAddress3"}}) {
            *label = makeLabel(widget, name, ApplicationAboutWidgetFont(12, true), grey);
            (*label)->setMinimumHeight(20);
            verticalLayoutCompany->addWidget(*label);
        }
        gridLayout->addLayout(verticalLayoutCompany, 3, 0, 1, 3);

        horizontalLayoutTop = new QHBoxLayout();
        horizontalLayoutTop->setObjectName(QStringLiteral("horizontalLayoutTop"));
        horizontalLayoutTop->setContentsMargins(-1, -1, -1, 25);
        verticalLayoutContact = new QVBoxLayout();
        verticalLayoutContact->setObjectName(QStringLiteral("verticalLayoutContact"));
        verticalLayoutContact->setContentsMargins(0, -1, -1, -1);
        for (auto [label, name] :
             {std::pair{&labelPhone, "labelPhone"}, std::pair{&labelWeb, "labelWeb"},
              std::pair{&labelEMail, "labelEMail"}}) {
            *label = makeLabel(widget, name, ApplicationAboutWidgetFont(10, false), nullptr);
            (*label)->setMinimumHeight(16);
            (*label)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            verticalLayoutContact->addWidget(*label);
        }
        horizontalLayoutTop->addLayout(verticalLayoutContact);
        horizontalLayoutTop->addItem(
            new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        horizontalLayoutTop->setStretch(1, 1);
        gridLayout->addLayout(horizontalLayoutTop, 4, 0, 1, 3);

        verticalLayout = new QVBoxLayout();
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(3);
        verticalLayout->setContentsMargins(0, -1, -1, -1);
        labelLicense =
            makeLabel(widget, "labelLicense", ApplicationAboutWidgetFont(7, false), grey);
        labelLicense->setTextFormat(Qt::PlainText);
        labelLicense->setAlignment(Qt::AlignBottom | Qt::AlignJustify);
        labelLicense->setWordWrap(true);
        labelLicense->setIndent(0);
        verticalLayout->addWidget(labelLicense);
        labelLicenseDetails =
            makeLabel(widget, "labelLicenseDetails", ApplicationAboutWidgetFont(7, false), grey);
        labelExternalLicenseDownload = makeLabel(widget, "labelExternalLicenseDownload",
                                                 ApplicationAboutWidgetFont(7, false), grey);
        for (QLabel *label : {labelLicenseDetails, labelExternalLicenseDownload}) {
            label->setTextFormat(Qt::RichText);
            label->setAlignment(Qt::AlignBottom | Qt::AlignRight);
            label->setWordWrap(true);
            label->setIndent(0);
            verticalLayout->addWidget(label);
        }
        labelExternalLicenseDownload->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                                              Qt::TextSelectableByMouse);
        verticalLayout->setStretch(1, 1);
        gridLayout->addLayout(verticalLayout, 6, 0, 1, 3);
        gridLayout->setRowStretch(2, 1);

        retranslateUi(widget);
        QMetaObject::connectSlotsByName(widget);
    }

    void retranslateUi(QWidget *widget)
    {
        widget->setWindowTitle(QCoreApplication::translate("ApplicationAboutWidget", "Form"));
        labelLicense->setText(QCoreApplication::translate("ApplicationAboutWidget",
                                                          "Application licensing text goes here."));
        labelLicenseDetails->setText(QCoreApplication::translate(
            "ApplicationAboutWidget",
            "<html><head/><body><p><a href=\".\"><span style=\" text-decoration: underline; "
            "color:#aaaaaa;\">Licensing details</span></a></p></body></html>"));
        labelExternalLicenseDownload->setText(QCoreApplication::translate(
            "ApplicationAboutWidget",
            "<html><head/><body><p><span style=\"color:#aaaaaa;\">Download external license: "
            "</span><a href=\".\"><span style=\"text-decoration: underline; "
            "color:#888888;\">%1</span></a></p></body></html>"));
    }
};

ApplicationAboutWidget::ApplicationAboutWidget(QWidget *parent)
    : TranslatableWidget(parent, [this] { updateInformation(); })
    , FrameworkGuiContextUser()
    , m_form(new Form)
    , m_statusProvider(
          new Utilities::ApplicationStatusEventProvider(getContext()),
          [](Utilities::ApplicationStatusEventProvider *provider) { provider->deleteLater(); })
{
    ApplicationAboutWidgetInitResources();
    m_form->setupUi(this);
    m_form->labelLicenseDetails->show();
    m_form->labelExternalLicenseDownload->hide();
    connect(m_statusProvider.get(),
            &Utilities::ApplicationStatusEventProvider::applicationStatusChanged, this,
            &ApplicationAboutWidget::onApplicationStatusChanged);
    updateInformation();
}

ApplicationAboutWidget::~ApplicationAboutWidget()
{
    delete m_form;
    m_form = nullptr;
}

void ApplicationAboutWidget::updateInformation()
{
    // A language change can arrive while the bases are still being built or torn down.
    if (!m_form)
        return;
    m_form->retranslateUi(this);
    if (!m_projectInformation)
        m_projectInformation = GetProjectInformation(getContext());
    if (!m_projectInformation)
        return;
    // The information is shared; its getters are not const, its state is the publisher's.
    auto *information = const_cast<Shared::ProjectInformation::ProjectInformationInterface *>(
        m_projectInformation.get());

    using Detail = Shared::ProjectInformation::ProjectInformationDetail;
    const std::pair<Detail, QLabel *> details[] = {
        {Detail::LegalNotice, m_form->labelCopyRight},
        {Detail::LicenceText, m_form->labelLicense},
        {Detail::Company, m_form->labelCompany},
        {Detail::AddressLine1, m_form->labelAddress1},
        {Detail::AddressLine2, m_form->labelAddress2},
        {Detail::AddressLine3, m_form->labelAddress3},
        {Detail::Phone, m_form->labelPhone},
        {Detail::WebAddress, m_form->labelWeb},
        {Detail::EmailAddress, m_form->labelEMail},
    };
    for (const auto &[detail, label] : details) {
        const auto provider = information->getDetailProvider(detail);
        label->setText(provider ? provider() : QString());
    }
    m_form->labelProduct->setText(information->getProductName());
    m_form->labelVersion->setText(FormatVersionNumber(information->getVersionNumber()));

    const auto logo = information->getApplicationLogo();
    const QPixmap picture = (logo && !logo->isNull())
                                ? *logo
                                : QPixmap(QStringLiteral(":/FrameworkGui/Icons/logo.png"));
    m_form->labelLogo->setPixmap(picture.scaled(m_form->labelLogo->width(),
                                                m_form->labelLogo->height(), Qt::KeepAspectRatio,
                                                Qt::SmoothTransformation));
}

void ApplicationAboutWidget::onApplicationStatusChanged(const QString &currentStatus)
{
    if (currentStatus == QLatin1String("ready"))
        updateInformation();
}

void ApplicationAboutWidget::on_labelLicenseDetails_linkActivated(const QString &)
{
    const QDir applicationDirectory(QCoreApplication::applicationDirPath());
    const QString licenseFilePath =
        applicationDirectory.absoluteFilePath(QStringLiteral("licensing"));
    if (QFileInfo::exists(licenseFilePath)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(licenseFilePath));
        return;
    }
    MODULE_LOG().warning()
        << "ApplicationAboutWidget::on_labelLicenseDetails_linkActivated() missing license file, "
        << "falling back to directory licenseFilePath=" << licenseFilePath;
    QDesktopServices::openUrl(QUrl::fromLocalFile(applicationDirectory.absolutePath()));
}

void ApplicationAboutWidget::on_labelExternalLicenseDownload_linkActivated(const QString &)
{}

} // namespace ApplicationWidgets
