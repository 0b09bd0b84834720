// Undo and redo of what the author changed since the root was opened, and the question before unwritten
// changes would be lost.
#include "configurator/AppearanceKeys.h"
#include "platform/Translate.h"
#include "configurator/KonfigMain.h"

#include <QTimer>

namespace kavimaker {

namespace {

// The keys of the menu's appearance that the window can take back.
bool settable(const appearance::Key& k) {
    return k.menu != appearance::Type::None && k.set;
}

} // namespace

TMainForm::EditState TMainForm::CaptureEdit() const {
    EditState s;
    s.entries = ListBox3->items();
    s.leftOut = LeftOut;
    // The values as the window holds them: a text Windows-1252 cannot hold is the build's business.
    for (const appearance::Key& k : appearance::keys())
        if (settable(k))
            s.look.append(k.get(*this, appearance::File::Menu));
    return s;
}

void TMainForm::applyEdit(const EditState& state) {
    restoringEdit_ = true;
    qsizetype i = 0;
    for (const appearance::Key& k : appearance::keys())
        if (settable(k) && i < state.look.size())
            k.set(*this, appearance::File::Menu, state.look[i++]);
    if (ListBox3->items() != state.entries) {
        ListBox3->clear();
        ListBox3->addItems(state.entries);
    }
    LeftOut = state.leftOut;
    LeftOutChanged();
    MenuChanged();   // "Erstellt" no longer holds; no step of its own
    restoringEdit_ = false;
    current_ = state;
    editPending_ = false;
}

void TMainForm::CommitEdit() {
    if (!editPending_)
        return;
    editPending_ = false;
    EditState now = CaptureEdit();
    if (now == current_)
        return;
    undo_.push_back(std::move(current_));
    current_ = std::move(now);
    redo_.clear();
    updateEditActions();
}

void TMainForm::Undo() {
    CommitEdit();
    if (undo_.empty())
        return;
    redo_.push_back(current_);
    EditState back = std::move(undo_.back());
    undo_.pop_back();
    applyEdit(back);
    updateEditActions();
}

void TMainForm::Redo() {
    CommitEdit();
    if (redo_.empty())
        return;
    undo_.push_back(current_);
    EditState again = std::move(redo_.back());
    redo_.pop_back();
    applyEdit(again);
    updateEditActions();
}

void TMainForm::ResetHistory() {
    editPending_ = false;
    undo_.clear();
    redo_.clear();
    current_ = written_ = CaptureEdit();
    rootOpened_ = true;
    updateEditActions();
}

void TMainForm::MarkWritten() {
    CommitEdit();
    written_ = current_;
}

bool TMainForm::UnwrittenChanges() {
    CommitEdit();
    // Without a root opened there is nothing to write to.
    return rootOpened_ && current_ != written_;
}

bool TMainForm::ConfirmUnwrittenChanges() {
    if (!UnwrittenChanges())
        return true;
    switch (services_.messages->ask(
        Kavimaker::tr("Die Änderungen an der Liste oder am Aussehen sind noch nicht auf den Datenträger "
                       "geschrieben.\r\"Erstellen\" schreibt sie jetzt, \"Verwerfen\" lässt sie fallen."),
        Kavimaker::tr("Erstellen"), Kavimaker::tr("Verwerfen"), Kavimaker::tr("Abbrechen"))) {
    case platform::Messages::Answer::Yes: {
        quietBuild_ = true;
        const bool built = Button9Click();
        quietBuild_ = false;
        return built;
    }
    case platform::Messages::Answer::No:
        return true;
    case platform::Messages::Answer::Cancel:
        break;
    }
    return false;
}

void TMainForm::updateEditActions() {
    if (ActionUndo)
        ActionUndo->setEnabled(CanUndo());
    if (ActionRedo)
        ActionRedo->setEnabled(CanRedo());
}

} // namespace kavimaker
