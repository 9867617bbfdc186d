#pragma once

#include <Shared/Localization/TranslatableWidget.h>

#include <QHash>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QStackedWidget;

namespace ReportGeneration {

class ReportInformationSource;

namespace Ui {
class ReportGeneratorEditorFormWidget;
}

// The operator's panel for the report of one test: the test's location and tester, one
// comment page per section with navigation, the generate button, the progress and the outcome
// with buttons that open the report and its folder. It emits requests and shows what it is
// told; it generates nothing itself.
class ReportGeneratorEditorFormWidget : public Shared::Localization::TranslatableWidget
{
    Q_OBJECT

public:
    // Opens a file or folder URL; the default hands it to the desktop's handler.
    using UrlOpener = std::function<bool(const QUrl &url)>;

    ReportGeneratorEditorFormWidget(ReportInformationSource *informationSource, QWidget *parent);
    ~ReportGeneratorEditorFormWidget() override;

    // Registers a section's page; a second page for the same id replaces the first.
    void addSectionEditorFormWidget(const QString &sectionId, QWidget *page);
    // Adopts the source: the analysed test's location and tester, and the pages of its
    // measure mode's sections in their order.
    void setInformationSource(ReportInformationSource *source);
    // Takes every registered page out of the section stack and puts back the pages of these
    // sections in this order; the progress range becomes the number of pages in the stack.
    void setSectionIds(const QStringList &sectionIds);
    QStackedWidget *getSectionEditorContainer() const;
    void setSectionCaption(const QString &text);

    // The result area shows while either is requested, on the page requested last.
    void setGenerationRunning(bool running);
    void setGenerationFinished(bool finished);

    int getProgressValue() const;
    void setProgressValue(int value);
    void getProgressRange(int &minimum, int &maximum) const;
    void setResultText(const QString &text);
    void setReportFilePath(const QString &path);
    void setUrlOpener(const UrlOpener &opener) { urlOpener = opener; }

Q_SIGNALS:
    void generateReport();
    void generatePreview();

public Q_SLOTS:
    void onSelectPrevSectionEditorButtonClicked();
    void onSelectNextSectionEditorButtonClicked();
    void on_btnOpenReportInExplorer_clicked();
    void on_btnOpenReport_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void retranslate();
    void openLocalFile(const QString &path);

    ReportInformationSource *informationSource;
    std::unique_ptr<Ui::ReportGeneratorEditorFormWidget> ui;
    bool resultRequested = false;
    bool progressRequested = false;
    QString reportFilePath;
    QPointer<QWidget> locationWidget;
    QPointer<QWidget> testerWidget;
    QHash<QString, QPointer<QWidget>> sectionPages;
    UrlOpener urlOpener;
};

} // namespace ReportGeneration
