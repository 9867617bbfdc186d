#pragma once

#include <Shared/Export.h>
#include <Shared/Layout/Orientation.h>
#include <Shared/Localization/TranslatableWidget.h>

#include <QVariant>

namespace Shared::Layout {

// Base of every layout element. It keeps its orientation, is shown and hidden together with its
// grid cell, builds its user interface (initializeUi) when it is first shown rather than when it
// is made, and takes the options of its position as dynamic properties for style sheets.
class QUENBY_EXPORT LayoutElementWidget : public Shared::Localization::TranslatableWidget
{
    Q_OBJECT

public:
    enum LayoutElementWidgetProperty { Visible = 0 };
    Q_ENUM(LayoutElementWidgetProperty)

    // Without a parent the element becomes a child of the orientation's container, if that
    // still exists.
    LayoutElementWidget(const Orientation &orientation, QWidget *parent);
    ~LayoutElementWidget() override = 0;

    bool isUiInitialized() const;

Q_SIGNALS:
    void layoutElementStateChanged(const LayoutElementWidgetProperty &state, const QVariant &vale);

public Q_SLOTS:
    void setVisible(bool visible) override;

protected Q_SLOTS:
    virtual void initializeUi();

protected:
    virtual void retranslateUi();

    Orientation getOrientation() const;

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void paintEvent(QPaintEvent *event) override;

    void onLayoutElementStateChanged(const LayoutElementWidgetProperty &state,
                                     const QVariant &value);

    Orientation m_orientation;
    bool m_uiInitialized = false;
};

} // namespace Shared::Layout
