#pragma once

#include <Utilities/ApplicationModules/FormBuilding.h>

#include <QComboBox>

namespace Widgets {

// A box of storage names as wide as a usual name: a name may be a whole file path, and a box as
// wide as its longest name would push the buttons beside it out of the page.
inline QComboBox *CreateStorageNameBox(QWidget *parent, const QString &objectName)
{
    auto *box = Utilities::ApplicationModules::CreateNamedWidget<QComboBox>(parent, objectName);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(24);
    return box;
}

} // namespace Widgets
