#pragma once

#include <CommonDRELM/DataEntryPropertyQueryWidget.h>
#include <QHash>
#include <QIcon>

#include <functional>

namespace CommonDRELM::Widgets::QueryWidgets {

namespace Ui {
class EnumerationPropertySearchWidget;
}

// A search for one of the inserted values; the query is the chosen value's identification.
class EnumerationPropertySearchWidget : public DataEntryPropertyQueryWidget
{
    Q_OBJECT

public:
    EnumerationPropertySearchWidget(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &guiContext,
        const QString &classification, const QString &entryName, const QStringList &propertyPath,
        QWidget *parent);
    ~EnumerationPropertySearchWidget() override;

    // Refuses an empty text function and an identification inserted already.
    bool insertEnumeration(const QString &identification,
                           const std::function<QString()> &textFunction, const QIcon &icon);
    bool hasEnumeration(const QString &identification) const;

    void retranslateUi() override;
    // The chosen identification; invalid while there is no choice.
    QVariant getQuery() const override;

private Q_SLOTS:
    void on_cbEnumerations_currentIndexChanged(int index);

private:
    Ui::EnumerationPropertySearchWidget *m_ui;
    QHash<QString, std::function<QString()>> m_texts;
};

} // namespace CommonDRELM::Widgets::QueryWidgets
