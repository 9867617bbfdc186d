#include "NolleryControl.h"

#include <Utilities/CheckBoxToAttributeMapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCheckBox>
#include <QSpacerItem>
#include <QVBoxLayout>

NolleryControl::NolleryControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationControlWidget(context, QStringLiteral(MODULE_NAME), nullptr)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("NolleryControl"));
    setWindowTitle(tr("Form"));
    resize(214, 169);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    QCheckBox *active = new QCheckBox(tr("Active"), this);
    active->setObjectName(QStringLiteral("chkActive"));
    layout->addWidget(active);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    const auto repository = getAppConfig();
    setEnabled(repository != nullptr);
    if (!repository)
        return;
    const QString mainPath =
        getAttributePath(Shared::GuiContexts::Widgets, getApplicationIdentification(),
                         ApplicationWidget::MainWidgetType);
    m_mapper = std::make_shared<Utilities::CheckBoxToAttributeMapper>(
        nullptr, repository, active, mainPath, QStringLiteral("enabled"), false,
        Utilities::CheckBoxToAttributeMapper::AttributeToWidget);
}

NolleryControl::~NolleryControl() = default;
