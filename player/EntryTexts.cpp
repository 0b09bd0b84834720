/*
 * Keeps two runs of texts under one index: first the shared views set by assign, then the strings
 * added by append. The range check and the choice of run are made in view, which at, toList and
 * toStrings go through.
 */
#include "player/EntryTexts.h"

#include "platform/CoreText.h"

namespace kavilo {

void EntryTexts::assign(std::shared_ptr<const std::pmr::vector<std::string_view>> read) {
    read_ = std::move(read);
    // Texts appended to an earlier list go with it, so append must follow assign.
    own_.clear();
}

void EntryTexts::append(std::vector<std::string> more) {
    if (own_.empty())
        own_ = std::move(more);
    else
        own_.insert(own_.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

void EntryTexts::clear() {
    read_.reset();
    own_.clear();
}

std::string_view EntryTexts::view(qsizetype i) const {
    if (i < 0 || i >= size())
        return {};
    const auto n = std::size_t(i);
    // With 3 read views, index 4 gives own_[1].
    return n < readCount() ? (*read_)[n] : std::string_view(own_[n - readCount()]);
}

QString EntryTexts::at(qsizetype i) const {
    const std::string_view v = view(i);
    return QString::fromUtf8(v.data(), qsizetype(v.size()));
}

QStringList EntryTexts::toList() const {
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out.append(at(i));
    return out;
}

std::vector<std::string> EntryTexts::toStrings() const {
    std::vector<std::string> out;
    out.reserve(std::size_t(size()));
    for (qsizetype i = 0; i < size(); ++i)
        out.emplace_back(view(i));
    return out;
}

} // namespace kavilo
