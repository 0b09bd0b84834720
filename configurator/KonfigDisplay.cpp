// The "Konfiguration" page (picture size, thumbnails, colours and the list font of the player) and the
// "Skin" page (the skin picture of the player's control panel).
#include "configurator/KonfigMain.h"
#include "platform/Translate.h"
#include "configurator/KonfigUtils.h"

#include "common/DiscPath.h"
#include "common/MenuFile.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/Picture.h"

namespace kavimaker {

namespace {

// Stands as entry 0 of the skin list and is the caption shown for it.
const QString kDefaultSkin = QString::fromLatin1(menu::Style::Default::SkinPath);

} // namespace

// ---- display options

void TMainForm::RadioGroup1Click() {
    // Item indexes start at 0, so the number field opens for the second choice and is locked for
    // any other, including no choice (-1).
    SpinEdit1->setEnabled(RadioGroup1->itemIndex() == 1);
}

void TMainForm::CheckBox1Click() {
    // The box switches thumbnails off, hence the negation: ticked locks the group and changes its
    // title.
    const bool thumbnails = !CheckBox1->isChecked();
    GroupBox4->setEnabled(thumbnails);
    GroupBox4->setTitle(thumbnails ? Kavimaker::tr("Thumbnails und Listen Ansicht")
                                   : Kavimaker::tr("Thumbnail Ansicht ausgeschaltet"));
}

void TMainForm::CheckBox2Click() {
    // The two controls exclude each other: ticked opens the number field, unticked the combo box.
    SpinEdit2->setEnabled(CheckBox2->isChecked());
    ComboBox1->setEnabled(!CheckBox2->isChecked());
}

// Serves both colours of a panel, chosen by fontColor. The dialog starts from the present colour;
// when cancelled it gives no value, and neither the panel nor the menu's changed state is touched.
void TMainForm::chooseColor(platform::BevelPanel* panel, bool fontColor) {
    const std::optional<int> c = services_.dialogs->chooseColor(fontColor ? panel->fontColorValue() : panel->colorValue());
    if (!c)
        return;
    if (fontColor)
        panel->setFontColorValue(*c);
    else
        panel->setColorValue(*c);
    MenuChanged();
}

// The font is applied before it is checked, so the message only warns and the choice stands.
void TMainForm::Button17Click() {
    const std::optional<platform::FontSpec> f = services_.dialogs->chooseFont(PanelVidListe->fontSpec());
    if (!f)
        return;
    PanelVidListe->setFontSpec(*f);
    MenuChanged();
    // The list shows on the PC the disc is put into, not on this one.
    if (!WindowsHasFont(f->name))
        services_.messages->warning(Kavimaker::tr("Die Schrift \"%1\" gehört nicht zu Windows: auf einem Windows-PC "
                                                   "zeigt Kavilo die Liste in einer anderen Schrift. Schriften, die "
                                                   "jedes Windows hat, sind etwa Arial, Tahoma, Verdana, Segoe UI "
                                                   "und Times New Roman.")
                                        .arg(f->name));
}

// ---- skins

QString TMainForm::SkinFolder() {
    return ConfiguratorFolder() + QStringLiteral("Skin/");
}

// Two ways in: with the form itself as sender it scans the skin folder without asking; with
// another sender the user picks a picture and that picture's folder is scanned, after which the
// picture is selected.
void TMainForm::ButtonScanSkinClick(QObject* sender) {
    if (TreeScanner1.SearchInProgress()) {
        // The scanner is shared with the folder scan of Button20Click, so a running job must end
        // first. The repeated call gets the same sender, which is only compared and never
        // dereferenced.
        AfterScan(QStringLiteral("ScanSkin"), [this, sender] { ButtonScanSkinClick(sender); });
        return;
    }
    QString folder;
    QString picked;
    if (sender == this) {
        folder = SkinFolder();
    } else {
        platform::FileRequest request;
        request.title = Kavimaker::tr("Skin suchen");
        request.filter = QStringLiteral("Bitmap, JpegImage (*.bmp *.jpg *.jpeg)");
        request.folder = ConfiguratorFolder();
        const QStringList chosen = services_.dialogs->openFiles(request);
        if (chosen.isEmpty())
            return;
        picked = chosen.first();
        services_.app->processMessages();
        folder = menu::folderPart(picked);
    }
    // The default goes in before the scan so that it holds index 0 and found pictures start at 1;
    // ListBoxSkinClick and LoadSkinPreview depend on that.
    ListBoxSkin->clear();
    ListBoxSkin->addItem(kDefaultSkin);
    PanelSkinName->setCaption(kDefaultSkin);
    ListBoxSkin->setItemIndex(0);
    // Mask, depth, tag and start folder are set anew each time, because the other scan leaves its
    // own values behind.
    TreeScanner1.setFileMaskCommaText(QStringLiteral("*.bmp, *.jpg, *.jpeg"));
    TreeScanner1.Recursive = false;
    TreeScanner1.Tag = int(ScanJob::Skins);
    TreeScanner1.InitialDirectory = folder;
    RunScan();
    if (sender == this || ListBoxSkin->count() <= 1)
        return;
    // A picked file the scan did not list (hidden, another type) leaves "Default Skin" selected, so the
    // selection, the panel and the preview always agree.
    int index = 0;
    // Starts at 1 to pass over the default entry, and ignores case in the path.
    for (int i = 1; i < ListBoxSkin->count(); ++i) {
        if (ListBoxSkin->text(i).compare(picked, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    }
    ListBoxSkin->setItemIndex(index);
    // Carries the new selection into the panel, the preview and the window title.
    ListBoxSkinClick();
}

void TMainForm::ListBoxSkinClick() {
    const int index = ListBoxSkin->itemIndex();
    if (index < 0)
        return;
    const QString item = ListBoxSkin->text(index);
    PanelSkinName->setCaption(item);
    MenuChanged();
    // Picture 0 belongs to the default skin and picture 1 to whichever file is chosen;
    // LoadSkinPreview replaces only picture 1.
    DIBImageContainer->setBackgroundIndex(index == 0 ? 0 : 1);
    LoadSkinPreview();
    if (PageControl1->currentWidget() == TabSkin) {
        // Swaps the text after the last "(": in "Konfig (Alt)" it is at 7, so the first 8
        // characters stay and the name "Blau" gives "Konfig (Blau)". The title must already
        // contain a "(".
        const QString caption = windowTitle();
        const QString name = index == 0 ? kDefaultSkin : menu::baseNamePart(item);
        setWindowTitle(caption.left(caption.lastIndexOf(QLatin1Char('(')) + 1) + name + QLatin1Char(')'));
    }
}

void TMainForm::LoadSkinPreview() {
    const int index = ListBoxSkin->itemIndex();
    // Neither the default skin (0) nor an empty selection (-1) has a file to load.
    if (index <= 0)
        return;
    try {
        const QImage picture = platform::loadPictureFile(platform::fs::resolve(ListBoxSkin->text(index)));
        // A null picture leaves the preview as it was, just as a load error does.
        if (!picture.isNull()) {
            DIBImageList.replace(1, picture);
            DIBImageContainer->update();
        }
    } catch (const platform::Error&) {
        // The preview keeps what it showed; the build still copies the chosen file.
    }
}

} // namespace kavimaker
