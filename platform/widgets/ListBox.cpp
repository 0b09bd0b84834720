/*
 * Shows a list of texts whose rows are either the model's own strings or read on demand from a
 * source. The view forwards its item calls to the model, and the first edit of a source's rows
 * copies them into the model and drops the source. Changes are announced to the view around each
 * step, so the row count must change only between the begin and end calls. The view's event
 * handlers let Qt update the selection first and then emit their own signals.
 */
#include "platform/widgets/ListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <algorithm>

namespace platform {

QVariant ListBoxModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return text(index.row());
}

QString ListBoxModel::text(int row) const {
    if (row < 0 || row >= count())
        return {};
    return source_ ? source_->at(row) : rows_[row];
}

QStringList ListBoxModel::rows() const {
    if (!source_)
        return rows_;
    QStringList out;
    out.reserve(sourceRows_);
    // Reads up to the announced count, not the source's present size.
    for (int row = 0; row < sourceRows_; ++row)
        out.append(source_->at(row));
    return out;
}

void ListBoxModel::takeOver() {
    if (!source_)
        return;
    // Copied while source_ is still set, since rows() reads through it. Row count and texts stay
    // the same, so the view needs no signal.
    rows_ = rows();
    source_ = nullptr;
}

void ListBoxModel::show(const ListBoxSource* source) {
    beginResetModel();
    rows_.clear();
    source_ = source;
    // The size is remembered, as the view may not see more rows until sourceGrew announces them.
    sourceRows_ = source ? int(source->size()) : 0;
    endResetModel();
}

void ListBoxModel::sourceGrew() {
    if (!source_ || source_->size() <= sourceRows_)
        return;
    // With 100 rows shown and 130 in the source, rows 100 to 129 are announced. A source that has
    // not grown returns above.
    beginInsertRows({}, sourceRows_, int(source_->size()) - 1);
    sourceRows_ = int(source_->size());
    endInsertRows();
}

Qt::ItemFlags ListBoxModel::flags(const QModelIndex& index) const {
    // Not editable: a double click belongs to the program.
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

void ListBoxModel::setText(int row, const QString& text) {
    // A source is given up here even if the row turns out to be out of range or the text
    // unchanged.
    takeOver();
    if (row < 0 || row >= rows_.size() || rows_[row] == text)
        return;
    rows_[row] = text;
    emit dataChanged(index(row), index(row), {Qt::DisplayRole, Qt::EditRole});
}

void ListBoxModel::insert(int row, const QStringList& texts) {
    if (texts.isEmpty())
        return;
    takeOver();
    // A row past the end appends: two texts at row 9 of a list of three become rows 3 and 4.
    row = std::clamp(row, 0, int(rows_.size()));
    beginInsertRows({}, row, row + int(texts.size()) - 1);
    if (rows_.isEmpty())
        rows_ = texts;   // shared until either side changes
    else if (row == rows_.size())
        rows_.append(texts);
    else
        for (qsizetype i = 0; i < texts.size(); ++i)
            rows_.insert(row + i, texts[i]);
    endInsertRows();
}

QString ListBoxModel::take(int row) {
    takeOver();
    if (row < 0 || row >= rows_.size())
        return {};
    beginRemoveRows({}, row, row);
    QString text = rows_.takeAt(row);
    endRemoveRows();
    return text;
}

void ListBoxModel::move(int from, int to) {
    takeOver();
    if (from < 0 || from >= rows_.size() || to < 0 || to >= rows_.size() || from == to)
        return;
    // The model's rule counts the destination before the move: one further when moving down.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    // The list takes the final position, unlike the announcement: moving row 1 to 3 announces 4
    // but passes 3 here.
    rows_.move(from, to);
    endMoveRows();
}

void ListBoxModel::clear() {
    if (count() == 0)
        return;
    beginResetModel();
    rows_.clear();
    source_ = nullptr;
    endResetModel();
}

namespace {

// Paths drawn with the file name whole and the folders shortened in their middle.
class PathDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = elidePath(option->text, option->fontMetrics, option->rect.width() - 6);
        // The text already fits; a second shortening by the style could cut the file name.
        option->textElideMode = Qt::ElideNone;
    }
};

} // namespace

QString elidePath(const QString& path, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    // Without a slash this is -1, and the whole path counts as the name.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    const int nameWidth = metrics.horizontalAdvance(name);
    // No room is left for folders, so they are dropped and the name itself is shortened.
    if (slash < 0 || nameWidth >= width)
        return metrics.elidedText(name, Qt::ElideMiddle, width);
    // The folders get what the name leaves: at width 100 and a name of 40, they are fitted into
    // 60.
    return metrics.elidedText(path.left(slash + 1), Qt::ElideMiddle, width - nameWidth) + name;
}

void ListBox::setPathElision(bool on) {
    if (on)
        setItemDelegate(new PathDelegate(this));
    else
        setItemDelegate(new QStyledItemDelegate(this));
}

ListBox::ListBox(QWidget* parent) : QListView(parent), model_(new ListBoxModel(this)) {
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one row for all, which keeps long lists quick to lay out.
    setUniformItemSizes(true);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

void ListBox::setCurrentRow(int row) {
    // Where nothing may be selected, the row becomes current and the selection is left alone.
    setCurrentRow(row, selectionMode() == SingleSelection ? QItemSelectionModel::ClearAndSelect
                       : selectionMode() == NoSelection   ? QItemSelectionModel::NoUpdate
                                                          : QItemSelectionModel::SelectCurrent);
}

void ListBox::setItemIndex(int index) {
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        // Needed besides the call above, which leaves the selection untouched in NoSelection mode.
        clearSelection();
        return;
    }
    setCurrentRow(index);
}

bool ListBox::isSelected(int row) const {
    return selectionModel()->isSelected(model_->index(row));
}

void ListBox::setSelected(int row, bool selected) {
    const QModelIndex index = model_->index(row);
    // Changes this row alone: the current row and other selected rows stay. An out-of-range row
    // gives an invalid index and is ignored.
    if (index.isValid())
        selectionModel()->select(index, selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

QList<int> ListBox::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.append(index.row());
    // The selection model promises no order for its indexes.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ListBox::setColors(const QColor& background, const QColor& font) {
    QPalette pal = palette();
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::Text, font);
    setPalette(pal);
}

int ListBox::rowAt(QPoint pos) const {
    return indexAt(pos).row();
}

// Runs for selections made by code as well as by the user, unlike userClicked.
void ListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QListView::selectionChanged(selected, deselected);
    emit itemSelectionChanged();
}

void ListBox::mousePressEvent(QMouseEvent* e) {
    // Qt handles the press first, so receivers of the signal see the new selection.
    QListView::mousePressEvent(e);
    emit mousePressed(e->button(), e->position().toPoint());
}

void ListBox::mouseMoveEvent(QMouseEvent* e) {
    QListView::mouseMoveEvent(e);
    emit mouseMoved(e->position().toPoint());
}

void ListBox::mouseReleaseEvent(QMouseEvent* e) {
    QListView::mouseReleaseEvent(e);
    emit mouseReleased(e->button(), e->position().toPoint());
    // Only the place of the release counts; below the last row there is no valid index and no
    // click.
    if (e->button() == Qt::LeftButton && indexAt(e->position().toPoint()).isValid())
        emit userClicked();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* e) {
    QListView::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton && indexAt(e->position().toPoint()).isValid())
        emit userDoubleClicked();
}

void ListBox::keyPressEvent(QKeyEvent* e) {
    // Comparing the current row before and after tells a real move from a key without effect, such
    // as Up on the first row.
    const int before = currentRow();
    QListView::keyPressEvent(e);
    if (currentRow() != before)
        emit userClicked();
}

} // namespace platform
