/*
 * Runs a modal dialog in which the viewer picks a program, and hands the path back as plain text.
 * choose() fills the list and blocks in exec(); meanwhile the click handlers write the picked path
 * into Edit1, and choose() returns what stands there once the dialog has closed. The field and the
 * list outlive a call, so later calls start from what earlier ones left.
 */
#include "player/UnitShell.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "platform/Colors.h"
#include "platform/Fonts.h"

#include <QLabel>

namespace kavilo {


TFormShell::TFormShell(const platform::dib::ImageList* skin, const platform::Services& services)
    : ChooserView(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), services_(services) {
    // On top: the player's own windows stay on top of everything else.
    setWindowTitle(QStringLiteral("Found Video Tools"));
    setModal(true);
    setFixedSize(305, 190);
    setFont(platform::platformFont(QStringLiteral("MS Sans Serif"), 8));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::toQColor(platform::clBtnFace));
    setPalette(pal);

    DIBImageContainer1 = new platform::dib::ImageContainer(this);
    // Covers the whole dialog, so the fixed size has to be set first. The controls below are its
    // children and are placed in its coordinates.
    DIBImageContainer1->setGeometry(rect());
    DIBImageContainer1->setImageList(skin);
    DIBImageContainer1->setBackgroundIndex(0);

    Label1 = new QLabel(QString::fromUtf8(core::player::texts().chooserPrompt), DIBImageContainer1);
    Label1->setGeometry(8, 7, 229, 13);
    // The substitute font runs a little wider: the caption keeps its whole text.
    Label1->resize(std::min(290, std::max(229, Label1->sizeHint().width())), 13);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    QPalette black = Label1->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    black.setColor(QPalette::Text, Qt::black);
    black.setColor(QPalette::Base, platform::toQColor(platform::clSilver));
    Label1->setPalette(black);

    ListBox1 = new platform::ListBox(DIBImageContainer1);
    ListBox1->setGeometry(8, 24, 290, 87);
    ListBox1->setColors(platform::toQColor(platform::clSilver), Qt::black);
    connect(ListBox1, &platform::ListBox::userClicked, this, &TFormShell::ListBox1Click);

    Edit1 = new QLineEdit(DIBImageContainer1);
    Edit1->setGeometry(8, 123, 290, 21);
    Edit1->setReadOnly(true);
    Edit1->setPalette(black);

    QFont buttonFont = platform::platformFont(QStringLiteral("MS Sans Serif"), 10, true);
    auto button = [&](const QString& caption, int x) {
        auto* b = new platform::SpeedButton(caption, DIBImageContainer1);
        b->setGeometry(x, 152, 81, 31);
        b->setFont(buttonFont);
        b->setFontColor(Qt::black);
        return b;
    };
    SpeedButton1 = button(QString::fromUtf8(core::player::texts().chooserSearch), 53);
    Button1 = button(QStringLiteral("OK"), 135);
    Button2 = button(QStringLiteral("Standard"), 216);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormShell::SpeedButton1Click);
    connect(Button1, &QToolButton::clicked, this, &TFormShell::Button1Click);
    connect(Button2, &QToolButton::clicked, this, &TFormShell::Button2Click);
}

std::unique_ptr<ChooserView> makeChooser(const platform::dib::ImageList* skin, const platform::Services& services) {
    return std::make_unique<TFormShell>(skin, services);
}

QString TFormShell::choose(const std::function<QString()>& find) {
    platform::ListBox* list = ListBox1;
    QStringList items;
    bool found = true;
    if (list->count() > 0) {
        // The first scan of the run stays: its list, with paths added by "Suchen", is shown again.
        items = list->items();
    } else {
        const QString text = find ? find() : QString();
        items = text.split(QStringLiteral("\r\n"));
        // CR LF ends each line, so "a\r\nb\r\n" splits into "a", "b" and an empty text, which is
        // dropped here. An empty text splits into one empty item and so leaves no items.
        if (!items.isEmpty() && items.last().isEmpty())
            items.removeLast();   // after the last line's end
        found = !text.isEmpty();
    }
    if (!found)
        items = {NothingFound()};
    // A list kept from an earlier call may hold just the notice while found is still true, so the
    // text is compared as well; OK stays off in both cases.
    Button1->setEnabled(found && !(items.size() == 1 && items[0] == NothingFound()));
    list->clear();
    list->addItems(items);
    // With no row selected, showEvent leaves Edit1 alone: it keeps the previous call's text, or is
    // empty on the first.
    list->setItemIndex(-1);
    exec();
    return Edit1->text();
}

void TFormShell::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QRect screen = services_.screen->geometry();
    move(screen.left() + (screen.width() - width()) / 2, screen.top() + (screen.height() - height()) / 2);
    ListBox1Click();
}

void TFormShell::keyPressEvent(QKeyEvent* event) {
    // QDialog would turn Escape into reject() and end exec(), so the key is consumed here.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormShell::closeEvent(QCloseEvent* event) {
    // Spontaneous events come from the window system and are refused; a close from the program's
    // own code goes through.
    if (event->spontaneous())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TFormShell::ListBox1Click() {
    const int i = ListBox1->itemIndex();
    if (i >= 0)
        Edit1->setText(ListBox1->text(i));
}

void TFormShell::Button1Click() {
    accept();
}

void TFormShell::Button2Click() {
    // The empty field is the answer choose() returns; the list keeps its rows.
    Edit1->clear();
    accept();
}

void TFormShell::SpeedButton1Click() {
    platform::FileRequest request;
    request.title = QString::fromUtf8(core::player::texts().chooserDialogTitle);
    // Programs have no extension here: the first filter shows every file, as the second does.
    request.filter = QStringLiteral("Anwendungen (*);;Alle (*)");
    const QStringList chosen = services_.dialogs->openFiles(request);
    if (chosen.isEmpty())
        return;
    const QString path = chosen.first();
    // The notice sits alone in row 0 and has to go before the path is added, or it would stay
    // listed as a program.
    if (ListBox1->count() > 0 && ListBox1->text(0) == NothingFound())
        ListBox1->clear();
    if (ListBox1->count() == 0) {
        ListBox1->addItem(path);
    } else {
        int found = -1;
        // Case is ignored, so "/opt/Tool" picked while "/opt/tool" is listed adds no second row:
        // the listed one is selected, while Edit1 takes the path as picked.
        for (int i = 0; i < ListBox1->count(); ++i)
            if (ListBox1->text(i).compare(path, Qt::CaseInsensitive) == 0) {
                found = i;
                break;
            }
        if (found < 0) {
            ListBox1->addItem(path);
            found = ListBox1->count() - 1;
        }
        ListBox1->setItemIndex(found);
    }
    Edit1->setText(path);
    // OK was off if the search had found nothing.
    Button1->setEnabled(true);
}

} // namespace kavilo
