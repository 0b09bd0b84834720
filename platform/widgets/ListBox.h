#pragma once
#include <QListWidget>

namespace platform {

// A list box. `userClicked` fires when the user selects with the mouse or the keys (and for a click on
// the selected item), never when code sets the selection with setItemIndex.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    int itemIndex() const { return currentRow(); }
    void setItemIndex(int index);
    void setColors(const QColor& background, const QColor& font);
    int Tag = 0;
    // The row under a point of the viewport, -1 below the last one.
    int rowAt(QPoint pos) const;

signals:
    void userClicked();
    void userDoubleClicked();
    // Any button, in viewport coordinates; the release comes before userClicked.
    void mousePressed(Qt::MouseButton button, QPoint pos);
    void mouseReleased(Qt::MouseButton button, QPoint pos);
    void mouseMoved(QPoint pos);

protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
};

} // namespace platform
