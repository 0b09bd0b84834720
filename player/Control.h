#pragma once
#include "player/Views.h"

#include "platform/Dib.h"
#include "platform/Services.h"
#include "platform/Widgets.h"

#include <functional>
#include <memory>

namespace kavilo {

// The control panel: a borderless, always-on-top strip with the entry list, the buttons and the text
// labels. It drives the main window, which sits centred above it.
class TFormControl : public PanelView {
    Q_OBJECT
public:
    TFormControl(MainView* mainForm, const platform::Services& services);
    ~TFormControl() override;

    // ---- handlers
    void ListBox1Click() override;
    void ButtonPlayClick() override;
    void ButtonInfoClick();
    void ButtonListClick();
    void ButtonExitClick();
    void Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    // Dragging takes the cursor position on the screen.
    void DIBImageContainerMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint cursor);
    void DIBImageContainerMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint cursor);
    void LabelFullSizeMouseMove(platform::Label* sender);
    void LabelFullSizeMouseLeave(platform::Label* sender);
    void LabelFullSizeClick(platform::Label* sender);
    void LabelMuteClick();
    void ChangeVideoTool();

    // The size text, the label sized to it.
    void showFileSizeText(const QString& text) override;

    // ---- controls
    platform::dib::ImageContainer* DIBImageContainer = nullptr;
    platform::Label* Label1 = nullptr;
    platform::Label* Label3 = nullptr;
    platform::PictureControl* Image1 = nullptr;
    platform::dib::FadeLabel* DIBFadeLabel1 = nullptr;
    platform::BevelPanel* Panel1 = nullptr;
    platform::SpeedButton* ButtonExit = nullptr;
    platform::Label* LabelFullSize = nullptr;
    platform::Label* LabelFindTool = nullptr;
    platform::Label* LabelMinimize = nullptr;
    platform::dib::ImageList DIBImageList;
    std::unique_ptr<platform::dib::FormShaper> DIBFormShaper;

    BrowserView* FormListView() const { return formListView_.get(); }
    // The video-tool chooser, made at its first opening (not at the start, which it would hold back by
    // about 2 ms); and the scan it shows then.
    ChooserView& chooser();
    std::unique_ptr<ChooserView> FormShell;
    std::function<QString()> FindVideoTools;

    // ---- private fields of the form, public for tests
    int DragOffsetX = 0;
    int DragOffsetY = 0;

    // The colour of the button font, which the text labels swap with the panel colour on hover.
    QColor buttonFontColor() const { return buttonFontColor_; }

    void pictureBoundChanged() override;

private:
    void FormCreate();
    void loadEntryPicture(const QString& picture, bool processMessages, bool missingFromPanel,
                          const QString& missingName);

    MainView* MainForm;
    platform::Services services_;
    // The picture file shown and the bound it was decoded for.
    QString shownPicture_;
    QSize shownFor_;
    std::unique_ptr<BrowserView> formListView_;   // created at the first press of "List"
    QColor buttonFontColor_;
};

} // namespace kavilo
