// The four hierarchy-level filters of the attribute tree.
#include "Widgets/AttributeBrowserWidget.h"
#include "ui_AttributeBrowserWidget.h"

#include <Shared/Completer/LineEditCompleter.h>

#include <Utilities/ModelViews/AttributeTreeViewModel.h>
#include <Utilities/ModelViews/AttributeTreeViewModelUtils.h>

#include <QComboBox>
#include <QTreeView>

namespace Widgets {

// Caches the names of four levels below the search path, then fills the first filter. The maps
// must be complete before the filter is touched, because its change slots read them to fill the
// lower filters.
void AttributeBrowserWidget::fillFilterComboBox()
{
    m_lstLevel1Names.clear();
    m_mapLevel2Names.clear();
    m_mapLevel3Names.clear();
    m_mapLevel4Names.clear();

    QString text = m_ui->edtSearchPath->text();
    m_strSearchPath = text;
    // Turns the pattern into a plain path: "a.b.*" becomes "a.b." and then "a.b".
    if (text.endsWith(QLatin1Char('*')))
        text.remove(QLatin1Char('*'));
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    const auto names = [this](const QModelIndex &parent) {
        return m_treeModelUtils->extractStringsFromModel(m_treeModel, parent);
    };
    QStringList current = names(QModelIndex());
    QModelIndex node;
    // Descends one level per part, so for "a.b" current ends up as the children of b. An empty
    // text still yields one empty part; indexOf then gives -1 and, by Qt's convention, an invalid
    // index, which stands for the root, so the top-level names remain.
    for (const QString &part : text.split(QLatin1Char('.'), Qt::KeepEmptyParts)) {
        node = m_treeModel->index(current.indexOf(part), 0, node);
        current = names(node);
    }
    m_lstLevel1Names = current;
    for (int i = 0; i < m_lstLevel1Names.size(); ++i) {
        // The position in the name list doubles as the model row, here and as map key. The lists
        // must therefore keep the order of the rows and skip none.
        const QModelIndex nodeI = m_treeModel->index(i, 0, node);
        m_mapLevel2Names[i] = names(nodeI);
        for (int j = 0; j < m_mapLevel2Names[i].size(); ++j) {
            const QModelIndex nodeIJ = m_treeModel->index(j, 0, nodeI);
            const QStringList third = names(nodeIJ);
            for (int k = 0; k < third.size(); ++k)
                m_mapLevel4Names[i][j][k] = names(m_treeModel->index(k, 0, nodeIJ));
            m_mapLevel3Names[i][j] = third;
        }
    }

    QComboBox *first = m_filters[0];
    // clear(), the first addItem() and setCurrentIndex() can each change the current index and so
    // run the filter's slot. While m_filtersReady is false, applyCustomFilter() ignores these
    // steps and leaves the stored texts alone.
    first->clear();
    first->addItem(QStringLiteral("*"));
    first->addItems(m_lstLevel1Names);
    // Restores the choice by text, since the same name may sit at another position after a new
    // read.
    const int stored = first->findText(m_strFilter1Text);
    if (stored >= 0)
        first->setCurrentIndex(stored);
    first->setEnabled(first->count() > 1);
}

void AttributeBrowserWidget::fillLowerFilter(int level, const QStringList &names,
                                             const QString &storedText)
{
    QComboBox *filter = m_filters[level];
    filter->clear();
    // An empty filter has index -1, which applyCustomFilter() takes as "no such level".
    if (names.isEmpty())
        return;
    filter->addItem(QStringLiteral("*"));
    filter->addItems(names);
    const int stored = filter->findText(storedText);
    if (stored >= 0)
        filter->setCurrentIndex(stored);
}

void AttributeBrowserWidget::on_cbFilter1_currentIndexChanged(int index)
{
    // While this is set, the slot of the second filter refills the third without applying
    // anything. The other flags do the same further down, so one choice by the user leads to a
    // single read of the tree, at the end of the cascade.
    m_filter1Updating = true;
    m_filters[1]->clear();
    // Entry 0 is "*", so entry n belongs to key n - 1. For "*" or no entry the lower filter stays
    // empty.
    if (index >= 1)
        fillLowerFilter(1, m_mapLevel2Names.value(index - 1), m_strFilter2Text);
    applyCustomFilter();
    m_filter1Updating = false;
    m_filters[1]->setEnabled(m_filters[1]->count() >= 2);
}

void AttributeBrowserWidget::on_cbFilter2_currentIndexChanged(int index)
{
    m_filter2Updating = true;
    m_filters[2]->clear();
    if (index >= 1) {
        const int i = m_filters[0]->currentIndex() - 1;
        // value() returns an empty list for a missing key and, unlike operator[], inserts nothing.
        fillLowerFilter(2, m_mapLevel3Names.value(i).value(index - 1), m_strFilter3Text);
    }
    if (!m_filter1Updating)
        applyCustomFilter();
    m_filter2Updating = false;
    // Two entries mean "*" and at least one name; with less there is nothing to choose.
    m_filters[2]->setEnabled(m_filters[2]->count() >= 2);
}

void AttributeBrowserWidget::on_cbFilter3_currentIndexChanged(int index)
{
    m_filter3Updating = true;
    m_filters[3]->clear();
    if (index >= 1) {
        const int i = m_filters[0]->currentIndex() - 1;
        const int j = m_filters[1]->currentIndex() - 1;
        fillLowerFilter(3, m_mapLevel4Names.value(i).value(j).value(index - 1), m_strFilter4Text);
    }
    if (!m_filter2Updating)
        applyCustomFilter();
    m_filter3Updating = false;
    m_filters[3]->setEnabled(m_filters[3]->count() >= 2);
}

void AttributeBrowserWidget::on_cbFilter4_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    if (!m_filter3Updating)
        applyCustomFilter();
}

void AttributeBrowserWidget::applyCustomFilter()
{
    if (!m_filtersReady)
        return;
    QString path = m_strSearchPath;
    path.remove(QLatin1Char('*'));
    if (path.endsWith(QLatin1Char('.')))
        path.chop(1);
    const QComboBox *first = m_filters[0];
    if (first->currentIndex() >= 0) {
        if (!path.isEmpty())
            path += QLatin1Char('.');
        path += first->currentText() + QLatin1Char('*');
    }
    for (int level = 1; level < 4; ++level) {
        const QComboBox *filter = m_filters[level];
        if (filter->currentIndex() < 0)
            continue;
        // The '*' closing the previous level becomes the separator for this one. With the search
        // path "a.*" and the filters "b" and "c", the path grows from "a" to "a.b*", then "a.b."
        // and finally "a.b.c*".
        path.replace(QLatin1Char('*'), QLatin1Char('.'));
        path += filter->currentText() + QLatin1Char('*');
    }
    refreshAttributesList(path);
    m_strFilter1Text = m_filters[0]->currentText();
    m_strFilter2Text = m_filters[1]->currentText();
    m_strFilter3Text = m_filters[2]->currentText();
    m_strFilter4Text = m_filters[3]->currentText();
    // Comes last because it trims path in place, and because it expands rows of the tree that was
    // just refreshed.
    expandIndexBasedOnComboText(path);
}

void AttributeBrowserWidget::expandIndexBasedOnComboText(QString &strText)
{
    using Utilities::ModelViews::AttributeTreeViewModelUtils;
    AttributeTreeViewModelUtils::TrimAttributeName(strText, QStringLiteral("."));
    AttributeTreeViewModelUtils::TrimAttributeName(strText, QStringLiteral("*"));
    const QStringList parts = strText.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.isEmpty())
        return;
    m_lstExpandedPaths.clear();
    m_ui->treeView->collapseAll();
    const QModelIndex start = m_treeModel->index(0, 0, QModelIndex());
    for (const QString &part : parts) {
        // Looks for the bare name through the whole tree, not only below the previous part, and
        // stops after two hits. Passing MatchRecursive alone means an exact comparison, so "ab" is
        // not a hit for "a".
        const QModelIndexList hits =
            m_treeModel->match(start, Qt::DisplayRole, part, 2, Qt::MatchRecursive);
        for (const QModelIndex &hit : hits) {
            m_ui->treeView->expand(hit);
            rememberExpanded(hit);
        }
    }
}

} // namespace Widgets
