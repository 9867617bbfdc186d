#pragma once

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/GuiContextVisitor.h>
#include <Utilities/NotificationWrapper.h>

#include <memory>

namespace Ui {
class ConnectionEditor;
}

namespace CommonDRELM::LayoutElements::Connection {

// One connection editor per class and series whose connection manager publishes its active
// connections and which has an editor, stacked, with a row of select buttons from two on.
class ConnectionEditor : public Shared::Layout::LayoutElementWidget,
                         public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    ConnectionEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     const Shared::Layout::Orientation &orientation);
    ~ConnectionEditor() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void onNewClassSeriesAdded(const QString &path);
    void onClassSeriesRemoved(const QString &path);

private:
    // Class and series of a counter path: its third-last and second-last elements; false when
    // the path has no more than minimum elements.
    bool classSeriesOf(const QString &path, const int &minimum, QString &classIdentification,
                       QString &seriesIdentification) const;
    void showButtonRowForPages();

    std::unique_ptr<Ui::ConnectionEditor> m_form;
    Utilities::NotificationWrapper::Ptr m_countersNotification;
};

} // namespace CommonDRELM::LayoutElements::Connection
