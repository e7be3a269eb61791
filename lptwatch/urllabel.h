#pragma once
#include <QColor>
#include <QLabel>

class QMenu;

// A label that looks and acts like a hyperlink: hand cursor, blue and
// underlined, ActiveColor while the left button is held on it; a click opens
// URL (or, when URL is blank, the caption); its menu copies the caption.
class UrlLabel : public QLabel {
    Q_OBJECT
public:
    explicit UrlLabel(QWidget* parent = nullptr);
    ~UrlLabel() override;

    QString URL() const { return url_; }
    void setURL(const QString& url) { url_ = url; }
    QColor ActiveColor() const { return activeColor_; }
    void setActiveColor(const QColor& color) { activeColor_ = color; }

    QColor fontColor() const;
    QMenu* popupMenu() const { return popup_; }

    // The click: OnClick first, then the target is opened.
    void Click();
    // The "Copy" item: the caption (not the URL) goes to the clipboard.
    void CopyCaption();

signals:
    void OnClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void setFontColor(const QColor& color);

    QString url_;
    QColor activeColor_;
    QColor rememberedColor_;
    QMenu* popup_ = nullptr;
};
