/*
 * Fixes the inherited editor to CreateMode and adds nothing else, so building the property widgets
 * and appending the edited entry as a new element run in the base class.
 */
#include "DataEntryCreateEditor.h"

namespace Catalog::Widgets {

DataEntryCreateEditor::DataEntryCreateEditor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &typeKey,
    const QString &classification, const QString &entryName, const QStringList &basicPropertyNames,
    QWidget *parent)
    : DataEntryModificationEditor(reader, typeKey, classification, entryName, basicPropertyNames,
                                  CreateMode, parent)
{}

DataEntryCreateEditor::~DataEntryCreateEditor() = default;

} // namespace Catalog::Widgets
