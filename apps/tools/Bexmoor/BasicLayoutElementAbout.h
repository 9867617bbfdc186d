#pragma once

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/GuiContextVisitor.h>
#include <Utilities/NotificationWrapper.h>

class QLabel;

// Product name, file version and copyright of the version information below the versions
// context, kept current while the attributes change.
class BasicLayoutElementAbout : public Shared::Layout::LayoutElementWidget,
                                public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    BasicLayoutElementAbout(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                            const Shared::Layout::Orientation &orientation);
    ~BasicLayoutElementAbout() override;

private:
    void refresh();

    QLabel *m_productValue = nullptr;
    QLabel *m_versionValue = nullptr;
    QLabel *m_copyRightValue = nullptr;
    Utilities::NotificationWrapper::Ptr m_wrapper;
};
