#pragma once

#include <Analysis/DacAnalysisContextVisitor.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <QString>
#include <QStringList>

#include <memory>

class QListWidget;
class QListWidgetItem;

namespace Utilities {
class NotificationWrapper;
}

namespace LayoutElements::Analysis {

namespace Ui {
class DacShotList;
}

// The shots of the test open for analysis, of the selected cable core only when one is
// selected. Picks the shot all analysis views show and switches shots on and off for the
// analysis through the activation flag of their data elements.
class DacShotList : public Shared::Layout::LayoutElementWidget,
                    public ::Analysis::DacAnalysisContextVisitor
{
    Q_OBJECT

public:
    DacShotList(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                const Shared::Layout::Orientation &orientation);
    ~DacShotList() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

protected Q_SLOTS:
    void initializeUi() override;

protected:
    void retranslateUi() override;

private Q_SLOTS:
    void onShotSelectionChanged(QListWidgetItem *item);
    void onShotActivationChanged(QListWidgetItem *item);
    void onShotUpdated(QString shotUuid);
    void onShotAdded(QString shotUuid);

private:
    void updateShotList();
    void addShotItem(const QString &shotUuid);
    void selectShot(const QString &shotUuid);
    // A notified selection: the list's own write keeps the rows the operator selected.
    void onSelectedShotNotified(const QString &shotUuid);
    bool isShotActive(const QString &shotUuid) const;

    std::unique_ptr<Ui::DacShotList> ui;
    std::shared_ptr<Utilities::NotificationWrapper> cableCoreNameWrapper;
    std::shared_ptr<Utilities::NotificationWrapper> selectedShotWrapper;
    QString selectedShotUuid;
    // The selections this list wrote whose notifications have not come back yet, oldest first.
    QStringList ownSelectionWrites;
};

} // namespace LayoutElements::Analysis
