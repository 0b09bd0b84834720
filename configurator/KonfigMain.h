#pragma once
#include "platform/Translate.h"
#include "configurator/TreeScan.h"

#include "platform/Burn.h"
#include "platform/Dib.h"
#include "platform/FileSystem.h"
#include "platform/IsoImage.h"
#include "platform/Removable.h"
#include "platform/Services.h"
#include "platform/Widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QHash>
#include <QSet>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace platform {
class IniFile;
}

namespace kavimaker {

using platform::Kavimaker;

class TFormView;

// What a run of the tree scanner is for; its Tag holds one of these.
enum class ScanJob : int {
    Videos = 0,         // the root scan: the videos and their total size
    RootSize = 1,       // the build: the size of everything in the root
    FolderFiles = 2,    // "Ordner...": the files of a folder for the extras list
    Skins = 3,          // the skin pictures of a folder
};

// The configurator's window: one tabbed form whose controls hold the whole working state. The
// handlers of each concern live in their own source file (KonfigMain*.cpp).
class TMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(const platform::Services& services);
    ~TMainForm() override;

    // ---- working state
    QString RootFolder;         // the disc root, ending with "/"; empty until chosen
    QString VideoExtensions;    // comma text of the root scan's masks
    QStringList FoundVideos;    // full paths of the videos of the last root scan
    qint64 TotalBytes = 0;
    int DragIndex = -1;
    TTreeScanner TreeScanner1;
    // Runs the scanner with a busy cursor and the folder being scanned in the caption; actions asked for
    // meanwhile (a click on "Erstellen", "Öffnen...", "Ordner...", "Suchen...") run after it, once each.
    void RunScan();
    void AfterScan(const QString& what, std::function<void()> action);
    platform::dib::ImageList DIBImageList;

    // The preview window, set by the program entry after creating it.
    TFormView* FormView = nullptr;

    // ---- handlers of the window
    void FormClose();
    void Edit2Change();
    void PageControl1Change();
    void FormConstrainedResize();
    bool CheckRootFolder();

    // ---- the disc root page
    void Button2Click();
    // Scans `folder` as the disc root and shows its menu, as the folder chosen by "Ordner suchen...".
    void OpenRoot(const QString& folder);
    // "Videotypen...": the comma text of the scan's masks in a small dialog, with "Standard" for the
    // built-in list; it counts from the next scan.
    void ButtonVideoTypesClick();
    QPushButton* ButtonVideoTypes = nullptr;
    QDialog* FormVideoTypes = nullptr;
    QLineEdit* EditVideoTypes = nullptr;
    QPushButton* ButtonVideoTypesOk = nullptr;
    QPushButton* ButtonVideoTypesDefault = nullptr;
    void CheckPicture();
    void TreeScanner1FileFound(TTreeScanner* sender);
    void Button25Click();
    void chkExtraPathClick();
    void ListBox1DblClick();
    void ListBox2DblClick();
    void ListBox1MouseMove();
    void ListBox2MouseMove();
    void ListBox1Click();
    // The picture a found video needs, by the rule the check box chooses.
    QString VideoPicturePath(const QString& video) const;
    // "Bilder erzeugen": a picture for each video of "Fehlende Bilder" from a frame worth showing,
    // written where the player looks for it and never over a file. `progress(done, total)` returns
    // false to stop. The videos no picture could be made of come back.
    QStringList VideosWithoutPicture() const;
    QStringList MakeMissingPictures(const std::function<bool(int done, int total)>& progress = {});
    // The window's way, in steps: the frames found, another frame for one, then the writing of those
    // the author kept. Nothing is written before WriteFrames.
    struct FrameChoice {
        QString video;
        QImage frame;      // null: no frame worth showing could be found
        int skip = 0;      // good frames passed over for this one
        bool use = true;
    };
    QList<FrameChoice> FindFrames(const std::function<bool(int done, int total)>& progress = {}) const;
    bool AnotherFrame(FrameChoice& choice) const;   // false, keeping the frame, when there is none
    QStringList WriteFrames(const QList<FrameChoice>& choices);   // the videos that failed
    void FramesWritten();                         // the size and the lists follow the pictures written
    void ButtonFramesClick();
    QPushButton* ButtonFrames = nullptr;
    // The frames found, each to keep, to skip or to replace by another before anything is written.
    QDialog* FormFrames = nullptr;
    QListWidget* ListFrames = nullptr;
    QPushButton* ButtonFrameAnother = nullptr;
    QPushButton* ButtonFrameSkip = nullptr;
    QPushButton* ButtonFrameTake = nullptr;
    QPushButton* ButtonFramesSave = nullptr;
    QList<FrameChoice> FramesFound;
    void showFrame(int index);

    // ---- the menu entry list
    void FillMenuList();
    void ListBox3Click();
    void Button10Click();
    void Button11Click();
    void Button12Click();
    void Button1Click();
    // Videos the author removed from the list: kept with the disc (the menu file's [Kavimaker]
    // section, which the players do not read), so that a reopen or a batch build does not append them
    // again. Target texts in disc form, in the order they were removed.
    QStringList LeftOut;
    QPushButton* ButtonLeftOut = nullptr;
    QDialog* FormLeftOut = nullptr;
    QListWidget* ListLeftOut = nullptr;
    QPushButton* ButtonTakeBack = nullptr;
    void ButtonLeftOutClick();
    // The chosen left-out video back at the end of the list.
    void ButtonTakeBackClick();
    void LeftOutChanged();
    void ListBox3MouseDown(QPoint pos);
    void ListBox3MouseUp(QPoint pos);

    // ---- build and test; the build answers false when it stopped on an error
    bool Button9Click();
    void Button13Click();

    // Before burning: one list of what would break or be lost on the disc, each with its file and what
    // to do ("Prüfen"); and the ISO image of the root ("ISO erstellen..."), after the check.
    struct Finding {
        enum Level { Error, Warning, Note } level;
        QString file;   // relative to the root in disc form, or the root itself
        QString text;   // what is wrong and what to do
    };
    QList<Finding> CheckDisc() const;
    static QString FindingText(const Finding& finding);
    bool ButtonCheckClick();     // true when nothing stops the burning
    bool ButtonIsoClick();
    // The check's errors stop it; false when not written. `showDone`: the done state follows.
    bool WriteIso(const QString& target, bool showDone = true);
    QPushButton* ButtonCheck = nullptr;
    QPushButton* ButtonIso = nullptr;

    // ---- burning ("Brennen..."): the image of the root, or the image just written, to a drive; checked
    // against the medium, verified and ejected. A medium that holds data is written only after the
    // author agreed (`mayAsk`), or with `erase` set (the batch build's --erase).
    struct BurnChoice {
        QString drive;        // "/dev/sr0", or "stdio:FILE" for a file standing in for the drive
        bool simulate = false;
        bool erase = false;
        int speed = 0;        // kB/s, 0: the fastest
    };
    // `image` empty: an image of the root is made first, in a temporary folder, and removed afterwards.
    // True when written and verified, or simulated. `ended` runs when the drive is done, before the
    // outcome is reported.
    bool BurnImage(const QString& image, const BurnChoice& choice, bool mayAsk,
                   const std::function<bool(const platform::burn::Progress&)>& progress,
                   const std::function<void()>& ended = {});
    // The drive and its medium looked at before any image is made: a target that is no drive, lies in
    // the root or cannot take the disc is refused with its reason, and a medium with data goes only
    // with the author's yes (which sets `choice->erase`). `imageBytes` > 0: the medium must hold that.
    bool BurnTargetReady(BurnChoice* choice, bool mayAsk, qint64 imageBytes = 0);
    // `image`: the image to write (from the done state of "ISO erstellen"); empty: the root's.
    void ButtonBurnClick(const QString& image = QString());
    QPushButton* ButtonBurn = nullptr;
    bool Burning = false, BurnCancelled = false;
    QDialog* FormBurn = nullptr;
    QComboBox* ComboBurnDrive = nullptr;     // editable: a drive not found can be named
    QLabel* LabelBurnMedium = nullptr;
    QComboBox* ComboBurnSpeed = nullptr;
    QCheckBox* chkBurnSimulate = nullptr;
    QLabel* LabelBurnSource = nullptr;
    QProgressBar* ProgressBurn = nullptr;
    QLabel* LabelBurnProgress = nullptr;
    QPushButton* ButtonBurnStart = nullptr;
    QPushButton* ButtonBurnScan = nullptr;
    QPushButton* ButtonBurnClose = nullptr;
    void BurnScanDrives();
    void BurnDriveChanged();
    void BurnStartClick();
    QString BurnSourceImage;   // the image "Brennen..." writes; empty: one of the root, made first
    QString BurnResultText;    // what the last burn came to
    QString BurnNoDriveHint;   // the explanation of a scan that found no drive, kept under every later word
    static QString ProgressText(const platform::burn::Progress& progress);

    // ---- a USB stick ("Auf USB-Stick..."): the root's files copied to the top of a removable drive
    // or a chosen folder, never over a file without asking, read back and compared, flushed.
    // `fileSystem`: the stick's as UDisks2 names it ("vfat"); empty: the one the target is mounted with.
    // FAT holds no file of 4 GiB or more: such a file refuses the copy before anything is written.
    bool CopyToStick(const QString& target, bool mayAsk,
                     const std::function<bool(qint64 done, qint64 total)>& progress,
                     const QString& fileSystem = QString());
    void ButtonStickClick();
    QPushButton* ButtonStick = nullptr;
    QDialog* FormStick = nullptr;
    QListWidget* ListStick = nullptr;
    QLabel* LabelStickNote = nullptr;
    QProgressBar* ProgressStick = nullptr;
    QLabel* LabelStickStatus = nullptr;
    QPushButton* ButtonStickFolder = nullptr;
    QPushButton* ButtonStickCopy = nullptr;
    QPushButton* ButtonStickClose = nullptr;
    QList<platform::removable::Volume> StickVolumes;
    // Copies to `to`; `volume` is the row of StickVolumes it is the mount point of, -1 for a chosen folder.
    void StickCopy(const QString& to, int volume);
    QDialog* FormCheck = nullptr;
    QPlainTextEdit* MemoCheck = nullptr;
    // Empty when every menu entry can be written, otherwise the message that names the first bad one.
    // The first entry that cannot be stored, as the message to show; empty when all can. Entries whose
    // name the player would misread are collected in `misread` (they are left out of the menu file).
    // The image of a root as the check and "ISO erstellen" make it.
    static platform::IsoRequest IsoRequestOf(const QString& root);
    // The entries of the list no disc can carry: their row, line and why. `misread`: entries the player
    // would read otherwise; `twins`: entries whose name equals an earlier one's without regard to case
    // ("first  ·  later").
    struct UnfitEntry {
        int row;
        QString line, why;
    };
    QList<UnfitEntry> CheckMenuEntries(QStringList* misread = nullptr, QStringList* twins = nullptr) const;
    // Whether the chosen extra picture folder leads out of the root; says so in an error box.
    bool ExtraPathRefused();
    static bool PlayerReadsEntry(const QString& name, const QString& target);
    // Writes the keys of the menu configuration file in the build's order; `media` writes [Media].
    void WriteMenuFile(platform::IniFile& ini, bool media) const;

    // Reopening a disc root that holds a menu file: its entries (names, order, extra files) come back
    // before the videos the scan finds besides them, and its appearance on the author's word.
    bool FreshScan = false;   // the scan alone, as for a root without a menu file
    // False when there was none to restore (or it could not be read): the menu list is left as it was.
    bool RestoreMenu();
    // Takes the menu's appearance; gives the paths it refused because they lead out of the root.
    QStringList ApplyMenuAppearance(const platform::IniFile& ini);
    // Whether the root's menu file holds what "Erstellen" would write now.
    bool MenuFileUpToDate() const;
    // Any change of the entry list or the appearance: "Erstellt" no longer holds, and the change becomes
    // a step of the history.
    void MenuChanged();

    // ---- undo and redo of the entry list, the left-out videos and the appearance since the root was
    // opened; the changes of one turn of the event loop (a style loaded, a list filled) are one step.
    struct EditState {
        QStringList entries, leftOut;
        QVariantList look;
        bool operator==(const EditState&) const = default;
    };
    EditState CaptureEdit() const;
    void Undo();
    void Redo();
    bool CanUndo() const { return !undo_.empty() || editPending_; }
    bool CanRedo() const { return !redo_.empty(); }
    // The pending change of this turn becomes a step now (the event loop does it by itself).
    void CommitEdit();
    // The state now is the one the root holds: opened, or written by "Erstellen".
    void ResetHistory();
    void MarkWritten();
    // Whether the list or the appearance differ from what was opened or last written.
    bool UnwrittenChanges();
    // Before closing, another root or another style: with unwritten changes "Erstellen", "Verwerfen"
    // or "Abbrechen". False where the author cancelled or the build failed.
    bool ConfirmUnwrittenChanges();
    // ---- the done state after "Erstellen" and after an image: what was written, the size against the
    // medium, the next steps
    enum class Done { Built, Image };
    void ShowDone(Done kind, const QString& image = QString());
    QString DoneText;
    QDialog* FormDone = nullptr;
    QLabel* LabelDone = nullptr;
    QPushButton* ButtonDoneTest = nullptr;
    QPushButton* ButtonDoneIso = nullptr;
    QPushButton* ButtonDoneBurn = nullptr;
    QPushButton* ButtonDoneStick = nullptr;
    QPushButton* ButtonDoneFolder = nullptr;

    QAction* ActionUndo = nullptr;
    QAction* ActionRedo = nullptr;
    QString ThumbnailSizeText() const;

    // ---- style files
    // Sender this: the last-style file; ButtonSaveStyle: a style file chosen in the save dialog. False
    // when nothing was written (cancelled, or an error was shown).
    bool ButtonSaveStyleClick(QObject* sender);
    // Sender this: the last-style file with the start-up keys; ButtonDefault: the built-in style;
    // ButtonOpenStyle: a style file chosen in the open dialog.
    void ButtonOpenStyleClick(QObject* sender);
    // The controls from a style's keys; with `lastStyleKeys` also the video list, audio and extra
    // picture folder that only the last-style file holds.
    void ApplyStyle(const platform::IniFile& ini, bool lastStyleKeys);
    // A text Windows-1252 cannot hold makes the file UTF-8 (with its mark).
    void WriteLastStyleKeys(platform::IniFile& ini) const;
    // The skin part of a style: the path it stores, and the chosen skin, list item and caption from it.
    QString StyleSkinPath() const;
    void ApplyStyleSkin(QString skin);
    // An audio file is chosen for the menu's start.
    bool audioChosen() const;
    void WriteStyleKeys(platform::IniFile& ini) const;
    // Beside the configurator, or in the user's configuration folder when that cannot be written.
    static QString LastStyleFile();
    static QString StyleFolder();
    static QString UserStyleFolder();
    static QString StyleSaveFolder();   // where "Style speichern" opens
    static QString StyleOpenFolder();   // where "Style öffnen" opens

    // ---- display options and skins
    void RadioGroup1Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void Button3Click() { chooseColor(PanelImgList, false); }
    void Button4Click() { chooseColor(PanelImgList, true); }
    void Button5Click() { chooseColor(PanelVidTaste, false); }
    void Button21Click() { chooseColor(PanelVidTaste, true); }
    void Button6Click() { chooseColor(Panel4, false); }
    void Button7Click() { chooseColor(PanelVidListe, false); }
    void Button8Click() { chooseColor(PanelVidListe, true); }
    void Button17Click();
    void ButtonScanSkinClick(QObject* sender);
    void ListBoxSkinClick();
    void LoadSkinPreview();
    static QString SkinFolder();

    // ---- extra files, folders of the disc root, audio
    void Button14Click();
    // Copies files into the root's folder for extra files (Edit1), never over a file of other contents;
    // gives those left as they were.
    QStringList AddExtraFiles(const QStringList& files);
    // Files dropped from a file manager: videos, pictures and texts are offered for copying there.
    void DropFiles(const QStringList& files);
    bool DroppableFile(const QString& path) const;
    void Button15Click();
    void ListBox4Click();
    void ListBox4DblClick();
    void Button18Click();
    void Button20Click();
    void Button22Click();
    void ListBox5Click();
    void ListBox5DblClick();
    void Button16Click();
    void Button26Click();
    // The menu entry line of a file of the disc root: "Handbuch=Docs\Handbuch.pdf".
    QString MenuEntryOf(const QString& path) const;
    // The same for many paths in a row: `folder` and `relative` keep the last folder's disc form, so
    // the files of one folder make it once.
    QString MenuEntryOf(const QString& path, QString& folder, QString& relative) const;

    // ---- info texts
    void TabSheet1Show();
    void ListBox6Click();
    void Button23Click();
    void Button24Click();
    void Button19Click();
    // Where the player looks for the info text of a list item ("info.txt" is the general one).
    QString InfoFileOf(const QString& item) const;

    // Megabytes of a byte count with two decimals in the user's locale, without thousands separators.
    static QString FormatMegabytes(double bytes);
    // The one line of "Fehlende Bilder" when no video lacks a picture.
    static inline const QString AllPicturesLine = QStringLiteral("Jedes Video besitzt ein Bild");

    const platform::Services& services() const { return services_; }

    // ---- controls
    QTabWidget* PageControl1 = nullptr;
    QWidget* Tab1 = nullptr;
    QWidget* TabAutoPlay = nullptr;
    QWidget* Tab3 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSkin = nullptr;
    QWidget* Tab2 = nullptr;
    QWidget* Tab4 = nullptr;

    // Tab1 "Pfad öffnen"
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label3 = nullptr;
    platform::ListBox* ListBox1 = nullptr;
    platform::ListBox* ListBox2 = nullptr;
    QGroupBox* GroupBox16 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QPushButton* Button25 = nullptr;
    QCheckBox* chkExtraPath = nullptr;

    // TabAutoPlay
    QGroupBox* GroupBox17 = nullptr;
    QLabel* Label17 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QPushButton* Button26 = nullptr;
    QCheckBox* chkAudioPlay = nullptr;
    QSpinBox* speAudioTime = nullptr;

    // Tab3 "Weitere Dateien"
    QGroupBox* GroupBox6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label9 = nullptr;
    QPushButton* Button14 = nullptr;
    platform::ListBox* ListBox4 = nullptr;
    QPushButton* Button15 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button18 = nullptr;
    QGroupBox* GroupBox8 = nullptr;
    QPushButton* Button20 = nullptr;
    QPushButton* Button16 = nullptr;
    platform::ListBox* ListBox5 = nullptr;
    QPushButton* Button22 = nullptr;

    // TabSheet1 "Info"
    QGroupBox* GroupBox14 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label15 = nullptr;
    platform::ListBox* ListBox6 = nullptr;
    QPushButton* Button23 = nullptr;
    QPushButton* Button24 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button19 = nullptr;
    QGroupBox* GroupBox15 = nullptr;
    QLabel* Label16 = nullptr;

    // TabSkin
    QGroupBox* GroupBox10 = nullptr;
    platform::ListBox* ListBoxSkin = nullptr;
    QPushButton* ButtonScanSkin = nullptr;
    QGroupBox* GroupBox11 = nullptr;
    platform::BevelPanel* PanelSkinName = nullptr;
    platform::dib::ImageContainer* DIBImageContainer = nullptr;

    // Tab2 "Konfiguration"
    QGroupBox* GroupBox3 = nullptr;
    platform::RadioGroup* RadioGroup1 = nullptr;
    QSpinBox* SpinEdit1 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label13 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QSpinBox* SpinEdit2 = nullptr;
    QCheckBox* CheckAutoArrange = nullptr;
    QSpinBox* SpinHorz = nullptr;
    QSpinBox* SpinVert = nullptr;
    platform::BevelPanel* PanelImgList = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QGroupBox* GroupBox12 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button17 = nullptr;
    platform::BevelPanel* PanelVidListe = nullptr;
    QGroupBox* GroupBox13 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    platform::BevelPanel* Panel4 = nullptr;
    QPushButton* Button21 = nullptr;
    platform::BevelPanel* PanelVidTaste = nullptr;
    QPushButton* ButtonOpenStyle = nullptr;
    QPushButton* ButtonDefault = nullptr;
    QPushButton* ButtonSaveStyle = nullptr;
    QCheckBox* CheckBox1 = nullptr;

    // Tab4 " Erstellen && Testen "
    QGroupBox* GroupBox7 = nullptr;
    QLabel* Label14 = nullptr;
    platform::ListBox* ListBox3 = nullptr;
    QPushButton* Button10 = nullptr;
    QPushButton* Button11 = nullptr;
    QPushButton* Button12 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QPushButton* Button1 = nullptr;
    QGroupBox* GroupBox9 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button13 = nullptr;
    QCheckBox* chkWebPage = nullptr;
    QCheckBox* chkLinuxPlayer = nullptr;   // off: no "Linux" folder and no "autorun.sh" on the disc

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void createControls();
    void connectHandlers();
    std::vector<std::pair<QString, std::function<void()>>> afterScan_;
    void ReportSkippedVideos();
    void OtherFileFound(const QString& path);
    QMap<QString, int> skippedVideos_;   // extension ("*.mkv") -> videos the scan passed over
    QHash<QString, bool> videoTypes_;    // extension (".mkv") -> whether its MIME type is a video's
    // What the last scan saw, for the picture check right after it: folders and ".jpg" files, folded.
    QSet<QString> scannedFolders_, scannedPictures_;
    bool scanFresh_ = false;
    std::vector<EditState> undo_, redo_;
    EditState current_, written_;
    bool editPending_ = false, restoringEdit_ = false, rootOpened_ = false;
    bool quietBuild_ = false;   // a build on the way out needs no done state
    QString doneShown_;         // what "Ordner öffnen" shows
    int builtEntries_ = 0;      // the entries the last build wrote
    void applyEdit(const EditState& state);
    void updateEditActions();
    QString mediumText_;   // the size class of the last build, without its "Erstellt" note
    bool builtNote_ = false;
    bool mediaWritten() const;
    void moveEntry(int from, int to);
    void chooseColor(platform::BevelPanel* panel, bool fontColor);
    void AddToMenu(platform::ListBox* list);
    static void setLabel(QLabel* label, const QString& text);
    void FormCreate();

    platform::Services services_;
};

// The medium class text of a disc root size; `overloaded` tells when it exceeds a DVD.
QString MediumClass(qint64 bytes, bool* overloaded);

// The video extension list when the program starts, before the last style replaces it.
extern const QString DefaultVideoExtensions;
// The list a configurator without a last-style file starts with, and "Standard" of "Videotypen...".
extern const QString BuiltInVideoExtensions;

} // namespace kavimaker
