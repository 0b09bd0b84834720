#include "platform/widgets/ListBox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using platform::ListBox;

// Each change of the rows keeps the others in order, keeps the current row on its text where it
// stays, and tells the model's watchers (the configurator marks its menu changed by them).
TEST(ListBox, ChangesKeepOrderAndCurrentRow) {
    struct Case {
        const char* what;
        std::function<void(ListBox&)> change;
        QStringList rows;
        int current;   // with "B" current before the change
    };
    const Case cases[] = {
        {"append", [](ListBox& l) { l.addItem("E"); }, {"A", "B", "C", "D", "E"}, 1},
        {"append many", [](ListBox& l) { l.addItems({"E", "F"}); }, {"A", "B", "C", "D", "E", "F"}, 1},
        {"insert before", [](ListBox& l) { l.insertItem(0, "X"); }, {"X", "A", "B", "C", "D"}, 2},
        {"insert past the end", [](ListBox& l) { l.insertItem(99, "X"); }, {"A", "B", "C", "D", "X"}, 1},
        {"take before", [](ListBox& l) { EXPECT_EQ(l.takeItem(0), "A"); }, {"B", "C", "D"}, 0},
        {"take missing", [](ListBox& l) { EXPECT_EQ(l.takeItem(7), ""); }, {"A", "B", "C", "D"}, 1},
        {"move down", [](ListBox& l) { l.moveItem(1, 2); }, {"A", "C", "B", "D"}, 2},
        {"move up", [](ListBox& l) { l.moveItem(1, 0); }, {"B", "A", "C", "D"}, 0},
        {"move to the end", [](ListBox& l) { l.moveItem(0, 3); }, {"B", "C", "D", "A"}, 0},
        {"move out of range", [](ListBox& l) { l.moveItem(1, 4); }, {"A", "B", "C", "D"}, 1},
        {"set text", [](ListBox& l) { l.setText(1, "b"); }, {"A", "b", "C", "D"}, 1},
        {"clear", [](ListBox& l) { l.clear(); }, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListBox list;
        const QStringList given{"A", "B", "C", "D"};
        list.addItems(given);
        list.setItemIndex(1);
        QSignalSpy changed(list.model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(list.model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(list.model(), &QAbstractItemModel::rowsMoved);
        QSignalSpy data(list.model(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(list.model(), &QAbstractItemModel::modelReset);
        c.change(list);
        EXPECT_EQ(list.items(), c.rows);
        EXPECT_EQ(given, QStringList({"A", "B", "C", "D"}));   // the list handed over is the caller's still
        EXPECT_EQ(list.currentRow(), c.current);
        const bool same = c.rows == given;
        EXPECT_EQ(changed.size() + removed.size() + moved.size() + data.size() + reset.size() > 0, !same);
        for (int row = 0; row < list.count(); ++row)
            EXPECT_EQ(list.model()->index(row, 0).data().toString(), c.rows[row]);
    }
}

TEST(ListBox, SelectedRowsComeInOrder) {
    ListBox list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.addItems({"A", "B", "C", "D"});
    for (int row : {3, 0, 2})
        list.setSelected(row, true);
    EXPECT_EQ(list.selectedRows(), QList<int>({0, 2, 3}));
    EXPECT_TRUE(list.isSelected(2));
    EXPECT_FALSE(list.isSelected(1));
    list.setItemIndex(-1);
    EXPECT_TRUE(list.selectedRows().isEmpty());
}

// A double click is the program's (it plays or adds the entry): it must not open an editor on the row.
TEST(ListBox, DoubleClickEditsNothing) {
    ListBox list;
    list.resize(200, 200);
    list.addItems({"A", "B"});
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy doubleClicked(&list, &ListBox::userDoubleClicked);
    const QPoint at = list.rowRect(1).center();
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(doubleClicked.size(), 1);
    EXPECT_TRUE(list.findChildren<QLineEdit*>().isEmpty());
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(list.text(1), "B");
}

namespace {

struct Numbers : platform::ListBoxSource {
    qsizetype n = 0;
    mutable int asked = 0;
    qsizetype size() const override { return n; }
    QString at(qsizetype row) const override {
        ++asked;
        return QString::number(row);
    }
};

} // namespace

// Rows shown from a source are read when asked for; rows it adds appear when told; a change makes
// them the list's own texts, after which the source no longer counts.
TEST(ListBox, RowsFromASource) {
    Numbers source;
    source.n = 100000;
    ListBox list;
    list.resize(200, 100);
    list.showRows(&source);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_EQ(list.count(), 100000);
    EXPECT_LT(source.asked, 1000) << "only the rows in sight";
    EXPECT_EQ(list.text(99999), "99999");
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    source.n = 100002;
    list.rowsAdded();
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(list.count(), 100002);
    EXPECT_EQ(list.model()->index(100001, 0).data().toString(), "100001");
    list.takeItem(0);
    source.n = 5;
    list.rowsAdded();
    EXPECT_EQ(list.count(), 100001);
    EXPECT_EQ(list.text(0), "1");
    list.clear();
    EXPECT_EQ(list.count(), 0);
}

// A path too long for its row keeps the file name whole and gives up the middle of the folders.
TEST(ListBox, LongPathsKeepTheirFileName) {
    const QFontMetrics m(QFont(QStringLiteral("DejaVu Sans"), 9));
    const QString name = QStringLiteral("Hochzeit 1998 (Kirche).mp4");
    const QString deep = QStringLiteral("/media/stick/Familie/Feiern/Hochzeiten/") + name;
    const int nameWidth = m.horizontalAdvance(name);
    const struct {
        QString path;
        int width;
        bool whole;       // the path is shown as it is
        bool nameWhole;   // the file name stands whole at the end
    } cases[] = {
        {deep, m.horizontalAdvance(deep) + 10, true, true},
        {deep, nameWidth + m.horizontalAdvance(QStringLiteral("/med…en/")), false, true},
        {deep, nameWidth + 4, false, true},
        {deep, nameWidth / 2, false, false},
        {name, nameWidth / 2, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const QString shown = platform::elidePath(c.path, m, c.width);
        EXPECT_LE(m.horizontalAdvance(shown), c.width);
        EXPECT_EQ(shown == c.path, c.whole) << shown.toStdString();
        EXPECT_EQ(shown.endsWith(name), c.nameWhole) << shown.toStdString();
    }
}
