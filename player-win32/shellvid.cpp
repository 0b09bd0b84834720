#include "player-win32/shellvid.h"

#include "player-win32/WinText.h"

#include "core/VideoTools.h"

#include <windows.h>

#include <algorithm>

namespace kavilo::win32::shellvid {

std::vector<std::string> VideoFileTypes;

namespace {

// A key below HKEY_CLASSES_ROOT, read only: a key that cannot be opened reads as an empty one.
class Key {
public:
    explicit Key(const std::string& name) {
        if (RegOpenKeyExW(HKEY_CLASSES_ROOT, wide(name).c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~Key() {
        if (key_)
            RegCloseKey(key_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;

    std::vector<std::string> subkeys() const {
        return names(256, [this](DWORD i, wchar_t* name, DWORD* size) {
            return RegEnumKeyExW(key_, i, name, size, nullptr, nullptr, nullptr, nullptr);
        });
    }
    std::vector<std::string> valueNames() const {
        return names(16384, [this](DWORD i, wchar_t* name, DWORD* size) {
            return RegEnumValueW(key_, i, name, size, nullptr, nullptr, nullptr, nullptr);
        });
    }
    // A string value as stored (an expandable one unexpanded); none for a value of another type.
    bool readString(const std::string& name, std::string* value) const {
        DWORD type = 0, size = 0;
        const std::wstring a = wide(name);
        if (!key_ || RegQueryValueExW(key_, a.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
            (type != REG_SZ && type != REG_EXPAND_SZ))
            return false;
        // A size in bytes; an odd one (a value stored by hand) loses its half character.
        std::wstring chars(size / sizeof(wchar_t) + 1, L'\0');
        DWORD bytes = DWORD(chars.size() * sizeof(wchar_t));
        if (RegQueryValueExW(key_, a.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(chars.data()), &bytes) !=
            ERROR_SUCCESS)
            return false;
        chars.resize(std::min<std::size_t>(bytes / sizeof(wchar_t), chars.size()));
        while (!chars.empty() && chars.back() == L'\0')
            chars.pop_back();
        *value = narrow(chars);
        return true;
    }

private:
    template <typename Enumerate>
    std::vector<std::string> names(DWORD capacity, Enumerate enumerate) const {
        std::vector<std::string> out;
        std::wstring name(capacity, L'\0');
        for (DWORD i = 0; key_; ++i) {
            DWORD size = capacity;
            if (enumerate(i, name.data(), &size) != ERROR_SUCCESS)
                break;
            out.push_back(narrow(std::wstring_view(name.data(), size)));
        }
        return out;
    }

    HKEY key_ = nullptr;
};

// The user's order without case, as Windows compares texts.
bool userLess(const std::string& a, const std::string& b) {
    const std::wstring x = wide(a), y = wide(b);
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, x.c_str(), int(x.size()), y.c_str(), int(y.size())) ==
           CSTR_LESS_THAN;
}

} // namespace

std::string FindVideoTools() {
    VideoFileTypes.clear();
    for (const char* ext : core::videotools::VideoExtensions) {
        std::string type;
        Key(ext).readString("", &type);
        VideoFileTypes.push_back(type);
    }
    std::vector<std::string> commands;
    for (const std::string& type : VideoFileTypes) {
        const std::string shell = type.empty() ? std::string("Shell") : type + "\\Shell";
        for (const std::string& verb : Key(shell).subkeys()) {
            const Key command(shell + "\\" + verb + "\\command");
            // A value that is no string is passed over: one odd entry must not hide the others.
            for (const std::string& name : command.valueNames()) {
                std::string value;
                if (command.readString(name, &value))
                    core::videotools::addSortedUnique(commands, value, userLess);
            }
        }
    }
    std::vector<std::string> tools;
    for (const std::string& c : commands)
        core::videotools::addSortedUnique(tools, core::videotools::programOfCommand(c), userLess);
    std::string text;
    for (const std::string& tool : tools)
        text += tool + "\r\n";
    return text;
}

} // namespace kavilo::win32::shellvid
