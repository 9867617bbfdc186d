#pragma once

#include <Shared/Export.h>

#include <QBoxLayout>
#include <QWidget>

#include <memory>

namespace Utilities::Layout {

namespace Ui {
class LayoutClientGroupContainer;
}

// One tool box page of a layout client's control: the buttons of one entry group.
class QUENBY_EXPORT LayoutClientGroupContainer : public QWidget
{
    Q_OBJECT

public:
    explicit LayoutClientGroupContainer(QWidget *parent);
    ~LayoutClientGroupContainer() override;

    QBoxLayout *elementLayout() const;

private:
    std::unique_ptr<Ui::LayoutClientGroupContainer> m_ui;
};

} // namespace Utilities::Layout
