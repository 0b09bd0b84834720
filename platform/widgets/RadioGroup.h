#pragma once
#include <QFrame>
#include <QGroupBox>
#include <QList>
#include <QRadioButton>
#include <QStringList>

namespace platform {

// A group box of radio buttons, one column; itemIndex is the checked item or -1. `clicked` fires when
// the user picks an item.
class RadioGroup : public QFrame {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);
    QStringList items() const { return items_; }

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    QGroupBox* box_;
    QList<QRadioButton*> buttons_;
    QStringList items_;
};

} // namespace platform
