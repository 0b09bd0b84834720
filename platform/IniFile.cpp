#include "IniFile.h"

#include "Cp1252.h"
#include "Error.h"
#include "FileSystem.h"

#include <QFile>

namespace platform {

namespace {

QString fold(const QString& s) {
    return s.toCaseFolded();
}

bool isBlank(const QString& line) {
    return line.trimmed().isEmpty();
}

} // namespace

IniFile::IniFile(const QString& fileName)
    : fileName_(fs::resolve(fileName)) {
    QByteArray bytes;
    if (fs::readFile(fileName_, fs::kIniFileLimit, &bytes))
        parse(decodeText(bytes));
}

IniFile IniFile::fromBytes(const QByteArray& bytes, const QString& fileName) {
    IniFile ini;
    ini.fileName_ = fileName;
    ini.parse(ini.decodeText(bytes));
    return ini;
}

IniFile::~IniFile() {
    // Callers that must report a failure call updateFile() themselves; here a failure can only be dropped.
    if (modified_ && !fileName_.isEmpty()) {
        try {
            updateFile();
        } catch (const Error&) {
        }
    }
}

IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

QString IniFile::decodeText(const QByteArray& bytes) {
    // Windows also reads profile files in UTF-16 with a byte-order mark; such a file keeps its encoding.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        encoding_ = bytes.startsWith("\xFF\xFE") ? Encoding::Utf16LE : Encoding::Utf16BE;
        QString text((bytes.size() - 2) / 2, Qt::Uninitialized);
        const auto* b = reinterpret_cast<const uchar*>(bytes.constData()) + 2;
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = encoding_ == Encoding::Utf16LE ? QChar(ushort(b[2 * i] | b[2 * i + 1] << 8))
                                                     : QChar(ushort(b[2 * i] << 8 | b[2 * i + 1]));
        return text;
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding_ = Encoding::Utf8;
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    }
    encoding_ = Encoding::Cp1252;
    return cp1252::decode(bytes);
}

void IniFile::parse(const QString& text) {
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        addLine(text.mid(start, end - start));
        if (end < n && text[end] == QLatin1Char('\r') && end + 1 < n && text[end + 1] == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
}

void IniFile::addLine(const QString& text) {
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('['))) {
        qsizetype close = t.indexOf(QLatin1Char(']'));
        Section s;
        s.name = t.mid(1, close < 0 ? -1 : close - 1).trimmed();
        s.header = text;
        // The first section of a name is the one that counts.
        if (!sectionIndex_.contains(fold(s.name)))
            sectionIndex_.insert(fold(s.name), sections_.size());
        sections_.append(std::move(s));
        return;
    }
    Line line{text, QString(), false};
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    // Only ";" starts a comment: "#1 Intro=..." is a key the configurator writes.
    const bool comment = t.startsWith(QLatin1Char(';'));
    if (!comment && eq > 0)
        line.key = t.left(eq).trimmed();
    if (sections_.isEmpty()) {
        line.key.clear();   // keys outside any section belong to no section
        preamble_.append(line);
        return;
    }
    Section& s = sections_.last();
    if (!line.key.isEmpty()) {
        const QString k = fold(line.key);
        if (!s.byKey.contains(k)) {
            s.byKey.insert(k, s.body.size());
            s.keyOrder.append(s.body.size());
        }
    }
    s.body.append(std::move(line));
}

IniFile::Section* IniFile::findSection(const QString& name) {
    auto it = sectionIndex_.constFind(fold(name.trimmed()));
    if (it == sectionIndex_.cend() || sections_[*it].dead)
        return nullptr;
    return &sections_[*it];
}

const IniFile::Section* IniFile::findSection(const QString& name) const {
    return const_cast<IniFile*>(this)->findSection(name);
}

const IniFile::Line* IniFile::findKey(const QString& section, const QString& key) const {
    const Section* s = findSection(section);
    if (!s)
        return nullptr;
    auto it = s->byKey.constFind(fold(key.trimmed()));
    if (it == s->byKey.cend() || s->body[*it].dead)
        return nullptr;
    return &s->body[*it];
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const {
    const Line* line = findKey(section, key);
    if (!line)
        return def;
    const qsizetype eq = line->text.indexOf(QLatin1Char('='));
    return line->text.mid(eq + 1).trimmed();
}

std::optional<int> IniFile::parseInteger(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    int base = 10;
    if (t.mid(i, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) {
        base = 16;
        i += 2;
    } else if (i < t.size() && t[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    }
    if (i >= t.size())
        return std::nullopt;
    quint64 value = 0;
    for (; i < t.size(); ++i) {
        const int d = t[i].isDigit() && t[i].unicode() < 128 ? t[i].unicode() - '0'
                      : base == 16 && t[i].toLower() >= QLatin1Char('a') && t[i].toLower() <= QLatin1Char('f')
                          ? t[i].toLower().unicode() - 'a' + 10
                          : -1;
        if (d < 0 || d >= base)
            return std::nullopt;
        value = value * base + d;
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (base == 16) {
        // Hexadecimal spans all 32 bits: $FFFFFFFF is -1, as colour values are written.
        const int v = static_cast<int>(static_cast<quint32>(value));
        return negative ? -v : v;
    }
    if (negative)
        return value <= 0x80000000ull ? std::optional<int>(static_cast<int>(-static_cast<qint64>(value)))
                                      : std::nullopt;
    return value <= 0x7FFFFFFFull ? std::optional<int>(static_cast<int>(value)) : std::nullopt;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const {
    const Line* line = findKey(section, key);
    if (!line)
        return def;
    return parseInteger(readString(section, key, QString())).value_or(def);
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::sectionExists(const QString& section) const {
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return findKey(section, key) != nullptr;
}

QStringList IniFile::sections() const {
    QStringList out;
    for (qsizetype i = 0; i < sections_.size(); ++i)
        if (!sections_[i].dead && sectionIndex_.value(fold(sections_[i].name)) == i)
            out.append(sections_[i].name);
    return out;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList out;
    if (const Section* s = findSection(section)) {
        out.reserve(s->keyOrder.size());
        for (qsizetype i : s->keyOrder)
            if (!s->body[i].dead)
                out.append(s->body[i].key);
    }
    return out;
}

IniFile::Section& IniFile::sectionForWrite(const QString& name) {
    if (Section* s = findSection(name))
        return *s;
    // A new section goes to the end of the file.
    Section s;
    s.name = name.trimmed();
    s.header = QLatin1Char('[') + s.name + QLatin1Char(']');
    sectionIndex_.insert(fold(s.name), sections_.size());
    sections_.append(std::move(s));
    return sections_.last();
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    const QString k = key.trimmed();
    const QString text = k + QLatin1Char('=') + value;
    if (encoding_ == Encoding::Cp1252) {
        cp1252::encode(text);                        // refuse before anything changes
        cp1252::encode(section);
    }
    Section& s = sectionForWrite(section);
    const QString fk = fold(k);
    auto it = s.byKey.constFind(fk);
    if (it != s.byKey.cend()) {
        Line& line = s.body[*it];
        // A key written again keeps its place and its spelling, as the profile functions do.
        const QString spelled = line.dead ? k : line.key;
        const QString replaced = spelled + QLatin1Char('=') + value;
        if (!line.dead && line.text == replaced)
            return;
        line.dead = false;
        line.text = replaced;
        line.key = spelled;
    } else {
        // After the last line of the section that is not blank, so blank lines that set off the next
        // section stay where they are.
        qsizetype at = s.body.size();
        while (at > 0 && isBlank(s.body[at - 1].text))
            --at;
        // Key lines are never blank, so every indexed line lies before `at` and keeps its index.
        s.body.insert(at, Line{text, k, false});
        s.byKey.insert(fk, at);
        s.keyOrder.append(at);
    }
    modified_ = true;
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    Section* s = findSection(section);
    if (!s)
        return;
    auto it = s->byKey.constFind(fold(key.trimmed()));
    if (it == s->byKey.cend() || s->body[*it].dead)
        return;
    s->body[*it].dead = true;
    modified_ = true;
}

void IniFile::eraseSection(const QString& section) {
    const QString f = fold(section.trimmed());
    bool any = false;
    for (Section& s : sections_) {
        if (!s.dead && fold(s.name) == f) {
            s.dead = true;
            any = true;
        }
    }
    if (any) {
        // A later write of the name starts a new section at the end.
        sectionIndex_.remove(f);
        modified_ = true;
    }
}

QByteArray IniFile::toBytes() const {
    QString out;
    const QLatin1String crlf("\r\n");
    for (const Line& l : preamble_)
        out += l.text + crlf;
    for (const Section& s : sections_) {
        if (s.dead)
            continue;
        out += s.header + crlf;
        for (const Line& l : s.body)
            if (!l.dead)
                out += l.text + crlf;
    }
    switch (encoding_) {
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        QByteArray bytes = encoding_ == Encoding::Utf16LE ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
        bytes.reserve(2 + out.size() * 2);
        for (const QChar c : out) {
            const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
            bytes.append(encoding_ == Encoding::Utf16LE ? lo : hi);
            bytes.append(encoding_ == Encoding::Utf16LE ? hi : lo);
        }
        return bytes;
    }
    case Encoding::Utf8:
        return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
    case Encoding::Cp1252:
        break;
    }
    return cp1252::encode(out);
}

void IniFile::updateFile() {
    if (fileName_.isEmpty())
        throw FileError(QStringLiteral("Die INI-Datei hat keinen Namen und kann nicht gespeichert werden."));
    const QByteArray bytes = toBytes();
    QString why;
    if (!fs::writeFileAtomically(fileName_, bytes, &why))
        throw FileError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(fileName_, why));
    modified_ = false;
}

} // namespace platform
