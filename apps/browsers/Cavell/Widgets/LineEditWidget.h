#pragma once

#include <QLineEdit>
#include <QVariant>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Widgets {

// In-place editor of any value shown as text. It acts on the second editing-finished
// notification only: the first comes from the view when the editor is placed.
class LineEditWidget : public QLineEdit
{
    Q_OBJECT

public:
    LineEditWidget(QWidget *parent, const QString &attributeFullPath,
                   const QVariant &attributeValue);
    ~LineEditWidget() override;

Q_SIGNALS:
    void resetDavModel();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private Q_SLOTS:
    void addValidator();
    void textEditingFinished();
    bool getModifiedAttributeValue(QVariant &vValue);
    bool isAttributeEditable();

private:
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    QString m_path;
    QVariant m_value;
    qint32 m_editingFinishedCount = 0;
    // Abandoned by Escape: the editing end that the focus loss brings writes nothing.
    bool m_abandoned = false;
};

} // namespace Widgets
