#pragma once
#include "player-win32/Views.h"

#include "core/Player.h"

#include <windows.h>

#include <string>

namespace kavilo::win32 {

// The video-tool chooser: a borderless modal window listing the programs found for video files. The
// path in Edit1 when it closes becomes the player's video tool; "Standard" empties it.
class TFormShell : public ChooserView {
public:
    explicit TFormShell(HBITMAP strip);
    ~TFormShell() override;

    // Shows the chooser until "OK" or "Standard" closes it; the other windows of the player wait.
    void exec();
    std::string choose(const std::function<std::string()>& find) override;

    void ListBox1Click();
    void Button1Click();
    void Button2Click();
    void SpeedButton1Click();

    HWND ListBox1 = nullptr, Edit1 = nullptr, SpeedButton1 = nullptr, Button1 = nullptr, Button2 = nullptr;

    static std::string NothingFound() { return core::player::texts().chooserNothingFound; }

private:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint(HDC dc) override;
    void dpiChanged() override;

    HBITMAP strip_;
    HFONT font_ = nullptr, buttonFont_ = nullptr;
    HBRUSH silver_ = nullptr;
    bool open_ = false;
};

// The text of a window, in UTF-8.
std::string windowText(HWND window);
// The items of a list box, in UTF-8.
std::string listItem(HWND list, int index);

} // namespace kavilo::win32
