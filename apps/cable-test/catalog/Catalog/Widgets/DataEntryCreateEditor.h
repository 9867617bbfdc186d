#pragma once

#include <Catalog/Widgets/DataEntryModificationEditor.h>

namespace Catalog::Widgets {

// The data-entry editor that stores its entry as a new catalogue element.
class DataEntryCreateEditor : public DataEntryModificationEditor
{
    Q_OBJECT

public:
    DataEntryCreateEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                          const QString &typeKey, const QString &classification,
                          const QString &entryName, const QStringList &basicPropertyNames,
                          QWidget *parent);
    ~DataEntryCreateEditor() override;
};

} // namespace Catalog::Widgets
