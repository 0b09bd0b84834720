#pragma once
#include "player/Views.h"

#include "core/MenuRules.h"
#include "core/Player.h"

#include "platform/CoreText.h"
#include "platform/IniFile.h"
#include "platform/Services.h"
#include "platform/Widgets.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>
#include <thread>

namespace kavilo {

// The path the player takes as its own: the program itself in the disc root ("Kavilo.EXE"), or, for the
// player in the root's "Linux" folder with its libraries, the root's "Kavilo.EXE", so that the folder
// above is the disc root and its menu file the one shown.
QString DiscPlayerPath(const QString& program);

// The player's main window: a borderless, always-on-top window with one picture. Creating it reads the
// menu configuration file, builds the entry lists with the link entries and starts the audio. It also
// holds the player's shared state, which every other form reads.
class TMainForm : public MainView {
    Q_OBJECT
public:
    // `executable` is the player's own path: the disc root and the menu file are found from it.
    // `arguments` are the command line including the program name.
    TMainForm(const platform::Services& services, const QString& executable, const QStringList& arguments);
    ~TMainForm() override;

    // False when the start ended with one of the two fatal messages; the program then ends.
    bool started() const { return started_; }

    int PictureWidth = 0;
    double PictureRatio = 1.0;
    // The player's state with its decisions, from a successful start on.
    core::player::Model& M() override { return *model_; }
    const core::player::Model& M() const { return *model_; }
    QString currentFile() const override { return platform::qs(model_->currentFile); }
    QString videoTool() const { return platform::qs(model_->videoTool); }
    void run(core::player::Command command) override;

    platform::IniFile* menuFile() const override { return ini_.get(); }

    QString ResolveEntryPath(const QString& targetText) override;
    QString ResolveLinkedEntry(const QString& fullPath);
    // Makes the link entries of the extra pictures for the entries read from the menu, `videos`, once
    // the main window has been drawn. They are appended to the entries, and to the panel's list, when
    // they are made: a menu of many folders shows its first picture without waiting for every
    // folder's listing.
    void LoadExtraPictures(std::shared_ptr<const core::menu::EntryViews> videos);
    // Waits until the link entries are made and appended; at once when they are, or none are made.
    void waitForLinks() override;
    QString FindLinkName(const QString& pictureName) const;

    // ---- handlers
    void Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void Image1DblClick();
    void ExecutePicture1Click();
    void FullSizePictureClick() override;
    void FormClose();

    // ---- the picture
    void ShowPicture(const QImage& picture, QSize fullSize) override;
    void ShowNoPicture(bool fromPanel, const QString& fileName) override;
    void ShowNoPicture(bool fromPanel) { ShowNoPicture(fromPanel, QString()); }
    void ShowInfoText(const QStringList& lines) override;
    bool hasPicture() const override { return Image1->hasPicture(); }
    void clearPicture() override { Image1->clearPicture(); }
    void showEntryName(const QString& name) override;
    void popupAt(QPoint globalPos) override;
    QSize pictureBound() const override;
    // In fixed-width mode, the picture at that width, as high as it may be above the panel.
    void FitMainWindow();
    void CenterMainWindow() override;

    // Whether the main window is maximized to full size. Kept by the toggle itself: window systems
    // drop the maximized state when the window is given the screen's bounds.
    bool isFullSize() const override { return model_ && model_->fullSize; }

    // ---- controls
    platform::PictureControl* Image1 = nullptr;
    platform::Label* Label1 = nullptr;   // the entry-name overlay
    QMenu* PopupMenu1 = nullptr;
    QAction* ExecutePicture1 = nullptr;
    QAction* N1 = nullptr;
    QAction* FullSizePicture = nullptr;

    // The main window's automatic size: the client area follows Image1.
    bool AutoSize = true;

    const platform::Services& services() const { return services_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
public:
    void setVisible(bool visible) override;
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate(const QString& executable, const QStringList& arguments);
    void setImageAligned(bool aligned);
    QString audioLibrary() const;
    void startLinks();
    int panelHeight() const;

    platform::Services services_;
    std::unique_ptr<platform::IniFile> ini_;
    // The entries as the model sees them: the two lists above.
    class Entries : public core::player::EntryList {
    public:
        explicit Entries(const TMainForm* form) : form_(form) {}
        std::size_t size() const override { return std::size_t(form_->EntryPaths.size()); }
        std::string_view name(std::size_t i) const override { return form_->EntryNames.view(qsizetype(i)); }
        std::string_view path(std::size_t i) const override { return form_->EntryPaths.view(qsizetype(i)); }

    private:
        const TMainForm* form_;
    } entries_{this};
    std::optional<core::player::Model> model_;
    bool started_ = false;
    bool closing_ = false;
    bool imageAligned_ = false;
    bool imageAutoSizeBeforeAlign_ = false;
    // Made by linkWorker_, taken on this thread once it has ended. The worker goes first: it reads
    // views into ini_.
    core::menu::Entries links_;
    std::shared_ptr<const core::menu::EntryViews> pendingLinks_;   // until the worker is begun
    std::jthread linkWorker_;
    std::jthread fontWarmUp_;   // finds the system's fonts beside the start
};

} // namespace kavilo
