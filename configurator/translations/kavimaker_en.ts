<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Kavimaker</name>
    <message>
        <source>DVD 4,7 GB: </source>
        <translation>DVD 4.7 GB: </translation>
    </message>
    <message>
        <source> MB frei</source>
        <translation> MB free</translation>
    </message>
    <message>
        <source> MB überladen</source>
        <translation> MB over</translation>
    </message>
    <message>
        <source>Der Name ist leer.</source>
        <translation>The name is empty.</translation>
    </message>
    <message>
        <source>Er enthält ein Steuerzeichen.</source>
        <translation>It holds a control character.</translation>
    </message>
    <message>
        <source>Das Ziel enthält ein Zeichen, das ein Dateiname auf CD oder DVD nicht tragen kann: \ / : * ? &quot; &lt; &gt; |</source>
        <translation>The target holds a character that a file name on a CD or DVD cannot carry: \ / : * ? &quot; &lt; &gt; |</translation>
    </message>
    <message>
        <source>Das Ziel liegt außerhalb des Root-Verzeichnisses; ein Menü nennt nur Dateien auf dem Datenträger.</source>
        <translation>The target lies outside the root folder; a menu names only files on the disc.</translation>
    </message>
    <message>
        <source>Der Bilder-Ordner &quot;%1&quot; liegt außerhalb des Root-Verzeichnisses. Einen Ordner im Root-Verzeichnis wählen.</source>
        <translation>The picture folder &quot;%1&quot; lies outside the root folder. Choose a folder inside the root folder.</translation>
    </message>
    <message>
        <source>Nicht getestet</source>
        <translation>Not tested</translation>
    </message>
    <message>
        <source>Kavilo.EXE im Programm Pfad nicht gefunden.<byte value="xd"/>Keine weitere Programm Ausführung möglich.</source>
        <translation>Kavilo.EXE not found in the program folder.<byte value="xd"/>Nothing more can be run.</translation>
    </message>
    <message>
        <source>Das Root-Verzeichnis &quot;%1&quot; existiert nicht.</source>
        <translation>The root folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Diese Einträge kommen nicht ins Menü; alle anderen werden erstellt:<byte value="xd"/></source>
        <translation>These entries are left out of the menu; all others are built:<byte value="xd"/></translation>
    </message>
    <message>
        <source>Diese Menüeinträge hießen ohne Rücksicht auf Groß- und Kleinschreibung wie ein früherer. Damit das Menü beide hält, heißen sie jetzt:<byte value="xd"/></source>
        <translation>These menu entries had the same name as an earlier one, ignoring case. So that the menu holds both, they are now named:<byte value="xd"/></translation>
    </message>
    <message>
        <source>Diese Menüeinträge werden nicht gespeichert, weil Kavilo ihren Namen falsch lesen würde (ein Name darf kein &quot;=&quot; enthalten und nicht mit &quot;[&quot; oder &quot;;&quot; beginnen, ein Ziel nicht mit einem Leerzeichen beginnen oder enden):<byte value="xd"/></source>
        <translation>These menu entries are not saved because Kavilo would read their names wrongly (a name must not contain &quot;=&quot; or begin with &quot;[&quot; or &quot;;&quot;, and a target must not begin or end with a space):<byte value="xd"/></translation>
    </message>
    <message>
        <source>Das Root-Verzeichnis &quot;%1&quot; lässt sich nicht öffnen.</source>
        <translation>The root folder &quot;%1&quot; cannot be opened.</translation>
    </message>
    <message>
        <source>Der Ordner &quot;%1&quot; fehlt: die CD startet unter Linux nicht.</source>
        <translation>The folder &quot;%1&quot; is missing: the disc does not start on Linux.</translation>
    </message>
    <message>
        <source>Sonvek.dll im Programm Pfad nicht gefunden.<byte value="xd"/>Es ist kein Autoplay möglich.</source>
        <translation>Sonvek.dll not found in the program folder.<byte value="xd"/>Autoplay is not possible.</translation>
    </message>
    <message>
        <source> nicht gefunden.</source>
        <translation> not found.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1autorun.sh&quot; ist nicht von Kavimaker und bleibt, wie sie ist: die CD startet unter Linux mit ihr.</source>
        <translation>The file &quot;%1autorun.sh&quot; is not Kavimaker&apos;s and stays as it is: the disc starts on Linux with it.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geschrieben werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be written: %2</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1index.html&quot; ist nicht von Kavimaker und bleibt, wie sie ist: Browser zeigen sie statt des Menüs.</source>
        <translation>The file &quot;%1index.html&quot; is not Kavimaker&apos;s and stays as it is: browsers show it instead of the menu.</translation>
    </message>
    <message>
        <source>Root Inhalt: </source>
        <translation>Root content: </translation>
    </message>
    <message>
        <source>  ·  Erstellt: %1 %2</source>
        <translation>  ·  Built: %1 %2</translation>
    </message>
    <message>
        <source>Eintrag</source>
        <translation>entry</translation>
    </message>
    <message>
        <source>Einträge</source>
        <translation>entries</translation>
    </message>
    <message>
        <source>DVD überladen</source>
        <translation>DVD overfull</translation>
    </message>
    <message>
        <source>Kein Menüeintrag vorhanden.</source>
        <translation>There is no menu entry.</translation>
    </message>
    <message>
        <source>Im Root-Verzeichnis gibt es noch kein Menü.</source>
        <translation>The root folder has no menu yet.</translation>
    </message>
    <message>
        <source>Die Liste oder das Aussehen wurde seit dem letzten &quot;Erstellen&quot; geändert: Kavilo würde das alte Menü zeigen.</source>
        <translation>The list or the appearance has changed since the last &quot;Build&quot;: Kavilo would show the old menu.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Erst erstellen?</source>
        <translation><byte value="xd"/>Build first?</translation>
    </message>
    <message>
        <source>Kavilo.exe befindet sich nicht im angegebenem Pfad<byte value="xd"/>Es muß erst der Button &apos;Erstellen&apos; gedrückt werden.<byte value="xd"/>Oder es wurde kein gültiger Pfad unter CD Autorun Dateien eingegeben.</source>
        <translation>Kavilo.exe is not in the given folder<byte value="xd"/>Press the &apos;Build&apos; button first.<byte value="xd"/>Or no valid folder was given for the CD autorun files.</translation>
    </message>
    <message>
        <source>Datei AUTORUN.INF fehlt.<byte value="xd"/>Die CD wird nicht automatisch starten.<byte value="xd"/>Kavilo wird nicht automatisch von der CD gestartet</source>
        <translation>The file AUTORUN.INF is missing.<byte value="xd"/>The disc will not start by itself.<byte value="xd"/>Kavilo will not start from the disc by itself</translation>
    </message>
    <message>
        <source>Die Datei Kavilo.ICO fehlt.<byte value="xd"/>Es wird ein Standart Icon als Symbol angezeigt.</source>
        <translation>The file Kavilo.ICO is missing.<byte value="xd"/>A standard icon is shown instead.</translation>
    </message>
    <message>
        <source>AutoRun OK</source>
        <translation>AutoRun OK</translation>
    </message>
    <message>
        <source>Bilder fehlen</source>
        <translation>Pictures missing</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Prüfen</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>  ·  noch </source>
        <translation>  ·  left </translation>
    </message>
    <message>
        <source>Brennen auf %1: %2</source>
        <translation>Burning to %1: %2</translation>
    </message>
    <message>
        <source>Nicht gebrannt: </source>
        <translation>Not burned: </translation>
    </message>
    <message>
        <source>Das Ziel &quot;%1&quot; liegt im Root-Verzeichnis, von dem das Abbild gemacht wird. Einen anderen Ordner wählen.</source>
        <translation>The target &quot;%1&quot; lies in the root folder the image is made of. Choose another folder.</translation>
    </message>
    <message>
        <source>Im Laufwerk liegt kein Datenträger.</source>
        <translation>There is no disc in the drive.</translation>
    </message>
    <message>
        <source>Der Datenträger (%1) lässt sich in diesem Laufwerk nicht beschreiben.</source>
        <translation>The disc (%1) cannot be written in this drive.</translation>
    </message>
    <message>
        <source>Der Datenträger (%1) ist %2 und lässt sich nicht löschen. Einen leeren Datenträger einlegen.</source>
        <translation>The disc (%1) is %2 and cannot be erased. Insert a blank disc.</translation>
    </message>
    <message>
        <source>Das Laufwerk kann das Schreiben nicht simulieren.</source>
        <translation>The drive cannot simulate writing.</translation>
    </message>
    <message>
        <source>Das Abbild ist %1 MB groß, auf den Datenträger passen nur %2 MB.</source>
        <translation>The image is %1 MB, the disc holds only %2 MB.</translation>
    </message>
    <message>
        <source> Mit --erase wird er gelöscht und neu beschrieben.</source>
        <translation> With --erase it is erased and written anew.</translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Den Datenträger löschen und neu beschreiben?</source>
        <translation><byte value="xd"/><byte value="xd"/>Erase the disc and write it anew?</translation>
    </message>
    <message>
        <source>Nicht gebrannt: der Datenträger enthält Daten.</source>
        <translation>Not burned: the disc holds data.</translation>
    </message>
    <message>
        <source>Für das Abbild lässt sich kein vorläufiger Ordner anlegen: %1</source>
        <translation>No temporary folder can be made for the image: %1</translation>
    </message>
    <message>
        <source>Nicht gebrannt: das Abbild ließ sich nicht erstellen.</source>
        <translation>Not burned: the image could not be made.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Laufwerk: %2<byte value="xd"/>Prüfsumme (SHA-256): %3</source>
        <translation>%1<byte value="xd"/>Drive: %2<byte value="xd"/>Checksum (SHA-256): %3</translation>
    </message>
    <message>
        <source>Kein Brenner gefunden. Ein Laufwerk lässt sich auch mit seinem Gerät angeben (/dev/sr0), eine Datei oder ein USB-Stick mit &quot;stdio:&quot; davor (stdio:/dev/sdb).</source>
        <translation>No burner found. A drive can also be given by its device (/dev/sr0), a file or a USB stick with &quot;stdio:&quot; in front (stdio:/dev/sdb).</translation>
    </message>
    <message>
        <source>Höchste</source>
        <translation>Highest</translation>
    </message>
    <message>
        <source>%1x (%2 kB/s)</source>
        <translation>%1x (%2 kB/s)</translation>
    </message>
    <message>
        <source>Kein Laufwerk gewählt.</source>
        <translation>No drive chosen.</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Der Datenträger wird geprüft...</source>
        <translation>Verifying the disc...</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Brennen</source>
        <translation>Burn</translation>
    </message>
    <message>
        <source>Der Brenner; ein Gerät wie /dev/sr0 lässt sich auch eintippen</source>
        <translation>The burner; a device such as /dev/sr0 can also be typed</translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Nur simulieren</source>
        <translation>Simulate only</translation>
    </message>
    <message>
        <source>Der Brenner tut alles bis auf das Schreiben</source>
        <translation>The burner does everything but the writing</translation>
    </message>
    <message>
        <source>Laufwerk:</source>
        <translation>Drive:</translation>
    </message>
    <message>
        <source>Datenträger:</source>
        <translation>Disc:</translation>
    </message>
    <message>
        <source>Geschwindigkeit:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>Abbild:</source>
        <translation>Image:</translation>
    </message>
    <message>
        <source>Ein Abbild des Root-Verzeichnisses, vor dem Brennen erstellt und geprüft.</source>
        <translation>An image of the root folder, made and checked before burning.</translation>
    </message>
    <message>
        <source>heißt ohne Rücksicht auf Groß- und Kleinschreibung wie &quot;%1&quot;: Windows zeigt nur eine der beiden. Eine umbenennen.</source>
        <translation>has the same name as &quot;%1&quot;, ignoring case: Windows shows only one of the two. Rename one.</translation>
    </message>
    <message>
        <source>Windows lässt diesen Namen nicht zu (%1). Umbenennen.</source>
        <translation>Windows does not allow this name (%1). Rename it.</translation>
    </message>
    <message>
        <source>Zeichen %1</source>
        <translation>character %1</translation>
    </message>
    <message>
        <source>Gerätename</source>
        <translation>device name</translation>
    </message>
    <message>
        <source>Punkt oder Leerzeichen am Ende</source>
        <translation>dot or space at the end</translation>
    </message>
    <message>
        <source>Der Pfad ist länger als die 260 Zeichen, die Windows-Programme öffnen. Flacher ablegen oder kürzer benennen.</source>
        <translation>The path is longer than the 260 characters Windows programs open. Place it less deep or give it a shorter name.</translation>
    </message>
    <message>
        <source>Fehler: </source>
        <translation>Error: </translation>
    </message>
    <message>
        <source>Warnung: </source>
        <translation>Warning: </translation>
    </message>
    <message>
        <source>Hinweis: </source>
        <translation>Note: </translation>
    </message>
    <message>
        <source>ist nicht die Datei, die Kavimaker mitliefert (geändert, fremd, ein Verweis oder keine gewöhnliche Datei). &quot;Erstellen&quot; ersetzt sie.</source>
        <translation>is not the file Kavimaker delivers (changed, foreign, a link or not a regular file). &quot;Build&quot; replaces it.</translation>
    </message>
    <message>
        <source>Das Menü fehlt oder kann nicht gelesen werden (%1). Erst &quot;Erstellen&quot;.</source>
        <translation>The menu is missing or cannot be read (%1). &quot;Build&quot; first.</translation>
    </message>
    <message>
        <source>Das Menü ist älter als die Liste oder das Aussehen im Fenster. Erst &quot;Erstellen&quot;.</source>
        <translation>The menu is older than the list or the appearance in the window. &quot;Build&quot; first.</translation>
    </message>
    <message>
        <source>Der Menüeintrag &quot;%1&quot; kann nicht gespeichert werden: %2</source>
        <translation>The menu entry &quot;%1&quot; cannot be saved: %2</translation>
    </message>
    <message>
        <source>Zwei Einträge der Liste heißen ohne Rücksicht auf Groß- und Kleinschreibung gleich; das Menü hält nur einen davon. Einen umbenennen: </source>
        <translation>Two entries of the list have the same name, ignoring case; the menu holds only one of them. Rename one: </translation>
    </message>
    <message>
        <source>Der Bilder-Ordner des Menüs liegt außerhalb des Root-Verzeichnisses; seine Bilder und Infotexte kommen nicht auf den Datenträger.</source>
        <translation>The menu&apos;s picture folder lies outside the root folder; its pictures and info texts do not come onto the disc.</translation>
    </message>
    <message>
        <source>Menüeintrag &quot;%1&quot;</source>
        <translation>Menu entry &quot;%1&quot;</translation>
    </message>
    <message>
        <source>: das Ziel liegt außerhalb des Root-Verzeichnisses und kommt nicht auf den Datenträger. Die Datei in das Root-Verzeichnis legen.</source>
        <translation>: the target lies outside the root folder and does not come onto the disc. Put the file into the root folder.</translation>
    </message>
    <message>
        <source>: das Ziel fehlt. Die Datei in das Root-Verzeichnis legen oder den Eintrag entfernen.</source>
        <translation>: the target is missing. Put the file into the root folder or remove the entry.</translation>
    </message>
    <message>
        <source>: das Ziel ist ein Ordner; ein Eintrag braucht eine Datei.</source>
        <translation>: the target is a folder; an entry needs a file.</translation>
    </message>
    <message>
        <source>: kein Bild; Kavilo zeigt den Platzhalter.</source>
        <translation>: no picture; Kavilo shows the placeholder.</translation>
    </message>
    <message>
        <source>: kein Infotext; &quot;Info&quot; zeigt dann nichts dazu.</source>
        <translation>: no info text; &quot;Info&quot; then shows nothing for it.</translation>
    </message>
    <message>
        <source>wird in Kavilo ein Eintrag &quot;%1&quot; (Klammern im Namen des Bildes). Ist das nicht gewollt, das Bild umbenennen.</source>
        <translation>becomes an entry &quot;%1&quot; in Kavilo (brackets in the picture&apos;s name). If that is not wanted, rename the picture.</translation>
    </message>
    <message>
        <source>Der Link &quot;%1&quot; der Webseite führt ins Leere. Erst &quot;Erstellen&quot;.</source>
        <translation>The web page&apos;s link &quot;%1&quot; leads nowhere. &quot;Build&quot; first.</translation>
    </message>
    <message>
        <source>Das Verzeichnis des Abbilds lässt sich nicht erzeugen: </source>
        <translation>The image&apos;s directory cannot be made: </translation>
    </message>
    <message>
        <source>kommt nicht in das Abbild: </source>
        <translation>does not go into the image: </translation>
    </message>
    <message>
        <source> Das Menü oder Kavilo braucht diese Datei.</source>
        <translation> The menu or Kavilo needs this file.</translation>
    </message>
    <message>
        <source>Das Root-Verzeichnis passt auf keinen der Datenträger (%1).</source>
        <translation>The root folder fits on none of the discs (%1).</translation>
    </message>
    <message>
        <source>Prüfung vor dem Brennen</source>
        <translation>Check before burning</translation>
    </message>
    <message>
        <source>Nichts gefunden: der Datenträger kann gebrannt werden.</source>
        <translation>Nothing found: the disc can be burned.</translation>
    </message>
    <message>
        <source>Nichts, was das Brennen aufhält.

</source>
        <translation>Nothing that stops the burning.

</translation>
    </message>
    <message>
        <source>Vor dem Brennen zu beheben:

</source>
        <translation>To fix before burning:

</translation>
    </message>
    <message>
        <source>Das Abbild &quot;%1&quot; kann nicht im Root-Verzeichnis liegen, von dem es gemacht wird. Einen anderen Ordner wählen.</source>
        <translation>The image &quot;%1&quot; cannot lie in the root folder it is made of. Choose another folder.</translation>
    </message>
    <message>
        <source>Das Abbild wird geschrieben...</source>
        <translation>Writing the image...</translation>
    </message>
    <message>
        <source>ISO erstellen</source>
        <translation>Make ISO</translation>
    </message>
    <message>
        <source>Beim Schreiben des Abbilds &quot;%1&quot; gab es Hinweise:<byte value="xd"/></source>
        <translation>Writing the image &quot;%1&quot; gave these notes:<byte value="xd"/></translation>
    </message>
    <message>
        <source>Das Abbild &quot;%1&quot; konnte nicht geschrieben werden: %2</source>
        <translation>The image &quot;%1&quot; could not be written: %2</translation>
    </message>
    <message>
        <source>  ·  nach dem Abbild (</source>
        <translation>  ·  after the image (</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht vollständig in das Root-Verzeichnis kopiert werden (%2).<byte value="xd"/>Ist der Datenträger voll oder schreibgeschützt?</source>
        <translation>The file &quot;%1&quot; could not be copied into the root folder completely (%2).<byte value="xd"/>Is the disc full or write-protected?</translation>
    </message>
    <message>
        <source>dort liegt ein Ordner</source>
        <translation>a folder is there</translation>
    </message>
    <message>
        <source>liest sich anders zurück</source>
        <translation>reads back differently</translation>
    </message>
    <message>
        <source>Thumbnails und Listen Ansicht</source>
        <translation>Thumbnail and list view</translation>
    </message>
    <message>
        <source>Thumbnail Ansicht ausgeschaltet</source>
        <translation>Thumbnail view switched off</translation>
    </message>
    <message>
        <source>Die Schrift &quot;%1&quot; gehört nicht zu Windows: auf einem Windows-PC zeigt Kavilo die Liste in einer anderen Schrift. Schriften, die jedes Windows hat, sind etwa Arial, Tahoma, Verdana, Segoe UI und Times New Roman.</source>
        <translation>The font &quot;%1&quot; is not one of Windows&apos; fonts: on a Windows PC Kavilo shows the list in another font. Fonts every Windows has are, for example, Arial, Tahoma, Verdana, Segoe UI and Times New Roman.</translation>
    </message>
    <message>
        <source>Skin suchen</source>
        <translation>Find skin</translation>
    </message>
    <message>
        <source>Dateien hinzufügen</source>
        <translation>Add files</translation>
    </message>
    <message>
        <source>Alle (*)</source>
        <translation>All (*)</translation>
    </message>
    <message>
        <source>Der Ordner &quot;%1&quot; kann nicht angelegt werden: %2</source>
        <translation>The folder &quot;%1&quot; cannot be made: %2</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht übernommen werden:<byte value="xd"/>Ein &quot;\&quot; im Namen trennt auf CD oder DVD die Ordner.</source>
        <translation>The file &quot;%1&quot; cannot be taken:<byte value="xd"/>A &quot;\&quot; in a name separates folders on a CD or DVD.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht kopiert werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be copied: %2</translation>
    </message>
    <message>
        <source>Diese Dateien gibt es im Ziel schon mit anderem Inhalt; sie wurden nicht überschrieben:<byte value="xd"/></source>
        <translation>These files are already in the target with other content; they were not overwritten:<byte value="xd"/></translation>
    </message>
    <message>
        <source>Zuerst das Root-Verzeichnis öffnen; dann lassen sich Dateien hineinziehen.</source>
        <translation>Open the root folder first; then files can be dragged into it.</translation>
    </message>
    <message>
        <source>Nur Videos, Bilder (.jpg, .bmp) und Texte (.txt) werden übernommen; diese nicht:<byte value="xd"/></source>
        <translation>Only videos, pictures (.jpg, .bmp) and texts (.txt) are taken; not these:<byte value="xd"/></translation>
    </message>
    <message>
        <source>das Root-Verzeichnis</source>
        <translation>the root folder</translation>
    </message>
    <message>
        <source>den Ordner &quot;%1&quot; im Root-Verzeichnis</source>
        <translation>the folder &quot;%1&quot; in the root folder</translation>
    </message>
    <message>
        <source>%1 %2 in %3 kopieren?<byte value="xd"/>Die Dateien selbst bleiben, wo sie sind; nichts wird überschrieben.<byte value="xd"/></source>
        <translation>Copy %1 %2 into %3?<byte value="xd"/>The files themselves stay where they are; nothing is overwritten.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Dateien</source>
        <translation>files</translation>
    </message>
    <message>
        <source>Ordner übernehmen</source>
        <translation>Take folder</translation>
    </message>
    <message>
        <source>Der Ordner<byte value="xd"/></source>
        <translation>The folder<byte value="xd"/></translation>
    </message>
    <message>
        <source><byte value="xd"/>befindet sich nicht im Root Verzeichnis</source>
        <translation><byte value="xd"/>is not in the root folder</translation>
    </message>
    <message>
        <source>Audio Datei suchen</source>
        <translation>Find audio file</translation>
    </message>
    <message>
        <source> MB  ·  Medium: </source>
        <translation> MB  ·  Medium: </translation>
    </message>
    <message>
        <source>. Das passt auf keine DVD; Videos entfernen oder einen USB-Stick nehmen.</source>
        <translation>. That fits on no DVD; remove videos or use a USB stick.</translation>
    </message>
    <message>
        <source>Das Menü ist geschrieben: %1 %2 in Kavilo.INI</source>
        <translation>The menu is written: %1 %2 in Kavilo.INI</translation>
    </message>
    <message>
        <source>, dazu </source>
        <translation>, plus </translation>
    </message>
    <message>
        <source>&quot;Testen&quot; startet das Menü, wie es vom Datenträger läuft.</source>
        <translation>&quot;Test&quot; starts the menu as it runs from the disc.</translation>
    </message>
    <message>
        <source>&quot;Brennen...&quot; schreibt es auf CD, DVD oder BD und prüft die Scheibe danach; &quot;ISO erstellen...&quot; macht ein Abbild für ein anderes Brennprogramm.</source>
        <translation>&quot;Burn...&quot; writes it to a CD, DVD or BD and verifies the disc afterwards; &quot;Make ISO...&quot; makes an image for another burning program.</translation>
    </message>
    <message>
        <source>&quot;Auf USB-Stick...&quot; kopiert den Inhalt des Ordners auf einen Stick und prüft die Kopie.</source>
        <translation>&quot;To USB stick...&quot; copies the folder&apos;s content to a stick and verifies the copy.</translation>
    </message>
    <message>
        <source>Das Abbild ist geschrieben:
</source>
        <translation>The image is written:
</translation>
    </message>
    <message>
        <source>&quot;Brennen...&quot; schreibt das Abbild auf CD, DVD oder BD und liest es zur Prüfung zurück. Unter Windows: rechte Maustaste auf die Datei, &quot;Datenträgerabbild brennen&quot;.</source>
        <translation>&quot;Burn...&quot; writes the image to a CD, DVD or BD and reads it back to verify it. On Windows: right-click the file, &quot;Burn disc image&quot;.</translation>
    </message>
    <message>
        <source>&quot;Auf USB-Stick...&quot; kopiert den Inhalt des Root-Verzeichnisses auf einen Stick.</source>
        <translation>&quot;To USB stick...&quot; copies the root folder&apos;s content to a stick.</translation>
    </message>
    <message>
        <source>Danach die gebrannte Scheibe einlegen und das Menü prüfen.</source>
        <translation>Then insert the burned disc and try the menu.</translation>
    </message>
    <message>
        <source>

Als Nächstes:
</source>
        <translation>

Next:
</translation>
    </message>
    <message>
        <source>Testen</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>ISO erstellen...</source>
        <translation>Make ISO...</translation>
    </message>
    <message>
        <source>Brennen...</source>
        <translation>Burn...</translation>
    </message>
    <message>
        <source>Auf USB-Stick...</source>
        <translation>To USB stick...</translation>
    </message>
    <message>
        <source>Ordner öffnen</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>Erstellt</source>
        <translation>Built</translation>
    </message>
    <message>
        <source>Abbild geschrieben</source>
        <translation>Image written</translation>
    </message>
    <message>
        <source>Bilder werden in den Videos gesucht...</source>
        <translation>Looking for pictures in the videos...</translation>
    </message>
    <message>
        <source>Bilder erzeugen</source>
        <translation>Make pictures</translation>
    </message>
    <message>
        <source>Anderes Bild</source>
        <translation>Other frame</translation>
    </message>
    <message>
        <source>Dieses Bild nehmen</source>
        <translation>Take this frame</translation>
    </message>
    <message>
        <source>Überspringen</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>Bilder speichern</source>
        <translation>Save pictures</translation>
    </message>
    <message>
        <source>Das Video hat kein weiteres Bild, das sich zeigen lässt.</source>
        <translation>The video has no further frame that can be shown.</translation>
    </message>
    <message>
        <source>Aus diesen Videos konnte kein Bild gewonnen werden; sie behalten den Platzhalter:<byte value="xd"/></source>
        <translation>No picture could be taken from these videos; they keep the placeholder:<byte value="xd"/></translation>
    </message>
    <message>
        <source>
(kein Bild gefunden)</source>
        <translation>
(no picture found)</translation>
    </message>
    <message>
        <source>
(dunkel oder einfarbig)</source>
        <translation>
(dark or one colour)</translation>
    </message>
    <message>
        <source>
(dunkel, wird übersprungen)</source>
        <translation>
(dark, skipped)</translation>
    </message>
    <message>
        <source>
(wird übersprungen)</source>
        <translation>
(skipped)</translation>
    </message>
    <message>
        <source>Die Änderungen an der Liste oder am Aussehen sind noch nicht auf den Datenträger geschrieben.<byte value="xd"/>&quot;Erstellen&quot; schreibt sie jetzt, &quot;Verwerfen&quot; lässt sie fallen.</source>
        <translation>The changes to the list or the appearance are not yet written to the disc.<byte value="xd"/>&quot;Build&quot; writes them now, &quot;Discard&quot; drops them.</translation>
    </message>
    <message>
        <source>Erstellen</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Pfad öffnen</source>
        <translation>Open path</translation>
    </message>
    <message>
        <source>Weitere Dateien</source>
        <translation>More files</translation>
    </message>
    <message>
        <source>Konfiguration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source> Erstellen &amp;&amp; Testen </source>
        <translation> Build &amp;&amp; Test </translation>
    </message>
    <message>
        <source>Root Verzeichnis öffnen</source>
        <translation>Open root folder</translation>
    </message>
    <message>
        <source>Öffnen...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Gefundene Videos</source>
        <translation>Videos found</translation>
    </message>
    <message>
        <source>Videos:</source>
        <translation>Videos:</translation>
    </message>
    <message>
        <source>Fehlende Bilder</source>
        <translation>Missing pictures</translation>
    </message>
    <message>
        <source>Doppelt Click öffnet Explorer</source>
        <translation>Double-click opens the file manager</translation>
    </message>
    <message>
        <source>Extra Pfad für Bilder</source>
        <translation>Extra picture path</translation>
    </message>
    <message>
        <source>Videotypen...</source>
        <translation>Video types...</translation>
    </message>
    <message>
        <source>Welche Dateitypen die Suche als Videos findet</source>
        <translation>Which file types the search finds as videos</translation>
    </message>
    <message>
        <source>Audio Wiedergabe (Datei wird in&apos;s Root-Verzeichnis kopiert)</source>
        <translation>Audio playback (the file is copied into the root folder)</translation>
    </message>
    <message>
        <source>Spieldauer in Sekunden (0 = Audiolänge)</source>
        <translation>Playing time in seconds (0 = audio length)</translation>
    </message>
    <message>
        <source>Suchen...</source>
        <translation>Find...</translation>
    </message>
    <message>
        <source>Autoplay (Sonvek.dll)</source>
        <translation>Autoplay (Sonvek.dll)</translation>
    </message>
    <message>
        <source>Dateien in&apos;s Root oder Root-Unter-Ordner kopieren </source>
        <translation>Copy files into the root or a folder in it </translation>
    </message>
    <message>
        <source>Im Root neuen Unter Ordner erstellen</source>
        <translation>Make a new folder in the root</translation>
    </message>
    <message>
        <source>Hinzugefügte Dateien</source>
        <translation>Added files</translation>
    </message>
    <message>
        <source>Hinzufügen</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Entfernen</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Zum Menü
hinzufügen</source>
        <translation>Add to
menu</translation>
    </message>
    <message>
        <source>Im Root Verzeichnis, Ordner öffnen</source>
        <translation>Open a folder in the root folder</translation>
    </message>
    <message>
        <source>Ordner...</source>
        <translation>Folder...</translation>
    </message>
    <message>
        <source>Clear Liste</source>
        <translation>Clear list</translation>
    </message>
    <message>
        <source>Info Datei für Menüeintrag erzeugen - Textdatei</source>
        <translation>Make an info file for a menu entry - text file</translation>
    </message>
    <message>
        <source>Menü Eintrag Auswahl</source>
        <translation>Menu entry choice</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Hinweis: Fals keine andere Info Datei exestiert, wird fals vorhanden,  &quot; info.txt &quot;  angezeigt.</source>
        <translation>Note: if no other info file exists, &quot; info.txt &quot; is shown where there is one.</translation>
    </message>
    <message>
        <source>Skin Auswahl</source>
        <translation>Skin choice</translation>
    </message>
    <message>
        <source>Ausgewählter Skin</source>
        <translation>Chosen skin</translation>
    </message>
    <message>
        <source>Anzeige Optionen</source>
        <translation>Display options</translation>
    </message>
    <message>
        <source>Anzeige Größe der Bilder</source>
        <translation>Display size of pictures</translation>
    </message>
    <message>
        <source>Original Größe</source>
        <translation>Original size</translation>
    </message>
    <message>
        <source>Benutzer definierte Breite &gt;</source>
        <translation>User-defined width &gt;</translation>
    </message>
    <message>
        <source>Thumbnails Ansicht</source>
        <translation>Thumbnail view</translation>
    </message>
    <message>
        <source>Thumbnail Breite</source>
        <translation>Thumbnail width</translation>
    </message>
    <message>
        <source>Spalten</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>Abstand Horz.</source>
        <translation>Horz. spacing</translation>
    </message>
    <message>
        <source>Abstand Vert.</source>
        <translation>Vert. spacing</translation>
    </message>
    <message>
        <source>Listen Farbe</source>
        <translation>List colour</translation>
    </message>
    <message>
        <source>Text Farbe</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>Auto Size der Thumbnails &gt;</source>
        <translation>Auto-size thumbnails &gt;</translation>
    </message>
    <message>
        <source>Liste Auto Arrange</source>
        <translation>Auto-arrange list</translation>
    </message>
    <message>
        <source>Kavilo Ansicht</source>
        <translation>Kavilo view</translation>
    </message>
    <message>
        <source>Text Style</source>
        <translation>Text style</translation>
    </message>
    <message>
        <source>Tasten und Beschriftung</source>
        <translation>Buttons and captions</translation>
    </message>
    <message>
        <source>Tasten Farbe</source>
        <translation>Button colour</translation>
    </message>
    <message>
        <source>Skin Text</source>
        <translation>Skin text</translation>
    </message>
    <message>
        <source>Style öffnen</source>
        <translation>Open style</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Style speichern</source>
        <translation>Save style</translation>
    </message>
    <message>
        <source>Ein Bild für alle Titel  (Erstes Video)</source>
        <translation>One picture for all titles  (first video)</translation>
    </message>
    <message>
        <source>Position und Menü Eintrag ändern</source>
        <translation>Change position and menu entry</translation>
    </message>
    <message>
        <source>Menüeintrag</source>
        <translation>Menu entry</translation>
    </message>
    <message>
        <source>Hoch</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Runter</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Name ändern</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Erstellen &amp;&amp; Testen</source>
        <translation>Build &amp;&amp; Test</translation>
    </message>
    <message>
        <source>Root Inhalt:</source>
        <translation>Root content:</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Webseite</source>
        <translation>Web page</translation>
    </message>
    <message>
        <source>Das Menü auch als &quot;index.html&quot; für Browser auf jedem Gerät</source>
        <translation>The menu also as &quot;index.html&quot; for browsers on any device</translation>
    </message>
    <message>
        <source>Linux-Player mitliefern</source>
        <translation>Include Linux player</translation>
    </message>
    <message>
        <source>Der Player für Linux im Ordner &quot;Linux&quot; (etwa 40 MB), gestartet von &quot;autorun.sh&quot;</source>
        <translation>The player for Linux in the folder &quot;Linux&quot; (about 40 MB), started by &quot;autorun.sh&quot;</translation>
    </message>
    <message>
        <source>Was auf dem Datenträger nicht funktionieren würde, vor dem Brennen</source>
        <translation>What would not work on the disc, before burning</translation>
    </message>
    <message>
        <source>Ein Abbild des Root-Verzeichnisses zum Brennen</source>
        <translation>An image of the root folder for burning</translation>
    </message>
    <message>
        <source>Das Root-Verzeichnis auf CD, DVD oder BD brennen, danach prüfen</source>
        <translation>Burn the root folder to a CD, DVD or BD, then verify it</translation>
    </message>
    <message>
        <source>Den Inhalt des Root-Verzeichnisses auf einen USB-Stick kopieren</source>
        <translation>Copy the root folder&apos;s content to a USB stick</translation>
    </message>
    <message>
        <source>Ausgelassen</source>
        <translation>Left out</translation>
    </message>
    <message>
        <source>Videos, die aus dem Menü entfernt wurden; hier lassen sie sich zurückholen</source>
        <translation>Videos removed from the menu; they can be brought back here</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Wiederholen</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Suche läuft: </source>
        <translation>Searching: </translation>
    </message>
    <message>
        <source>Ordner suchen...</source>
        <translation>Find folder...</translation>
    </message>
    <message>
        <source>Ordner Größe</source>
        <translation>Folder size</translation>
    </message>
    <message>
        <source>Diese Videos sind Verknüpfungen auf Dateien außerhalb des Root-Verzeichnisses. Sie kommen nicht ins Menü; die Datei selbst in das Root-Verzeichnis legen:<byte value="xd"/></source>
        <translation>These videos are links to files outside the root folder. They do not go into the menu; put the file itself into the root folder:<byte value="xd"/></translation>
    </message>
    <message>
        <source>Videos: %1</source>
        <translation>Videos: %1</translation>
    </message>
    <message>
        <source>Fehlende Bilder: %1</source>
        <translation>Missing pictures: %1</translation>
    </message>
    <message>
        <source>Bitte zuerst das Root-Verzeichnis auswählen.</source>
        <translation>Please choose the root folder first.</translation>
    </message>
    <message>
        <source>Bilder Ordner suchen...</source>
        <translation>Find picture folder...</translation>
    </message>
    <message>
        <source>Die Bilder müßen in einem Ordner liegen,<byte value="xd"/>der sich im Root-Verzeichnis befindet.</source>
        <translation>The pictures must lie in a folder<byte value="xd"/>inside the root folder.</translation>
    </message>
    <message>
        <source>Für eine DVD dürfen sich keine anderen Dateien in einem VIDEO_TS Ordner befinden.</source>
        <translation>For a DVD no other files may lie in a VIDEO_TS folder.</translation>
    </message>
    <message>
        <source>Die Suche hat %1 %2 übergangen, deren Dateityp nicht in der Liste der Videotypen steht: %3<byte value="xd"/>Die Liste lässt sich mit &quot;Videotypen...&quot; ändern.</source>
        <translation>The search passed over %1 %2 whose file type is not in the list of video types: %3<byte value="xd"/>The list can be changed with &quot;Video types...&quot;.</translation>
    </message>
    <message>
        <source>Das Menü kann nicht gelesen werden: %1<byte value="xd"/>Die Liste zeigt nur, was die Suche gefunden hat.</source>
        <translation>The menu cannot be read: %1<byte value="xd"/>The list shows only what the search found.</translation>
    </message>
    <message>
        <source>Diese Einträge des Menüs fehlen in der Liste, weil ihr Ziel nicht mehr da ist:<byte value="xd"/></source>
        <translation>These entries of the menu are missing from the list because their target is gone:<byte value="xd"/></translation>
    </message>
    <message>
        <source>Diese Einträge des Menüs heißen ohne Rücksicht auf Groß- und Kleinschreibung gleich; Kavilo zeigt nur einen davon. Einen umbenennen:<byte value="xd"/></source>
        <translation>These entries of the menu have the same name, ignoring case; Kavilo shows only one of them. Rename one:<byte value="xd"/></translation>
    </message>
    <message>
        <source>Diese Pfade des Menüs führen aus dem Root-Verzeichnis hinaus. Sie werden nicht übernommen, und nichts von dort kommt auf den Datenträger:<byte value="xd"/></source>
        <translation>These paths of the menu lead out of the root folder. They are not taken, and nothing from there comes onto the disc:<byte value="xd"/></translation>
    </message>
    <message>
        <source>Ausgelassen (%1)...</source>
        <translation>Left out (%1)...</translation>
    </message>
    <message>
        <source>Diese Videos hat das Menü nicht; ein neues Öffnen des Root-Verzeichnisses fügt sie nicht wieder an.</source>
        <translation>The menu does not have these videos; opening the root folder again does not add them back.</translation>
    </message>
    <message>
        <source>Zurückholen</source>
        <translation>Bring back</translation>
    </message>
    <message>
        <source>Videotypen</source>
        <translation>Video types</translation>
    </message>
    <message>
        <source>Dateitypen, die die Suche als Videos findet, durch Kommas getrennt.
Die Liste gilt ab der nächsten Suche.</source>
        <translation>File types the search finds as videos, separated by commas.
The list applies from the next search on.</translation>
    </message>
    <message>
        <source>Der Ordner &quot;%1&quot; existiert nicht.</source>
        <translation>The folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; und das Root-Verzeichnis liegen ineinander. Den Stick selbst wählen, nicht einen Ordner im Root-Verzeichnis.</source>
        <translation>&quot;%1&quot; and the root folder lie inside one another. Choose the stick itself, not a folder in the root folder.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist %2 MB groß; der Stick hat das Dateisystem FAT, das keine Datei von 4 GB oder mehr hält. Den Stick mit exFAT formatieren oder die Datei kleiner machen.</source>
        <translation>The file &quot;%1&quot; is %2 MB; the stick has the FAT file system, which holds no file of 4 GB or more. Format the stick with exFAT or make the file smaller.</translation>
    </message>
    <message>
        <source>Auf dem Stick ist &quot;%1&quot; ein Ordner; das Root-Verzeichnis hat dort eine Datei.</source>
        <translation>On the stick &quot;%1&quot; is a folder; the root folder has a file there.</translation>
    </message>
    <message>
        <source>Auf dem Stick ist &quot;%1&quot; eine Datei; das Root-Verzeichnis hat dort einen Ordner.</source>
        <translation>On the stick &quot;%1&quot; is a file; the root folder has a folder there.</translation>
    </message>
    <message>
        <source>Auf &quot;%1&quot; gibt es schon %2 der Dateien, etwa &quot;%3&quot;. Überschreiben?</source>
        <translation>&quot;%1&quot; already holds %2 of the files, for example &quot;%3&quot;. Overwrite?</translation>
    </message>
    <message>
        <source>Auf &quot;%1&quot; sind %2 MB frei; der Inhalt des Root-Verzeichnisses braucht %3 MB.</source>
        <translation>&quot;%1&quot; has %2 MB free; the root folder&apos;s content needs %3 MB.</translation>
    </message>
    <message>
        <source>Der Ordner &quot;%1&quot; lässt sich auf dem Stick nicht anlegen.</source>
        <translation>The folder &quot;%1&quot; cannot be made on the stick.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ließ sich nicht auf den Stick kopieren; ist er voll oder schreibgeschützt?</source>
        <translation>The file &quot;%1&quot; could not be copied to the stick; is it full or write-protected?</translation>
    </message>
    <message>
        <source>Das Kopieren wurde abgebrochen; auf dem Stick ist nur ein Teil.</source>
        <translation>The copy was cancelled; only part of it is on the stick.</translation>
    </message>
    <message>
        <source>Der Stick &quot;%1&quot; ließ sich nicht vollständig schreiben.</source>
        <translation>The stick &quot;%1&quot; could not be written completely.</translation>
    </message>
    <message>
        <source>Die Kopie von &quot;%1&quot; auf dem Stick weicht vom Original ab. Der Stick ist nicht in Ordnung.</source>
        <translation>The copy of &quot;%1&quot; on the stick differs from the original. The stick is not in order.</translation>
    </message>
    <message>
        <source>Die Prüfung wurde abgebrochen; die Kopie ist nicht geprüft.</source>
        <translation>The check was cancelled; the copy is not verified.</translation>
    </message>
    <message>
        <source>Der Inhalt ist kopiert und geprüft: %1 Dateien, %2 MB.</source>
        <translation>The content is copied and verified: %1 files, %2 MB.</translation>
    </message>
    <message>
        <source>Kopieren nach %1...</source>
        <translation>Copy to %1...</translation>
    </message>
    <message>
        <source>Kopieren: %1 %</source>
        <translation>Copying: %1 %</translation>
    </message>
    <message>
        <source>Prüfen: %1 %</source>
        <translation>Verifying: %1 %</translation>
    </message>
    <message>
        <source>Nicht kopiert.</source>
        <translation>Not copied.</translation>
    </message>
    <message>
        <source>Nicht fertig kopiert.</source>
        <translation>Not copied completely.</translation>
    </message>
    <message>
        <source> Der Stick ist ausgehängt und kann abgezogen werden.</source>
        <translation> The stick is unmounted and can be pulled out.</translation>
    </message>
    <message>
        <source> Alles ist geschrieben; nach dem Aushängen kann der Stick abgezogen werden.</source>
        <translation> Everything is written; after unmounting, the stick can be pulled out.</translation>
    </message>
    <message>
        <source>Auf USB-Stick</source>
        <translation>To USB stick</translation>
    </message>
    <message>
        <source>Der Inhalt des Root-Verzeichnisses kommt in die oberste Ebene des Sticks.</source>
        <translation>The root folder&apos;s content goes to the top level of the stick.</translation>
    </message>
    <message>
        <source>Ordner wählen...</source>
        <translation>Choose folder...</translation>
    </message>
    <message>
        <source>Einen eingebundenen Stick oder einen anderen Ordner selbst wählen</source>
        <translation>Choose a mounted stick or another folder yourself</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Auf USB-Stick kopieren</source>
        <translation>Copy to USB stick</translation>
    </message>
    <message>
        <source>Kein USB-Stick gefunden. Einen einstecken oder mit &quot;Ordner wählen...&quot; einen Ordner angeben.</source>
        <translation>No USB stick found. Plug one in or give a folder with &quot;Choose folder...&quot;.</translation>
    </message>
    <message>
        <source> Mit &quot;Ordner wählen...&quot; lässt sich ein eingebundener Stick selbst angeben.</source>
        <translation> With &quot;Choose folder...&quot; a mounted stick can be given by hand.</translation>
    </message>
    <message>
        <source>Das Menü in diesem Root-Verzeichnis hat ein anderes Aussehen als der aktuelle Style.<byte value="xd"/>Aussehen des Menüs übernehmen?<byte value="xd"/><byte value="xd"/>Ja: Farben, Schriften, Anzeige, Audio und Skin wie im Menü<byte value="xd"/>Nein: der aktuelle Style bleibt</source>
        <translation>The menu in this root folder looks different from the current style.<byte value="xd"/>Take the menu&apos;s appearance?<byte value="xd"/><byte value="xd"/>Yes: colours, fonts, display, audio and skin as in the menu<byte value="xd"/>No: the current style stays</translation>
    </message>
    <message>
        <source> im Root) (</source>
        <translation> in the root) (</translation>
    </message>
    <message>
        <source>die Datei fehlt</source>
        <translation>the file is missing</translation>
    </message>
    <message>
        <source>Die Webseite nimmt den Text &quot;%1&quot; nicht auf: er ist ein Verweis, der aus dem Root-Verzeichnis hinausführt. Die Datei selbst hineinlegen oder den Verweis entfernen.</source>
        <translation>The web page does not take the text &quot;%1&quot;: it is a link that leads out of the root folder. Put the file itself into it or remove the link.</translation>
    </message>
    <message>
        <source>Das Menü kann nicht gelesen werden: %1</source>
        <translation>The menu cannot be read: %1</translation>
    </message>
    <message>
        <source>Kein Bild gefunden</source>
        <translation>No picture found</translation>
    </message>
    <message>
        <source>Fehler beim laden</source>
        <translation>Error while loading</translation>
    </message>
    <message>
        <source>Aus dem Video &quot;%1&quot; konnte kein Bild gewonnen werden.</source>
        <translation>No picture could be taken from the video &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Aufruf: %1 [ORDNER | --build ORDNER [--fresh] [--fill-pictures] [--no-web] [--no-linux] [--iso DATEI] [--burn GERÄT [--erase] [--simulate]] [--audio DATEI [--audio-time SEKUNDEN]] | --check ORDNER | --help | --version]
</source>
        <translation>Usage: %1 [FOLDER | --build FOLDER [--fresh] [--fill-pictures] [--no-web] [--no-linux] [--iso FILE] [--burn DEVICE [--erase] [--simulate]] [--audio FILE [--audio-time SECONDS]] | --check FOLDER | --help | --version]
</translation>
    </message>
    <message>
        <source>Macht aus einem Ordner, dem Hauptverzeichnis einer CD, DVD oder eines USB-Sticks, ein selbststartendes Videomenü.
Ohne Optionen öffnet sich das Fenster; mit --build oder --check arbeitet das Programm ohne Fenster.</source>
        <translation>Turns a folder, the root of a CD, DVD or USB stick, into an autostarting video menu.
Without options the window opens; with --build or --check the program works without a window.</translation>
    </message>
    <message>
        <source>Durchsucht ORDNER als Hauptverzeichnis und erstellt das Menü wie &quot;Erstellen&quot;; ein vorhandenes Menü behält seine Einträge.</source>
        <translation>Searches FOLDER as the root and builds the menu as &quot;Build&quot; does; a menu already there keeps its entries.</translation>
    </message>
    <message>
        <source>ORDNER</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>Mit --build: das Menü allein aus der Suche, ohne die alten Einträge.</source>
        <translation>With --build: the menu from the search alone, without the old entries.</translation>
    </message>
    <message>
        <source>Mit --build: fehlende Bilder zuerst aus Videobildern erzeugen.</source>
        <translation>With --build: make the missing pictures from video frames first.</translation>
    </message>
    <message>
        <source>Mit --build: ohne die Webseite &quot;index.html&quot;.</source>
        <translation>With --build: without the web page &quot;index.html&quot;.</translation>
    </message>
    <message>
        <source>Mit --build: ohne den Linux-Player (Ordner &quot;Linux&quot;, &quot;autorun.sh&quot;).</source>
        <translation>With --build: without the Linux player (folder &quot;Linux&quot;, &quot;autorun.sh&quot;).</translation>
    </message>
    <message>
        <source>Mit --build: danach prüfen und das Abbild nach DATEI schreiben.</source>
        <translation>With --build: then check and write the image to FILE.</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Mit --build: danach prüfen, das Abbild auf den Datenträger im Laufwerk GERÄT brennen (/dev/sr0; stdio:DATEI für eine Datei) und zurücklesen.</source>
        <translation>With --build: then check, burn the image to the disc in the drive DEVICE (/dev/sr0; stdio:FILE for a file) and read it back.</translation>
    </message>
    <message>
        <source>GERÄT</source>
        <translation>DEVICE</translation>
    </message>
    <message>
        <source>Mit --burn: einen Datenträger mit Daten löschen und neu beschreiben.</source>
        <translation>With --burn: erase a disc that holds data and write it anew.</translation>
    </message>
    <message>
        <source>Mit --burn: nur simulieren, nichts schreiben.</source>
        <translation>With --burn: simulate only, write nothing.</translation>
    </message>
    <message>
        <source>Mit --build: DATEI beim Start abspielen.</source>
        <translation>With --build: play FILE at start.</translation>
    </message>
    <message>
        <source>Mit --audio: Spieldauer in Sekunden (0: ganz).</source>
        <translation>With --audio: playing time in seconds (0: all of it).</translation>
    </message>
    <message>
        <source>SEKUNDEN</source>
        <translation>SECONDS</translation>
    </message>
    <message>
        <source>Prüft ORDNER vor dem Brennen; jeder Befund eine Zeile.</source>
        <translation>Checks FOLDER before burning; one line for each finding.</translation>
    </message>
    <message>
        <source>Zeigt diese Hilfe.</source>
        <translation>Shows this help.</translation>
    </message>
    <message>
        <source>Zeigt die Version.</source>
        <translation>Shows the version.</translation>
    </message>
    <message>
        <source>Öffnet das Fenster mit ORDNER als Hauptverzeichnis.</source>
        <translation>Opens the window with FOLDER as the root.</translation>
    </message>
    <message>
        <source>Kavimaker %1
</source>
        <translation>Kavimaker %1
</translation>
    </message>
    <message>
        <source>Unerwartetes Argument &quot;%1&quot;.</source>
        <translation>Unexpected argument &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>--build und --check schließen einander aus.</source>
        <translation>--build and --check exclude each other.</translation>
    </message>
    <message>
        <source>--%1 gilt nur mit --build.</source>
        <translation>--%1 applies only with --build.</translation>
    </message>
    <message>
        <source>--iso braucht den Namen einer Datei für das Abbild.</source>
        <translation>--iso needs the name of a file for the image.</translation>
    </message>
    <message>
        <source>--burn braucht ein Laufwerk, etwa /dev/sr0.</source>
        <translation>--burn needs a drive, such as /dev/sr0.</translation>
    </message>
    <message>
        <source>--%1 gilt nur mit --burn.</source>
        <translation>--%1 applies only with --burn.</translation>
    </message>
    <message>
        <source>--audio-time gilt nur mit --audio.</source>
        <translation>--audio-time applies only with --audio.</translation>
    </message>
    <message>
        <source>--audio-time braucht eine Zahl von Sekunden, nicht &quot;%1&quot;.</source>
        <translation>--audio-time needs a number of seconds, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Kein Ordner angegeben.</source>
        <translation>No folder given.</translation>
    </message>
    <message>
        <source>Kavimaker: keine Anzeige für das Fenster (DISPLAY ist nicht gesetzt). Ohne Fenster: --build ORDNER oder --check ORDNER, mehr mit --help.
</source>
        <translation>Kavimaker: no display for the window (DISPLAY is not set). Without a window: --build FOLDER or --check FOLDER, more with --help.
</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist kein Ordner.</source>
        <translation>&quot;%1&quot; is not a folder.</translation>
    </message>
    <message>
        <source>Die Brennbibliothek libburn ließ sich nicht starten.</source>
        <translation>The burning library libburn could not be started.</translation>
    </message>
    <message>
        <source>Nach &quot;stdio:&quot; braucht es einen vollständigen Pfad, etwa stdio:/home/ich/disc.iso.</source>
        <translation>After &quot;stdio:&quot; a full path is needed, such as stdio:/home/me/disc.iso.</translation>
    </message>
    <message>
        <source>Der Ordner &quot;%1&quot; für &quot;%2&quot; existiert nicht.</source>
        <translation>The folder &quot;%1&quot; for &quot;%2&quot; does not exist.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist ein Ordner. Nach &quot;stdio:&quot; eine Datei oder ein Gerät angeben, etwa stdio:%1/disc.iso.</source>
        <translation>&quot;%1&quot; is a folder. After &quot;stdio:&quot; give a file or a device, such as stdio:%1/disc.iso.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist eine Pipe oder ein Socket: dorthin lässt sich nicht brennen, und nichts ließe sich zurücklesen.</source>
        <translation>&quot;%1&quot; is a pipe or a socket: it cannot be burned to, and nothing could be read back.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist ein Zeichengerät: was dorthin geschrieben wird, lässt sich nicht zurücklesen und prüfen.</source>
        <translation>&quot;%1&quot; is a character device: what is written there cannot be read back and verified.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; lässt sich nicht anlegen: %2</source>
        <translation>The file &quot;%1&quot; cannot be created: %2</translation>
    </message>
    <message>
        <source>Das Laufwerk &quot;%1&quot; gibt es nicht. Für eine Datei oder einen USB-Stick &quot;stdio:&quot; davor schreiben, etwa stdio:%1.</source>
        <translation>There is no drive &quot;%1&quot;. For a file or a USB stick write &quot;stdio:&quot; in front, such as stdio:%1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist kein CD-, DVD- oder BD-Brenner. Für eine Datei oder einen USB-Stick &quot;stdio:&quot; davor schreiben, etwa stdio:%1.</source>
        <translation>&quot;%1&quot; is not a CD, DVD or BD burner. For a file or a USB stick write &quot;stdio:&quot; in front, such as stdio:%1.</translation>
    </message>
    <message>
        <source>Das Laufwerk &quot;%1&quot; lässt sich nicht öffnen: keine Rechte zum Lesen und Schreiben.</source>
        <translation>The drive &quot;%1&quot; cannot be opened: no permission to read and write.</translation>
    </message>
    <message>
        <source>Das Laufwerk &quot;%1&quot; lässt sich nicht öffnen: es ist belegt oder kein Brenner.</source>
        <translation>The drive &quot;%1&quot; cannot be opened: it is busy or not a burner.</translation>
    </message>
    <message>
        <source>Der Name des Laufwerks &quot;%1&quot; ist zu lang.</source>
        <translation>The drive name &quot;%1&quot; is too long.</translation>
    </message>
    <message>
        <source>Das Abbild &quot;%1&quot; lässt sich zum Vergleich nicht lesen: %2</source>
        <translation>The image &quot;%1&quot; cannot be read for the comparison: %2</translation>
    </message>
    <message>
        <source>Das Abbild &quot;%1&quot; ist beim Vergleich kürzer geworden.</source>
        <translation>The image &quot;%1&quot; became shorter during the comparison.</translation>
    </message>
    <message>
        <source>kein Datenträger</source>
        <translation>no disc</translation>
    </message>
    <message>
        <source>beschrieben (wird überschrieben)</source>
        <translation>written (will be overwritten)</translation>
    </message>
    <message>
        <source>leer</source>
        <translation>blank</translation>
    </message>
    <message>
        <source>beschrieben, nicht abgeschlossen</source>
        <translation>written, not closed</translation>
    </message>
    <message>
        <source>beschrieben und abgeschlossen</source>
        <translation>written and closed</translation>
    </message>
    <message>
        <source>nicht beschreibbar</source>
        <translation>not writable</translation>
    </message>
    <message>
        <source>, wiederbeschreibbar</source>
        <translation>, rewritable</translation>
    </message>
    <message>
        <source>, frei </source>
        <translation>, free </translation>
    </message>
    <message>
        <source>Der Datenträger im Laufwerk %1 (%2) enthält Daten. Sie gehen beim Brennen verloren.</source>
        <translation>The disc in drive %1 (%2) holds data. It is lost by burning.</translation>
    </message>
    <message>
        <source>Der Datenträger ist fehlerfrei geschrieben.</source>
        <translation>The disc is written without errors.</translation>
    </message>
    <message>
        <source>Die Simulation ist ohne Fehler durchgelaufen; geschrieben wurde nichts.</source>
        <translation>The simulation ran without errors; nothing was written.</translation>
    </message>
    <message>
        <source>Das Brennen wurde abgebrochen.</source>
        <translation>The burning was cancelled.</translation>
    </message>
    <message>
        <source>Der Datenträger weicht vom Abbild ab: der erste fehlerhafte Block ist Block %1.</source>
        <translation>The disc differs from the image: the first faulty block is block %1.</translation>
    </message>
    <message>
        <source>Das Abbild &quot;%1&quot; fehlt oder ist leer.</source>
        <translation>The image &quot;%1&quot; is missing or empty.</translation>
    </message>
    <message>
        <source>Im Laufwerk %1 liegt kein Datenträger.</source>
        <translation>There is no disc in drive %1.</translation>
    </message>
    <message>
        <source>Der Datenträger im Laufwerk %1 (%2) lässt sich nicht beschreiben.</source>
        <translation>The disc in drive %1 (%2) cannot be written.</translation>
    </message>
    <message>
        <source>Der Datenträger im Laufwerk %1 (%2) ist %3 und lässt sich nicht löschen. Einen leeren Datenträger einlegen.</source>
        <translation>The disc in drive %1 (%2) is %3 and cannot be erased. Insert a blank disc.</translation>
    </message>
    <message>
        <source>Das Laufwerk %1 kann das Schreiben nicht simulieren.</source>
        <translation>The drive %1 cannot simulate writing.</translation>
    </message>
    <message>
        <source>Das Abbild ist %1 MB groß, auf dem Datenträger im Laufwerk %2 sind nur %3 MB frei.</source>
        <translation>The image is %1 MB, the disc in drive %2 has only %3 MB free.</translation>
    </message>
    <message>
        <source>Der Datenträger ließ sich nicht löschen%1</source>
        <translation>The disc could not be erased%1</translation>
    </message>
    <message>
        <source>Das Abbild &quot;%1&quot; lässt sich nicht lesen.</source>
        <translation>The image &quot;%1&quot; cannot be read.</translation>
    </message>
    <message>
        <source>Das Laufwerk kann diesen Datenträger so nicht beschreiben: %1</source>
        <translation>The drive cannot write this disc this way: %1</translation>
    </message>
    <message>
        <source>Das Schreiben ist fehlgeschlagen%1</source>
        <translation>Writing failed%1</translation>
    </message>
    <message>
        <source>keine gewöhnliche Datei</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>zu groß</source>
        <translation>too large</translation>
    </message>
    <message>
        <source>die Datei hat sich geändert, während das Abbild geschrieben wurde</source>
        <translation>the file changed while the image was being written</translation>
    </message>
    <message>
        <source>Das Abbild kann nicht halten: </source>
        <translation>The image cannot hold: </translation>
    </message>
    <message>
        <source>Der Name hat in UTF-8 %1 Bytes; Rock Ridge hält höchstens 255. Kürzer benennen.</source>
        <translation>The name has %1 bytes in UTF-8; Rock Ridge holds at most 255. Give it a shorter name.</translation>
    </message>
    <message>
        <source>Der Name steht in diesem Ordner zweimal, einmal in UTF-8 und einmal in Windows-1252; das Abbild hält ihn nur einmal. Einen umbenennen.</source>
        <translation>The name is in this folder twice, once in UTF-8 and once in Windows-1252; the image holds it only once. Rename one.</translation>
    </message>
    <message>
        <source>die Verknüpfung führt aus dem Root-Verzeichnis hinaus; die Datei selbst hineinlegen</source>
        <translation>the link leads out of the root folder; put the file itself into it</translation>
    </message>
    <message>
        <source>die Verknüpfung zeigt ins Leere</source>
        <translation>the link points nowhere</translation>
    </message>
    <message>
        <source>die Verknüpfung zeigt auf einen Ordner; Windows sieht ihn nicht. Den Ordner selbst hineinlegen</source>
        <translation>the link points to a folder; Windows does not see it. Put the folder itself into it</translation>
    </message>
    <message>
        <source>keine gewöhnliche Datei (Gerät, Pipe oder Socket)</source>
        <translation>not a regular file (device, pipe or socket)</translation>
    </message>
    <message>
        <source>die Datei lässt sich nicht lesen; ihr Leserechte geben oder sie aus dem Root-Verzeichnis nehmen</source>
        <translation>the file cannot be read; give it read permission or take it out of the root folder</translation>
    </message>
    <message>
        <source>Der Name hat %1 Zeichen; Joliet kürzt ihn auf 64, Windows sieht ihn gekürzt. Kürzer benennen.</source>
        <translation>The name has %1 characters; Joliet cuts it to 64, Windows sees it cut. Give it a shorter name.</translation>
    </message>
    <message>
        <source>Joliet ersetzt %1 durch &quot;_&quot;; Windows sieht den Namen geändert. Umbenennen.</source>
        <translation>Joliet replaces %1 with &quot;_&quot;; Windows sees the name changed. Rename it.</translation>
    </message>
    <message>
        <source>Der Name fehlt im Joliet-Baum des Abbilds; Windows sieht die Datei nicht. Umbenennen.</source>
        <translation>The name is missing from the image&apos;s Joliet tree; Windows does not see the file. Rename it.</translation>
    </message>
    <message>
        <source>Der Ordner steht im Joliet-Baum des Abbilds; Windows sähe Dateien, die es nicht ausführen kann.</source>
        <translation>The folder is in the image&apos;s Joliet tree; Windows would see files it cannot run.</translation>
    </message>
    <message>
        <source>Der Name fehlt im Rock-Ridge-Baum des Abbilds; Linux sieht die Datei nicht. Umbenennen.</source>
        <translation>The name is missing from the image&apos;s Rock Ridge tree; Linux does not see the file. Rename it.</translation>
    </message>
    <message>
        <source>Das Verzeichnis des Abbilds konnte nicht erzeugt werden. </source>
        <translation>The image&apos;s directory could not be made. </translation>
    </message>
    <message>
        <source>Das Verzeichnis des Abbilds lässt sich nicht zurücklesen: </source>
        <translation>The image&apos;s directory cannot be read back: </translation>
    </message>
    <message>
        <source>Kein Dateiname für das Abbild angegeben.</source>
        <translation>No file name given for the image.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine gewöhnliche Datei; das Abbild braucht eine Datei oder einen neuen Namen.</source>
        <translation>&quot;%1&quot; is not a regular file; the image needs a file or a new name.</translation>
    </message>
    <message>
        <source>Der Ordner für &quot;%1&quot; existiert nicht.</source>
        <translation>The folder for &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Das Abbild konnte nicht vollständig gelesen werden.</source>
        <translation>The image could not be read completely.</translation>
    </message>
    <message>
        <source>Das Bild %1 kann nicht gelesen werden: %2</source>
        <translation>The picture %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>Ungültiger JPEG-Maßstab 1/%1</source>
        <translation>Invalid JPEG scale 1/%1</translation>
    </message>
    <message>
        <source>Das Bild %1 kann nicht geöffnet werden: %2</source>
        <translation>The picture %1 cannot be opened: %2</translation>
    </message>
    <message>
        <source>Das Bild %1 ist weder ein JPEG- noch ein BMP-Bild.</source>
        <translation>The picture %1 is neither a JPEG nor a BMP picture.</translation>
    </message>
    <message>
        <source>Ein leeres Bild kann nicht als JPEG gespeichert werden.</source>
        <translation>An empty picture cannot be saved as JPEG.</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Der Systembus ist nicht erreichbar, die Liste der USB-Sticks fehlt.</source>
        <translation>The system bus cannot be reached; the list of USB sticks is missing.</translation>
    </message>
    <message>
        <source>UDisks2 antwortet nicht (%1), die Liste der USB-Sticks fehlt.</source>
        <translation>UDisks2 does not answer (%1); the list of USB sticks is missing.</translation>
    </message>
    <message>
        <source>Der USB-Stick %1 lässt sich nicht einbinden: %2</source>
        <translation>The USB stick %1 cannot be mounted: %2</translation>
    </message>
    <message>
        <source>Der USB-Stick %1 lässt sich nicht aushängen: %2</source>
        <translation>The USB stick %1 cannot be unmounted: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist ein Verweis, der aus dem Root-Verzeichnis hinausführt.</source>
        <translation>&quot;%1&quot; is a link that leads out of the root folder.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist keine gewöhnliche Datei.</source>
        <translation>&quot;%1&quot; is not a regular file.</translation>
    </message>
    <message>
        <source>Löschen</source>
        <comment>burn phase</comment>
        <translation>Erasing</translation>
    </message>
    <message>
        <source>Schreiben</source>
        <comment>burn phase</comment>
        <translation>Writing</translation>
    </message>
    <message>
        <source>Prüfen</source>
        <comment>burn phase</comment>
        <translation>Verifying</translation>
    </message>
    <message>
        <source>Das Abbild wird erstellt...</source>
        <comment>burn phase</comment>
        <translation>Making the image...</translation>
    </message>
    <message>
        <source>ISO-Abbild (*.iso)</source>
        <translation>ISO image (*.iso)</translation>
    </message>
    <message>
        <source>Datei-Auswahl-Liste</source>
        <translation>File selection list</translation>
    </message>
</context>
</TS>
