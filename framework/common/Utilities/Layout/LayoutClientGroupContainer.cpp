/*
 * Provides a plain page whose inner layout receives the buttons of a group; the page itself knows
 * nothing of entries.
 */
#include "LayoutClientGroupContainer.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace Utilities::Layout {

namespace Ui {
class LayoutClientGroupContainer
{
public:
    void setupUi(QWidget *form)
    {
        if (form->objectName().isEmpty())
            form->setObjectName(QStringLiteral("LayoutClientGroupContainer"));
        form->resize(16, 16);
        form->setWindowTitle(QCoreApplication::translate("LayoutClientGroupContainer", "Form"));
        layoutContent = new QVBoxLayout(form);
        layoutContent->setObjectName(QStringLiteral("layoutContent"));
        layoutContent->setContentsMargins(0, 0, 0, 0);
        // Nested in the page's own layout, so inserted buttons become direct children of the page,
        // where LayoutClientControl searches for them.
        layoutGroupElements = new QVBoxLayout();
        layoutGroupElements->setObjectName(QStringLiteral("layoutGroupElements"));
        layoutGroupElements->setContentsMargins(3, 3, 3, 3);
        layoutContent->addLayout(layoutGroupElements);
    }

    QVBoxLayout *layoutContent = nullptr;
    QVBoxLayout *layoutGroupElements = nullptr;
};
} // namespace Ui

LayoutClientGroupContainer::LayoutClientGroupContainer(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::LayoutClientGroupContainer>())
{
    m_ui->setupUi(this);
}

// Needs the complete Ui class, which only this source file has.
LayoutClientGroupContainer::~LayoutClientGroupContainer() = default;

// The layout stays owned by the page; callers must not delete it.
QBoxLayout *LayoutClientGroupContainer::elementLayout() const
{
    return m_ui->layoutGroupElements;
}

} // namespace Utilities::Layout
