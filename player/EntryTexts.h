#pragma once
#include "platform/widgets/ListBox.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

namespace kavilo {

// The names or the target texts of the entries: those of the menu as views into its file, then texts
// of their own (the link entries). A text becomes a QString only when asked for, so a menu of 100,000
// entries starts without making 100,000 of them; the panel's list shows them the same way.
class EntryTexts : public platform::ListBoxSource {
public:
    // The views must stay valid while these texts are used: the menu file stays open while the player runs.
    void assign(std::shared_ptr<const std::pmr::vector<std::string_view>> read);
    void append(std::vector<std::string> more);
    void clear();

    qsizetype size() const override { return qsizetype(readCount() + own_.size()); }
    bool isEmpty() const { return size() == 0; }
    QString at(qsizetype i) const override;
    QString operator[](qsizetype i) const { return at(i); }
    std::string_view view(qsizetype i) const;
    QStringList toList() const;
    std::vector<std::string> toStrings() const;

private:
    std::size_t readCount() const { return read_ ? read_->size() : 0; }

    std::shared_ptr<const std::pmr::vector<std::string_view>> read_;
    std::vector<std::string> own_;
};

} // namespace kavilo
