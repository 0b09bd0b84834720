// GIO first: its headers use "signals", which Qt defines as a macro.
#include <gio/gio.h>

#include "platform/Launch.h"

#include "platform/CoreText.h"
#include "platform/FileSystem.h"

#include "core/VideoTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// One pass over the string with two flags: quoted tells whether blanks separate, inArg whether an
// argument has begun. For example, a "b c" gives a and b c. A quote left open runs to the end of
// the string.
QStringList splitCommandLine(const QString& s) {
    QStringList args;
    QString cur;
    bool inArg = false, quoted = false;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s[i];
        if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (inArg) {
                args.append(cur);
                cur.clear();
                inArg = false;
            }
            ++i;
            continue;
        }
        // Set before the character is looked at, so that a bare pair of quotes still yields an
        // empty argument although nothing is added to cur.
        inArg = true;
        if (c == QLatin1Char('\\')) {
            qsizetype k = i;
            while (k < n && s[k] == QLatin1Char('\\'))
                ++k;
            const qsizetype count = k - i;
            if (k < n && s[k] == QLatin1Char('"')) {
                // Three backslashes and a quote: 3 / 2 gives one backslash, the odd one makes the
                // quote literal, and i skips past it. With two backslashes, one is added and i
                // stops on the quote, which then opens or closes a group.
                cur += QString(count / 2, QLatin1Char('\\'));
                if (count % 2) {
                    cur += QLatin1Char('"');
                    i = k + 1;
                } else {
                    i = k;   // the quote is handled as a quote below
                }
            } else {
                cur += QString(count, QLatin1Char('\\'));
                i = k;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            // Must come before the toggle: inside quotes, a""b gives a"b and the group stays open.
            // Outside quotes the same pair opens and closes an empty group.
            if (quoted && i + 1 < n && s[i + 1] == QLatin1Char('"')) {
                cur += QLatin1Char('"');
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        cur += c;
        ++i;
    }
    if (inArg)
        args.append(cur);
    return args;
}

namespace {

struct GFree {
    void operator()(gchar* p) const { g_free(p); }
};

// Guesses from the name alone or, with useContent, from the name and up to 4096 bytes of the file.
// Empty means that no usable type was found.
QString guessType(const QString& path, bool useContent) {
    const QByteArray name = fs::encodeName(path);
    QByteArray data;
    if (useContent) {
        // O_NONBLOCK keeps the open from hanging on a pipe without a writer. The type is then
        // checked on the open descriptor, so only a regular file is read.
        const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        struct stat st;
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            data.resize(4096);
            const ssize_t n = ::read(fd, data.data(), size_t(data.size()));
            // Cut to what was really read, so that the zero padding of a short file does not count
            // as content. A failed read leaves it empty, and the guess rests on the name.
            data.resize(n > 0 ? qsizetype(n) : 0);
        }
        if (fd >= 0)
            ::close(fd);
    }
    gboolean uncertain = FALSE;
    gchar* type = g_content_type_guess(name.constData(),
                                       data.isEmpty() ? nullptr : reinterpret_cast<const guchar*>(data.constData()),
                                       gsize(data.size()), &uncertain);
    QString result = QString::fromUtf8(type);
    g_free(type);
    if (g_content_type_is_unknown(result.toUtf8().constData()))
        return {};
    // An uncertain guess from the name is dropped so that mimeTypeOfFile goes on to the content.
    // Once the content was asked for, even an uncertain answer is kept, as there is no further
    // step.
    if (!useContent && uncertain)
        return {};
    return result;
}

// Any one of the three exec bits is enough, and links are followed because stat looks at their
// target.
bool isProgram(const QString& path) {
    struct stat st;
    if (::stat(fs::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & 0111))
        return false;
    QByteArray head(4, '\0');
    const int fd = ::open(fs::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    const ssize_t n = ::read(fd, head.data(), 4);
    ::close(fd);
    // A file shorter than four bytes is compared by its real length; an empty or unreadable one
    // matches neither signature.
    head.resize(n > 0 ? qsizetype(n) : 0);
    // Discs and sticks often mark every file executable: only a real program or script counts.
    return head.startsWith("\x7f" "ELF") || head.startsWith("#!");
}

quint32 openWithDefaultApplication(const QString& path, const QString& type) {
    const QByteArray t = type.toUtf8();
    GAppInfo* app = g_app_info_get_default_for_type(t.constData(), FALSE);
    if (!app)
        return LaunchNoAssociation;
    GFile* file = g_file_new_for_path(fs::encodeName(path).constData());
    // A list of one node on the stack is enough: the launch only reads it, so there is no list to
    // free, just the file and app references.
    GList files{file, nullptr, nullptr};
    GError* error = nullptr;
    const gboolean ok = g_app_info_launch(app, &files, nullptr, &error);
    if (error)
        g_error_free(error);
    g_object_unref(file);
    g_object_unref(app);
    // Any failure to launch is reported as LaunchFileNotFound, even though the file itself was
    // found; the error's text is dropped.
    return ok ? LaunchOk : LaunchFileNotFound;
}

} // namespace

QString mimeTypeOfFile(const QString& path) {
    QString t = guessType(path, false);
    if (t.isEmpty())
        t = guessType(path, true);
    return t;
}

// The order matters: quotes are removed before the path is tested as relative, and the folder and
// program cases are settled before a MIME type is guessed.
quint32 launchFile(const QString& file, const QString& parameters, const QString& workingFolder, int /*showCommand*/) {
    QString path = file;
    // A program path may come in double quotes, as Windows command strings write it.
    if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    if (path.isEmpty())
        return LaunchFileNotFound;
    if (QFileInfo(path).isRelative() && !workingFolder.isEmpty())
        path = QDir(workingFolder).filePath(path);
    path = fs::resolve(path);
    struct stat st;
    if (::stat(fs::encodeName(path).constData(), &st) != 0)
        return LaunchFileNotFound;

    // The type is given outright, since a guess goes by name first: a folder called photos.jpg
    // would pass for a picture.
    if (S_ISDIR(st.st_mode))
        return openWithDefaultApplication(path, QStringLiteral("inode/directory"));

    if (isProgram(path)) {
        const QString dir = workingFolder.isEmpty() ? QString() : fs::resolve(workingFolder);
        // The arguments go over as a list, so blanks inside one survive. With no working folder,
        // dir is empty and the program inherits the current directory of this process.
        return QProcess::startDetached(QFileInfo(path).absoluteFilePath(), splitCommandLine(parameters), dir)
                   ? LaunchOk
                   : LaunchBadFormat;
    }

    const QString type = mimeTypeOfFile(path);
    if (type.isEmpty())
        return LaunchNoAssociation;
    return openWithDefaultApplication(path, type);
}

bool moveToTrash(const QString& path) {
    if (path.isEmpty())
        return false;
    GFile* file = g_file_new_for_path(fs::encodeName(path).constData());
    const bool ok = g_file_trash(file, nullptr, nullptr);
    g_object_unref(file);
    return ok;
}

bool isProgramFile(const QString& path) {
    return isProgram(path);
}

QString quoteArgument(const QString& argument) {
    return qs(core::videotools::quoteArgument(u8(argument)));
}

QString mimeTypeOfName(const QString& fileName) {
    const QByteArray name = QFile::encodeName(fileName);
    // Goes by the name alone, so the file need not exist. Unlike guessType, it does not ask
    // whether the guess is uncertain.
    gchar* type = g_content_type_guess(name.constData(), nullptr, 0, nullptr);
    QString result = QString::fromUtf8(type);
    g_free(type);
    if (result.isEmpty() || g_content_type_is_unknown(result.toUtf8().constData()))
        return {};
    return result;
}

QStringList contentTypesOfTree(const QString& folder) {
    GFile* root = g_file_new_for_path(QFile::encodeName(folder).constData());
    gchar** types = g_content_type_guess_for_tree(root);
    QStringList out;
    for (gchar** t = types; t && *t; ++t)
        out.append(QString::fromUtf8(*t));
    g_strfreev(types);
    g_object_unref(root);
    return out;
}

QStringList applicationCommandLines(const QString& mimeType) {
    QStringList out;
    if (mimeType.isEmpty())
        return out;
    GList* apps = g_app_info_get_all_for_type(mimeType.toUtf8().constData());
    for (GList* l = apps; l; l = l->next) {
        auto* app = static_cast<GAppInfo*>(l->data);
        if (const char* line = g_app_info_get_commandline(app))
            out.append(QString::fromUtf8(line));
    }
    // Frees the list and drops the reference held on each application; the command lines were
    // copied into QStrings before.
    g_list_free_full(apps, g_object_unref);
    return out;
}

QString programOfCommandLine(const QString& commandLine) {
    gint argc = 0;
    gchar** argv = nullptr;
    // Unbalanced quotes or a blank line make the parse fail. argv is then still null, which
    // g_strfreev accepts.
    if (!g_shell_parse_argv(commandLine.toUtf8().constData(), &argc, &argv, nullptr) || argc < 1) {
        g_strfreev(argv);
        return {};
    }
    QString program = QFile::decodeName(argv[0]);
    g_strfreev(argv);
    // A word with a slash is not searched in PATH: it must name an existing file, and a relative
    // one counts from the current directory. The exec bit is not checked here, whereas the PATH
    // search below finds only executables.
    if (program.contains(QLatin1Char('/')))
        return QFileInfo(program).isFile() ? QFileInfo(program).absoluteFilePath() : QString();
    gchar* found = g_find_program_in_path(QFile::encodeName(program).constData());
    program = found ? QDir::cleanPath(QFile::decodeName(found)) : QString();
    g_free(found);
    return program;
}

} // namespace platform
