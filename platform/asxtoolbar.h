#pragma once
#include <QList>
#include <QString>
#include <QToolBar>

class QAction;

// The button bar of the windows. Buttons are numbered from 1 in the order
// they were added, and a separator takes a number like any button, so the
// windows' fixed button numbers stay valid whatever the bar looks like.
// A wrong number raises run-time error 9.
class AsxToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit AsxToolbar(QWidget* parent = nullptr);

    // Appends a button and returns its number.
    int addButton(const QString& caption, const QString& key = {},
                  const QString& toolTip = {});
    // Appends a separator and returns its number. Hides QToolBar's own,
    // which would add an item the numbering does not know of.
    int addSeparator();

    int ButtonCount() const { return int(buttons_.size()); }
    bool ButtonIsSeparator(int index) const;

    bool ButtonEnabled(int index) const;
    void setButtonEnabled(int index, bool enabled);
    QString ButtonCaption(int index) const;
    void setButtonCaption(int index, const QString& caption);
    QString ButtonKey(int index) const;
    QString ButtonToolTip(int index) const;
    void setButtonToolTip(int index, const QString& toolTip);

    // The item that shows button `index` (for tests and layout).
    QWidget* buttonWidget(int index) const;

signals:
    // A click on an enabled button; separators never report.
    void ButtonClick(int index);

private:
    struct Button {
        QAction* action = nullptr;
        QString caption;    // kept apart: the action's text is not kept verbatim
        QString key;
        QString toolTip;
        bool separator = false;
    };
    const Button& at(int index) const;
    Button& at(int index);

    QList<Button> buttons_;
};
