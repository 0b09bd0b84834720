#pragma once
#include "configurator/KonfigUtils.h"
#include "configurator/Startup.h"

#include "platform/StandIns.h"

#include "TestSupport.h"

#include "platform/widgets/ListBox.h"
#include <QListWidget>

// A configurator folder of its own for each test, set before the window is created.
struct ProgramFolder {
    ProgramFolder() { kavimaker::InitConfiguratorFolder(programDir.path() + QStringLiteral("Kavimaker")); }
    testsupport::TempDir programDir;
};

// The configurator's two windows with stand-in services.
struct Configurator : ProgramFolder {
    Configurator() : windows(s.services()) { main.show(); }

    // Chooses the disc root through the folder dialog, as "Öffnen..." does.
    void chooseRoot(const QString& root) {
        s.dialogs.folderAnswers.push_back(root);
        main.Button2Click();
    }
    // Puts files ("Kavilo.EXE", ...) into the configurator folder.
    // With the player comes the Linux player's folder, as the build lays it out.
    void installProgramFiles(const QStringList& files) {
        for (const QString& f : files)
            testsupport::writeFile(programDir.path() + f, f.toUtf8() + " of the configurator");
        if (files.contains(QStringLiteral("Kavilo.EXE")))
            for (const QString& f : {QStringLiteral("Linux/kavilo"), QStringLiteral("Linux/lib/libQt6Core.so.6")})
                testsupport::writeFile(programDir.path() + f, f.toUtf8() + " of the configurator");
    }
    static QStringList items(const platform::ListBox* list) { return list->items(); }
    static QStringList items(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out.append(list->item(i)->text());
        return out;
    }
    QStringList messageTexts(platform::standins::RecordingMessages::Kind kind) const {
        QStringList out;
        for (const auto& b : s.messages.boxes)
            if (b.kind == kind)
                out.append(b.text);
        return out;
    }
    QStringList errors() const { return messageTexts(platform::standins::RecordingMessages::Kind::Error); }

    platform::standins::StandInServices s;
    kavimaker::ConfiguratorWindows windows;
    kavimaker::TMainForm& main = windows.main;
    kavimaker::TFormView& view = windows.view;
};
