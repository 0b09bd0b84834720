// The "Info" page: the info texts of menu entries and the general info text, where the player looks
// for them.
#include "configurator/KonfigMain.h"
#include "configurator/KonfigUtils.h"
#include "configurator/View.h"

#include "common/DiscPath.h"
#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "platform/RootDir.h"
#include "common/InfoText.h"
#include "common/MenuRules.h"


namespace kavimaker {

// The extra path counts only while its box is ticked and the field has text; otherwise an empty
// string is passed. Loading, saving and deleting all take the path from here, so they mean the
// same file.
QString TMainForm::InfoFileOf(const QString& item) const {
    const bool extra = chkExtraPath->isChecked() && !Edit4->text().isEmpty();
    return menu::entryInfoFile(RootFolder, extra ? Edit4->text() : QString(),
                               RootFolder + menu::toNative(EntryTarget(item)));
}

// Filled anew whenever the page is shown. Row 0 is the general info text, so menu entry n stands
// in row n + 1.
void TMainForm::TabSheet1Show() {
    Memo1->clear();
    ListBox6->clear();
    ListBox6->addItem(QStringLiteral("info.txt"));
    for (int i = 0; i < ListBox3->count(); ++i)
        ListBox6->addItem(ListBox3->text(i));
    // Nothing is selected yet, so saving and deleting stay off until ListBox6Click().
    ListBox6->setItemIndex(-1);
    Button23->setEnabled(false);
    Button24->setEnabled(false);
    GroupBox14->setEnabled(ListBox3->count() > 0);
}

void TMainForm::ListBox6Click() {
    Memo1->clear();
    Button24->setEnabled(false);
    const int index = ListBox6->itemIndex();
    if (index < 0)
        return;
    const QString path = platform::fs::resolve(InfoFileOf(ListBox6->text(index)));
    const platform::RootDir root(RootFolder);
    // A missing file is no error: the field stays empty for a new text and only deleting stays
    // off.
    if (root.kindOf(root.relativeOf(path)) != platform::RootDir::Kind::Missing) {
        try {
            Memo1->setPlainText(menu::readInfoText(root, path));
            Button24->setEnabled(true);
        } catch (const platform::Error& e) {
            services_.messages->error(e.message());
        }
    }
    Button23->setEnabled(true);
    if (FormView)
        FormView->ShowPicture(ListBox6);
}

void TMainForm::Button23Click() {
    const int index = ListBox6->itemIndex();
    if (index < 0 || ExtraPathRefused())
        return;
    try {
        menu::writeInfoText(platform::RootDir(RootFolder), InfoFileOf(ListBox6->text(index)), Memo1->toPlainText());
    } catch (const platform::Error& e) {
        services_.messages->error(e.message());
        // After a failed write the typed text stays in the field.
        return;
    }
    platform::fs::clearCache();
    Button24->setEnabled(true);
}

void TMainForm::Button24Click() {
    const int index = ListBox6->itemIndex();
    if (index < 0 || ExtraPathRefused())
        return;
    const platform::RootDir root(RootFolder);
    // The text is cleared only once the file is gone.
    if (root.remove(root.relativeOf(platform::fs::resolve(InfoFileOf(ListBox6->text(index)))))) {
        platform::fs::clearCache();
        Memo1->clear();
        Button24->setEnabled(false);
    }
}

// Empties the field only; the file stays as it is until "Speichern".
void TMainForm::Button19Click() {
    Memo1->clear();
}

} // namespace kavimaker
