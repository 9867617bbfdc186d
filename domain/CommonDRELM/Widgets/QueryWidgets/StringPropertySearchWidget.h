#pragma once

#include <CommonDRELM/DataEntryPropertyQueryWidget.h>
namespace CommonDRELM::Widgets::QueryWidgets {

namespace Ui {
class StringPropertySearchWidget;
}

// A text search: Return in the edit searches for the text typed.
class StringPropertySearchWidget : public DataEntryPropertyQueryWidget
{
    Q_OBJECT

public:
    StringPropertySearchWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                               const QString &classification, const QString &name,
                               const QStringList &path, QWidget *parent);
    ~StringPropertySearchWidget() override;

    QVariant getQuery() const override;

private:
    Ui::StringPropertySearchWidget *m_ui;
};

} // namespace CommonDRELM::Widgets::QueryWidgets
