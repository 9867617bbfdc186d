#pragma once

#include <CommonDRELM/DataEntryPropertyQueryWidget.h>
namespace CommonDRELM::Widgets::QueryWidgets {

namespace Ui {
class FormattedPropertySearchWidget;
}

// A numeric search: greater than, less than or a range, typed through a named unit converter.
// The query is a QPair<double, double>, both bounds inclusive, an open end infinite.
class FormattedPropertySearchWidget : public DataEntryPropertyQueryWidget
{
    Q_OBJECT

public:
    enum Mode { Greater = 0, Less = 1, Range = 2 };

    FormattedPropertySearchWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &guiContext,
                                  const QString &classification, const QString &entryName,
                                  const QStringList &propertyPath, const QString &converterName,
                                  QWidget *parent);
    ~FormattedPropertySearchWidget() override;

    void retranslateUi() override;
    QVariant getQuery() const override;

private Q_SLOTS:
    void on_btnGreater_clicked();
    void on_btnLess_clicked();
    void on_btnRange_clicked();

private:
    // The buttons show the searched property's icon under their pictograms.
    void composeButtonIcons(const QStringList &propertyPath);
    void selectMode(const Mode &mode);
    void selectDisplayByMode();

    Ui::FormattedPropertySearchWidget *m_ui;
    Mode m_mode = Range;
};

} // namespace CommonDRELM::Widgets::QueryWidgets
