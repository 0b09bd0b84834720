#pragma once
#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <functional>

namespace kavilo {

// The items of a list view with virtual items: only a count; every text is asked for when needed.
class VirtualItemModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex&, const QVariant&, int) override { return false; }
    void setCount(int count);
    std::function<QString(int)> onData;
    bool readOnly = true;

private:
    int count_ = 0;
};

// The list view of the thumbnail browser: icon view with virtual items, a selection that moves by key
// without per-item work, owner-drawn items and an event that fills the label editor.
class TListViewEx : public QListView {
    Q_OBJECT
public:
    explicit TListViewEx(QWidget* parent = nullptr);

    // The text of a virtual item (the view's OnData); detached while the selection moves by key.
    std::function<QString(int index)> OnData;
    // Label editing begins: S comes in empty and becomes the editor's text.
    std::function<void(int index, QString& S)> OnBeforEditing;
    // Paints an item; `item` is its cell. The caption is painted below by the view afterwards.
    std::function<void(QPainter& painter, int index, const QRect& item, bool selected)> OnCustomDrawItem;
    // Every change of the selection.
    std::function<void()> OnSelectItem;

    // Virtual items (owner data): on by default.
    bool OwnerData = true;
    void setItemCount(int count);
    int itemCount() const { return model_->rowCount(); }
    void setReadOnly(bool readOnly) { model_->readOnly = readOnly; }

    int selectedIndex() const;     // the first selected item, or -1
    int selectedCount() const;
    void ClearSelection();
    // Selects and focuses one item and scrolls it fully into view.
    void selectItem(int index);
    // An item's position in the view's coordinates, scrolled content included.
    QPoint itemPosition(int index) const;
    // The view's icon spacing: the distance between item positions across and down.
    void setIconSpacing(QSize spacing);
    // Items per row of the current layout.
    int columnCount() const;


protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class ListViewExDelegate;
    void moveByKey(int key);
    VirtualItemModel* model_;
};

} // namespace kavilo
