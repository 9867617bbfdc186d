/*
 * Ties a check box to the membership of one test in an attribute list. Reading looks the test up
 * in the list, and the valueChanged signal leads to onValueChange(), which adds or removes it.
 * Nothing is cached between the two.
 */
#include "CommonDRELM/Widgets/PropertyDisplayWidgets/TestPinnedPropertyDisplayWidget.h"

#include <Utilities/AttributeLists.h>

namespace CommonDRELM::Widgets::PropertyDisplayWidgets {

// m_visitor works out m_attributePath, so it must stay declared before it: members are initialised
// in declaration order.
TestPinnedPropertyDisplayWidget::TestPinnedPropertyDisplayWidget(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &guiContext,
    const QString &testIdentification, const DataEntryProperty &property, const bool &readOnly,
    QWidget *parent)
    : BooleanPropertyDisplayWidget(property, readOnly, parent)
    , m_visitor(guiContext)
    , m_testIdentification(testIdentification)
    , m_attributePath(m_visitor.getAttributePath(
          Shared::GuiContexts::Modules,
          QStringList{QStringLiteral("catalog"), QStringLiteral("dac"), QStringLiteral("test"),
                      QStringLiteral("pinned_tests")}))
{
    connect(this, &DataEntryPropertyDisplayWidget::valueChanged, this,
            &TestPinnedPropertyDisplayWidget::onValueChange);
    // While the base was being constructed, virtual calls could not reach this class's
    // getPropertyValue(); this asks for a display now that they can.
    Q_EMIT valueUpdateRequested();
}

TestPinnedPropertyDisplayWidget::~TestPinnedPropertyDisplayWidget() = default;

QVariant TestPinnedPropertyDisplayWidget::getPropertyValue() const
{
    // Read afresh on each call, so changes made to the list elsewhere are seen too.
    QStringList pinned;
    Utilities::GetElementsFromAttributeList(m_attributePath, pinned);
    return pinned.contains(m_testIdentification);
}

void TestPinnedPropertyDisplayWidget::setPropertyValue(const QVariant &)
{
    Q_EMIT valueUpdateRequested();
}

void TestPinnedPropertyDisplayWidget::onValueChange(const QVariant &value)
{
    const QStringList test{m_testIdentification};
    // Both calls pass only this test's identification, not the whole list.
    if (value.toBool())
        Utilities::AppendUniqueElementsToAttributeList(m_attributePath, test,
                                                       Bramlet::Notification::AnyUpdatePoint);
    else
        Utilities::RemoveElementsFromAttributeList(m_attributePath, test,
                                                   Bramlet::Notification::AnyUpdatePoint);
}

bool TestPinnedPropertyDisplayWidget::handleDisplayFlagUpdate(const DisplayFlag &flag,
                                                              const bool &state)
{
    // Stops ReadOnly before the base sees it; other flags are handled there as usual.
    if (flag == ReadOnly)
        return false;
    return BooleanPropertyDisplayWidget::handleDisplayFlagUpdate(flag, state);
}

} // namespace CommonDRELM::Widgets::PropertyDisplayWidgets
