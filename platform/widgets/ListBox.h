#pragma once
#include <QAbstractListModel>
#include <QFontMetrics>
#include <QListView>
#include <QStringList>

namespace platform {

// Rows kept elsewhere and read as they are shown: a menu of 100,000 entries is not copied into texts.
class ListBoxSource {
public:
    virtual ~ListBoxSource() = default;
    virtual qsizetype size() const = 0;
    virtual QString at(qsizetype row) const = 0;
};

// The rows of a list box: one text each and nothing else, so that a menu of 100,000 entries costs
// one string per row and a whole list handed over is shared, not copied.
class ListBoxModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int count() const { return source_ ? sourceRows_ : int(rows_.size()); }
    QString text(int row) const;
    QStringList rows() const;
    // Shows the rows of `source`, which must outlive this model or be replaced; `sourceGrew` then
    // shows rows it has added at its end. A change by the other functions takes the rows over as texts.
    void show(const ListBoxSource* source);
    void sourceGrew();
    void setText(int row, const QString& text);
    void insert(int row, const QStringList& texts);
    QString take(int row);
    void move(int from, int to);
    void clear();

private:
    // The source's rows become texts of this model's own.
    void takeOver();

    QStringList rows_;
    const ListBoxSource* source_ = nullptr;
    int sourceRows_ = 0;
};

// `path` fitted into `width`: the folders shortened in their middle, the file name whole where it fits.
QString elidePath(const QString& path, const QFontMetrics& metrics, int width);

// A list box of texts. `userClicked` fires when the user selects with the mouse or the keys (and for
// a click on the selected item), never when code sets the selection with setItemIndex.
class ListBox : public QListView {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    int itemIndex() const { return currentRow(); }
    void setItemIndex(int index);
    void setColors(const QColor& background, const QColor& font);
    int Tag = 0;
    // Rows that are paths show the file name whole and shorten the folders in their middle.
    void setPathElision(bool on);
    // The row under a point of the viewport, -1 below the last one.
    int rowAt(QPoint pos) const;

    int count() const { return model_->count(); }
    QStringList items() const { return model_->rows(); }
    QString text(int row) const { return model_->text(row); }
    void showRows(const ListBoxSource* source) { model_->show(source); }
    void rowsAdded() { model_->sourceGrew(); }
    void setText(int row, const QString& text) { model_->setText(row, text); }
    void addItem(const QString& text) { model_->insert(count(), {text}); }
    void addItems(const QStringList& texts) { model_->insert(count(), texts); }
    void insertItem(int row, const QString& text) { model_->insert(row, {text}); }
    // Removes the row and gives its text.
    QString takeItem(int row) { return model_->take(row); }
    void moveItem(int from, int to) { model_->move(from, to); }
    void clear() { model_->clear(); }

    int currentRow() const { return currentIndex().row(); }
    // Makes the row current and selects it as a click would, without the signals of a user's choice.
    void setCurrentRow(int row);
    void setCurrentRow(int row, QItemSelectionModel::SelectionFlags command) {
        selectionModel()->setCurrentIndex(model_->index(row), command);
    }
    bool isSelected(int row) const;
    void setSelected(int row, bool selected);
    // The selected rows, in ascending order.
    QList<int> selectedRows() const;
    QRect rowRect(int row) const { return visualRect(model_->index(row)); }
    void scrollToRow(int row) { scrollTo(model_->index(row)); }

signals:
    void userClicked();
    void userDoubleClicked();
    void itemSelectionChanged();
    // Any button, in viewport coordinates; the release comes before userClicked.
    void mousePressed(Qt::MouseButton button, QPoint pos);
    void mouseReleased(Qt::MouseButton button, QPoint pos);
    void mouseMoved(QPoint pos);

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    ListBoxModel* model_;
};

} // namespace platform
