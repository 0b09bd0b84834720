/*
 * Builds the configurator's main window, connects its controls to the handlers and answers the
 * window's own events. The constructor creates the controls first, connects them next and then
 * runs the start-up steps, so default values set during creation do not count as changes of the
 * menu. From then on edits to the entry list and to the connected options arrive at MenuChanged(),
 * while buttons and lists call their click methods. A valid root folder unlocks the pages that
 * need one. Closing asks about unwritten changes first, then saves the style, closes the picture
 * view and announces the end.
 */
#include "configurator/KonfigMain.h"
#include "platform/Translate.h"

#include "configurator/View.h"

#include "common/MenuFile.h"

#include "assets/Artwork.h"
#include "platform/Colors.h"
#include "platform/FileSystem.h"
#include "platform/Fonts.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <climits>

namespace kavimaker {

// The containers of today's phones, cameras and downloads come after the classic ones.
const QString ModernVideoExtensions =
    QStringLiteral("*.mp4, *.m4v, *.mkv, *.webm, *.mov, *.ts, *.m2ts, *.mts, *.ogv, *.flv, *.3gp");
// ModernVideoExtensions must stand above this line, as the constants of one source file are
// initialised in their order. One comma in this text has no space after it, so code that splits
// the list must not count on ", ".
const QString DefaultVideoExtensions =
    QStringLiteral("*.avi, *.mpg, *.mpeg, *.vob,*.divx, *.xvid, *.wmv, *.pva, ") + ModernVideoExtensions;
// The same eight classic types as in DefaultVideoExtensions but in another order, so the two texts
// are not equal when compared.
const QString BuiltInVideoExtensions =
    QStringLiteral("*.avi, *.divx, *.mpg, *.mpeg, *.pva, *.vob, *.xvid, *.wmv, ") + ModernVideoExtensions;

namespace {

// The base font of the whole window; platformFont() is asked for it by this name.
const QString kFont = QStringLiteral("MS Sans Serif");

// Creates a control in a fixed rectangle of its parent. The extra arguments go before the parent,
// as Qt's constructors want it: a caption gives QGroupBox(caption, parent), no extras give
// QLineEdit(parent). The parent owns the result, so nobody deletes it by hand.
template <typename T, typename... Args>
T* place(QWidget* parent, int x, int y, int w, int h, Args&&... args) {
    auto* c = new T(std::forward<Args>(args)..., parent);
    c->setGeometry(x, y, w, h);
    return c;
}

QGroupBox* group(QWidget* parent, const QString& caption, int x, int y, int w, int h) {
    return place<QGroupBox>(parent, x, y, w, h, caption);
}

QPushButton* button(QWidget* parent, const QString& caption, int x, int y, int w, int h) {
    return place<QPushButton>(parent, x, y, w, h, caption);
}

// Labels size themselves to their caption, as the class library's labels do.
QLabel* label(QWidget* parent, const QString& caption, int x, int y) {
    auto* l = new QLabel(caption, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// Without a tab stop the field is still reached by a click, so its text can be selected, but the
// Tab key passes it by.
QLineEdit* edit(QWidget* parent, int x, int y, int w, int h, bool readOnly = false, bool tabStop = true) {
    auto* e = place<QLineEdit>(parent, x, y, w, h);
    e->setReadOnly(readOnly);
    if (!tabStop)
        e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

// The range has to come before the value. A new QSpinBox goes from 0 to 99, so a start value of
// 704 set first would be cut to 99.
QSpinBox* spin(QWidget* parent, int x, int y, int w, int h, int min, int max, int step, int value) {
    auto* s = place<QSpinBox>(parent, x, y, w, h);
    s->setRange(min, max);
    s->setSingleStep(step);
    s->setValue(value);
    return s;
}

platform::ListBox* listBox(QWidget* parent, int x, int y, int w, int h) {
    return place<platform::ListBox>(parent, x, y, w, h);
}

QCheckBox* check(QWidget* parent, const QString& caption, int x, int y, int w, int h, bool checked = false) {
    auto* c = place<QCheckBox>(parent, x, y, w, h, caption);
    c->setChecked(checked);
    // Never narrower than its caption: the substitute font runs a little wider than the original.
    c->resize(std::max(w, c->sizeHint().width()), h);
    return c;
}

// A panel in a given fill and font colour, both passed as plain integers; the font colour travels
// as the last member of the font description.
platform::BevelPanel* panel(QWidget* parent, const QString& caption, int x, int y, int w, int h, int color, int fontColor) {
    auto* p = place<platform::BevelPanel>(parent, x, y, w, h);
    p->setCaption(caption);
    p->setColorValue(color);
    p->setFontSpec({QStringLiteral("Microsoft Sans Serif"), 8, false, false, false, false, fontColor});
    return p;
}

} // namespace

TMainForm::TMainForm(const platform::Services& services)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      TreeScanner1(services.app), services_(services) {
    setWindowTitle(QStringLiteral("Kavilo Konfig  ( LastStyle )"));
    setFont(platform::platformFont(kFont, 8));
    // The controls have fixed pixel positions and no layout, so the window must not change its
    // size.
    setFixedSize(491, 348);
    // Set before FormCreate(), so the start-up steps already find a list of types.
    VideoExtensions = DefaultVideoExtensions;
    // The controls must exist before connectHandlers() uses their pointers.
    createControls();
    connectHandlers();
    // Centres the window by its inner size: on a screen of 1920 by 1080 it goes to 714, 366.
    const QRect screen = services_.screen->geometry();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    // Comes last because it calls click handlers, which need the controls and their connections.
    FormCreate();
}

// The handlers are lambdas connected with this form as their context object, which is why
// disconnecting by receiver reaches them.
TMainForm::~TMainForm() {
    // The children go after this form's members; the lists they clear then must not reach us.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    // Names the model of the entry list itself, so its signals are cut even if it is not among the
    // children found above.
    disconnect(ListBox3->model(), nullptr, this, nullptr);
}

// Makes all controls with their start values. Coordinates count from the parent's corner, so
// moving a group moves what is in it. Qt's Tab key follows the order of creation unless told
// otherwise; reordering these lines changes it.
void TMainForm::createControls() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(0, 0, 491, 348);
    // The page is made without a parent; addTab() takes it over.
    auto page = [&](const QString& caption) {
        auto* w = new QWidget;
        PageControl1->addTab(w, caption);
        return w;
    };
    // The order of these calls is the order of the tabs on the screen, which the member names do
    // not follow.
    Tab1 = page(Kavimaker::tr("Pfad öffnen"));
    TabAutoPlay = page(QStringLiteral("AutoPlay"));
    Tab3 = page(Kavimaker::tr("Weitere Dateien"));
    TabSheet1 = page(QStringLiteral("Info"));
    TabSkin = page(QStringLiteral("Skin"));
    Tab2 = page(Kavimaker::tr("Konfiguration"));
    Tab4 = page(Kavimaker::tr(" Erstellen && Testen "));   // "&&" shows one ampersand
    Tab2->setFont(platform::platformFont(QStringLiteral("Microsoft Sans Serif"), 8));
    // Connected only after all pages are in. Adding the first page already changes the current
    // tab, and PageControl1Change() would run in a half-built window.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    // ---- Tab1
    GroupBox2 = group(Tab1, Kavimaker::tr("Root Verzeichnis öffnen"), 17, 8, 449, 58);
    // Read-only: the path is set by code and not typed. Its textChanged signal still comes with
    // each new path and checks the folder again.
    Edit2 = edit(GroupBox2, 11, 21, 343, 21, true, false);
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
    Button2 = button(GroupBox2, Kavimaker::tr("Öffnen..."), 362, 20, 75, 23);
    GroupBox1 = group(Tab1, Kavimaker::tr("Gefundene Videos"), 4, 153, 473, 158);
    Label2 = label(GroupBox1, Kavimaker::tr("Videos:"), 10, 18);
    Label5 = label(GroupBox1, QStringLiteral("Size: "), 135, 18);
    Label3 = label(GroupBox1, Kavimaker::tr("Fehlende Bilder"), 272, 18);
    ListBox1 = listBox(GroupBox1, 7, 33, 257, 117);
    ListBox1->setToolTip(Kavimaker::tr("Doppelt Click öffnet Explorer"));
    // Qt reports mouse moves without a pressed button only when tracking is on; the mouseMoved
    // handlers of both lists depend on it.
    ListBox1->setMouseTracking(true);
    ListBox2 = listBox(GroupBox1, 269, 33, 196, 117);
    ListBox2->setMouseTracking(true);
    for (platform::ListBox* paths : {ListBox1, ListBox2})
        paths->setPathElision(true);
    // The blank caption leaves room for the check box laid over the edge. The group starts
    // disabled, in line with the box not being ticked.
    GroupBox16 = group(Tab1, QStringLiteral(" "), 17, 81, 449, 58);
    GroupBox16->setEnabled(false);
    Edit4 = edit(GroupBox16, 11, 21, 343, 21, true);
    Button25 = button(GroupBox16, Kavimaker::tr("Öffnen..."), 362, 20, 75, 23);
    // The check box sits on the group's top edge and serves as its caption.
    chkExtraPath = check(Tab1, Kavimaker::tr("Extra Pfad für Bilder"), 28, 78, 118, 17);
    // Without a filled background the group's frame line would run through the caption.
    chkExtraPath->setAutoFillBackground(true);
    chkExtraPath->adjustSize();
    chkExtraPath->raise();
    // On the right of the found videos' frame, where the frame has no caption.
    ButtonVideoTypes = button(Tab1, Kavimaker::tr("Videotypen..."), 372, 146, 96, 19);
    ButtonFrames = button(Tab1, Kavimaker::tr("Bilder erzeugen"), 272, 146, 96, 19);
    ButtonVideoTypes->setToolTip(Kavimaker::tr("Welche Dateitypen die Suche als Videos findet"));
    ButtonVideoTypes->raise();

    // ---- TabAutoPlay
    GroupBox17 = group(TabAutoPlay, Kavimaker::tr("Audio Wiedergabe (Datei wird in's Root-Verzeichnis kopiert)"), 10, 22,
                       463, 87);
    Label17 = label(GroupBox17, Kavimaker::tr("Spieldauer in Sekunden (0 = Audiolänge)"), 234, 55);
    Edit5 = edit(GroupBox17, 10, 20, 357, 21, true, false);
    Button26 = button(GroupBox17, Kavimaker::tr("Suchen..."), 377, 19, 75, 23);
    chkAudioPlay = check(GroupBox17, Kavimaker::tr("Autoplay (Sonvek.dll)"), 10, 54, 117, 17);
    chkAudioPlay->adjustSize();
    speAudioTime = spin(GroupBox17, 172, 51, 57, 22, INT_MIN, INT_MAX, 1, 0);   // no limits

    // ---- Tab3
    GroupBox6 = group(Tab3, Kavimaker::tr("Dateien in's Root oder Root-Unter-Ordner kopieren "), 12, 9, 458, 174);
    Label7 = label(GroupBox6, Kavimaker::tr("Im Root neuen Unter Ordner erstellen"), 10, 18);
    Label9 = label(GroupBox6, Kavimaker::tr("Hinzugefügte Dateien"), 10, 60);
    Button14 = button(GroupBox6, Kavimaker::tr("Hinzufügen"), 369, 76, 75, 23);
    ListBox4 = listBox(GroupBox6, 10, 76, 346, 88);
    // Several files can be selected at once, as in ListBox5 below.
    ListBox4->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Button15 = button(GroupBox6, Kavimaker::tr("Entfernen"), 369, 103, 75, 23);
    // Nothing is selected in the empty list yet, so there is nothing to remove or to add to the
    // menu.
    Button15->setEnabled(false);
    Edit1 = edit(GroupBox6, 10, 34, 255, 21);
    Button18 = button(GroupBox6, Kavimaker::tr("Zum Menü\nhinzufügen"), 369, 130, 75, 35);
    Button18->setEnabled(false);
    GroupBox8 = group(Tab3, Kavimaker::tr("Im Root Verzeichnis, Ordner öffnen"), 12, 194, 458, 115);
    Button20 = button(GroupBox8, Kavimaker::tr("Ordner..."), 369, 17, 75, 23);
    Button16 = button(GroupBox8, Kavimaker::tr("Zum Menü\nhinzufügen"), 369, 71, 75, 35);
    Button16->setEnabled(false);
    ListBox5 = listBox(GroupBox8, 10, 17, 346, 88);
    ListBox5->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Button22 = button(GroupBox8, Kavimaker::tr("Clear Liste"), 369, 44, 75, 23);

    // ---- TabSheet1 "Info"
    GroupBox14 = group(TabSheet1, Kavimaker::tr("Info Datei für Menüeintrag erzeugen - Textdatei"), 4, 9, 474, 247);
    Label8 = label(GroupBox14, Kavimaker::tr("Menü Eintrag Auswahl"), 262, 21);
    Label15 = label(GroupBox14, QStringLiteral("Info"), 14, 21);
    ListBox6 = listBox(GroupBox14, 259, 37, 207, 169);
    Button23 = button(GroupBox14, Kavimaker::tr("Speichern"), 10, 212, 75, 23);
    Button23->setEnabled(false);
    Button24 = button(GroupBox14, Kavimaker::tr("Löschen"), 178, 212, 75, 23);
    Button24->setEnabled(false);
    Memo1 = place<QPlainTextEdit>(GroupBox14, 7, 37, 247, 169);
    Memo1->setTabChangesFocus(false);   // the Tab key writes a tab
    Button19 = button(GroupBox14, QStringLiteral("Clear"), 94, 212, 75, 23);
    GroupBox15 = group(TabSheet1, QString(), 4, 264, 474, 38);
    // Given a fixed width instead of using label(), which shrinks to its caption and would leave
    // nothing to centre in.
    Label16 = place<QLabel>(GroupBox15, 4, 14, 463, 13,
                            Kavimaker::tr("Hinweis: Fals keine andere Info Datei exestiert, wird fals vorhanden,  "
                                           "\" info.txt \"  angezeigt."));
    Label16->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // ---- TabSkin
    GroupBox10 = group(TabSkin, Kavimaker::tr("Skin Auswahl"), 51, 13, 381, 227);
    ListBoxSkin = listBox(GroupBox10, 10, 20, 358, 93);
    // The default skin must be the first row, as FormCreate() selects row 0.
    ListBoxSkin->addItem(QString::fromLatin1(menu::Style::Default::SkinPath));
    ButtonScanSkin = button(GroupBox10, Kavimaker::tr("Suchen..."), 12, 190, 75, 23);
    GroupBox11 = group(GroupBox10, Kavimaker::tr("Ausgewählter Skin"), 10, 126, 358, 53);
    PanelSkinName = place<platform::BevelPanel>(GroupBox11, 8, 18, 340, 22);
    PanelSkinName->setBevels(0, 0, 0, false);
    PanelSkinName->setColorValue(platform::clBtnFace);
    PanelSkinName->setCaption(QString::fromLatin1(menu::Style::Default::SkinPath));
    PanelSkinName->setCaptionAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The order of the two add() calls fixes the numbers: setBackgroundIndex(0) below means this
    // strip.
    DIBImageList.add(artwork::panelBackgroundStrip());   // 0: the player panel's default background
    DIBImageList.add(QImage(1, 1, QImage::Format_RGB32));   // 1: replaced by the skin preview
    DIBImageContainer = place<platform::dib::ImageContainer>(TabSkin, 128, 257, 227, 49);
    DIBImageContainer->setImageList(&DIBImageList);
    DIBImageContainer->setBackgroundIndex(0);
    DIBImageContainer->setBorder(true);

    // ---- Tab2 "Konfiguration"
    GroupBox3 = group(Tab2, Kavimaker::tr("Anzeige Optionen"), 5, 4, 473, 311);
    // "Original Größe" is chosen at first, so the width beside the second option starts disabled.
    RadioGroup1 = place<platform::RadioGroup>(GroupBox3, 10, 19, 249, 57, Kavimaker::tr("Anzeige Größe der Bilder"),
                                              QStringList{Kavimaker::tr("Original Größe"),
                                                          Kavimaker::tr("Benutzer definierte Breite >")});
    RadioGroup1->setItemIndex(0);
    // Lies over the radio group as its sibling, next to the second option, and is raised so the
    // group does not cover it. The width goes in steps of 32 from 480 to 1600; the start value 704
    // is seven steps up.
    SpinEdit1 = spin(GroupBox3, 179, 47, 57, 22, 480, 1600, 32, 704);
    SpinEdit1->setEnabled(false);
    SpinEdit1->raise();
    GroupBox4 = group(GroupBox3, Kavimaker::tr("Thumbnails Ansicht"), 10, 103, 249, 164);
    Label1 = label(GroupBox4, Kavimaker::tr("Thumbnail Breite"), 154, 19);
    Label11 = label(GroupBox4, Kavimaker::tr("Spalten"), 174, 73);
    Label12 = label(GroupBox4, Kavimaker::tr("Abstand Horz."), 54, 132);
    Label13 = label(GroupBox4, Kavimaker::tr("Abstand Vert."), 174, 132);
    Button3 = button(GroupBox4, Kavimaker::tr("Listen Farbe"), 10, 21, 73, 23);
    Button4 = button(GroupBox4, Kavimaker::tr("Text Farbe"), 10, 51, 73, 23);
    ComboBox1 = place<QComboBox>(GroupBox4, 156, 34, 79, 21);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);   // a typed width is a value, never a new item
    for (const char* width : menu::Style::ThumbnailWidths)
        ComboBox1->addItem(QString::fromLatin1(width));
    // The third of the preset widths is the start value, so ThumbnailWidths needs at least three.
    ComboBox1->setCurrentIndex(2);
    // Automatic size starts ticked in the next line. No handler is connected yet to react to that,
    // so the state that goes with it is set by hand.
    ComboBox1->setEnabled(false);
    CheckBox2 = check(GroupBox4, Kavimaker::tr("Auto Size der Thumbnails >"), 12, 89, 147, 17, true);
    SpinEdit2 = spin(GroupBox4, 172, 88, 45, 22, 1, 12, 1, 4);
    CheckAutoArrange = check(GroupBox4, Kavimaker::tr("Liste Auto Arrange"), 12, 107, 135, 17, true);
    // Not shown, but still there: it starts ticked, and its toggles are connected to MenuChanged()
    // like those of the visible boxes.
    CheckAutoArrange->setVisible(false);
    SpinHorz = spin(GroupBox4, 12, 128, 39, 22, 25, 95, 5, 40);
    SpinVert = spin(GroupBox4, 132, 128, 39, 22, 5, 50, 1, 10);
    // The last two arguments are the fill and the font colour, which are the start colours of this
    // sample.
    PanelImgList = panel(GroupBox4, QStringLiteral("Text"), 91, 30, 51, 33, 8284026, 16316664);
    GroupBox5 = group(GroupBox3, Kavimaker::tr("Kavilo Ansicht"), 273, 19, 190, 281);
    GroupBox12 = group(GroupBox5, Kavimaker::tr("Datei-Auswahl-Liste"), 13, 151, 164, 119);
    Button7 = button(GroupBox12, Kavimaker::tr("Listen Farbe"), 13, 23, 78, 23);
    Button8 = button(GroupBox12, Kavimaker::tr("Text Farbe"), 13, 52, 78, 23);
    Button17 = button(GroupBox12, Kavimaker::tr("Text Style"), 13, 81, 78, 23);
    PanelVidListe = panel(GroupBox12, QStringLiteral("Style"), 101, 47, 51, 33, 7500402, platform::clWhite);
    GroupBox13 = group(GroupBox5, Kavimaker::tr("Tasten und Beschriftung"), 13, 20, 164, 119);
    Button5 = button(GroupBox13, Kavimaker::tr("Tasten Farbe"), 13, 23, 78, 23);
    Button6 = button(GroupBox13, Kavimaker::tr("Skin Text"), 13, 81, 78, 23);
    Panel4 = panel(GroupBox13, QString(), 106, 81, 41, 23, platform::clBlack, platform::clBlack);
    Panel4->setBevels(0, 1, 1, false);
    Button21 = button(GroupBox13, Kavimaker::tr("Text Farbe"), 13, 52, 78, 23);
    PanelVidTaste = panel(GroupBox13, QStringLiteral("Play"), 101, 34, 51, 33, platform::clSilver, platform::clGray);
    {
        // A size in pixels, not points, keeps the text in proportion to the panel, whose height of
        // 33 is in pixels as well.
        QFont f(platform::substituteFamily(QStringLiteral("Microsoft Sans Serif")));
        f.setPixelSize(15);
        f.setBold(true);
        PanelVidTaste->setFont(f);
    }
    ButtonOpenStyle = button(GroupBox3, Kavimaker::tr("Style öffnen"), 10, 277, 88, 23);
    ButtonDefault = button(GroupBox3, Kavimaker::tr("Standard"), 106, 277, 57, 23);
    ButtonSaveStyle = button(GroupBox3, Kavimaker::tr("Style speichern"), 171, 277, 88, 23);
    CheckBox1 = check(GroupBox3, Kavimaker::tr("Ein Bild für alle Titel  (Erstes Video)"), 18, 78, 225, 17);

    // ---- Tab4 " Erstellen && Testen "
    GroupBox7 = group(Tab4, Kavimaker::tr("Position und Menü Eintrag ändern"), 12, 9, 458, 194);
    Label14 = label(GroupBox7, Kavimaker::tr("Menüeintrag"), 201, 144);
    // This list holds the menu entries. connectHandlers() watches its model, so adding, removing,
    // moving or renaming a row here reaches MenuChanged() whoever does it.
    ListBox3 = listBox(GroupBox7, 10, 18, 435, 119);
    Button10 = button(GroupBox7, Kavimaker::tr("Hoch"), 10, 157, 47, 23);
    Button11 = button(GroupBox7, Kavimaker::tr("Runter"), 59, 157, 47, 23);
    Button12 = button(GroupBox7, Kavimaker::tr("Name ändern"), 115, 157, 81, 23);
    Edit3 = edit(GroupBox7, 200, 158, 183, 21);
    Button1 = button(GroupBox7, Kavimaker::tr("Entfernen"), 388, 157, 59, 23);
    GroupBox9 = group(Tab4, Kavimaker::tr("Erstellen && Testen"), 12, 220, 458, 83);
    Label6 = label(GroupBox9, Kavimaker::tr("Root Inhalt:"), 8, 25);
    Label10 = label(GroupBox9, Kavimaker::tr("Medium"), 8, 43);
    Label4 = label(GroupBox9, Kavimaker::tr("Nicht getestet"), 172, 25);
    {
        // label() has sized the text in the normal weight; it is measured again after turning
        // bold, or its end would be cut off.
        QFont f = Label4->font();
        f.setBold(true);
        Label4->setFont(f);
        Label4->adjustSize();
    }
    Button9 = button(GroupBox9, Kavimaker::tr("Erstellen"), 288, 25, 75, 23);
    Button13 = button(GroupBox9, Kavimaker::tr("Testen"), 372, 25, 75, 23);
    chkWebPage = check(GroupBox9, Kavimaker::tr("Webseite"), 288, 50, 90, 16);
    chkWebPage->setChecked(true);
    chkWebPage->setToolTip(Kavimaker::tr("Das Menü auch als \"index.html\" für Browser auf jedem Gerät"));
    chkLinuxPlayer = check(GroupBox9, Kavimaker::tr("Linux-Player mitliefern"), 288, 66, 160, 16);
    chkLinuxPlayer->setChecked(true);
    chkLinuxPlayer->setToolTip(Kavimaker::tr("Der Player für Linux im Ordner \"Linux\" (etwa 40 MB), gestartet von \"autorun.sh\""));
    // On the right of the group's top edge, where it has no caption.
    ButtonCheck = button(Tab4, Kavimaker::tr("Prüfen"), 122, 213, 56, 19);
    ButtonCheck->setToolTip(Kavimaker::tr("Was auf dem Datenträger nicht funktionieren würde, vor dem Brennen"));
    ButtonIso = button(Tab4, Kavimaker::tr("ISO erstellen..."), 182, 213, 94, 19);
    ButtonIso->setToolTip(Kavimaker::tr("Ein Abbild des Root-Verzeichnisses zum Brennen"));
    ButtonBurn = button(Tab4, Kavimaker::tr("Brennen..."), 280, 213, 74, 19);
    ButtonBurn->setToolTip(Kavimaker::tr("Das Root-Verzeichnis auf CD, DVD oder BD brennen, danach prüfen"));
    ButtonStick = button(Tab4, Kavimaker::tr("Auf USB-Stick..."), 358, 213, 104, 19);
    ButtonStick->setToolTip(Kavimaker::tr("Den Inhalt des Root-Verzeichnisses auf einen USB-Stick kopieren"));
    // On the right of the list group's top edge, as "Prüfen" on the build group's.
    ButtonLeftOut = button(Tab4, Kavimaker::tr("Ausgelassen"), 336, 2, 126, 19);
    ButtonLeftOut->setToolTip(Kavimaker::tr("Videos, die aus dem Menü entfernt wurden; hier lassen sie sich zurückholen"));
    // Nothing has been left out of the menu yet.
    ButtonLeftOut->setEnabled(false);

    PageControl1->setCurrentWidget(Tab1);
    // Files dropped anywhere on the window come to it; a text field would take their names as text.
    setAcceptDrops(true);
    // Must stay after the last control, as it only reaches fields that exist by now. It also finds
    // the inner fields of the spin boxes and of the editable combo box. A field that refuses drops
    // lets them go on to the window.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setAcceptDrops(false);
}

// Joins the controls to the methods that do the work. Slots of one signal run in the order they
// were connected, so the behaviour of a box or radio group, connected first, has run before
// MenuChanged() is called.
void TMainForm::connectHandlers() {
    // The scanner reports through a plain callback and not a Qt signal, so disconnecting in the
    // destructor does not touch this one.
    TreeScanner1.OnFileFound = [this](TTreeScanner* sender) { TreeScanner1FileFound(sender); };
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button25, &QPushButton::clicked, this, [this] { Button25Click(); });
    connect(ButtonVideoTypes, &QPushButton::clicked, this, [this] { ButtonVideoTypesClick(); });
    connect(ButtonFrames, &QPushButton::clicked, this, [this] { ButtonFramesClick(); });
    // Enter in the name field does the same as the button "Name ändern".
    connect(Edit3, &QLineEdit::returnPressed, this, [this] { Button12Click(); });
    // Check boxes run their behaviour on every change of state, also when a style sets them.
    connect(chkExtraPath, &QCheckBox::toggled, this, [this] { chkExtraPathClick(); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { CheckBox2Click(); });
    connect(RadioGroup1, &platform::RadioGroup::clicked, this, [this] { RadioGroup1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button21, &QPushButton::clicked, this, [this] { Button21Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(Button17, &QPushButton::clicked, this, [this] { Button17Click(); });
    // The argument tells who calls: one of the two buttons here, or the form itself from
    // FormCreate().
    connect(ButtonOpenStyle, &QPushButton::clicked, this, [this] { ButtonOpenStyleClick(ButtonOpenStyle); });
    connect(ButtonDefault, &QPushButton::clicked, this, [this] { ButtonOpenStyleClick(ButtonDefault); });
    connect(ButtonSaveStyle, &QPushButton::clicked, this, [this] { ButtonSaveStyleClick(ButtonSaveStyle); });
    connect(ButtonScanSkin, &QPushButton::clicked, this, [this] { ButtonScanSkinClick(ButtonScanSkin); });
    connect(ListBoxSkin, &platform::ListBox::userClicked, this, [this] { ListBoxSkinClick(); });
    connect(Button14, &QPushButton::clicked, this, [this] { Button14Click(); });
    connect(Button15, &QPushButton::clicked, this, [this] { Button15Click(); });
    // Follows the selection and not the click, so it also runs when the keyboard or the code
    // changes what is selected.
    connect(ListBox4, &platform::ListBox::itemSelectionChanged, this, [this] { ListBox4Click(); });
    connect(ListBox4, &platform::ListBox::userDoubleClicked, this, [this] { ListBox4DblClick(); });
    connect(Button18, &QPushButton::clicked, this, [this] { Button18Click(); });
    connect(Button20, &QPushButton::clicked, this, [this] { Button20Click(); });
    connect(Button22, &QPushButton::clicked, this, [this] { Button22Click(); });
    connect(ListBox5, &platform::ListBox::itemSelectionChanged, this, [this] { ListBox5Click(); });
    connect(ListBox5, &platform::ListBox::userDoubleClicked, this, [this] { ListBox5DblClick(); });
    connect(Button16, &QPushButton::clicked, this, [this] { Button16Click(); });
    connect(Button26, &QPushButton::clicked, this, [this] { Button26Click(); });
    connect(ListBox6, &platform::ListBox::userClicked, this, [this] { ListBox6Click(); });
    connect(Button23, &QPushButton::clicked, this, [this] { Button23Click(); });
    connect(Button24, &QPushButton::clicked, this, [this] { Button24Click(); });
    connect(Button19, &QPushButton::clicked, this, [this] { Button19Click(); });
    connect(ListBox1, &platform::ListBox::userDoubleClicked, this, [this] { ListBox1DblClick(); });
    connect(ListBox2, &platform::ListBox::userDoubleClicked, this, [this] { ListBox2DblClick(); });
    connect(ListBox1, &platform::ListBox::mouseMoved, this, [this] { ListBox1MouseMove(); });
    connect(ListBox2, &platform::ListBox::mouseMoved, this, [this] { ListBox2MouseMove(); });
    connect(ListBox1, &platform::ListBox::userClicked, this, [this] { ListBox1Click(); });
    connect(ListBox3, &platform::ListBox::userClicked, this, [this] { ListBox3Click(); });
    connect(ListBox3, &platform::ListBox::mousePressed, this, [this](Qt::MouseButton, QPoint p) { ListBox3MouseDown(p); });
    connect(ListBox3, &platform::ListBox::mouseReleased, this, [this](Qt::MouseButton, QPoint p) { ListBox3MouseUp(p); });
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
    connect(Button12, &QPushButton::clicked, this, [this] { Button12Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(ButtonLeftOut, &QPushButton::clicked, this, [this] { ButtonLeftOutClick(); });
    // Undo and redo anywhere in the window, and in the entry list's context menu with "Entfernen".
    ActionUndo = new QAction(Kavimaker::tr("Rückgängig"), this);
    ActionUndo->setShortcut(QKeySequence::Undo);
    ActionRedo = new QAction(Kavimaker::tr("Wiederholen"), this);
    // Ctrl+Y is set beside the platform's own redo key, which is a different one on some desktops.
    ActionRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence::Redo});
    for (QAction* a : {ActionUndo, ActionRedo}) {
        // The keys work wherever the focus is in this window. For that the action has to belong to
        // the window, which addAction() sees to; the context menu alone would not do.
        a->setShortcutContext(Qt::WindowShortcut);
        // There is no step to take back yet; updateEditActions() switches both with the history.
        a->setEnabled(false);
        addAction(a);
    }
    connect(ActionUndo, &QAction::triggered, this, [this] { Undo(); });
    connect(ActionRedo, &QAction::triggered, this, [this] { Redo(); });
    auto* remove = new QAction(Kavimaker::tr("Entfernen"), this);
    connect(remove, &QAction::triggered, this, [this] { Button1Click(); });
    // Qt builds the context menu from the actions added to the list, in the order given.
    ListBox3->setContextMenuPolicy(Qt::ActionsContextMenu);
    ListBox3->addActions({ActionUndo, ActionRedo, remove});
    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    connect(Button13, &QPushButton::clicked, this, [this] { Button13Click(); });
    connect(ButtonCheck, &QPushButton::clicked, this, [this] { ButtonCheckClick(); });
    connect(ButtonIso, &QPushButton::clicked, this, [this] { ButtonIsoClick(); });
    connect(ButtonBurn, &QPushButton::clicked, this, [this] { ButtonBurnClick(); });
    connect(ButtonStick, &QPushButton::clicked, this, [this] { ButtonStickClick(); });

    // Whatever changes the menu the build would write.
    QAbstractItemModel* entries = ListBox3->model();
    // These two signals have the same signature and can share a loop; the three after them differ
    // in type and are connected one by one.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(entries, signal, this, [this] { MenuChanged(); });
    connect(entries, &QAbstractItemModel::rowsMoved, this, [this] { MenuChanged(); });
    connect(entries, &QAbstractItemModel::dataChanged, this, [this] { MenuChanged(); });
    // Clearing the list resets its model and reports no removed rows, so without this line an
    // emptied menu would go unnoticed.
    connect(entries, &QAbstractItemModel::modelReset, this, [this] { MenuChanged(); });
    // Runs for a typed value, for the arrows and for a value set by code, such as one taken back
    // by undo.
    for (QSpinBox* box : {SpinEdit1, SpinEdit2, SpinVert, SpinHorz, speAudioTime})
        connect(box, &QSpinBox::valueChanged, this, [this] { MenuChanged(); });
    // chkWebPage and chkLinuxPlayer are not in this list, so toggling them does not reach
    // MenuChanged() from here.
    for (QCheckBox* box : {chkAudioPlay, chkExtraPath, CheckBox1, CheckBox2, CheckAutoArrange})
        connect(box, &QCheckBox::toggled, this, [this] { MenuChanged(); });
    for (QLineEdit* edit : {Edit4, Edit5})
        connect(edit, &QLineEdit::textChanged, this, [this] { MenuChanged(); });
    // The text signal also covers a width typed by hand, which is no item of the box and changes
    // no index.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { MenuChanged(); });
    connect(RadioGroup1, &platform::RadioGroup::clicked, this, [this] { MenuChanged(); });
}

void TMainForm::FormCreate() {
    // a. FoundVideos starts empty; b. the default skin is selected.
    FoundVideos.clear();
    // Comes before the two calls below, so they already find a selected skin.
    ListBoxSkin->setItemIndex(0);
    // The button handlers are reused for the start, with the form in place of a button as the
    // caller.
    ButtonScanSkinClick(this);
    ButtonOpenStyleClick(this);
    // Has to be called by hand, as an empty Edit2 has sent no textChanged. While no folder is set,
    // it leaves Tab3 and Tab4 disabled.
    CheckRootFolder();
}

// The gate for the two pages that work on the root: a disabled page disables all controls on it.
// An empty field is refused before the file system is asked. It runs on each change of Edit2 and
// can be called at any time for its answer.
bool TMainForm::CheckRootFolder() {
    const bool ok = !Edit2->text().isEmpty() && platform::fs::folderExists(Edit2->text());
    Tab3->setEnabled(ok);
    Tab4->setEnabled(ok);
    return ok;
}

void TMainForm::Edit2Change() {
    CheckRootFolder();
}

// The picture view belongs to the page it was opened from, so it closes with a change of page. The
// Info page is filled anew each time, as the entries may have changed since.
void TMainForm::PageControl1Change() {
    if (FormView && FormView->isVisible())
        FormView->close();
    if (PageControl1->currentWidget() == TabSheet1)
        TabSheet1Show();
}

// Called for each resize and move, so an open picture view is docked again wherever the window
// goes. The first events can come before there is a view, hence the test for null.
void TMainForm::FormConstrainedResize() {
    if (FormView && FormView->isVisible())
        FormView->dock();
}

// Saves the style on the way out, with the form as the caller; closeEvent() calls it only when
// closing is settled.
void TMainForm::FormClose() {
    ButtonSaveStyleClick(this);
}

// One local file is enough to accept the drag. With only web addresses or text the event is not
// accepted and no drop follows.
void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) {
            event->setDropAction(Qt::CopyAction);   // a copy, never a move
            event->accept();
            return;
        }
}

// A mixed drag can carry web addresses beside files, so the local ones are picked out again here.
void TMainForm::dropEvent(QDropEvent* event) {
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    // The source learns that the files were copied; told of a move, it might delete them on its
    // side.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // After the drag has ended: the source waits for the drop while a question is open.
    QTimer::singleShot(0, this, [this, files] { DropFiles(files); });
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // The question comes before anything is saved or closed. "Abbrechen", or a build that fails
    // after "Erstellen", gives false, and ignoring the event keeps the window open with its
    // changes.
    if (!ConfirmUnwrittenChanges()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    if (FormView)
        FormView->close();
    // Sent last, when the style is saved and the picture view is closed, so a listener may end the
    // program.
    emit closed();
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormConstrainedResize();
}

void TMainForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FormConstrainedResize();
}

} // namespace kavimaker
