#pragma once
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

// Where the Qt programs meet the core: its texts are UTF-8 std::string.
namespace platform {

inline std::string u8(const QString& s) {
    return s.toStdString();
}

inline QString qs(std::string_view s) {
    // fromUtf8 drops a leading byte-order mark, which in a name or value is a character like any other.
    if (s.starts_with("\xEF\xBB\xBF")) {
        QStringDecoder keep(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
        return keep(QByteArrayView(s.data(), qsizetype(s.size())));
    }
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

inline std::vector<std::string> u8List(const QStringList& list) {
    std::vector<std::string> out;
    out.reserve(std::size_t(list.size()));
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

// Of std::string or std::string_view.
template <typename Text>
QStringList qsList(const std::vector<Text>& list) {
    QStringList out;
    out.reserve(qsizetype(list.size()));
    for (const Text& s : list)
        out.append(qs(s));
    return out;
}

} // namespace platform
