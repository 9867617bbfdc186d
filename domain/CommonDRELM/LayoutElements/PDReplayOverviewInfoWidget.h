#pragma once

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <QMap>
#include <QPair>

#include <functional>
#include <memory>

namespace Ui {
class PDReplayOverviewInfoWidget;
}

namespace CommonDRELM::Entries::Recording {
class PdReplayActionV1;
class PdReplayAnnotationV1;
} // namespace CommonDRELM::Entries::Recording

namespace CommonDRELM::LayoutElements {

// Shows the recorded action or annotation at the marker time that the replay overview diagram
// reports: the annotation's pattern preview, or the changed property with its old and new value
// and a navigator through several actions of the same time.
class PDReplayOverviewInfoWidget : public Shared::Layout::LayoutElementWidget,
                                   public CommonDRELM::Devices::PdDeviceChannelContextVisitor
{
    Q_OBJECT

public:
    using ActionPtr = std::shared_ptr<const Entries::Recording::PdReplayActionV1>;
    using AnnotationPtr = std::shared_ptr<const Entries::Recording::PdReplayAnnotationV1>;

    PDReplayOverviewInfoWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                               const Shared::Layout::Orientation &orientation);
    ~PDReplayOverviewInfoWidget() override;

public Q_SLOTS:
    void onOverviewAnnotationInfoAvailable(double timeMs);
    void onOverviewActionInfoAvailable(double timeMs);

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnPreviousAction_clicked();
    void on_btnNextAction_clicked();

private:
    using PropertyTexts = QPair<std::function<QString()>, std::function<QString(const QVariant &)>>;

    void displayActions();
    void displayAnnotations();
    void enableDisableActionNavigation();
    QString entryName() const;
    QString convertedText(const QString &converter, const QVariant &value) const;

    std::unique_ptr<Ui::PDReplayOverviewInfoWidget> m_form;
    QMap<QString, PropertyTexts> m_properties;
    QMap<qint64, QList<ActionPtr>> m_actions;
    QMap<qint64, QList<AnnotationPtr>> m_annotations;
    qint64 m_selectedTime = 0;
    int m_selectedAction = -1;
};

} // namespace CommonDRELM::LayoutElements
