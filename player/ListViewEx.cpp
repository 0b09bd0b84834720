/*
 * Shows a grid of items that exist only as a count and gets captions, pictures and editor texts
 * through callbacks. To paint, the view calls the delegate, which runs OnCustomDrawItem and then
 * draws the caption that the model fetches through OnData. Arrow keys usually bypass QListView:
 * keyPressEvent hands them to moveByKey, which detaches OnData, works out the target and selects
 * it. Selection changes end in OnSelectItem.
 */
#include "player/ListViewEx.h"

#include "core/Player.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

namespace kavilo {

QVariant VirtualItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count_ || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return onData ? onData(index.row()) : QString();
}

Qt::ItemFlags VirtualItemModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractListModel::flags(index) | Qt::ItemNeverHasChildren;
    if (!readOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

void VirtualItemModel::setCount(int count) {
    // The reset makes the view drop its selection and current item without a selectionChanged
    // signal, so OnSelectItem is not called here.
    beginResetModel();
    count_ = std::max(0, count);
    endResetModel();
}

// Owner drawing and the label editor of TListViewEx.
class ListViewExDelegate : public QStyledItemDelegate {
public:
    explicit ListViewExDelegate(TListViewEx* view) : QStyledItemDelegate(view), view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return view_->gridSize(); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QRect cell(option.rect.topLeft(), view_->gridSize());
        // Saved and restored around the callback, so that a pen, font or clip it sets cannot reach
        // the caption.
        painter->save();
        if (view_->OnCustomDrawItem)
            view_->OnCustomDrawItem(*painter, index.row(), cell, selected);
        painter->restore();
        // The caption below the picture, as the view paints its labels.
        const QString text = index.data(Qt::DisplayRole).toString();
        const QFontMetrics fm(option.font);
        const int top = cell.top() + view_->iconSize().height() + 2;
        // Two text lines high and slightly wider than the icon. The text is elided to twice that
        // width, to suit the two lines: an icon 100 wide gives a label of 104 and a limit of 208.
        const QRect label(cell.left() + 2, top, view_->iconSize().width() + 4, fm.height() * 2);
        painter->save();
        painter->setFont(option.font);
        painter->setPen(view_->palette().color(QPalette::Text));
        painter->drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                          fm.elidedText(text, Qt::ElideRight, label.width() * 2));
        painter->restore();
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit || !view_->OnBeforEditing) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        QString s;
        view_->OnBeforEditing(index.row(), s);
        edit->resize(500, 200);
        edit->show();
        edit->setText(s);
    }

private:
    TListViewEx* view_;
};

TListViewEx::TListViewEx(QWidget* parent) : QListView(parent), model_(new VirtualItemModel(this)) {
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWrapping(true);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setSpacing(0);
    // Looks up OnData at each call, so replacing or emptying it takes effect at once; moveByKey
    // relies on this.
    model_->onData = [this](int i) { return OnData ? OnData(i) : QString(); };
    setModel(model_);
    setItemDelegate(new ListViewExDelegate(this));
    // Must come after setModel, which gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // The selection frame reaches a little beyond the cell: repaint what is visible.
        viewport()->update();
        if (OnSelectItem)
            OnSelectItem();
    });
}

void TListViewEx::setItemCount(int count) {
    model_->setCount(count);
}

int TListViewEx::selectedIndex() const {
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    int best = -1;
    // The selected indexes come in no promised order, so the lowest row is searched for.
    for (const QModelIndex& i : rows)
        if (best < 0 || i.row() < best)
            best = i.row();
    return best;
}

int TListViewEx::selectedCount() const {
    return int(selectionModel()->selectedIndexes().size());
}

void TListViewEx::ClearSelection() {
    // One request for the whole selection, never item by item.
    selectionModel()->clearSelection();
}

void TListViewEx::selectItem(int index) {
    const QModelIndex i = model_->index(index);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    scrollTo(i, QAbstractItemView::EnsureVisible);
}

QPoint TListViewEx::itemPosition(int index) const {
    // visualRect shifts with scrolling, and adding the offsets undoes that: an item drawn at y -50
    // with the view scrolled by 150 is at 100.
    return visualRect(model_->index(index)).topLeft() + QPoint(horizontalOffset(), verticalOffset());
}

void TListViewEx::setIconSpacing(QSize spacing) {
    setGridSize(spacing);
}

int TListViewEx::columnCount() const {
    const int n = itemCount();
    if (n == 0)
        return 1;
    const int top = visualRect(model_->index(0)).top();
    int c = 1;
    // Counts the items level with item 0. With 10 items in rows of 4, item 4 has another top and
    // the result is 4; with only 3 items it is 3, however wide the view.
    while (c < n && visualRect(model_->index(c)).top() == top)
        ++c;
    return c;
}

void TListViewEx::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool arrows = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (!arrows || viewMode() != QListView::IconMode || !OwnerData) {
        QListView::keyPressEvent(event);
        return;
    }
    // Up and Down go on to moveByKey even with nothing selected, passing -1 as the selected index.
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && selectedIndex() < 0) {
        QListView::keyPressEvent(event);
        return;
    }
    event->accept();
    moveByKey(key);
}

void TListViewEx::moveByKey(int key) {
    const int n = itemCount();
    if (n == 0)
        return;
    // The texts are not needed while the selection moves; the view asks again when it paints.
    auto data = std::move(OnData);
    // Puts OnData back on every way out, including the early return below. A handler that sets
    // OnData during the move has its value overwritten here.
    struct Restore {
        TListViewEx* view;
        std::function<QString(int)>& slot;
        std::function<QString(int)> saved;
        ~Restore() {
            slot = std::move(saved);
            view->viewport()->update();
        }
    } restore{this, OnData, std::move(data)};
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    OnData = nullptr;

    using core::player::Arrow;
    const Arrow arrow = key == Qt::Key_Left    ? Arrow::Left
                        : key == Qt::Key_Right ? Arrow::Right
                        : key == Qt::Key_Up    ? Arrow::Up
                                               : Arrow::Down;
    const int target = core::player::arrowTarget(arrow, selectedIndex(), n, columnCount());
    if (target < 0)
        return;
    // Keeps the moment without a selection off the screen. OnSelectItem still sees it: if an item
    // was selected, the handler runs once with none and again with the target, both times without
    // OnData.
    setUpdatesEnabled(false);
    ClearSelection();
    selectItem(target);
    setUpdatesEnabled(true);
}

} // namespace kavilo
