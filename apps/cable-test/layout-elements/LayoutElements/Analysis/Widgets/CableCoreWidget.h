#pragma once

#include <CommonDRELM/Entries/Cable/CableCoreV1.h>

#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <QPointer>
#include <QVariant>
#include <QVector>

#include <memory>

class QGraphicsScene;

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {
class FormattedMultiListPropertyDisplayWidget;
}

// The form translates its texts in the context "Analysis::Widgets::CableCoreWidget".
namespace Analysis::Widgets::Ui {
class CableCoreWidget;
}

namespace LayoutElements::Analysis::Widgets {

// One core of a cable drawn as a line from 0 m to the cable length, with a gap, two ticks and a
// distance label at every joint. When modifiable, a button opens a table of the joints; a save
// there updates the widget's copy of the core and announces it. Writes nothing itself.
class CableCoreWidget : public Shared::Localization::TranslatableWidget,
                        public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    CableCoreWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                    const CommonDRELM::Entries::Cable::CableCoreV1 &cableCore,
                    const double &cableLength, QWidget *parent, const bool &modifiable);
    ~CableCoreWidget() override;

    // Draws the offsets of the joints that lie within the cable, in list order.
    void displayJoints(const QVariant &joints);
    void drawCableCore();
    // Draws and fits the drawing into the view.
    void fitCableCore();

Q_SIGNALS:
    void cableCoreChanged(CommonDRELM::Entries::Cable::CableCoreV1 cableCore);

private Q_SLOTS:
    void on_btnModifyCableJoints_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void retranslateUi();
    void createJointsEditor();
    void drawSegment(const double &start, const double &end, const QString &label);
    void onJointsEdited(const QVariant &joints);
    void onJointsSaved();
    void displayStoredJoints();

    std::unique_ptr<::Analysis::Widgets::Ui::CableCoreWidget> ui;
    bool modifiable;
    QGraphicsScene *scene;
    CommonDRELM::Entries::Cable::CableCoreV1 cableCore;
    QVector<double> jointOffsets;
    double cableLength;
    QPointer<CommonDRELM::Widgets::PropertyDisplayWidgets::FormattedMultiListPropertyDisplayWidget>
        jointsEditor;
};

} // namespace LayoutElements::Analysis::Widgets
